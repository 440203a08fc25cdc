// Recitation in the lesson text: the English words covered, uncovered word by
// word or sentence by sentence, and shown again when it stops.
#include "player/panes/lesson_text.h"

#include <algorithm>

#include "platform/utf8_text.h"
#include "player/core/player_core.h"
#include "player/core/player_state.h"
#include "player/panes/css_colour.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace panes {

using platform::msg;
using platform::web::WebPane;

namespace {

// Hidden words: grey on grey.
constexpr char kHiddenColour[] = "#E0E0E0";

}  // namespace

// --- Recitation -----------------------------------------------------------

int LessonText::reciteStart() const {
    // Index of the first word to cover. HideESentence, its style class and revealSentence all have
    // to use the same start, or a word could be covered without being in the range that gets
    // uncovered.
    return reciteStartWord(state_.m_bEnglishChineseMix != 0, state_.m_bShowChinese != 0);
}

void LessonText::HideESentence(int n) {
    WebPane* pane = panes_.englishPane();
    const auto& looks = words(n);
    if (!pane) return;
    // The word count is entered before the styles and shown flags of the single words. A sentence
    // without known words gets a count of 0, and the loop does nothing.
    state_.m_reciteTables.setWords(n, static_cast<int>(looks.size()));
    for (int k = reciteStart(); k < static_cast<int>(looks.size()); ++k) {
        const WordLook& look = looks[static_cast<std::size_t>(k)];
        // The look is noted as flags added together, so one word can be both key word and new
        // word. revealWord later reads the key word flag to choose the colour.
        int style = 0;
        if (!look.colour.isEmpty()) style += kStyleKeyword;
        if (look.decoration == "underline") style += kStyleNewword;
        state_.m_reciteTables.setStyle(n, k, style);
        state_.m_reciteTables.setShown(n, k, 0);
    }
    // The sentence's class hides its words (grey on grey) from the start word on.
    applyTo(pane,
            {{QString("ste%1").arg(n), "classAdd", reciteStart() == 0 ? "cvn-recite0" : "cvn-recite1"}});
}

// Sets up the tables and the covering style rule first, then covers sentence by sentence. The
// reciting state is entered only when at least one sentence was covered.
void LessonText::ThinkEnglish(bool onlyMarked) {
    const Batch batch(*this);
    player::PlayerCore& core = host_.core();
    if (!state_.m_bShowEnglish) {
        core.view().message(msg("只有在英文被显示的时候，才能进行全文背诵"));
        return;
    }
    const auto [first, last] = core.policy().paneSentenceRange(core);
    // The tables take a first sentence and a count. A range from -1 to 9 starts at 0 and has 10
    // sentences.
    state_.m_reciteTables.reset(std::max(first, 0), last - std::max(first, 0) + 1);
    // The rule covers nothing until a label gets one of the two classes. With cvn-recite1 the
    // first anchor stays readable, and cvn-shown exempts a single word. The !important is needed
    // to win over the colours written inline on key words.
    applyTo(
        panes_.englishPane(),
        {{"", "styleSheet",
          QString(
              "label.cvn-recite0 a:not(.cvn-shown), label.cvn-recite1 a:not(:first-of-type):not(.cvn-shown)"
              " { color: %1 !important; background-color: %1 !important; }")
              .arg(kHiddenColour)}});
    bool hidden = false;
    for (int n = std::max(first, 0); n <= last; ++n) {
        // Sentences beyond the end of the mark list count as unmarked.
        const bool marked = n < static_cast<int>(state_.m_anSentenceMark.size()) &&
                            state_.m_anSentenceMark[static_cast<std::size_t>(n)];
        if (onlyMarked && !marked) continue;
        if (!hasEnglishSentence(n)) continue;
        HideESentence(n);
        hidden = true;
    }
    // With nothing covered the tables are emptied again and m_bReciting stays as it was, so the
    // buttons keep their state.
    if (!hidden) {
        state_.m_reciteTables.clear();
        core.view().message(msg("现在没有被标记的句子，所以无法只背诵被标记的句子。"));
        return;
    }
    // From here until StopThinking, ShowSentenceKeyWords leaves the word colours alone.
    state_.m_bReciting = -1;
    core.EnableThinkingButtons(false);
    if (state_.m_bEnglishChineseMix && state_.m_bShowChinese)
        ShowCurCSentence(core.state().g_nCurSentenceNo, true);
}

void LessonText::StopThinking() {
    player::PlayerCore& core = host_.core();
    if (core.state().g_nPlayerStatus == player::kStatusRepeating) core.btStop_Click();
    state_.m_bReciting = 0;
    // The words were covered by the page's recitation rule and the sentences'
    // classes: without them every word has its own colour and underline again,
    // and the words uncovered by hand keep what uncovering gave them.
    if (WebPane* pane = panes_.englishPane())
        pane->runKitScript(
            "(function(){var s=document.getElementById('cvn-style');if(s)s.textContent='';"
            "document.querySelectorAll('.cvn-recite0,.cvn-recite1').forEach(function(e){"
            "e.classList.remove('cvn-recite0','cvn-recite1');});"
            "document.querySelectorAll('.cvn-shown').forEach(function(e){e.classList.remove('cvn-shown');});"
            "return true;})()");
    if (state_.m_bEnglishChineseMix && state_.m_bShowChinese)
        ShowCurCSentence(core.state().g_nCurSentenceNo, false);
    // Cleared only after the page has its classes removed. From then on revealWord has no covered
    // words to act on.
    state_.m_reciteTables.clear();
    core.EnableThinkingButtons(true);
}

// Does nothing for a word outside the tables or one already uncovered, so repeated calls do not
// reach the page again.
void LessonText::revealWord(int n, int k) {
    if (!state_.m_reciteTables.covers(n, k) || state_.m_reciteTables.shown(n, k) != 0) return;
    state_.m_reciteTables.setShown(n, k, -1);
    // An uncovered key word gets the current key word colour. Any other word has its inline colour
    // emptied and takes the colour of the surrounding text.
    const bool key = state_.m_reciteTables.style(n, k) & kStyleKeyword;
    if (WebPane* pane = panes_.englishPane())
        pane->setElements(
            {{wordTarget(n, k), "classAdd", "cvn-shown"},
             {wordTarget(n, k), "style.backgroundColor", ""},
             {wordTarget(n, k), "style.color", key ? cssColour(vtrmain::g_nKeywordColor) : ""}});
}

// Words before the start were never covered, so the loop begins at the same word as HideESentence.
void LessonText::revealSentence(int n) {
    for (int k = reciteStart(); k < state_.m_reciteTables.wordCount(n); ++k) revealWord(n, k);
}

}  // namespace panes
