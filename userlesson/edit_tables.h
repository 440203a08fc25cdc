// The alignment editor's rules as data: what each player state enables, what
// each clip status shows, the command keys, the mouse on the waveform, and the
// check of a span against the saved spans of the other sentences.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace userlesson {

// The editor's player states (the shared status while it is open).
enum EditState {
    kEditNoSound = 0,
    kEditIdle = 1,
    kEditPlaying = 2,
    kEditRepeating = 3,
    kEditPreview = 14,
    kEditPlayingSaved = 18
};

// One element's setting in a state: off, on, as the clip status says, as
// "can play saved" says, or left as it was.
enum class Cell { Off, On, Clip, Saved, Kept };

enum class Element {
    List,
    WaveBox,
    Scroll,  // shown or hidden
    Play,
    Stop,
    Save,
    PlaySeg,
    SetSegStart,  // and SetSegEnd
    PlaySegStart,
    PlaySegEnd,
    Zoom,  // btLarger and btSmaller
    PlaySaved,
};
inline constexpr int kElementCount = 12;

struct StateRow {
    EditState state;
    const char* statusText;  // UTF-8; status panel 2
    Cell cells[kElementCount];
};
// The row of a state; nullptr for a number that is no editor state.
const StateRow* stateRow(int state);
Cell cellOf(const StateRow& row, Element element);

// What a clip status shows (marks) and enables (-1: unchanged).
struct ClipRow {
    bool startMark, endMark;
    int save, playSeg, setSegStart, setSegEnd, playSegStart, playSegEnd;
};
const ClipRow& clipRow(int clipStatus);

// The command keys: a letter, the button that must be enabled, and its procedure.
struct KeyCommand {
    char letter;
    const char* button;
};
// The command of a key (either case), nullopt for any other key.
std::optional<KeyCommand> keyCommand(int qtKey);
// Typed characters the window swallows whatever the state.
bool swallowedCharacter(QChar c);

// The mouse on the waveform: what a press does in a state.
enum class MouseAction {
    None,
    Beep,
    MoveHead,             // idle, left: head to the press
    MoveHeadSetStart,     // idle, Ctrl+left: and set the start, preview at it
    RepeatFromHead,       // idle, right: span from the head to the press (beep when before the head)
    SetEndPreview,        // idle, Ctrl+right: the end at the press, preview before it
    SeekPlaying,          // playing, left: play on from the press
    SeekPlayingSetStart,  // playing, Ctrl+left: and set the start
    PlayFromPress,        // repeating, left: stop the repeat, play from the press
    RepeatNewStart,       // repeating, Ctrl+left: the start at the press (beep past the end)
    RepeatNewEnd,         // repeating, Ctrl+right: the end at the press (beep before the start)
};
MouseAction mouseAction(int state, bool leftButton, bool ctrl);

// Why a span cannot be saved for sentence n: an earlier sentence's saved span
// ends after its start, or a later sentence's saved span starts before its end
// (or lies wholly before it). -1 in the lists means "no span".
enum class SpanRefusal { None, Earlier, Later };
SpanRefusal checkSpan(const std::vector<int>& starts, const std::vector<int>& ends, int n, int start,
                      int end);
QString refusalMessage(SpanRefusal refusal);

}  // namespace userlesson
