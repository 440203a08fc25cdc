// The lesson player's print, search, recitation-mode, word-linkage and display
// dialogs: the buttons that open them and the host they call back, which prints
// and searches the panes and hands the rest to the window.
#pragma once

#include <QString>

#include <functional>

#include "lesson/dialogs/dialog_host.h"

namespace lesson {

class PlayLessonExForm;

class LessonDialogHost final : public lessondialogs::PlayerDialogHost {
public:
    LessonDialogHost(PlayLessonExForm& window, std::function<void(const QString&)> tell);

    // The buttons (and tools menu items) that open the dialogs.
    void btPrint_Click();
    void btSearch_click();
    void btThink_Click();
    void btWordSummary_Click();
    // The display options (fonts), only while idle.
    void btSetting_Click();

    void PrintDoc(const QString& mode) override;
    int SearchWord(const QString& mode, const QString& text, int wholeWord) override;
    // Handed to the window (the video window reopens and closes its book its own way).
    void ToRecite(const QString& mode) override;
    void ClosePellowBookLesson() override;
    void OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                      int onlyMarked) override;
    void WordSummary(int keywords, int newwords) override;

private:
    PlayLessonExForm& window_;
    std::function<void(const QString&)> tell_;
};

}  // namespace lesson
