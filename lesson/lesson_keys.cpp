/*
 * Maps one key press and a snapshot of the window's state to a command, without running it.
 * Commands tied to a button pass through a helper that asks whether the button is enabled; the
 * others depend on Alt, recitation or the languages shown. The answer also says whether the key is
 * swallowed, which is separate from whether a command results.
 */
#include "lesson/lesson_keys.h"

#include <Qt>

namespace lesson {

KeyDecision lessonKey(int key, const KeyState& s) {
    // A missing enabled function counts as a disabled button, so a default KeyState yields None
    // here rather than a call on an empty function.
    auto when = [&](const char* tag, KeyCommand command) {
        return KeyDecision{s.enabled && s.enabled(tag) ? command : KeyCommand::None, false};
    };
    switch (key) {
        case Qt::Key_Q:
            return {s.thinking ? KeyCommand::RevealNextWord : KeyCommand::None, false};
        case Qt::Key_C:
        case Qt::Key_F5:
            return {KeyCommand::ShowCurrentEnglish, false};
        case Qt::Key_X:
        case Qt::Key_F3:
            return {s.showChinese ? KeyCommand::None : KeyCommand::ShowCurrentChinese, false};
        case Qt::Key_F11:
            return {s.showEnglish ? KeyCommand::None : KeyCommand::ToggleAutoEnglish, false};
        case Qt::Key_F12:
            return {s.showChinese ? KeyCommand::None : KeyCommand::ToggleAutoChinese, false};
        case Qt::Key_A:
            // Alt selects the command before the button is tested: Alt+A with btSpeak disabled
            // gives None and doesn't fall back to ABRepeatA.
            return s.alt ? when("btSpeak", KeyCommand::Speak) : when("btABRepeatA", KeyCommand::ABRepeatA);
        case Qt::Key_B:
        case Qt::Key_Z:
            return when("btABRepeatB", KeyCommand::ABRepeatB);
        case Qt::Key_D:
        case Qt::Key_Pause:
            return when("btPause", KeyCommand::Pause);
        case Qt::Key_F:
            return when("btPlay", KeyCommand::Play);
        case Qt::Key_S:
            return s.alt ? when("btSpell", KeyCommand::Spell) : when("btStop", KeyCommand::Stop);
        case Qt::Key_R:
            return when("btRepeatSentence", KeyCommand::RepeatSentence);
        case Qt::Key_W:
            return when("btSpeak", KeyCommand::Speak);
        case Qt::Key_Home:
            return {KeyCommand::SentenceHead, false};
        case Qt::Key_L:
            return {KeyCommand::Forward, false};
        case Qt::Key_K:
            return {KeyCommand::Backward, false};
        case Qt::Key_H:
            if (s.alt) return {KeyCommand::ToggleMarks, true};
            // Just the command is taken from the helper, whose swallow is false; H is swallowed
            // even when btPrev is disabled.
            return {when("btPrev", KeyCommand::Prev).command, true};
        case Qt::Key_J:
            return {when("btNext", KeyCommand::Next).command, true};
        case Qt::Key_G:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return when("btPlaySentence", KeyCommand::PlaySentence);
        case Qt::Key_E:
            // Mixed layout with both languages shown is ruled out; mixed with English hidden, or
            // separate panes, will do as long as Chinese is shown.
            if (s.alt && s.showChinese && (!s.mixLayout || !s.showEnglish))
                return {KeyCommand::HighlightChinese};
            return {};
        case Qt::Key_M:
            return when("btMarkSentence", KeyCommand::MarkSentence);
        case Qt::Key_F9:
            return when("btDigest", KeyCommand::Digest);
        default:
            return {};
    }
}

}  // namespace lesson
