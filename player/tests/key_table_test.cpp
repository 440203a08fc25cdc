// The key table of the three player windows: which command a key runs in each
// window's state, and which keys go no further.
#include <gtest/gtest.h>

#include <Qt>

#include <set>
#include <string>

#include "player/window/key_table.h"

namespace player {
namespace {

// Hands decideKey window states built by hand and checks both halves of its answer, the command to
// run and whether the key is swallowed. The first test walks a table of rows, each turned into a
// KeyState by stateFor over one shared set of enabled button tags. The other two keep a single
// state and change its flags step by step, so an expectation there depends on the assignments
// above it and cannot be moved freely.
struct Case {
    KeyWindow window;
    int key;
    Qt::KeyboardModifiers modifiers;
    KeyCommand command;
    bool swallow;
};

// The callback keeps a reference to the set, so the set must outlive the returned state. Fields
// not assigned here stay at KeyState's defaults, and the rows count on them: not idle, not
// reciting, both languages shown.
KeyState stateFor(const Case& c, const std::set<std::string>& enabled) {
    KeyState s;
    s.window = c.window;
    // Only the Alt bit counts; another modifier in a row would not change the state.
    s.alt = c.modifiers & Qt::AltModifier;
    // The set holds strings, so a tag is matched by its text and not by its pointer.
    s.enabled = [&enabled](const char* tag) { return enabled.count(tag) > 0; };
    return s;
}

TEST(KeyTable, EachWindowRunsItsRowsWhenTheirButtonIsEnabled) {
    // The tags left out matter too: without btNext and btSpell, J and Alt+S must come back with no
    // command.
    const std::set<std::string> enabled{"btPlay",         "btStop",        "btPrev",   "btPlaySentence",
                                        "btABRepeatA",    "btSpeak",       "btDigest", "btFastForward",
                                        "btMarkSentence", "btFastBackward"};
    constexpr auto M = KeyWindow::Main, L = KeyWindow::Lesson, V = KeyWindow::Video;
    constexpr auto none = Qt::NoModifier, alt = Qt::AltModifier;
    using K = KeyCommand;
    // A key can mean different things by window and modifier: Alt+A is Speak in the lesson window
    // but ABRepeatA in the main window.
    const Case cases[] = {
        {L, Qt::Key_F, none, K::Play, false},
        {L, Qt::Key_G, none, K::PlaySentence, false},
        {L, Qt::Key_Return, none, K::PlaySentence, false},
        {L, Qt::Key_A, none, K::ABRepeatA, false},
        {L, Qt::Key_A, alt, K::Speak, false},
        {M, Qt::Key_A, alt, K::ABRepeatA, false},  // the main window has no follow-reading key
        {L, Qt::Key_S, none, K::Stop, false},
        {L, Qt::Key_S, alt, K::None, false},  // btSpell disabled
        {L, Qt::Key_H, none, K::Prev, true},
        {L, Qt::Key_J, none, K::None, true},  // swallowed though btNext is disabled
        {L, Qt::Key_H, alt, K::ToggleMarks, true},
        {M, Qt::Key_H, none, K::Prev, false},  // the main window lets H on to the control
        {M, Qt::Key_J, none, K::None, false},
        {L, Qt::Key_PageUp, none, K::None, false},
        {L, Qt::Key_R, none, K::None, false},
        {L, Qt::Key_L, none, K::Forward, false},
        {L, Qt::Key_Right, none, K::None, false},  // the arrows are the video window's
        {V, Qt::Key_Right, none, K::Forward, false},
        {V, Qt::Key_Left, none, K::Backward, false},
        {M, Qt::Key_L, none, K::FastForward, false},
        {M, Qt::Key_Left, none, K::FastBackward, false},
        {L, Qt::Key_Home, none, K::SentenceHead, false},
        {M, Qt::Key_Home, none, K::SentenceHead, false},
        {L, Qt::Key_Q, none, K::None, false},  // recitation off
        {L, Qt::Key_C, none, K::ShowCurrentEnglish, false},
        {M, Qt::Key_F5, none, K::ShowCurrentEnglish, false},
        {M, Qt::Key_F3, none, K::None, false},   // Chinese shown
        {L, Qt::Key_F11, none, K::None, false},  // English shown
        {L, Qt::Key_E, alt, K::None, false},     // mixed with English shown
        {L, Qt::Key_M, none, K::MarkSentence, false},
        {M, Qt::Key_M, none, K::None, false},
        {M, Qt::Key_F9, none, K::Digest, false},
        {V, Qt::Key_F2, none, K::ToggleCover, false},
        {L, Qt::Key_F2, none, K::None, false},
        {M, Qt::Key_Space, none, K::None, false},  // not idle: the space goes on
        {M, Qt::Key_1, none, K::None, false},
    };
    for (const Case& c : cases) {
        const KeyDecision d = decideKey(c.key, stateFor(c, enabled));
        // The message leaves out the modifiers, so the rows for H and Alt+H in the lesson window
        // print the same text; the expected command tells them apart.
        EXPECT_EQ(d.command, c.command) << "window " << static_cast<int>(c.window) << " key " << c.key;
        EXPECT_EQ(d.swallow, c.swallow) << "window " << static_cast<int>(c.window) << " key " << c.key;
    }
}

// The window and the enabled callback stay at their defaults here; only the lesson's own flags
// change.
TEST(KeyTable, TheStateOfTheLessonOpensTheLessonKeys) {
    KeyState s;
    s.reciting = true;
    s.showEnglish = false;
    s.mixLayout = false;
    EXPECT_EQ(decideKey(Qt::Key_Q, s).command, KeyCommand::RevealNextWord);
    EXPECT_EQ(decideKey(Qt::Key_F11, s).command, KeyCommand::ToggleAutoEnglish);
    EXPECT_EQ(decideKey(Qt::Key_F12, s).command, KeyCommand::None);
    // F12 gave nothing two lines up while the Chinese was shown; hiding it is the one change that
    // opens the key.
    s.showChinese = false;
    EXPECT_EQ(decideKey(Qt::Key_F12, s).command, KeyCommand::ToggleAutoChinese);
    EXPECT_EQ(decideKey(Qt::Key_X, s).command, KeyCommand::ShowCurrentChinese);
    s.showChinese = true;
    // English is still hidden and the layout unmixed. With both at their defaults, the table above
    // expects no command from the same Alt+E.
    s.alt = true;
    EXPECT_EQ(decideKey(Qt::Key_E, s).command, KeyCommand::HighlightChinese);
}

TEST(KeyTable, TheDictationBoxTakesTheLettersUnlessAltIsHeld) {
    const std::set<std::string> enabled{"btPlay", "btDigest", "btPlaySentence"};
    KeyState s;
    s.window = KeyWindow::Main;
    s.dictating = true;
    // Idle is set so that a space could preview; while dictating without Alt it still must not.
    s.idle = true;
    s.enabled = [&](const char* tag) { return enabled.count(tag) > 0; };
    // Typed letters reach the box and run nothing.
    for (int key : {Qt::Key_F, Qt::Key_C, Qt::Key_X, Qt::Key_Q}) {
        EXPECT_EQ(decideKey(key, s).command, KeyCommand::None) << key;
        EXPECT_FALSE(decideKey(key, s).swallow) << key;
    }
    EXPECT_EQ(decideKey(Qt::Key_Return, s).command, KeyCommand::None) << "Enter is a command key too";
    EXPECT_EQ(decideKey(Qt::Key_Space, s).command, KeyCommand::None);
    EXPECT_FALSE(decideKey(Qt::Key_Space, s).swallow) << "a space that does not preview is typed";
    EXPECT_EQ(decideKey(Qt::Key_F9, s).command, KeyCommand::Digest) << "F9 needs no Alt";
    EXPECT_EQ(decideKey(Qt::Key_F5, s).command, KeyCommand::ShowCurrentEnglish);
    s.alt = true;
    // With Alt a letter is a command and the box does not get it, whether it ran or not.
    EXPECT_EQ(decideKey(Qt::Key_F, s).command, KeyCommand::Play);
    EXPECT_TRUE(decideKey(Qt::Key_F, s).swallow);
    // btStop is not in this test's set, so S runs nothing, yet with Alt held it is swallowed all
    // the same.
    EXPECT_EQ(decideKey(Qt::Key_S, s).command, KeyCommand::None);
    EXPECT_TRUE(decideKey(Qt::Key_S, s).swallow);
    EXPECT_EQ(decideKey(Qt::Key_Space, s).command, KeyCommand::Preview);
    EXPECT_TRUE(decideKey(Qt::Key_Space, s).swallow) << "a previewing space goes no further";
    // The same idle state without the box: F and Space run without Alt again, and F is no longer
    // swallowed.
    s.dictating = false;
    s.alt = false;
    EXPECT_EQ(decideKey(Qt::Key_F, s).command, KeyCommand::Play);
    EXPECT_FALSE(decideKey(Qt::Key_F, s).swallow) << "the key also reaches the focused control";
    EXPECT_EQ(decideKey(Qt::Key_Space, s).command, KeyCommand::Preview);
}

}  // namespace
}  // namespace player
