// The lesson player's whole-text recitation (the English words covered and
// uncovered again) and its hand-off of the lesson to the cloze exercise.
#include "exercises/cloze/cloze_launch.h"
#include "lesson/dialogs/choice_dialogs.h"
#include "lesson/playlessonexform.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/groups.h"
#include "ui/windows/modal.h"

namespace lesson {

void PlayLessonExForm::btThink_Click() {
    lessondialogs::ReciteModeForm dialog(this);
    dialog.SetCallingForm(this);
    vtrmain::runModal(&dialog);
}

void PlayLessonExForm::ThinkEnglish(int onlyMarked) {
    lesson_->ThinkEnglish(onlyMarked != 0);
    if (!lesson_->state().m_bReciting) return;
    skin_->HideButton("btThink");
    skin_->ShowButton("btStopThinking");
}

void PlayLessonExForm::btStopThinking_Click() {
    enableButton("btThink", true);
    lesson_->StopThinking();
    skin_->ShowButton("btThink");
    skin_->HideButton("btStopThinking");
}

void PlayLessonExForm::btCloze_click() {
    cloze::showClozeSettings(*this);
}

void PlayLessonExForm::DoCloze(int showChinese, int mode, int wordSource, int difficulty) {
    cloze::startCloze(*this, {showChinese, mode, wordSource, difficulty});
}

int PlayLessonExForm::clozeBookSlot() const {
    return lesson_->state().m_hBook;
}

int PlayLessonExForm::clozeLessonNo() const {
    return lesson_->state().m_nLessonNo;
}

bool PlayLessonExForm::clozeOnlyMarked() const {
    return checkboxes_->IsSelected("ckMarkedOnly");
}

void PlayLessonExForm::hideForCloze() {
    hide();
}

void PlayLessonExForm::showAfterCloze() {
    // The exercise left the current sentence as it was; the panes show it again.
    show();
    lesson_->forgetShownSentence();
    if (state().g_nCurSentenceNo >= 0) core_->SetCurSentenceEx(state().g_nCurSentenceNo);
}

}  // namespace lesson
