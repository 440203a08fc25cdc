/*
 * Decides what a key does by searching a constant table from the top. A row is picked by key,
 * window and Alt alone; its need, its button and the dictation rule then settle whether the
 * command runs, and its swallow mode whether the focused control still gets the key. Nothing is
 * executed or remembered here, so equal input gives an equal decision as long as the enabled
 * callback answers alike.
 */
#include "player/window/key_table.h"

#include <Qt>

#include <algorithm>
#include <array>

namespace player {

namespace {

// One bit per window, so a row can serve several: Main is 1, Lesson 2 and Video 4, which makes
// kLessons 6 and kAll 7. The shifts follow the order of KeyWindow.
enum WindowSet : unsigned {
    kMain = 1u << static_cast<unsigned>(KeyWindow::Main),
    kLesson = 1u << static_cast<unsigned>(KeyWindow::Lesson),
    kVideo = 1u << static_cast<unsigned>(KeyWindow::Video),
    kLessons = kLesson | kVideo,
    kAll = kMain | kLessons,
};

// Any matches with Alt held or not, so a With row must stand above the Any row of the same key. In
// the lesson windows Alt+A thus reaches Speak and plain A reaches ABRepeatA; swapped, Speak could
// not be reached by A.
enum class Alt { Any, With };
enum class Need { Nothing, Reciting, EnglishHidden, ChineseHidden, ChineseHighlightable, Idle };
// WhenRun takes the key only if its command runs: Space is swallowed while the player is idle and
// otherwise goes on to the focused control.
enum class Swallow { Never, Always, WhenRun };

struct KeyRow {
    // The filler 0 would match a key code of 0, which is why decideKey turns that code away before
    // searching.
    std::array<int, 3> keys;  // unused places 0
    unsigned windows;
    Alt alt;
    const char* button;  // enabled for the command to run; nullptr: no button
    Need need;
    KeyCommand command;
    Swallow swallow;
    // Matters for keys that are not letters, such as Return or the arrows, since plain letters are
    // turned away before the search. Rows with false, such as Home and F5, keep working during
    // dictation.
    bool commandKey;  // needs Alt while the main window's dictation box takes the typing
};

using K = KeyCommand;
constexpr Alt kAny = Alt::Any, kWith = Alt::With;
constexpr Need kNone = Need::Nothing;
constexpr Swallow kGoesOn = Swallow::Never, kStops = Swallow::Always;

// Tested from the top: the first row of the key, the window and the Alt state
// decides, whether or not its condition holds.
// clang-format off
constexpr KeyRow kRows[] = {
    {{Qt::Key_Q},                   kLessons, kAny,  nullptr,            Need::Reciting,             K::RevealNextWord,     kGoesOn, false},
    {{Qt::Key_C, Qt::Key_F5},       kAll,     kAny,  nullptr,            kNone,                      K::ShowCurrentEnglish, kGoesOn, false},
    {{Qt::Key_X, Qt::Key_F3},       kAll,     kAny,  nullptr,            Need::ChineseHidden,        K::ShowCurrentChinese, kGoesOn, false},
    {{Qt::Key_F11},                 kAll,     kAny,  nullptr,            Need::EnglishHidden,        K::ToggleAutoEnglish,  kGoesOn, false},
    {{Qt::Key_F12},                 kAll,     kAny,  nullptr,            Need::ChineseHidden,        K::ToggleAutoChinese,  kGoesOn, false},
    {{Qt::Key_A},                   kLessons, kWith, "btSpeak",          kNone,                      K::Speak,              kGoesOn, false},
    {{Qt::Key_A},                   kAll,     kAny,  "btABRepeatA",      kNone,                      K::ABRepeatA,          kGoesOn, true},
    {{Qt::Key_B, Qt::Key_Z},        kAll,     kAny,  "btABRepeatB",      kNone,                      K::ABRepeatB,          kGoesOn, true},
    {{Qt::Key_D, Qt::Key_Pause},    kAll,     kAny,  "btPause",          kNone,                      K::Pause,              kGoesOn, true},
    {{Qt::Key_F},                   kAll,     kAny,  "btPlay",           kNone,                      K::Play,               kGoesOn, true},
    {{Qt::Key_S},                   kLessons, kWith, "btSpell",          kNone,                      K::Spell,              kGoesOn, false},
    {{Qt::Key_S},                   kAll,     kAny,  "btStop",           kNone,                      K::Stop,               kGoesOn, true},
    {{Qt::Key_R},                   kAll,     kAny,  "btRepeatSentence", kNone,                      K::RepeatSentence,     kGoesOn, true},
    {{Qt::Key_W},                   kLessons, kAny,  "btSpeak",          kNone,                      K::Speak,              kGoesOn, false},
    {{Qt::Key_Home},                kAll,     kAny,  nullptr,            kNone,                      K::SentenceHead,       kGoesOn, false},
    {{Qt::Key_L, Qt::Key_Right},    kMain,    kAny,  "btFastForward",    kNone,                      K::FastForward,        kGoesOn, true},
    {{Qt::Key_K, Qt::Key_Left},     kMain,    kAny,  "btFastBackward",   kNone,                      K::FastBackward,       kGoesOn, true},
    {{Qt::Key_L, Qt::Key_Right},    kVideo,   kAny,  nullptr,            kNone,                      K::Forward,            kGoesOn, false},
    {{Qt::Key_K, Qt::Key_Left},     kVideo,   kAny,  nullptr,            kNone,                      K::Backward,           kGoesOn, false},
    {{Qt::Key_L},                   kLesson,  kAny,  nullptr,            kNone,                      K::Forward,            kGoesOn, false},
    {{Qt::Key_K},                   kLesson,  kAny,  nullptr,            kNone,                      K::Backward,           kGoesOn, false},
    {{Qt::Key_H},                   kLessons, kWith, nullptr,            kNone,                      K::ToggleMarks,        kStops,  false},
    {{Qt::Key_H},                   kLessons, kAny,  "btPrev",           kNone,                      K::Prev,               kStops,  false},
    {{Qt::Key_H},                   kMain,    kAny,  "btPrev",           kNone,                      K::Prev,               kGoesOn, true},
    {{Qt::Key_J},                   kLessons, kAny,  "btNext",           kNone,                      K::Next,               kStops,  false},
    {{Qt::Key_J},                   kMain,    kAny,  "btNext",           kNone,                      K::Next,               kGoesOn, true},
    {{Qt::Key_G, Qt::Key_Return,
      Qt::Key_Enter},               kAll,     kAny,  "btPlaySentence",   kNone,                      K::PlaySentence,       kGoesOn, true},
    {{Qt::Key_E},                   kAll,     kWith, nullptr,            Need::ChineseHighlightable, K::HighlightChinese,   kGoesOn, false},
    {{Qt::Key_M},                   kLessons, kAny,  "btMarkSentence",   kNone,                      K::MarkSentence,       kGoesOn, false},
    {{Qt::Key_F9},                  kAll,     kAny,  "btDigest",         kNone,                      K::Digest,             kGoesOn, false},
    {{Qt::Key_F2},                  kVideo,   kAny,  nullptr,            kNone,                      K::ToggleCover,        kGoesOn, false},
    {{Qt::Key_Space},               kMain,    kAny,  nullptr,            Need::Idle,                 K::Preview,            Swallow::WhenRun, true},
};
// clang-format on

bool isLetter(int key) {
    // Qt gives A to Z consecutive codes, the same with or without Shift, so the range check is
    // enough. Digits, arrows and function keys fall outside it.
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

bool matches(const KeyRow& row, int key, const KeyState& s) {
    if (!(row.windows & (1u << static_cast<unsigned>(s.window)))) return false;
    // Only a With row without Alt is refused here; an Any row does not look at Alt.
    if (row.alt == Alt::With && !s.alt) return false;
    return std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end();
}

bool needMet(Need need, const KeyState& s) {
    switch (need) {
        case Need::Nothing:
            return true;
        case Need::Reciting:
            return s.reciting;
        case Need::EnglishHidden:
            return !s.showEnglish;
        case Need::ChineseHidden:
            return !s.showChinese;
        case Need::ChineseHighlightable:
            // Chinese must be visible and not mixed with visible English: with both languages
            // shown, the mixed layout fails and the separate one passes.
            return s.showChinese && (!s.mixLayout || !s.showEnglish);
        case Need::Idle:
            return s.idle;
    }
    // Reached only by a value outside the enum; such a need counts as not met.
    return false;
}

}  // namespace

KeyDecision decideKey(int key, const KeyState& s) {
    if (key == 0) return {};
    // While the dictation box takes the typing, a letter is a command only with Alt,
    // and then the box does not get the letter.
    const bool typing = s.window == KeyWindow::Main && s.dictating;
    // The empty decision leaves the letter to the box, so it is typed as usual.
    if (typing && isLetter(key) && !s.alt) return {};
    const bool altLetter = typing && isLetter(key);
    // The search does not go on when the row found cannot run: Alt+A in a lesson window with
    // btSpeak disabled does nothing, rather than falling through to ABRepeatA.
    const auto row =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const KeyRow& r) { return matches(r, key, s); });
    // Alt with a letter that has no row, such as T, is still kept from the dictation box.
    if (row == std::end(kRows)) return {KeyCommand::None, altLetter};
    // A row with a button also needs the enabled callback; without one it does not run. Return
    // during dictation fails the last test unless Alt is held, and so goes on to the box.
    const bool runs = needMet(row->need, s) && (!row->button || (s.enabled && s.enabled(row->button))) &&
                      (!row->commandKey || !typing || s.alt);
    const bool swallow =
        row->swallow == Swallow::Always || (row->swallow == Swallow::WhenRun && runs) || altLetter;
    return {runs ? row->command : KeyCommand::None, swallow};
}

}  // namespace player
