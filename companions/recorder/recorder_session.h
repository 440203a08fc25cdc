// The recorder window's state without widgets: its status and flags, the
// toolbar's enabling per status (a table), what entering a status does to the
// module state and the status texts, and the figures of the tape view (time
// texts, ruler, head, clicks), the length panel and the format label.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "ui/core/rounding.h"

namespace recorder {

// The window's states.
enum RecorderStatus { kIdle = 0, kPlaying = 2, kFileOnTape = 6, kRecording = 9 };

// The toolbar's buttons by key, in toolbar order.
inline constexpr std::array<const char*, 15> kToolKeys = {
    "btOpenAppend", "btCloseFile", "btSaveTape", "btLearn", "btRecordTape", "btGotoRecordStartPos",
    "btClear",      "btPlayFile",  "btStop",     "btPause", "btToHead",     "btSetting",
    "btMixer",      "btHelp",      "btExit"};
// The eleven buttons that pause disables and resume gives back.
inline constexpr std::array<const char*, 11> kPauseKeys = {
    "btOpenAppend", "btCloseFile", "btSaveTape", "btRecordTape", "btGotoRecordStartPos",
    "btClear",      "btPlayFile",  "btStop",     "btToHead",     "btSetting",
    "btLearn"};

// A row of the enabling table: the button's state in 0, 2, 6 with the temporary
// recording file, 6 with a named file, and 9.
struct EnablingRow {
    const char* key;
    bool idle, playing, tempFile, namedFile, recording;
};
// btMixer and btHelp are never changed by a status; btGotoRecordStartPos in
// state 6 further needs a recording start.
inline constexpr std::array<EnablingRow, 13> kEnablingTable = {{
    {"btOpenAppend", true, false, false, false, false},
    {"btCloseFile", false, false, false, true, false},
    {"btSaveTape", false, false, true, false, false},
    {"btLearn", false, false, true, true, false},
    {"btRecordTape", true, false, true, true, false},
    {"btGotoRecordStartPos", false, false, true, true, false},
    {"btClear", false, false, true, false, false},
    {"btPlayFile", false, false, true, true, false},
    {"btStop", false, true, false, false, true},
    {"btPause", false, true, false, false, true},
    {"btToHead", false, false, true, true, false},
    {"btSetting", true, false, false, false, false},
    {"btExit", true, false, true, true, false},
}};

// What the window shows after entering a status; an unset text is left as it is.
struct StatusView {
    std::optional<QString> panel1, panel2, panel3;
    std::optional<bool> whiteTape;  // white for a file on the tape, grey otherwise
    bool captionChanged = false;
    bool clearRuler = false;
};

class RecorderSession {
public:
    int m_nStatus = kIdle;
    int m_bIsTempFile = -1;
    int m_bOpenedForAppend = 0;
    int m_bReencodeMp3 = 0;
    int m_nCloseMode = 0;
    int m_bPaused = 0;
    int m_nStatusBeforePlay = kIdle;
    int m_nPlayFrom = 0;
    int m_nTapePos = 0;
    int m_nRecordStartPos = 0;
    int m_bWaveInOpen = 0;
    double m_dRecordedMs = 0;

    // Enters state n: the flags and module state it sets, and what to show. A
    // value other than 0, 2, 6 and 9 is only stored.
    StatusView SetStatus(int n);
    // The button's state in the current status (nullopt: the status leaves it alone).
    std::optional<bool> enabledInStatus(const QString& key) const;
    // "Corvane录音机[ <work file> ]".
    static QString caption();
};

// mm:ss:t, minutes at least two digits.
QString TimeStr2(int ms);
// The eleven ruler labels of a tape of length ms: 0, L·i/10 rounded, L.
QStringList rulerTexts(int tapeLengthMs);
// The head marker's left edge (twips) for a time on a tape of the given length
// in a tape view of the given width: 30 twips left of the head's centre.
int headLeft(int timeMs, int tapeLengthMs, int fileWidth);
// A click at x (twips) on the tape view: the time there, and the head's left edge.
struct TapeClick {
    int timeMs;
    int headLeft;
};
TapeClick tapeClick(int x, int fileWidth, int tapeLengthMs);
// Panel 2's position text: "" below 1 ms.
QString positionText(int ms);
// Panel 3 while recording: " 文件总长: <time> - <kb>K".
QString lengthPanelText(double totalMs, int kilobytes);
// "文件格式：采样频率 <rate>，<channels> 声道，<bits> 位".
QString formatText(int rate, int channels, int bits);

}  // namespace recorder
