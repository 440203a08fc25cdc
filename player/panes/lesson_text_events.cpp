// The pane events of the lesson text: words looked up and marked, sentences and
// comments clicked, double clicks that play the current sentence.
#include "player/panes/lesson_text.h"

#include <optional>
#include <utility>

#include "player/core/player_core.h"
#include "player/core/player_state.h"
#include "player/panes/css_colour.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace panes {

using platform::web::PageEvent;
using platform::web::WebPane;
namespace pellow = bindings::pellow;

namespace {

// The number after an id's three-letter prefix, up to the first non-digit.
std::optional<int> numberAfterPrefix(const QString& id) {
    // The shortest usable id has three letters and one digit.
    if (id.size() < 4) return std::nullopt;
    int digits = 3;
    while (digits < id.size() && id[digits].isDigit()) ++digits;
    if (digits == 3) return std::nullopt;
    // "ste12" gives 12 and "stz7x" gives 7, while "step" gives nothing.
    return id.mid(3, digits - 3).toInt();
}

}  // namespace

// --- Events ---------------------------------------------------------------------------

std::optional<LessonText::Target> LessonText::targetOf(const PageEvent& event, const char* sentencePrefix) {
    // A word carries only its own number; its sentence comes from the parent element. Id "wrd4"
    // under parent "ste12" gives n 12 and k 4 for the prefix "ste", and nothing for "stc".
    if (event.tag == "A" && event.elementId.startsWith("wrd")) {
        const auto k = numberAfterPrefix(event.elementId);
        const auto n =
            event.parentId.startsWith(sentencePrefix) ? numberAfterPrefix(event.parentId) : std::nullopt;
        if (!k || !n) return std::nullopt;
        return Target{*n, *k};
    }
    // A hit on the line itself gives the sentence with k at -1, which callers that need a word
    // must test for.
    if ((event.tag == "LABEL" || event.tag == "FONT") && event.elementId.startsWith(sentencePrefix)) {
        const auto n = numberAfterPrefix(event.elementId);
        if (!n) return std::nullopt;
        return Target{*n, -1};
    }
    return std::nullopt;
}

void LessonText::dispatch(FrameId frame, const PageEvent& event) {
    using Handler = void (LessonText::*)(const PageEvent&);
    // The panes with one handler each.
    static constexpr std::pair<FrameId, Handler> kHandlers[] = {
        {FrameId::English, &LessonText::EHtmlEventHandler},
        {FrameId::Chinese, &LessonText::CHtmlEventHandler},
        {FrameId::Comment, &LessonText::CmtHtmlEventHandler},
        {FrameId::CurESentence, &LessonText::ECurSentenceHtmlEventHandler},
        {FrameId::CurCSentence, &LessonText::CCurSentenceHtmlEventHandler},
    };
    // A frame without an entry in the table leaves this null, and its event is dropped.
    Handler handler = nullptr;
    for (const auto& [id, h] : kHandlers)
        if (id == frame) handler = h;
    // The line's id decides here, as both languages share one page: "stc3" goes to the Chinese
    // handler and "ste3" to the English one. An event on neither kind of line, a double click
    // included, is ignored.
    if (frame == FrameId::EnglishChinese) {
        // The mixed pane: the English lines reach the English handler, the Chinese
        // lines the Chinese one.
        if (targetOf(event, "stc"))
            handler = &LessonText::CHtmlEventHandler;
        else if (targetOf(event, "ste"))
            handler = &LessonText::EHtmlEventHandler;
    }
    // The English and Chinese handlers are virtual, so a call through the member pointer still
    // reaches a window's override.
    if (handler) (this->*handler)(event);
}

void LessonText::EHtmlEventHandler(const PageEvent& event) {
    // Left presses are not handled in this base version.
    if (event.type != "mousedown" || event.button == platform::web::kButtonLeft) return;
    const auto target = targetOf(event, "ste");
    if (!target || target->k < 0) return;
    const int n = target->n, k = target->k;
    // Uncovering comes before the Ctrl test: the first press on a hidden word only shows it, with
    // or without Ctrl, and the next one marks it or looks it up.
    if (state_.m_bReciting && state_.m_reciteTables.covers(n, k) && state_.m_reciteTables.shown(n, k) == 0) {
        revealWord(n, k);
        return;
    }
    if (event.modifiers & platform::web::kCtrl) {
        toggleNewWord(panes_.englishPane(), wordTarget(n, k), n, k, static_cast<int>(event.text.size()));
        return;
    }
    openPopUp(event, n, k);
}

void LessonText::CHtmlEventHandler(const PageEvent& event) {
    player::PlayerCore& core = host_.core();
    // A double click concerns the current sentence, so it needs no target and is answered before
    // the button is checked.
    if (event.type == "dblclick") return playSentenceOnDoubleClick();
    if (event.type != "mousedown" || event.button != platform::web::kButtonLeft) return;
    // A word inside the Chinese line counts as the line.
    std::optional<Target> target = targetOf(event, "stc");
    if (!target) return;
    const int n = target->n;
    const int status = core.state().g_nPlayerStatus;
    // In other player states the press is ignored silently, whereas a sentence outside the
    // window's range gets a beep.
    if (status != player::kStatusIdle && status != player::kStatusPlaying &&
        status != player::kStatusRepeating && status != player::kStatusAutoRepeat)
        return;
    if (!inSentenceRange(n)) {
        core.view().beep();
        return;
    }
    selectByPlayerState(n, false);
}

// The player state is read once, at the switch. The calls inside the cases change it, so each case
// must run in its written order.
void LessonText::selectByPlayerState(int n, bool enableSentenceButtons) {
    player::PlayerCore& core = host_.core();
    switch (core.state().g_nPlayerStatus) {
        case player::kStatusIdle:
            // The sentence becomes current before Play is pressed, so that playing starts from it.
            core.SetCurSentenceEx(n);
            if (enableSentenceButtons)
                for (const char* tag : {"btRepeatSentence", "btAutoRepeat", "btMarkSentence"})
                    core.MyEnableButton(tag, true);
            core.btPlay_Click();
            break;
        case player::kStatusPlaying: {
            // Taken before the stop and the move, since after SetCurSentenceEx n would always look
            // current.
            const bool wasCurrent = n == core.state().g_nCurSentenceNo;
            core.btStop_Click();
            core.SetCurSentenceEx(n);
            // With automatic advance on, playing goes on from n. With it off, pressing sentence 5
            // while 5 plays repeats it, but pressing 8 only makes 8 current and presses no play
            // button.
            if (core.m_bAutoNext)
                core.btPlay_Click();
            else if (wasCurrent)
                core.btPlaySentence_click();
            break;
        }
        case player::kStatusRepeating:
            // Playback is stopped and the idle state set directly, without the Stop button's
            // handler. The span repeat ends here, and n is not played.
            core.StopPlay();
            core.SetStatus(player::kStatusIdle);
            core.SetCurSentenceEx(n);
            break;
        case player::kStatusAutoRepeat:
            // The repeat is stopped, moved and started again, so that it runs on n rather than on
            // the old sentence.
            core.btStop_Click();
            core.SetCurSentenceEx(n);
            core.btAutoRepeat_Click();
            break;
        default:
            break;
    }
}

void LessonText::CmtHtmlEventHandler(const PageEvent& event) {
    player::PlayerCore& core = host_.core();
    if (event.type != "mousedown" || event.button != platform::web::kButtonLeft) return;
    // The short prefix "st" accepts the sentence labels of any kind, "stz7" as well as "ste7". The
    // number is still read after three letters, giving 7 for both.
    std::optional<Target> target = targetOf(event, "st");
    // This catches links whose own id does not start with "wrd", which targetOf passes over.
    if (!target && event.tag == "A") {
        // A word inside a comment: the comment label is its parent.
        if (const auto n =
                event.parentId.startsWith("stz") ? numberAfterPrefix(event.parentId) : std::nullopt)
            target = Target{*n, -1};
    }
    if (!target) return;
    // Unlike a press on a Chinese line, one on a comment never interrupts the player: outside the
    // idle state it only beeps.
    if (core.state().g_nPlayerStatus != player::kStatusIdle || !inSentenceRange(target->n)) {
        core.view().beep();
        return;
    }
    core.SetCurSentenceEx(target->n);
}

void LessonText::ECurSentenceHtmlEventHandler(const PageEvent& event) {
    // Answered before the target is looked up, so it works anywhere in the pane, the prompt
    // included.
    if (event.type == "dblclick") return playSentenceOnDoubleClick();
    if (event.type != "mousedown") return;
    // This id exists only while the prompt is shown. Any mouse button on it brings up the
    // sentence.
    if (event.elementId == "CurESentence") {
        ShowESentenceDocContent(true);
        return;
    }
    const auto target = targetOf(event, "ste");
    if (!target || target->k < 0) return;
    WebPane* pane = panes_.pane(FrameId::CurESentence);
    const QString word = wordTarget(target->n, target->k);
    const bool ctrl = event.modifiers & platform::web::kCtrl;
    const int length = static_cast<int>(event.text.size());
    // With Ctrl the left button toggles the key word mark and the other buttons the new word mark.
    // Without Ctrl the left button does nothing and the others open the dictionary.
    if (event.button == platform::web::kButtonLeft) {
        if (ctrl) toggleKeyWord(pane, word, target->n, target->k, length);
    } else if (ctrl) {
        toggleNewWord(pane, word, target->n, target->k, length);
    } else {
        openPopUp(event, target->n, target->k);
    }
}

void LessonText::CCurSentenceHtmlEventHandler(const PageEvent& event) {
    if (event.type == "dblclick") return playSentenceOnDoubleClick();
    // The id belongs to the prompt's label, so once the translation has replaced the prompt,
    // presses no longer match.
    if (event.type == "mousedown" && event.elementId == "CurCSentence" &&
        (event.tag == "FONT" || event.tag == "LABEL"))
        ShowCSentenceDocContent(true);
}

void LessonText::playSentenceOnDoubleClick() {
    player::PlayerCore& core = host_.core();
    // The button's enabled state decides whether a sentence may be played now, so a double click
    // can't do more than the button could.
    if (core.MyIsButtonEnabled("btPlaySentence")) core.btPlaySentence_click();
}

void LessonText::toggleNewWord(WebPane* pane, const QString& target, int n, int k, int length) {
    // The book toggles the mark itself and returns the new state, which the styles below follow.
    // The record number and word index identify the word there.
    const auto marked =
        pellow::bcSentence_SetNewwordByNo(state_.m_hBook, host_.core().GetSentenceNoInAll(n), k, length, 0);
    // With a result but no pane, the mark is kept in the book and only the styling is skipped.
    if (!marked || !pane) return;
    pane->setElements({{target, "style.textDecoration", *marked ? "underline" : ""},
                       {target, "style.fontWeight", *marked ? "bold" : "normal"}});
    auto it = words_.find(n);
    // words_ describes the main English page, so a change styled in the current-sentence pane is
    // not recorded. The size test guards against an index beyond the stored words.
    if (pane == panes_.englishPane() && it != words_.end() && k < static_cast<int>(it->second.size()))
        it->second[static_cast<std::size_t>(k)].decoration = *marked ? "underline" : "";
}

void LessonText::toggleKeyWord(WebPane* pane, const QString& target, int n, int k, int length) {
    const auto marked =
        pellow::bcSentence_SetKeywordByNo(state_.m_hBook, host_.core().GetSentenceNoInAll(n), k, length, 0);
    // A result is needed to know which colour to set.
    if (!marked || !pane) return;
    pane->setElements(
        {{target, "style.color", cssColour(*marked ? vtrmain::g_nKeywordColor : vtrmain::g_nEnglishColor)}});
}

void LessonText::openPopUp(const PageEvent& event, int n, int k) {
    // The word is remembered before the dictionary opens, as its messages come back to the window
    // later and separately from this event.
    state_.m_nPopWordSentenceNo = n;
    state_.m_nPopWordIndex = k;
    state_.m_szPopWordText = event.text;
    // The meaning is looked up in the lesson's own book and passed along for the dictionary to
    // use.
    const QString meaning =
        pellow::bcSentence_GetWordMean(state_.m_hBook, host_.core().GetSentenceNoInAll(n), event.text);
    // One policy answer sets both the button and the last argument of the call below, so the two
    // agree.
    const bool saveMeaning = host_.core().policy().popUpSavesMeaning();
    bindings::lexpad::bcEcDict_ShowButton("btSaveMean", saveMeaning ? 1 : 0);
    bindings::lexpad::bcEcDict_PopSearchWnd(host_.windowHandle(), vtrmain::g_hEcDict, event.text,
                                            event.screenRect, meaning, -1, saveMeaning ? -1 : 0);
}

}  // namespace panes
