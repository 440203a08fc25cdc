// The marks of the lesson text: key words, new words and marked sentences, each
// sentence or all of the window's range at once.
#include "player/panes/lesson_text.h"

#include <algorithm>
#include <utility>

#include "player/core/player_core.h"
#include "player/panes/css_colour.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace panes {

using platform::web::ElementChange;
using platform::web::WebPane;

// --- Marks ----------------------------------------------------------------

void LessonText::ShowSentenceKeyWords(int n, bool on) {
    // Key words are recognised by the colour read from the page file. Switching off paints them in
    // the English text colour but leaves WordLook::colour alone, so a later call still finds them.
    // Nothing is repainted during recitation, when word colours belong to the covering and
    // uncovering code.
    WebPane* pane = panes_.englishPane();
    if (state_.m_bReciting || !pane) return;
    std::vector<ElementChange> changes;
    const auto& looks = words(n);
    for (std::size_t k = 0; k < looks.size(); ++k)
        if (!looks[k].colour.isEmpty())
            changes.push_back({wordTarget(n, static_cast<int>(k)), "style.color",
                               cssColour(on ? vtrmain::g_nKeywordColor : vtrmain::g_nEnglishColor)});
    applyTo(pane, std::move(changes));
}

// An empty decoration means the word is not a new word. Switching off therefore stores "none"
// rather than an empty text, so the word is found again when switched on. HideESentence also reads
// this value and counts only "underline" as a new word.
void LessonText::ShowSentenceNewWords(int n, bool on) {
    WebPane* pane = panes_.englishPane();
    if (!pane) return;
    std::vector<ElementChange> changes;
    auto it = words_.find(n);
    if (it == words_.end()) return;
    for (std::size_t k = 0; k < it->second.size(); ++k) {
        WordLook& look = it->second[k];
        if (look.decoration.isEmpty()) continue;
        const QString target = wordTarget(n, static_cast<int>(k));
        look.decoration = on ? "underline" : "none";
        changes.push_back({target, "style.textDecoration", look.decoration});
        changes.push_back({target, "style.fontWeight", on ? "bold" : "normal"});
    }
    applyTo(pane, std::move(changes));
}

void LessonText::ShowESentenceMark(int n, bool on) {
    if (WebPane* pane = panes_.englishPane())
        applyTo(pane, {{QString("ste%1").arg(n), "style.textDecoration", on ? "underline" : "none"}});
}

void LessonText::ShowCSentenceMark(int n, bool on) {
    if (WebPane* pane = panes_.chinesePane())
        applyTo(pane, {{QString("stc%1").arg(n), "style.textDecoration", on ? "underline" : "none"}});
}

void LessonText::setSentenceMarks(std::vector<int> marks) {
    state_.m_anSentenceMark = std::move(marks);
}

// n must already be an index of the mark list; the list is not grown and the index is not checked.
void LessonText::setSentenceMark(int n, int mark) {
    state_.m_anSentenceMark[static_cast<std::size_t>(n)] = mark;
}

void LessonText::ShowAllKeyWords(bool on) {
    const Batch batch(*this);
    const auto [first, last] = host_.core().policy().paneSentenceRange(host_.core());
    // The range includes last, and a negative first is raised to 0. Numbers without an English
    // sentence are passed over.
    for (int n = std::max(first, 0); n <= last; ++n)
        if (hasEnglishSentence(n)) ShowSentenceKeyWords(n, on);
}

void LessonText::ShowAllNewWords(bool on) {
    const Batch batch(*this);
    const auto [first, last] = host_.core().policy().paneSentenceRange(host_.core());
    for (int n = std::max(first, 0); n <= last; ++n)
        if (hasEnglishSentence(n)) ShowSentenceNewWords(n, on);
}

// Also stores the setting, with -1 for on, so ApplyLessonLook repeats the choice for the next
// lesson.
void LessonText::ShowAllMarkedSentences(bool on) {
    const Batch batch(*this);
    vtrmain::g_bShowMarked = on ? -1 : 0;
    const auto [first, last] = host_.core().policy().paneSentenceRange(host_.core());
    const bool englishCarries = state_.m_bEnglishChineseMix && state_.m_bShowEnglish;
    // The mark list may be shorter than the window's range, so its size bounds the loop as well.
    for (int n = std::max(first, 0); n <= last && n < static_cast<int>(state_.m_anSentenceMark.size()); ++n) {
        if (state_.m_anSentenceMark[static_cast<std::size_t>(n)] <= 0) continue;
        ShowESentenceMark(n, on);
        // When the mixed page shows English, only the English sentence is underlined. Switching
        // off clears the Chinese one too, which removes an underline set under another layout.
        if (!on || !englishCarries) ShowCSentenceMark(n, on);
    }
}

}  // namespace panes
