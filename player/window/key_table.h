// The keyboard of the three player windows as one table: which command a key runs
// in a window's present state (its kind, Alt, the dictation box, recitation, the
// shown languages, the buttons enabled) and whether the key then goes no further.
// Pure logic.
#pragma once

#include <functional>

namespace player {

enum class KeyCommand {
    None,
    RevealNextWord,      // Q in recitation
    ShowCurrentEnglish,  // C, F5 (the current-English pane; in recitation the rest of the sentence)
    ShowCurrentChinese,  // X, F3
    ToggleAutoEnglish,   // F11
    ToggleAutoChinese,   // F12
    ABRepeatA,
    ABRepeatB,
    Pause,
    Play,
    Stop,
    RepeatSentence,
    SentenceHead,  // Home
    Forward,       // the lesson windows' L and K (and the video window's arrows): one skip step
    Backward,
    FastForward,  // the main window's L and K and arrows: its fast buttons
    FastBackward,
    Prev,
    Next,
    PlaySentence,
    HighlightChinese,  // Alt+E
    ToggleMarks,       // Alt+H
    MarkSentence,
    Speak,  // Alt+A, W
    Spell,  // Alt+S
    Digest,
    Preview,      // Space in the main window
    ToggleCover,  // F2 in the video window
};

enum class KeyWindow { Main, Lesson, Video };

struct KeyState {
    KeyWindow window = KeyWindow::Lesson;
    bool alt = false;
    bool dictating = false;  // the main window's dictation box takes the letters
    bool reciting = false;
    bool idle = false;  // the player status is idle (a medium open, nothing playing)
    bool showEnglish = true, showChinese = true, mixLayout = true;
    // The Enabled state of an image button by tag.
    std::function<bool(const char* tag)> enabled;
};

struct KeyDecision {
    KeyCommand command = KeyCommand::None;
    bool swallow = false;  // the focused control never gets the key
};

// keyCode is a Qt key code.
KeyDecision decideKey(int keyCode, const KeyState& state);

}  // namespace player
