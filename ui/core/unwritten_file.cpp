#include "ui/core/unwritten_file.h"

#include <QDir>

QString unwrittenFileMessage(const QString& what, const QString& file) {
    // The learner's files are named from the program folder: the whole path tells where to look.
    return what + QString::fromUtf8("没有保存：无法写入文件 ") + QDir::current().absoluteFilePath(file) +
           QString::fromUtf8("。请检查磁盘空间和文件夹的写入权限。");
}

QString unwrittenFileMessage(const QString& what, const std::filesystem::path& file) {
    return unwrittenFileMessage(what, QString::fromStdString(file.generic_string()));
}
