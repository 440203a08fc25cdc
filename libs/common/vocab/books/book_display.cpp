// Drawing a notebook entry's word, phonetic and explanation on a caller's
// canvas, each row underlined.
#include "platform/canvas.h"
#include "vocab/books/book_library.h"
#include "vocab/books/book_text.h"

namespace {

using platform::canvas::Canvas;

// All three channels are equal, so the byte order of Bgr makes no difference to this value.
constexpr platform::canvas::Bgr kRowLineGrey = 0x808080;

Canvas* canvasOf(int handle) {
    return platform::canvas::canvasFor(handle);
}

// The 1-pixel row line under an entry, drawn with the canvas's pen left as it was.
void rowLine(Canvas* canvas, platform::canvas::Bgr colour) {
    // The line runs at a fixed height of 22 from 0 to 600 and does not follow the x and y given to
    // the drawing functions. The pen is read before it is changed because setPen at the end needs
    // both old values.
    const platform::canvas::Bgr pen = canvas->penColour();
    const int width = canvas->penWidth();
    canvas->setPen(colour, 1);
    canvas->drawLine(0, 22, 600, 22);
    canvas->setPen(pen, width);
}

}  // namespace

CVN_EXPORT void CVN_STDCALL DrawPronStr(int handle, const char* text, int x, int y) {
    Canvas* canvas = canvasOf(handle);
    if (!canvas || !text) return;
    // The phonetic font for this text only.
    canvas->saveState();
    canvas->setFont("pron", 0, true);
    canvas->drawText(x, y, text);
    canvas->restoreState();
}

CVN_EXPORT void CVN_STDCALL vcDrawUnderLine(int handle, int colour) {
    if (Canvas* canvas = canvasOf(handle)) rowLine(canvas, static_cast<platform::canvas::Bgr>(colour));
}

// An offset of -1 stands for a row without a word: no text is drawn, but the row still gets its
// line.
CVN_EXPORT void CVN_STDCALL vcDispWord(BookRecord* book, int offset, int handle, int x, int y) {
    Canvas* canvas = canvasOf(handle);
    if (!canvas || !book) return;
    if (offset != -1) canvas->drawText(x, y, cvn::vocab::drawnWord(book->data, offset));
    rowLine(canvas, kRowLineGrey);
}

CVN_EXPORT void CVN_STDCALL vcDispPronun(BookRecord* book, int offset, int handle, int x, int y) {
    Canvas* canvas = canvasOf(handle);
    std::string phonetic;
    // The null tests come first because the calls after them read book->data. When drawnPhonetic
    // returns false the row gets no line either.
    if (!canvas || !book ||
        !cvn::vocab::drawnPhonetic(book->data, offset, cvn::vocab::bookSeparator(book), &phonetic))
        return;
    // Empty brackets mean there is nothing to show, so only the row line is drawn.
    if (phonetic != "[]") DrawPronStr(handle, phonetic.c_str(), x, y);
    rowLine(canvas, kRowLineGrey);
}

// Returns the text width for the caller, or 0 when the canvas or book is missing or the offset is
// -1.
CVN_EXPORT int CVN_STDCALL vcDispExplain(BookRecord* book, int offset, int handle, int x, int y) {
    Canvas* canvas = canvasOf(handle);
    if (!canvas || !book) return 0;
    int width = 0;
    if (offset != -1) {
        const std::string text =
            cvn::vocab::drawnExplanation(book->data, offset, cvn::vocab::bookSeparator(book));
        // The width is measured on the full explanation, before withoutNumberPrefix is applied for
        // drawing.
        width = canvas->textWidth(text);
        canvas->drawText(x, y, cvn::vocab::withoutNumberPrefix(text));
    }
    rowLine(canvas, kRowLineGrey);
    return width;
}
