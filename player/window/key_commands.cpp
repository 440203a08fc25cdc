/*
 * Carries a key press from the window to its action: handleWindowKey collects the window's present
 * state, decideKey picks a command from it, and runKeyCommand carries that out on the core, the
 * lesson text or a procedure the window lent. The command has already run by the time the caller
 * learns whether to swallow the key.
 */
#include "player/window/key_commands.h"

#include <QKeyEvent>

#include "player/core/player_core.h"
#include "player/panes/lesson_text.h"
#include "ui/core/settings.h"

namespace player {

namespace {

void callWindow(const std::function<void()>& procedure) {
    // The table may choose a command for a window that lent no procedure for it, and calling an
    // empty std::function throws.
    if (procedure) procedure();
}

}  // namespace

void runKeyCommand(KeyCommand command, const KeyWindowParts& parts) {
    PlayerCore& c = parts.core;
    panes::LessonText& l = parts.text;
    switch (command) {
        // Also the outcome when a key has a row but its condition fails or its button is disabled.
        case KeyCommand::None:
            return;
        case KeyCommand::RevealNextWord:
            return l.revealNextWord();
        case KeyCommand::ShowCurrentEnglish:
            return l.showCurrentEnglish();
        case KeyCommand::ShowCurrentChinese:
            return l.showCurrentChinese();
        case KeyCommand::ToggleAutoEnglish:
            return l.toggleAutoShowEnglish();
        case KeyCommand::ToggleAutoChinese:
            return l.toggleAutoShowChinese();
        case KeyCommand::ABRepeatA:
            return c.btABRepeatA_click();
        case KeyCommand::ABRepeatB:
            return c.btABRepeatB_Click();
        case KeyCommand::Pause:
            return c.btPause_Click();
        case KeyCommand::Play:
            return c.btPlay_Click();
        case KeyCommand::Stop:
            return c.btStop_Click();
        case KeyCommand::RepeatSentence:
            return c.btRepeatSentence_Click();
        case KeyCommand::SentenceHead:
            return c.ToSentenceHead();
        case KeyCommand::Forward:
            return c.Forward(parts.skipStep);
        case KeyCommand::Backward:
            return c.Backward(parts.skipStep);
        case KeyCommand::FastForward:
            return c.btFastForward_click();
        case KeyCommand::FastBackward:
            return c.btFastBackward_click();
        case KeyCommand::Prev:
            return c.btPrev_Click();
        case KeyCommand::Next:
            return c.btNext_Click();
        case KeyCommand::PlaySentence:
            return c.btPlaySentence_click();
        case KeyCommand::HighlightChinese:
            // Passes the opposite of the present state: a flag of 0 asks for highlighting, any
            // other value ends it.
            return l.HilightCurCSentence(l.state().m_bHilightCurCSentence == 0);
        case KeyCommand::ToggleMarks:
            return l.ShowAllMarkedSentences(vtrmain::g_bShowMarked == 0);
        case KeyCommand::Preview:
            return c.Preview(c.state().g_nCurPos);
        case KeyCommand::MarkSentence:
            return callWindow(parts.procedures.markSentence);
        case KeyCommand::Speak:
            return callWindow(parts.procedures.speak);
        case KeyCommand::Spell:
            return callWindow(parts.procedures.spell);
        case KeyCommand::Digest:
            return callWindow(parts.procedures.digest);
        case KeyCommand::ToggleCover:
            return callWindow(parts.procedures.toggleCover);
    }
}

bool handleWindowKey(const QKeyEvent& key, const KeyWindowParts& parts) {
    const panes::LessonText& l = parts.text;
    // Built anew for each key, so the decision rests on the state before the command changes
    // anything.
    KeyState state;
    state.window = parts.kind;
    // Alt is the one modifier passed on; Ctrl+C is therefore decided exactly like C.
    state.alt = key.modifiers() & Qt::AltModifier;
    state.dictating = parts.dictating;
    state.reciting = l.state().m_bReciting != 0;
    state.idle = parts.core.state().g_nPlayerStatus == kStatusIdle;
    state.showEnglish = l.state().m_bShowEnglish != 0;
    state.showChinese = l.state().m_bShowChinese != 0;
    state.mixLayout = l.state().m_bEnglishChineseMix != 0;
    // Captures parts by reference, which holds because state does not outlive this call.
    state.enabled = [&](const char* tag) { return parts.core.MyIsButtonEnabled(tag); };
    const KeyDecision decision = decideKey(key.key(), state);
    runKeyCommand(decision.command, parts);
    // Independent of whether a command ran: H in the lesson window with btPrev disabled runs
    // nothing yet is swallowed.
    return decision.swallow;
}

}  // namespace player
