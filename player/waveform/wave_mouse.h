// The mouse on a player's waveform as a table: from the player status, the
// button, Ctrl and the pressed position to what the window does. The lesson and
// video players answer a few presses differently; WaveMouseRules says how.
#pragma once

#include <QString>

namespace player {

enum class MouseButton { Left, Right, Middle };

// The differences between the player windows' waveform presses.
struct WaveMouseRules {
    // A right press while playing stops the player before the span plays (main window).
    bool stopBeforeSpan = true;
    // A right press without Ctrl during a span repeat moves the span (main window);
    // otherwise it beeps.
    bool rightPressMovesRepeat = true;
    // A span made while playing is remembered as the last repeat end (lesson players).
    bool spanKeepsLastRepeatEnd = false;
};

// What the window knows at the press.
struct WavePress {
    int status = 0;
    MouseButton button = MouseButton::Left;
    bool ctrl = false;
    int position = 0;  // the pressed position
    int fileLength = 0;
    int curPos = 0;         // g_nCurPos
    int playingPos = 0;     // the player's present position (read while playing)
    int repeatStart = 0;    // g_nRepeatStartPos
    int repeatEnd = 0;      // g_nRepeatEndPos
    int sentenceStart = 0;  // the current sentence's span (automatic repeat)
    int sentenceEnd = 0;
    int rightButtonRepeatMode = 0;
};

struct WaveAction {
    enum Kind {
        Nothing,
        Beep,
        Message,   // text
        Seek,      // SetCurrentPos(position); whatever plays goes on
        MoveHead,  // [StopPlay]; SetCurrentPos, MoveTapeHead, the sentence there, marks repainted
        PlayOn,    // SetCurrentPos(position); play on in the same mode
        PlaySpan,  // repeat start/end set; [SetCurrentPos(position)]; [SetStatus(3)]; [StopPlay]; PlaySegment
        LeaveRepeat,  // btStop_Click, SetCurrentPos(position), btPlay_Click
    } kind = Nothing;
    int position = 0;
    int repeatStart = 0;
    int repeatEnd = 0;
    bool seekFirst = false;    // PlaySpan: SetCurrentPos(position) first
    bool enterRepeat = false;  // PlaySpan: SetStatus(3) first
    bool stopFirst = false;    // PlaySpan and MoveHead: StopPlay first
    bool keepLastRepeatEnd = false;
    bool setsRepeatEnd = false;  // while playing any press first makes the playing position the repeat end
    QString text;
};

inline const char* const kNoPartialRepeatInAutoRepeat = "逐句复读时不能只复读句子某一部分";

// The action for a press on the waveform (the window has a medium open).
WaveAction waveformPress(const WavePress& press, const WaveMouseRules& rules);

}  // namespace player
