// The colours of the sound strips the windows draw (the players' waveform, ruler,
// marks and whole-file bars, the alignment editor, record and compare, the
// practice waveforms, the recorder's tape): each colour once, whoever draws it.
#pragma once

#include <QColor>

#include "platform/canvas.h"

namespace cvn::wave::strip {

// --- The waveform -------------------------------------------------------------------

// The digest's pen (&H00C000).
inline constexpr QColor kDigestPen(0x00, 0xC0, 0x00);
// The ground while the strip takes presses, and while it does not (&HE0E0E0).
inline constexpr QColor kGround(0xFF, 0xFF, 0xFF);
inline constexpr QColor kDisabledGround(0xE0, 0xE0, 0xE0);
// The short marks at the middle of the pane and the line where the sound ends.
inline constexpr QColor kCentreMark(0xFF, 0x00, 0x00);
inline constexpr QColor kEndLine(0xFF, 0x00, 0x00);
// The two dash-dot-dot lines of a span: its start and its end.
inline constexpr QColor kSpanStart(0x00, 0x00, 0xFF);
inline constexpr QColor kSpanEnd(0xFF, 0x00, 0x00);
// The tape head inverts what lies under it: drawn white over the pixels.
inline constexpr QColor kTapeHead(0xFF, 0xFF, 0xFF);
// Texts over the waveform (no medium, no digest).
inline constexpr QColor kText(0x00, 0x00, 0x00);

// --- Around it -------------------------------------------------------------------------

// The players' time ruler (labels and ticks) and the alignment editor's.
inline constexpr QColor kRuler(0x00, 0x00, 0xFF);
inline constexpr QColor kEditorRuler(0x00, 0x00, 0x00);
// The marks bar: its ground, the sentences' boxes, the break ticks and the current sentence's line.
inline constexpr QColor kMarksGround(0xC0, 0xC0, 0xC0);
inline constexpr QColor kSentenceBox(0x00, 0x00, 0xFF);
inline constexpr QColor kSentenceMarks(0xFF, 0xFF, 0x00);
// The whole-file bar's box: the part of the sound the waveform shows.
inline constexpr QColor kWholeFileBox(0x00, 0xFF, 0x00);

// --- The practice waveforms and the recorder --------------------------------------------

// The follow-reading exercise: the model voice's digest and the learner's.
inline constexpr QColor kModelVoiceDigest(0x00, 0x00, 0xFF);
inline constexpr QColor kOwnVoiceDigest(0xFF, 0x00, 0x00);
// The recorder's tape: its body, its ticks and texts, and the head's marker.
inline constexpr QColor kTapeBody(0x40, 0x50, 0x60);
inline constexpr QColor kTapeTicks(0xFF, 0xFF, 0xFF);
inline constexpr QColor kTapeHeadMarker(0xC0, 0x20, 0x20);

// A colour as a canvas takes it (0x00BBGGRR).
inline platform::canvas::Bgr canvasColour(const QColor& colour) {
    return static_cast<platform::canvas::Bgr>(colour.red() | colour.green() << 8 | colour.blue() << 16);
}

}  // namespace cvn::wave::strip
