// The lesson player's exercises on its lesson from the current sentence on:
// dictation, follow-reading, shuffled recitation, browsing and word-sentence
// linkage. The window gives its book up around each and takes it back.
#include <QFileInfo>

#include "lesson/playlessonexform.h"
#include "platform/utf8_text.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/groups.h"
#include "ui/windows/practicelaunch.h"

namespace lesson {

namespace {

using platform::msg;

// What the launch does with the window around an exercise.
class PracticeSteps : public shell::PracticeHost {
public:
    // keepBook: the window's book stays open around the exercise.
    explicit PracticeSteps(PlayLessonExForm& window, bool keepBook = false)
        : w_(window), keepBook_(keepBook) {}
    void stopPlayer() override { w_.core().btStop_Click(); }
    void closeBook() override {
        if (!keepBook_) w_.ClosePellowBookLesson();
    }
    void hideWindow() override { w_.hide(); }
    void showWindow() override { w_.show(); }
    void reloadLesson() override { w_.reloadAfterPractice(); }
    void reopenBook() override {
        if (!keepBook_) w_.reopenBook();
    }

private:
    PlayLessonExForm& w_;
    bool keepBook_;
};

}  // namespace

shell::PracticeRange PlayLessonExForm::practiceRange(bool oneMore) {
    const player::PlayerState& s = state();
    // Without a current entry the exercise starts at the lesson's first.
    const int current = s.g_nCurSentenceNo >= 0 ? s.g_nCurSentenceNo : 0;
    const int count = s.g_nLessonSentenceNum - current + (oneMore ? 1 : 0);
    return {lesson_->state().m_szBookFile, core_->GetSentenceNoInAll(current), count,
            vtrmain::g_szNotebookName};
}

void PlayLessonExForm::reloadAfterPractice() {
    OpenLessonEx(QString(), -1, -1, vtrmain::g_nFillBlankStyle,
                 checkboxes_->IsSelected("ckMarkedOnly") ? -1 : 0);
}

void PlayLessonExForm::reopenBook() {
    LessonPageText& l = *lesson_;
    if (!l.reopenBook()) message(msg("课文没有能够打开：") + QFileInfo(l.state().m_szBookFile).fileName());
}

void PlayLessonExForm::launch(int kind) {
    PracticeSteps steps(*this);
    const auto practice = static_cast<shell::PracticeKind>(kind);
    shell::launchPractice(steps, practice, practiceRange(practice == shell::PracticeKind::Browsing));
}

void PlayLessonExForm::btSpell_Click() {
    launch(static_cast<int>(checkboxes_->IsSelected("ckMarkedOnly") ? shell::PracticeKind::DictationMarkedOnly
                                                                    : shell::PracticeKind::Dictation));
}

void PlayLessonExForm::btSpeak_Click() {
    launch(static_cast<int>(shell::PracticeKind::FollowReading));
}

void PlayLessonExForm::btBrowse_Click() {
    launch(static_cast<int>(shell::PracticeKind::Browsing));
}

void PlayLessonExForm::ToRecite(const QString& mode) {
    if (mode == "rbShuffle")
        launch(static_cast<int>(shell::PracticeKind::Recitation));
    else if (mode == "rbThink")
        ThinkEnglish(0);
}

void PlayLessonExForm::WordSummary(int keywords, int newwords) {
    PracticeSteps steps(*this, wordSummaryKeepsBook());
    shell::launchWordSummary(steps, practiceRange(true), keywords != 0, newwords != 0);
}

}  // namespace lesson
