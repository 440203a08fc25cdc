/*
 * Builds the file and sentence menus and passes most choices on, by method name, to the form that
 * callingForm_ points to at that moment. The exception is the reviewer entry, which starts a
 * separate program. One shared MenuForm owns the menus: loadMenuForm makes it and unloadMenuForm
 * deletes it, menus included.
 */
#include "windows/menuform.h"

#include <QFileInfo>
#include <QProcess>

#include "core/globals.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"

namespace {
QString msg(const char* utf8) {
    return QString::fromUtf8(utf8);
}
}  // namespace

// The name is looked up at run time, so it must match an invokable method of the calling form,
// with the same argument types. A renamed method still compiles, but its menu entry then does
// nothing. Without a calling form the choice is dropped.
template <typename... Args>
void MenuForm::call(const char* procedure, Args... args) {
    if (callingForm_)
        QMetaObject::invokeMethod(callingForm_.data(), procedure, Qt::DirectConnection, args...);
}

MenuForm::MenuForm(QWidget* parent) : QWidget(parent) {
    setObjectName("MenuForm");
    muFile = new QMenu(msg("文件"), this);
    muFile->setObjectName("muFile");
    muOpenSndFile =
        muFile->addAction(msg("打开声音文件"), this, [this] { call("BrowseSndFile", Q_ARG(QString, {})); });
    muOpenVideo =
        muFile->addAction(msg("打开视频文件"), this, [this] { call("BrowseVideoFile", Q_ARG(QString, {})); });
    muOpenLesson = muFile->addAction(msg("打开自建课文"), this, [this] { call("BrowseLesson"); });
    muRecentAll = muFile->addMenu(msg("打开最近文件"));
    for (int i = 0; i < static_cast<int>(muRecent.size()); ++i) {
        // The text is read when the entry is chosen, not here where it is still empty, so the form
        // receives whatever file name the entry shows by then, along with its index.
        muRecent[static_cast<std::size_t>(i)] = muRecentAll->addAction(QString(), this, [this, i] {
            call("OpenRecentFile", Q_ARG(QString, muRecent[static_cast<std::size_t>(i)]->text()),
                 Q_ARG(int, i));
        });
    }
    muImportMp3Lrc = muFile->addAction(msg("导入MP3+LRC成自建课文"), this, [this] { call("BrowseMp3Lrc"); });
    muMakeLesson = muFile->addAction(msg("手工创建课文"), this, [this] { call("MakeLesson"); });
    muReview = muFile->addAction(msg("打开听力dov"), this, [] { startReviewer(); });
    auto* sentence = new QMenu(msg("断句"), this);
    sentence->setObjectName("muSentence");
    muSaveSentence =
        sentence->addAction(msg("保存断句和书签"), this, [this] { call("btSaveSentenceInfo_Click"); });
    // The three lesson entries stay hidden until someone calls this with true.
    setUserLessonItemsVisible(false);
}

void MenuForm::setUserLessonItemsVisible(bool visible) {
    for (QAction* item : {muOpenLesson, muImportMp3Lrc, muMakeLesson}) item->setVisible(visible);
}

bool MenuForm::startReviewer() {
    const QString program =
        QString::fromStdString((platform::paths::executableFolder() / "cvnreviewer").string());
    const QString folder = QString::fromStdString(platform::paths::programFolder().string());
    // The start is tried only if the file is executable, and either failure leads to the same
    // message and false. A detached reviewer keeps running after this program ends.
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {}, folder)) {
        platform::ui::messageBox(msg("没有找到听力dov程序（cvnreviewer），无法打开。请重新安装本软件。"),
                                 vtrmain::g_szAppTitle);
        return false;
    }
    return true;
}

namespace vtrmain {

void loadMenuForm() {
    if (!g_menuForm) g_menuForm = new MenuForm;  // never shown
}

void unloadMenuForm() {
    // Deleting a null pointer does nothing, so this may be called when no form was loaded.
    delete g_menuForm.data();
}

}  // namespace vtrmain
