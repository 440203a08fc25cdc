#include "lesson/keep_user_lesson.h"

#include <QFileInfo>

#include "platform/files.h"
#include "platform/utf8_text.h"
#include "ui/core/comfunctions.h"

namespace lesson {

namespace {

using platform::msg;

}  // namespace

std::optional<QString> keepUserLesson(const QString& book, const userlesson::UserLessonIndex& index,
                                      const KeepDialogs& dialogs) {
    // Written through a temporary file beside the target: the target is either the
    // whole book or what it was.
    const auto bytes = platform::files::readAll(comFunctions::NativePath(book));
    if (!bytes) {
        dialogs.tell(msg("课文文件无法读取，没有转换：") + book);
        return std::nullopt;
    }
    if (!dialogs.askYesNo(
            msg("建议您将正在学的内容转换成一篇用户自建课文，否则您标记的关键词等信息会丢失。是否转换？")))
        return std::nullopt;
    for (;;) {
        const auto answer = dialogs.askName(msg("请输入自建课文名称"), msg("转换成自建课文"));
        const QString name = answer ? answer->trimmed() : QString();
        if (name.isEmpty()) return std::nullopt;
        if (!dialogs.validName(name)) {
            dialogs.tell(
                msg("课文名必须能够为文件名，因此不能包含“,”“?”“:”“!”等不能在文件名中出现的字符。"
                    "请重新起一个课文名。"));
            continue;
        }
        const QString target = userlesson::userLessonBook(name);
        if (QFileInfo::exists(comFunctions::NativePathText(target)) &&
            !dialogs.askYesNo(msg("课文 ") + name + msg(" 本来就已经存在，要覆盖原有的吗？")))
            continue;
        // The index is written only after a good copy: a list entry always has its book.
        const QString indexFile = userlesson::userLessonIndexFile(name);
        const bool copied = platform::files::writeAtomically(comFunctions::NativePath(target), *bytes);
        if (!copied || !index.write(indexFile)) {
            dialogs.tell(msg("课文没有能够保存到 ") + (copied ? indexFile : target) +
                         msg("，请检查该文件夹的写入权限和磁盘空间，或换一个课文名。"));
            continue;
        }
        dialogs.tell(msg("课文转换成功。以后通过“文件|打开自建课文”菜单就能打开进行学习。"));
        return name;
    }
}

}  // namespace lesson
