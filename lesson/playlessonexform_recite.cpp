// The lesson player's whole-text recitation (the English words covered and
// uncovered again).
#include "lesson/playlessonexform.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/groups.h"

namespace lesson {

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

}  // namespace lesson
