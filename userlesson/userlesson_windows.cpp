/*
 * Opens the user-lesson windows for a calling window, through one object entered in the hand-off
 * table. The list, the imports and the line editor are stack objects run with exec(), so control
 * comes back when they close. The lesson editor is a heap window that is shown and left running.
 */
#include "userlesson/userlesson_windows.h"

#include <QPointer>

#include "player/window/handoff.h"
#include "userlesson/editlessonform.h"
#include "userlesson/importforms.h"
#include "userlesson/userlessonform.h"

namespace userlesson {

namespace {

// Casts across from the interface to the widget side of the same object; a caller that is no
// QWidget gives null.
QWidget* windowOf(player::UserLessonCaller& caller) {
    return dynamic_cast<QWidget*>(&caller);
}

class Windows final : public player::UserLessonWindows {
public:
    void showLessonList(player::UserLessonCaller& caller) override {
        UserLessonForm form(windowOf(caller));
        form.SetCallingForm(&caller);
        form.exec();
    }
    void showMp3LrcImport() override {
        ImportMp3LrcForm form;
        form.exec();
    }
    void showArticleImport(player::UserLessonCaller& caller) override {
        ImportArticleForm form(windowOf(caller));
        form.SetCallingForm(&caller);
        form.exec();
    }
    void showLineEditor(player::UserLessonCaller& caller, const QString& lineFile,
                        const QString& targetLineFile, const QString& mp3, const QString& book) override {
        AdjustArticleForm form(windowOf(caller));
        form.SetCallingForm(&caller);
        form.init(lineFile, targetLineFile, mp3, book);
        form.exec();
    }
    void showLessonEditor(player::UserLessonCaller& caller, const QString& book,
                          const QString& sound) override {
        // One editor at a time; it deletes itself when it closes.
        if (editor_) editor_->close();
        editor_ = new EditLessonForm;
        editor_->SetCallingForm(windowOf(caller));
        editor_->OpenLesson(book, sound);
        editor_->show();
    }

private:
    // Turns null by itself when the editor is deleted, so a closed editor is not touched again.
    QPointer<EditLessonForm> editor_;
};

}  // namespace

void registerUserLessonWindows() {
    // Static, because the table is given just its address.
    static Windows windows;
    player::handOffs().userLessons = &windows;
}

}  // namespace userlesson
