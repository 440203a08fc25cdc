// The lesson player's keyboard as a table: which command a key runs in the
// window's present state (the button of the command enabled, Alt, recitation,
// the shown languages) and whether the key is swallowed. Pure logic.
#pragma once

#include <functional>

namespace lesson {

enum class KeyCommand {
    None,
    RevealNextWord,      // Q in recitation
    ShowCurrentEnglish,  // C, F5 (the current-English pane; in recitation the rest of the sentence)
    ShowCurrentChinese,  // X, F3
    ToggleAutoEnglish,   // F11
    ToggleAutoChinese,   // F12
    ABRepeatA,
    Speak,  // Alt+A, W
    ABRepeatB,
    Pause,
    Play,
    Spell,  // Alt+S
    Stop,
    RepeatSentence,
    SentenceHead,  // Home
    Forward,       // L
    Backward,      // K
    ToggleMarks,   // Alt+H
    Prev,
    Next,
    PlaySentence,
    HighlightChinese,  // Alt+E
    MarkSentence,
    Digest,
};

struct KeyState {
    bool alt = false;
    bool thinking = false;
    bool showEnglish = true, showChinese = true, mixLayout = true;
    // The Enabled state of an image button by tag.
    std::function<bool(const char* tag)> enabled;
};

struct KeyDecision {
    KeyCommand command = KeyCommand::None;
    bool swallow = false;  // the key goes no further (H and J only)
};

// keyCode is a Qt key code.
KeyDecision lessonKey(int keyCode, const KeyState& state);

}  // namespace lesson
