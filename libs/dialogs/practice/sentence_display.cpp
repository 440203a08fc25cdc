/*
 * Draws the parts of a sentence record and finds the word under a point, each time through a fresh
 * CLongText filled by layoutOf. No layout is kept between calls, so a hit test must get the same
 * flags, edges, start point and line height as the drawing, or it will find a different word from
 * the one on screen. Its packed result goes to hitWord, which cuts the word from the same English
 * text.
 */
#include "sentence_display.h"

#include <cmath>

#include "long_text.h"

namespace lexpad {

namespace {
constexpr int kInvisibleFlags = 64;

// The layout holds only a pointer to the canvas, so it must not outlive it. The double-byte width
// is measured here, so set the font before.
CLongText layoutOf(const std::string& text, Canvas& canvas) {
    CLongText layout;
    layout.text = text;
    layout.canvas = &canvas;
    layout.doubleByteWidth = canvas.textWidth("\xCE\xD2");  // "我"
    return layout;
}

int exactLineHeight(Canvas& canvas, int lineHeight) {
    return lineHeight == 1 ? canvas.textHeight("boq") : lineHeight;
}
}  // namespace

int DrawSentenceEnglish(const CSentence& record, Canvas& canvas, int flags, Bgr colour, int wrapX,
                        int rightEdge, TCFillUnit* cells, int startX, int startY, int lineHeight,
                        int difficulty, Bgr background) {
    lineHeight = exactLineHeight(canvas, lineHeight);
    // Truncated to whole pixels: a text height of 17 gives 20.4 and so 20.
    if (lineHeight == 0) lineHeight = static_cast<int>(std::trunc(1.2 * canvas.textHeight("Qoq")));
    // A title still takes up one line, which is why the line height is settled first. The cells
    // are left untouched.
    if (record.isTitle()) return startY + lineHeight;
    CLongText layout = layoutOf(record.GetEnglishText(), canvas);
    canvas.saveState();
    // Only flags of exactly 64 count; 64 combined with other bits draws normally. The saved state
    // brings the caller's text colour back afterwards.
    if (flags == kInvisibleFlags && !cells) canvas.setTextColour(background);
    const int height = layout.Draw(true, rightEdge, flags, cells != nullptr, startX, startY, wrapX,
                                   lineHeight, colour, difficulty);
    canvas.restoreState();
    // Must follow Draw, as the cells are read from the layout it has worked on.
    if (cells) *cells = fillUnitsOf(layout);
    return height;
}

int HitTestSentenceWord(const CSentence& record, Canvas& canvas, int x, int y, int flags, int wrapX,
                        int rightEdge, int startX, int startY, int lineHeight, int* left, int* top,
                        int* width, int* height) {
    if (record.isTitle()) return -1;
    CLongText layout = layoutOf(record.GetEnglishText(), canvas);
    return layout.HitTestWord(x, y, rightEdge, flags, startX, startY, wrapX,
                              exactLineHeight(canvas, lineHeight), left, top, width, height);
}

int DrawSentenceChinese(const CSentence& record, Canvas& canvas, int rightEdge, int startX, int startY) {
    const int lineHeight =
        static_cast<int>(std::trunc(1.2 * canvas.textHeight("\xCE\xD2\xC3\xC7")));  // "我们"
    CLongText layout = layoutOf(record.Chinese(), canvas);
    // Returns a distance from startY plus 2, unlike the English and the comment, which return
    // Draw's result as it is: 148 with startY 100 gives 50.
    return layout.Draw(true, rightEdge, 0, false, startX, startY, 0, lineHeight, 0, 0) - startY + 2;
}

int DrawSentenceComment(const CSentence& record, Canvas& canvas, int wrapX, int rightEdge, int startX,
                        int startY, int lineHeight) {
    CLongText layout = layoutOf(record.Comment(), canvas);
    return layout.Draw(true, rightEdge, 0, false, startX, startY, wrapX, lineHeight, 0, 0);
}

std::string hitWord(const CSentence& record, int hit) {
    if (hit < 0) return {};
    const std::string english = record.GetEnglishText();
    // The upper bits hold the byte offset and the lower 16 the length: 786437 is 12 * 65536 + 5,
    // so five bytes from offset 12. The check against the size keeps substr from throwing if the
    // text has become shorter.
    const std::size_t at = static_cast<std::size_t>(hit) >> 16;
    const std::size_t length = static_cast<std::size_t>(hit) & 0xFFFF;
    return at < english.size() ? english.substr(at, length) : std::string();
}

}  // namespace lexpad
