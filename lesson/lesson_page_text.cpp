/*
 * Adds the lesson player's own behaviour to the shared lesson text: what a press in the English or
 * Chinese pane does, how the current sentence is highlighted, and how it is marked. Presses are
 * decoded into a sentence and word number from element names such as ste5 and stc5, then select,
 * reveal or toggle. SetCurSentenceTxt restores the look of the sentence remembered in shown_
 * before it highlights the new one. Window-side actions go out through optional callbacks, tested
 * before use.
 */
#include "lesson/lesson_page_text.h"

#include <algorithm>

#include "player/core/player_core.h"
#include "player/panes/css_colour.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace lesson {

using panes::cssColour;
using platform::web::ElementChange;
using platform::web::PageEvent;
using platform::web::WebPane;
using player::PlayerCore;

namespace {

QString ste(int n) {
    return QString("ste%1").arg(n);
}

}  // namespace

LessonPageText::LessonPageText(panes::LessonHost& host, panes::LessonPanes& panes)
    : LessonText(host, panes) {}

int LessonPageText::degree(int n) const {
    // A number outside the marks counts as unmarked, so callers needn't check the range first.
    return n >= 0 && n < static_cast<int>(state().m_anSentenceMark.size())
               ? state().m_anSentenceMark[static_cast<std::size_t>(n)]
               : 0;
}

QString LessonPageText::lessonInfo(int count, int firstSentence, int n) {
    // With a title the first real sentence is number 1. One past the last entry may be
    // current (nothing is highlighted then); the line still names no sentence past the total.
    const int total = firstSentence > 0 ? count - 1 : count;
    // With a title, 21 entries make 20 sentences and entry 1 shows as 1. Without one, 20 entries
    // make 20 and entry 0 shows as 1; a current entry of 20, one past the end, would show 21 and
    // is held at 20.
    const int shown = std::min(firstSentence > 0 ? n : n + 1, total);
    return QString::fromUtf8("共 %1 句，当前是第 %2 句").arg(total).arg(shown);
}

// --- Page events --------------------------------------------------------------------

void LessonPageText::selectEntry(int n, bool enableSentenceButtons) {
    PlayerCore& core = host().core();
    const int status = core.state().g_nPlayerStatus;
    // In a state other than these four the press is ignored without a message.
    if (status != player::kStatusIdle && status != player::kStatusPlaying &&
        status != player::kStatusRepeating && status != player::kStatusAutoRepeat)
        return;
    // The range is tested first, so hasSound is asked only about entries of the lesson.
    if (!inSentenceRange(n) || !core.breaks().hasSound(n)) {
        core.view().message(QString::fromUtf8("没有声音的句子不能成为当前句"));
        return;
    }
    selectByPlayerState(n, enableSentenceButtons);
    if (onSentencePressed) onSentencePressed(n);
}

void LessonPageText::EHtmlEventHandler(const PageEvent& event) {
    PlayerCore& core = host().core();
    if (event.type == "dblclick") return playSentenceOnDoubleClick();
    if (event.type != "mousedown") return;
    const auto target = targetOf(event, "ste");
    if (!target) return;
    const int n = target->n, k = target->k;
    // A negative k means that the press hit the sentence but none of its words.
    const bool word = k >= 0;
    const bool ctrl = event.modifiers & platform::web::kCtrl;
    const bool alt = event.modifiers & platform::web::kAlt;
    // Comes before the tests of button and modifiers, so in recitation any press on a hidden word
    // just reveals it. covers must come first, as it tells whether the tables have an entry for
    // this word.
    if (word && state().m_bReciting && state().m_reciteTables.covers(n, k) &&
        state().m_reciteTables.shown(n, k) == 0)
        return revealWord(n, k);
    const int length = static_cast<int>(event.text.size());
    const QString wordName = QString("ste%1>wrd%2").arg(n).arg(k);
    if (event.button == platform::web::kButtonLeft) {
        // Ctrl is tested before Alt, and a Ctrl press beside a word ends here, so it never changes
        // the current sentence.
        if (ctrl) {
            if (word) toggleKeyWord(panes().englishPane(), wordName, n, k, length);
            return;
        }
        // Alt pronounces only while idle; in other states the press goes on to selectEntry like a
        // plain one.
        if (alt && core.state().g_nPlayerStatus == player::kStatusIdle) {
            if (word && onPronounce) onPronounce(event.text);
            return;
        }
        return selectEntry(n, true);
    }
    if (!word) return;
    if (ctrl) return toggleNewWord(panes().englishPane(), wordName, n, k, length);
    openPopUp(event, n, k);
}

void LessonPageText::CHtmlEventHandler(const PageEvent& event) {
    // The Chinese line's press takes the English pane's sound test (an entry without
    // sound would move the position before the sound's start).
    if (event.type == "mousedown" && event.button == platform::web::kButtonLeft) {
        // Unlike the English pane, this passes false for enabling the sentence buttons. A left
        // press that hits no line ends here too and isn't passed to the base class.
        if (const auto target = targetOf(event, "stc")) return selectEntry(target->n, false);
        return;
    }
    LessonText::CHtmlEventHandler(event);
}

// --- The current sentence -----------------------------------------------------------

std::vector<ElementChange> LessonPageText::currentEnglishLook(int n, bool on) const {
    return {{ste(n), "style.color", cssColour(on ? vtrmain::g_nCurSentenceColor : vtrmain::g_nEnglishColor)}};
}

std::vector<ElementChange> LessonPageText::currentKeyWords(int n) const {
    std::vector<ElementChange> changes;
    int colour = vtrmain::g_nEnglishColor;
    // Shown key words take their own colour first. Otherwise they must blend in: with the
    // highlight colour if the sentence is marked and marks are shown, else with plain English.
    if (vtrmain::g_bShowKeyword)
        colour = vtrmain::g_nKeywordColor;
    else if (degree(n) && vtrmain::g_bShowMarked)
        colour = vtrmain::g_nCurSentenceColor;
    const auto& looks = words(n);
    // Words without a colour are skipped but still counted, because k must match the word's number
    // in the element name.
    for (std::size_t k = 0; k < looks.size(); ++k)
        if (!looks[k].colour.isEmpty())
            changes.push_back({QString("ste%1>wrd%2").arg(n).arg(k), "style.color", cssColour(colour)});
    return changes;
}

void LessonPageText::SetCurSentenceTxt(int n) {
    PlayerCore& core = host().core();
    const auto& s = core.state();
    const Batch batch(*this);
    // Kept for the whole method: the panes below need the former sentence, and shown_ changes only
    // after they are done. A negative number means that no sentence was highlighted.
    const int old = shown_;
    WebPane* english = panes().englishPane();
    WebPane* chinese = panes().chinesePane();
    WebPane* comment = panes().commentPane();
    // Playing on through the lesson, the new sentence goes to the top of the pane.
    const QString scroll = s.g_nPlayerStatus == player::kStatusPlaying && core.m_bAutoNext ? "top" : "fit";
    if (english) {
        // The sentence gets its plain colour back first, then its key words and new words are
        // drawn again according to their switches.
        if (old >= 0 && hasEnglishSentence(old)) {
            applyTo(english, currentEnglishLook(old, false));
            // In every state (the key words' colours stay as they are during recitation).
            ShowSentenceKeyWords(old, vtrmain::g_bShowKeyword != 0);
            ShowSentenceNewWords(old, vtrmain::g_bShowNewword != 0);
        }
        if (n >= 0) {
            auto look = currentEnglishLook(n, true);
            // Recitation leaves the key words out, so highlighting a sentence doesn't recolour
            // them.
            if (!state().m_bReciting) {
                auto keys = currentKeyWords(n);
                look.insert(look.end(), keys.begin(), keys.end());
            }
            look.push_back({ste(n), "scrollToShow", scroll});
            applyTo(english, std::move(look));
        }
    }
    const bool mixedBoth = state().m_bEnglishChineseMix && state().m_bShowEnglish && state().m_bShowChinese;
    // In the mixed layout with both languages shown, the separate Chinese lines are recoloured
    // only during recitation, and even then they aren't scrolled.
    if (chinese && (!mixedBoth || state().m_bReciting)) {
        std::vector<ElementChange> changes;
        if (old >= 0)
            changes.push_back(
                {QString("stc%1").arg(old), "style.color", cssColour(vtrmain::g_nChineseColor)});
        if (n >= 0) {
            changes.push_back(
                {QString("stc%1").arg(n), "style.color", cssColour(vtrmain::g_nCurSentenceColor)});
            if (!mixedBoth) changes.push_back({QString("stc%1").arg(n), "scrollToShow", scroll});
        }
        applyTo(chinese, std::move(changes));
    }
    if (comment) {
        std::vector<ElementChange> changes;
        if (old >= 0) {
            const QString stz = QString("stz%1").arg(old);
            changes.push_back({stz, "style.textDecoration", "none"});
            changes.push_back({stz, "style.fontWeight", "normal"});
            changes.push_back({stz, "style.color", cssColour(vtrmain::g_nCommentColor)});
        }
        // A negative n merely clears the old highlight. Otherwise the comment always scrolls to
        // the top, whatever the English pane does.
        if (n >= 0) {
            const QString stz = QString("stz%1").arg(n);
            changes.push_back({stz, "style.color", cssColour(vtrmain::g_nCurSentenceColor)});
            changes.push_back({stz, "scrollToShow", "top"});
        }
        applyTo(comment, std::move(changes));
    }
    // From here on n is the sentence that the next call will restore.
    shown_ = n;
    if (onLessonInfo) onLessonInfo(lessonInfo(s.g_nLessonSentenceNum, s.g_nFirstSentenceNo, n));
    // A hidden language may still show its current sentence, so its content is refreshed after the
    // move, following its own automatic-display switch.
    if (!state().m_bShowEnglish) ShowESentenceDocContent(state().m_bAutoShowCurESentence != 0);
    if (!state().m_bShowChinese) ShowCSentenceDocContent(state().m_bAutoShowCurCSentence != 0);
}

// --- Marks ----------------------------------------------------------------------------

void LessonPageText::btMarkSentence_Click() {
    PlayerCore& core = host().core();
    const int k = core.state().g_nCurSentenceNo;
    // Entries before the first real sentence can't be marked: with a title at 0 and the first
    // sentence at 1, entry 0 is refused. The upper test protects the index below.
    if (k < core.state().g_nFirstSentenceNo || k >= static_cast<int>(state().m_anSentenceMark.size())) return;
    const int mark = state().m_anSentenceMark[static_cast<std::size_t>(k)] ? 0 : 1;
    setSentenceMark(k, mark);
    ShowESentenceMark(k, mark != 0);
    // In the mixed layout the mark is drawn through the English side alone.
    if (!state().m_bEnglishChineseMix) ShowCSentenceMark(k, mark != 0);
    // The book is addressed by its own record number, while the marks above use the entry's number
    // in the lesson; mixing them up would mark another sentence.
    bindings::pellow::bcSentence_SetDegree(state().m_hBook, core.GetSentenceNoInAll(k), mark);
}

}  // namespace lesson
