// The current-sentence panes of the lesson text: their prompts, the current
// sentence shown in them, its highlight, and the keys that show it.
#include "player/panes/lesson_text.h"

#include "platform/utf8_text.h"
#include "player/core/player_core.h"
#include "player/core/player_state.h"
#include "player/panes/css_colour.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace panes {

using platform::msg;
using platform::web::WebPane;
namespace pellow = bindings::pellow;

// --- Current-sentence panes ------------------------------------------------------------

void LessonText::showPrompt(WebPane& pane, const QString& id, const QString& ask, const QString& toggle) {
    const QString px = QString::number(host_.core().policy().panePromptPixels());
    // The id given to the label is what the pane's event handler compares a press with, so it must
    // stay "CurESentence" or "CurCSentence" as that handler expects.
    pane.setElements(
        {{"", "innerHTML",
          "<u><label style='font-family:宋体; font-size:" + px + "px; color:#0000ff; cursor:pointer' id = '" +
              id + "'>" + ask + "</label></u><br><Label style='font-family:宋体; font-size:" + px + "px;'>" +
              toggle + "</label>"}});
    panes_.fitStrip(&pane);
}

// With show false the pane gets the prompt, otherwise the current sentence. Either way the whole
// content is replaced, so the prompt's label exists only until the sentence is shown.
void LessonText::ShowESentenceDocContent(bool show) {
    WebPane* pane = panes_.pane(FrameId::CurESentence);
    if (!pane) return;
    player::PlayerCore& core = host_.core();
    if (!show) {
        showPrompt(*pane, "CurESentence",
                   msg(" 点击此处或按 C 键或 F5 键") + core.policy().englishPromptTail(),
                   msg("按 F11 键可切换是否需要自动显示当前句子英文"));
        return;
    }
    // n counts within the lesson and forms the element ids, while GetSentenceNoInAll turns it into
    // the record number that the book functions take. Mixing the two up would show another
    // sentence.
    const int n = core.state().g_nCurSentenceNo;
    const QString fragment = pellow::bcSentence_MakeEHtml(
        state_.m_hBook, core.GetSentenceNoInAll(n), n, comFunctions::SwapRedBlue(vtrmain::g_nEnglishColor),
        comFunctions::SwapRedBlue(vtrmain::g_nKeywordColor), true, true);
    // The content goes in before the cursor style, because the ste element that the style names
    // comes with the fragment. The font is one and a half times the display size: 12 becomes 18px.
    pane->setElements({{"", "innerHTML", fragment},
                       {"", "style.fontFamily", vtrmain::g_szEnglishFontName},
                       {"", "style.fontSize", QString::number(vtrmain::g_dEnglishFontSize * 1.5) + "px"},
                       {QString("ste%1").arg(n), "style.cursor", "pointer"}});
    panes_.fitStrip(pane);
}

void LessonText::ShowCSentenceDocContent(bool show) {
    WebPane* pane = panes_.pane(FrameId::CurCSentence);
    if (!pane) return;
    player::PlayerCore& core = host_.core();
    if (!show) {
        showPrompt(*pane, "CurCSentence", msg(" 点击此处或按 X 键 或 F3键显示当前句子译文"),
                   msg("按 F12 键可切换是否需要自动显示当前句子译文"));
        return;
    }
    const int n = core.state().g_nCurSentenceNo;
    const QString fragment = pellow::bcSentence_MakeCHtml(
        state_.m_hBook, core.GetSentenceNoInAll(n), n, comFunctions::SwapRedBlue(vtrmain::g_nChineseColor));
    // The translation is enlarged less than the English, by 1.2: a size of 10 becomes 12px. These
    // styles apply to the whole pane, so they don't depend on the fragment being there first.
    pane->setElements({{"", "style.fontFamily", vtrmain::g_szChineseFontName},
                       {"", "style.fontSize", QString::number(vtrmain::g_dChineseFontSize * 1.2) + "px"},
                       {"", "innerHTML", fragment}});
    panes_.fitStrip(pane);
}

// The highlight is only a text colour; switching it off puts the normal Chinese colour back.
void LessonText::ShowCurCSentence(int n, bool on) {
    if (WebPane* pane = panes_.chinesePane())
        pane->setElements({{QString("stc%1").arg(n), "style.color",
                            cssColour(on ? vtrmain::g_nCurSentenceColor : vtrmain::g_nChineseColor)}});
}

void LessonText::HilightCurCSentence(bool on) {
    // Without Chinese in the layout the stored choice also stays as it was.
    if (!state_.m_bShowChinese) return;
    state_.m_bHilightCurCSentence = on ? -1 : 0;
    ShowCurCSentence(host_.core().state().g_nCurSentenceNo, on);
}

void LessonText::showCurrentEnglish() {
    // The two halves are independent: a text laid out without English gets the sentence in its own
    // pane, and recitation uncovers it in the text as well.
    if (!state_.m_bShowEnglish) ShowESentenceDocContent(true);
    if (!state_.m_bReciting) return;
    player::PlayerCore& core = host_.core();
    const int n = core.state().g_nCurSentenceNo;
    revealSentence(n);
    // The line loses its highlight before the current sentence moves on, while n still names it.
    if (state_.m_bEnglishChineseMix && state_.m_bShowChinese) ShowCurCSentence(n, false);
    // The last entry's words are uncovered and it stays current.
    if (n >= 0 && n < core.policy().sentenceEnd(core) - 1) core.SetCurSentenceEx(n + 1);
}

void LessonText::revealNextWord() {
    const int n = host_.core().state().g_nCurSentenceNo;
    // Each call uncovers one word, the first still hidden from reciteStart on, and returns. The
    // code below is reached only when the sentence has no hidden word left, so moving on takes one
    // more key press.
    for (int k = reciteStart(); k < state_.m_reciteTables.wordCount(n); ++k)
        if (state_.m_reciteTables.shown(n, k) == 0) return revealWord(n, k);
    // The limit here is the lesson's sentence count, not the policy's sentenceEnd: with 10
    // sentences, 8 moves to 9 and 9 stays.
    if (n >= 0 && n < host_.core().state().g_nLessonSentenceNum - 1) {
        if (state_.m_bEnglishChineseMix && state_.m_bShowChinese) ShowCurCSentence(n, false);
        host_.core().SetCurSentenceEx(n + 1);
    }
}

void LessonText::showCurrentChinese() {
    if (!state_.m_bShowChinese) ShowCSentenceDocContent(true);
}

void LessonText::stopAutoShow() {
    // Only the flags change; the panes keep what they show until they are next filled.
    state_.m_bAutoShowCurESentence = 0;
    state_.m_bAutoShowCurCSentence = 0;
}

void LessonText::toggleAutoShowEnglish() {
    // The flag swaps between 0 and -1, and the pane follows at once: the sentence when switched
    // on, the prompt when switched off.
    state_.m_bAutoShowCurESentence = state_.m_bAutoShowCurESentence ? 0 : -1;
    ShowESentenceDocContent(state_.m_bAutoShowCurESentence != 0);
}

void LessonText::toggleAutoShowChinese() {
    state_.m_bAutoShowCurCSentence = state_.m_bAutoShowCurCSentence ? 0 : -1;
    ShowCSentenceDocContent(state_.m_bAutoShowCurCSentence != 0);
}

}  // namespace panes
