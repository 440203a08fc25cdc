/*
 * Lays out a marked text on a canvas and either paints it or finds the word under a point. Draw
 * and HitTestWord each fill a Walk and hand it to walk(), which cuts the text into tokens and
 * moves a pen, wrapping at the right edge. Painting can also gather chosen words and their
 * rectangles into two parallel lists, which stay until a Draw call with clearLists. A hit matches
 * the picture only if both calls get the same edges, start, line height and flags.
 */
#include "long_text.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace lexpad {
namespace {

using platform::canvas::Bgr;
using platform::canvas::kFontItalic;
using platform::canvas::kFontUnderline;

// Classes of single bytes; a token is a run of one class (see nextToken).
enum class ByteClass {
    End,
    Letter,
    DoubleByte,
    KeywordStart,
    KeywordEnd,
    NewWordStart,
    NewWordEnd,
    Blank,
    LineBreak,
    Punctuation,
    Other
};

// The apostrophe counts as a letter, so "don't" is one word. Digits, quotes and brackets fall to
// Other, so they are drawn but never collected or hit.
ByteClass classOf(unsigned char c) {
    if (c == 0) return ByteClass::End;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'') return ByteClass::Letter;
    if (c >= 0x80) return ByteClass::DoubleByte;
    switch (c) {
        case 0x01:
            return ByteClass::KeywordStart;
        case 0x02:
            return ByteClass::KeywordEnd;
        case 0x03:
            return ByteClass::NewWordStart;
        case 0x04:
            return ByteClass::NewWordEnd;
        case '\t':
        case ' ':
            return ByteClass::Blank;
        case '\n':
        case '\r':
            return ByteClass::LineBreak;
        case '!':
        case ',':
        case '-':
        case '.':
        case ':':
        case ';':
        case '?':
            return ByteClass::Punctuation;
        default:
            return ByteClass::Other;
    }
}

}  // namespace

// One walk over the text: its parameters and the pen.
struct CLongText::Walk {
    Kind kind;
    int rightEdge, flags, startX, startY, lineStartX, lineHeight;
    Bgr keywordColour;
    bool collecting;  // Draw with clearLists and collect
    int pointX = 0, pointY = 0;
    int* outLeft = nullptr;
    int* outTop = nullptr;
    int* outWidth = nullptr;
    int* outHeight = nullptr;

    int x = 0, y = 0, wordHeight = 0;
    // Bytes taken so far, the current token included; the punctuation case uses it to tell whether
    // more text follows.
    std::size_t consumed = 0;
    bool keywordOpen = false, newWordOpen = false;
    // Words that no choosing flag covers, held back during the walk so that Draw can pick some of
    // them at random afterwards.
    CRectVector candidateRects{};
    std::vector<std::string> candidateWords{};

    void wrap() {
        x = lineStartX;
        y += lineHeight;
    }
    // Marks may be nested, so both flags can be open at once, and one match is enough for the word
    // to be chosen.
    bool chosen() const {
        return (keywordOpen && (flags & kChooseKeywords)) || (newWordOpen && (flags & kChooseNewWords)) ||
               (flags & kChooseAllWords);
    }
};

int CLongText::Draw(bool clearLists, int rightEdge, int flags, bool collect, int startX, int startY,
                    int lineStartX, int lineHeight, Bgr keywordColour, int randomShare) {
    // With clearLists false the lists stay as they are and nothing is collected, so a repaint
    // keeps the words chosen earlier.
    if (clearLists) {
        rectangles_.clear();
        words_.clear();
    }
    Walk w{Kind::Draw,           rightEdge, flags, startX, startY, lineStartX, lineHeight, keywordColour,
           clearLists && collect};
    const int result = walk(w);
    const std::size_t n = w.candidateRects.size();
    if (w.collecting && (flags & kChooseRandomly) && n > 0) {
        // A sixth, a third or two thirds of the candidates, rounded down but at least one: 10
        // candidates give 1, 3 or 6, and 4 give 1, 1 or 2.
        std::size_t k = randomShare == 0 ? n / 6 : randomShare == 1 ? n / 3 : n * 2 / 3;
        if (k == 0) k = 1;
        std::vector<bool> marks(n, false);
        // The first k marks are set and then shuffled, which changes their places but not their
        // number, so exactly k words are taken.
        for (std::size_t i = 0; i < k; ++i) marks[i] = true;
        // The C runtime's generator, seeded by whoever owns the program's randomness.
        for (std::size_t i = 1; i < n; ++i) {
            const std::size_t j = static_cast<std::size_t>(std::rand()) % (i + 1);
            const bool swap = marks[i];
            marks[i] = marks[j];
            marks[j] = swap;
        }
        // Going through the candidates in order keeps the picked words in reading order. They were
        // already drawn during the walk, as they were not chosen then.
        for (std::size_t i = 0; i < n; ++i) {
            if (!marks[i]) continue;
            rectangles_.push_back(w.candidateRects[i]);
            words_.push_back(w.candidateWords[i]);
        }
    }
    return result;
}

int CLongText::HitTestWord(int pointX, int pointY, int rightEdge, int flags, int startX, int startY,
                           int lineStartX, int lineHeight, int* outLeft, int* outTop, int* outWidth,
                           int* outHeight) {
    // The colour is 0 and collecting is off, since a hit test neither paints text nor changes the
    // lists. The out pointers may be null and are written on a hit alone.
    Walk w{Kind::HitTest, rightEdge, flags, startX, startY, lineStartX, lineHeight, 0, false};
    w.pointX = pointX;
    w.pointY = pointY;
    w.outLeft = outLeft;
    w.outTop = outTop;
    w.outWidth = outWidth;
    w.outHeight = outHeight;
    return walk(w);
}

// Both operations walk the text alike: the same tokens, wraps, pen moves and
// font styles (so a word is measured as it was drawn); only drawing text,
// colours, collecting and the hit check differ.
int CLongText::walk(Walk& w) {
    // Without a canvas nothing can be measured: Draw reports a height of 0 and the hit test
    // reports no word.
    if (!canvas) return w.kind == Kind::Draw ? 0 : -1;
    platform::canvas::Canvas& c = *canvas;
    const bool drawing = w.kind == Kind::Draw;
    w.wordHeight = c.textHeight("boq");
    // A line height of 0 asks for 1.2 times the font's height, cut to a whole number: 16 gives 19.
    if (w.lineHeight == 0) w.lineHeight = static_cast<int>(std::trunc(1.2 * c.textHeight("Qoq")));
    const Bgr baseColour = c.textColour();
    const unsigned baseStyle = c.fontStyle();
    w.x = w.startX;
    w.y = w.startY;
    w.consumed = 0;

    // The text ends at its first zero byte, even if the string is longer.
    std::size_t length = text.find('\0');
    if (length == std::string::npos) length = text.size();
    const std::string_view all(text.data(), length);
    std::size_t cursor = 0;
    // Reading past the end gives 0, which classOf turns into End, so the loops that extend a token
    // stop there without a bounds check of their own.
    const auto byteAt = [&](std::size_t i) {
        return i < all.size() ? static_cast<unsigned char>(all[i]) : 0;
    };

    for (;;) {
        const ByteClass cls = classOf(byteAt(cursor));
        if (cls == ByteClass::End) break;
        // The next token.
        std::size_t end = cursor;
        if (cls == ByteClass::DoubleByte) {
            const int available = w.rightEdge - w.x;
            int width = 0;
            // A double-byte run is cut where the line is full, as it has no blanks to wrap at.
            // With doubleByteWidth 20 and 50 left, two characters fit and the third starts the
            // next token.
            while (classOf(byteAt(end)) == ByteClass::DoubleByte) {
                const std::size_t size = classOf(byteAt(end + 1)) == ByteClass::DoubleByte ? 2 : 1;
                width += doubleByteWidth;
                if (width > available) break;
                end += size;
            }
            // When not even one character fits, one is taken anyway, or the loop would never
            // advance. The width check below then moves it to the next line.
            if (end == cursor) end += classOf(byteAt(cursor + 1)) == ByteClass::DoubleByte ? 2 : 1;
        } else if (cls == ByteClass::Punctuation) {
            end = cursor + 1;
        } else {
            while (classOf(byteAt(end)) == cls) ++end;
        }
        const std::string_view token = all.substr(cursor, end - cursor);
        const std::size_t tokenStart = cursor;
        cursor = end;
        w.consumed += token.size();

        switch (cls) {
            case ByteClass::Letter:
            case ByteClass::DoubleByte: {
                const int width = c.textWidth(token);
                if (w.x + width > w.rightEdge) w.wrap();
                if (!drawing) {
                    // The pen never moves back up, so the walk can stop early here.
                    if (w.pointY < w.y) return -1;  // above this line: no later word holds it
                    if (w.x <= w.pointX && w.pointX <= w.x + width && w.y <= w.pointY &&
                        w.pointY <= w.y + w.wordHeight - 1) {
                        if (w.outLeft) *w.outLeft = w.x;
                        if (w.outTop) *w.outTop = w.y;
                        if (w.outWidth) *w.outWidth = width;
                        if (w.outHeight) *w.outHeight = w.wordHeight;
                        // The byte offset goes into the upper part and the length into the lower
                        // 16 bits: "time" in "Hello time" gives 6 * 65536 + 4. The offset counts
                        // mark bytes too.
                        return static_cast<int>(tokenStart * 65536 + token.size());
                    }
                }
                const bool chosen = w.chosen();
                const TextRect rect{w.x, w.y, w.x + width, w.y + w.wordHeight - 1};
                if (w.collecting && chosen) {
                    rectangles_.push_back(rect);
                    words_.emplace_back(token);
                } else if (w.collecting && (w.flags & kChooseRandomly)) {
                    w.candidateRects.push_back(rect);
                    w.candidateWords.emplace_back(token);
                }
                if (chosen && (w.flags & kUnderlineChosen))
                    c.drawLine(w.x, w.y + w.wordHeight + 1, w.x + width - 1, w.y + w.wordHeight + 1);
                // A chosen word that is not drawn still moves the pen by its width, leaving a gap
                // of the right size, so the following text keeps its place.
                if (drawing && (!chosen || (w.flags & kDrawChosenWords))) c.drawText(w.x, w.y, token);
                w.x += width;
                break;
            }
            case ByteClass::KeywordStart: {
                // A hit test measures without underlines (they change no width).
                unsigned style = baseStyle;
                if (drawing && w.newWordOpen) style |= kFontUnderline;
                if (w.flags & kItalicMarkedWords) style |= kFontItalic;
                c.setFontStyle(style);
                if (drawing && (w.flags & kColourKeywords)) c.setTextColour(w.keywordColour);
                w.keywordOpen = true;
                break;
            }
            case ByteClass::KeywordEnd:
                // The style stays as the key word's start set it.
                w.keywordOpen = false;
                if (drawing) c.setTextColour(baseColour);
                break;
            case ByteClass::NewWordStart: {
                unsigned style = baseStyle;
                if (drawing && (w.flags & kUnderlineNewWords)) style |= kFontUnderline;
                if (w.flags & kItalicMarkedWords) style |= kFontItalic;
                c.setFontStyle(style);
                w.newWordOpen = true;
                break;
            }
            // The style goes back to the one found at the start, so italics end here even if a key
            // word is still open. The text colour is left to the key word's end.
            case ByteClass::NewWordEnd:
                w.newWordOpen = false;
                c.setFontStyle(baseStyle);
                break;
            case ByteClass::LineBreak:
                // "\r\n" is one line, "\r\n\r\n" two, a lone "\n" one.
                for (std::size_t i = 0; i < (token.size() + 1) / 2; ++i) w.wrap();
                break;
            case ByteClass::Punctuation: {
                // A punctuation mark never begins a line: it hangs over the edge.
                const int width = c.textWidth(token);
                if (drawing) c.drawText(w.x, w.y, token);
                w.x += width;
                // A mark that closes the text does not wrap, since that would add an empty line to
                // the height Draw returns.
                if (w.x > w.rightEdge && w.consumed < all.size()) w.wrap();
                break;
            }
            default: {  // blanks and other runs
                const int width = c.textWidth(token);
                if (w.x + width > w.rightEdge) w.wrap();
                if (drawing) c.drawText(w.x, w.y, token);
                w.x += width;
                break;
            }
        }
    }
    // The bottom of the last line plus startY again as a lower margin: two lines of 24 starting at
    // 10 give 34 + 24 + 10 = 68. A hit test that gets here found no word.
    return drawing ? w.y + w.lineHeight + w.startY : -1;
}

}  // namespace lexpad
