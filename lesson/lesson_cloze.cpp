/*
 * Links a player window to the cloze exercise. The button and DoCloze hand this object to the
 * cloze functions, and its other methods supply the book slot, lesson number and marked-only
 * choice, asked for afresh on each call, and hide or restore the window.
 */
#include "lesson/lesson_cloze.h"

#include <QWidget>

#include "lesson/lesson_page_text.h"
#include "player/core/player_core.h"

namespace lesson {

LessonCloze::LessonCloze(QWidget& window, player::PlayerCore& core, std::function<LessonPageText&()> lesson,
                         std::function<bool()> onlyMarked)
    : window_(window), core_(core), lesson_(std::move(lesson)), onlyMarked_(std::move(onlyMarked)) {}

void LessonCloze::btCloze_click() {
    cloze::showClozeSettings(*this);
}

void LessonCloze::DoCloze(int showChinese, int mode, int wordSource, int difficulty) {
    cloze::startCloze(*this, {showChinese, mode, wordSource, difficulty});
}

int LessonCloze::clozeBookSlot() const {
    return lesson_().state().m_hBook;
}

int LessonCloze::clozeLessonNo() const {
    return lesson_().state().m_nLessonNo;
}

bool LessonCloze::clozeOnlyMarked() const {
    return onlyMarked_();
}

void LessonCloze::hideForCloze() {
    window_.hide();
}

void LessonCloze::showAfterCloze() {
    // The exercise left the current sentence as it was; the panes show it again.
    window_.show();
    // Done before the sentence is set, because its number is the same as before the exercise. A
    // negative number sets nothing.
    lesson_().forgetShownSentence();
    if (core_.state().g_nCurSentenceNo >= 0) core_.SetCurSentenceEx(core_.state().g_nCurSentenceNo);
}

}  // namespace lesson
