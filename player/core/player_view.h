// What the player core tells its window to show: button states, labels,
// visibility of the repeat lines and hints, repaints, the beep and messages.
// Each player window implements it over its widgets; tests record it.
#pragma once

#include <QString>

namespace player {

// Labels the core writes.
enum class PlayerLabel {
    Position,       // lbInfo(0): "当前位置 mm:ss:d"
    RecordTime,     // lbInfo(1)
    Status,         // lbInfo(2)
    RepeatStatus,   // lbRepeatStatus: the repeat span
    CurSentenceNo,  // lbCurSentenceNo: "当前句子：n/m"
    Total,          // lbTotal: "总长 mm:ss:d"
};

// Things the core shows and hides.
enum class PlayerItem {
    RepeatStatusLabel,   // lbRepeatStatus
    SegStartLine,        // lineSegStart on the waveform
    SegEndLine,          // lineSegEnd
    ReadHint,            // lbReadHint "请跟读......" inside the waveform
    TotalLabel,          // lbTotal
    CurSentenceNoLabel,  // lbCurSentenceNo
    Ruler,               // the time ruler
    WaveGraph,           // the waveform picture itself (hidden while playing when ViewWave is 0)
};

// Panes the core asks to repaint.
enum class PlayerPane { WaveGraph, Marks, WholeFile, Ruler };

class PlayerView {
public:
    virtual ~PlayerView() = default;

    // Image buttons (and the sentence list "lsSentence") by tag; a tag the window
    // has no control for changes nothing and reads as disabled.
    virtual void enableButton(const QString& tag, bool enabled) = 0;
    virtual bool isButtonEnabled(const QString& tag) const = 0;

    virtual void setLabel(PlayerLabel label, const QString& text) = 0;
    virtual QString label(PlayerLabel label) const = 0;
    virtual void showItem(PlayerItem item, bool visible) = 0;

    // EnableWaveWindow: the waveform and the whole-file bar answer the mouse, on a
    // white ground, or not, on light grey (0xE0E0E0). waveOnly touches the waveform alone.
    virtual void enableWaveWindow(bool enabled, bool waveOnly = false) = 0;
    virtual void repaint(PlayerPane pane) = 0;
    // The tape heads and the repeat lines moved (the window reads the places from
    // the core's waveform window); the window redraws a line only when its pixel column changed.
    virtual void tapeHeadMoved(int positionMs) = 0;
    virtual void segmentLinesMoved() = 0;

    // The window's own part of a status change, after the core's (start page,
    // dictation box, caption, menu items, speed list).
    virtual void statusApplied(int status) = 0;
    // A new current sentence (labels, panes, lists of the window).
    virtual void currentSentenceChanged(int sentence) = 0;
    // A preview ended (the dialog that started it takes its buttons back).
    virtual void previewEnded() {}
    // The medium turned out shorter than it said (a cut MP3): g_nFileLength is what
    // decodes; the window shows that length and keeps its sentences inside it.
    virtual void mediumShortened() {}

    virtual void beep() = 0;
    // A message box with an OK button.
    virtual void message(const QString& text) = 0;
};

}  // namespace player
