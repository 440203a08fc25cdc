// The subtitle time offset the learner types in: what the answer means. The
// shift of the entries itself is the player core's (SentenceBreaks::shift).
#pragma once

#include <QString>

namespace lesson::video {

// The input box and its messages.
QString offsetPrompt();
QString offsetCaption();
QString offsetOnlyWhenIdleMessage();  // asked while not idle
QString offsetRefusedMessage();       // no number, 0, or beyond the video's length

struct OffsetAnswer {
    enum class Kind {
        Nothing,  // an empty answer or a cancelled box: nothing happens, nothing is said
        Refused,  // the refusal message is shown, nothing changes
        Shift,    // every entry moves by offset ms (0 is possible: 0.4 rounds to it)
    };
    Kind kind = Kind::Nothing;
    int offset = 0;
};

// The answer trimmed; its value is the decimal number it starts with (sign and
// fraction allowed; no number reads as 0). 0 is refused, and so is a value
// larger than the video's length either way (it would push every time off the
// video); otherwise the value rounded to whole ms, halves to even.
OffsetAnswer readOffsetAnswer(const QString& answer, int fileLengthMs);

}  // namespace lesson::video
