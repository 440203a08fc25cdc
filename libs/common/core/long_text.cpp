/*
 * Draws a text downwards from the record's top, one lineStep per line. Each round takes the text
 * up to the next line end: a segment that fits is drawn whole, otherwise a fitting piece is cut
 * off and the next round starts behind it. vcInitDrawTextObj stores only the pointer, so the text
 * must stay alive until the drawing is done.
 */
#include "core/long_text.h"

#include <string_view>

#include "platform/canvas.h"
#include "platform/codepage.h"

namespace cp = platform::codepage;

namespace {

// The hyphen and apostrophe count as word characters, so "don't" stays on one line when it can.
bool keepsWordTogether(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '\'';
}

}  // namespace

CVN_EXPORT const char* CVN_STDCALL vcInitDrawTextObj(LongTextRecord* record, const char* text) {
    if (record) record->text = text;
    return text;
}

CVN_EXPORT int CVN_STDCALL vcDrawLongText(LongTextRecord* record) {
    if (!record) return 0;
    platform::canvas::Canvas* canvas = platform::canvas::canvasFor(record->deviceContext);
    if (!canvas || !record->text) {
        record->heightUsed = 0;
        return 0;
    }
    const std::string_view text(record->text);
    const std::size_t n = text.size();
    const int step = record->lineStep;
    int y = record->top;
    auto draw = [&](std::string_view part) {
        if (!part.empty()) canvas->drawText(record->left, y, part);
    };
    std::size_t s = 0;
    for (;;) {
        std::size_t i = s;
        while (i < n && text[i] != '\r' && text[i] != '\n') ++i;
        std::string_view segment = text.substr(s, i - s);
        if (canvas->textWidth(segment) <= record->widthLimit) {
            draw(segment);
            if (i >= n) break;
            // CR LF is skipped as one line end; a lone CR or LF also counts as one.
            s = i + (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1);
            y += step;
            continue;
        }
        // The longest run of whole characters that fits (at least one), and
        // the last place in it where a line may break: after a blank or
        // punctuation, or after a double-byte character.
        std::size_t fit = 0, lastBreak = 0;
        for (std::size_t pos = 0; pos < segment.size();) {
            std::size_t after = pos + cp::charLength(segment, pos);
            // The first character is accepted even when it is wider than the limit, so each round
            // moves s forward.
            if (fit > 0 && canvas->textWidth(segment.substr(0, after)) > record->widthLimit) break;
            if (after - pos > 1 || !keepsWordTogether(segment[pos])) lastBreak = after;
            fit = pos = after;
        }
        std::size_t cut = fit;
        bool insideWord =
            fit < segment.size() && cp::charLength(segment, fit) == 1 && keepsWordTogether(segment[fit]);
        // With room for 8 characters in "hello world", fit is 8 and lastBreak is 6, so "hello " is
        // drawn and "world" starts the next line. A word without an earlier break is cut at fit.
        if (insideWord && lastBreak > 0 && lastBreak < fit) cut = lastBreak;
        draw(segment.substr(0, cut));
        y += step;
        s += cut;
    }
    // y is the top of the last line, so one more step covers it: three lines with a step of 20
    // give 40 + 20 = 60.
    record->heightUsed = y - record->top + step;
    return 0;
}
