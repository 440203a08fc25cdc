// The lesson player's whole-text recitation (the English words covered and
// uncovered again) and its hand-off of the lesson to the cloze exercise.
#include "exercises/cloze/cloze_launch.h"
#include "lesson/dialogs/choice_dialogs.h"
#include "lesson/playlessonexform.h"
#include "platform/web/webpane.h"
#include "player/panes/lesson_panes.h"
#include "skin/cinterface.h"
#include "skin/groups.h"
#include "windows/modal.h"

namespace lesson {

void PlayLessonExForm::btThink_Click() {
    lessondialogs::ReciteModeForm dialog(this);
    dialog.SetCallingForm(this);
    vtrmain::runModal(&dialog);
}

void PlayLessonExForm::ThinkEnglish(int onlyMarked) {
    lesson_->ThinkEnglish(onlyMarked != 0);
    if (!lesson_->m_bReciting) return;
    skin_->HideButton("btThink");
    skin_->ShowButton("btStopThinking");
}

void PlayLessonExForm::btStopThinking_Click() {
    LessonPageText& l = *lesson_;
    if (state().g_nPlayerStatus == player::kStatusRepeating) core_->btStop_Click();
    enableButton("btThink", true);
    l.m_bReciting = 0;
    // The words were covered by the page's recitation rule and the sentences'
    // classes: without them every word has its own colour and underline again,
    // and the words uncovered by hand keep what uncovering gave them.
    if (platform::web::WebPane* pane = wbScript_->englishPane())
        pane->runKitScript(
            "(function(){var s=document.getElementById('cvn-style');if(s)s.textContent='';"
            "document.querySelectorAll('.cvn-recite0,.cvn-recite1').forEach(function(e){"
            "e.classList.remove('cvn-recite0','cvn-recite1');});"
            "document.querySelectorAll('.cvn-shown').forEach(function(e){e.classList.remove('cvn-shown');});"
            "return true;})()");
    if (l.m_bEnglishChineseMix && l.m_bShowChinese) l.ShowCurCSentence(state().g_nCurSentenceNo, false);
    l.m_reciteTables.clear();
    skin_->ShowButton("btThink");
    skin_->HideButton("btStopThinking");
    core_->EnableThinkingButtons(true);
}

void PlayLessonExForm::btCloze_click() {
    cloze::showClozeSettings(*this);
}

void PlayLessonExForm::DoCloze(int showChinese, int mode, int wordSource, int difficulty) {
    cloze::startCloze(*this, {showChinese, mode, wordSource, difficulty});
}

int PlayLessonExForm::clozeBookSlot() const {
    return lesson_->m_hBook;
}

int PlayLessonExForm::clozeLessonNo() const {
    return lesson_->m_nLessonNo;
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
