// Sentence layout on a canvas: tokens, wraps, marks and chosen words on a
// recording canvas (8 pixels a byte, 16 a line).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fill_unit.h"
#include "long_text.h"

namespace {

using lexpad::CLongText;
using lexpad::TextRect;
using platform::canvas::RecordingCanvas;
using Op = RecordingCanvas::Op;

// Checks how a sentence with marks is cut into tokens, wrapped, styled and searched, on a canvas
// whose fixed widths let positions be worked out by hand. The fixture ties one text to one canvas:
// a draw leaves operations on the canvas and, when collecting, chosen words and rectangles in the
// text. A hit test does its own layout, so it needs no draw before it, but it must get the same
// measures.
struct Layout {
    RecordingCanvas canvas;
    CLongText text;
    explicit Layout(std::string s) {
        text.text = std::move(s);
        // The text points at the canvas beside it, so a copied Layout would still draw on the
        // canvas of its source.
        text.canvas = &canvas;
        text.doubleByteWidth = 16;
    }
    // Draws at (0, 0), lines 20 apart, wrapping at rightEdge to x 4.
    int draw(int rightEdge, int flags, bool collect = true, int share = 0) {
        return text.Draw(true, rightEdge, flags, collect, 0, 0, 4, 20, 128, share);
    }
    int hit(int x, int y, int rightEdge, int flags) {
        return text.HitTestWord(x, y, rightEdge, flags, 0, 0, 4, 20);
    }
    std::vector<Op> texts() const {
        std::vector<Op> out;
        for (const Op& op : canvas.ops)
            if (op.kind == Op::Text) out.push_back(op);
        return out;
    }
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        for (const Op& op : texts()) out.push_back(op.text);
        return out;
    }
};

TEST(LongText, EmptyTextDrawsNothingAndHitsNothing) {
    Layout l("");
    // Line height 0 is 1.2 times the text height (16): 19.
    EXPECT_EQ(l.text.Draw(true, 100, 6, false, 0, 5, 0, 0, 128, 0), 19 + 2 * 5);
    EXPECT_TRUE(l.canvas.ops.empty());
    EXPECT_EQ(l.hit(0, 0, 100, 6), -1);
}

TEST(LongText, TokensAndWhatIsChosen) {
    // The apostrophe belongs to the word, the comma stands alone, a number is never a word.
    Layout l("don't, 2012 go");
    l.draw(1000, lexpad::kChooseAllWords | lexpad::kDrawChosenWords);
    EXPECT_EQ(l.drawn(), (std::vector<std::string>{"don't", ",", " ", "2012", " ", "go"}));
    EXPECT_EQ(l.text.words(), (std::vector<std::string>{"don't", "go"}));
    // The 12 bytes before "go" end at x 96. The right side is left plus width, 112, while the
    // bottom is the last pixel row, 15.
    EXPECT_EQ(l.text.rectangles()[1], (TextRect{96, 0, 112, 15}));
    EXPECT_EQ(l.hit(60, 5, 1000, 0), -1);  // on 2012
}

// A token that ends exactly at the right edge stays: abcde ends at 40. Of the first Chinese run
// two characters (32 pixels) fit, and the rest goes on at x 4. The height is lines times 20, the
// empty line counted, so five lines give 100.
TEST(LongText, WrapsWordsPunctuationAndChineseRuns) {
    struct Case {
        const char* name;
        std::string text;
        int rightEdge;
        std::vector<std::pair<std::string, std::pair<int, int>>> ops;  // text at (x, y)
        int height;
    } cases[] = {
        {"a word wider than the line moves down and overhangs",
         "ab abcdefghij",
         40,
         {{"ab", {0, 0}}, {" ", {16, 0}}, {"abcdefghij", {4, 20}}},
         40},
        {"punctuation that does not fit hangs over the edge",
         "abcde, f",
         40,
         {{"abcde", {0, 0}}, {",", {40, 0}}, {" ", {4, 20}}, {"f", {12, 20}}},
         40},
        {"no extra line at the very end", "abcde,", 40, {{"abcde", {0, 0}}, {",", {40, 0}}}, 20},
        {"line breaks: CR LF one line, a lone LF one",
         "a\r\nb\nc\r\n\r\nd",
         1000,
         {{"a", {0, 0}}, {"b", {4, 20}}, {"c", {4, 40}}, {"d", {4, 80}}},
         100},
        {"a Chinese run fills the line and goes on below",
         "\xCE\xD2\xC3\xC7\xCE\xD2\xC3\xC7",
         40,
         {{"\xCE\xD2\xC3\xC7", {0, 0}}, {"\xCE\xD2", {4, 20}}, {"\xC3\xC7", {20, 20}}},
         40},
        {"at least one character when less than one fits",
         "abcd\xCE\xD2\xC3\xC7",
         40,
         {{"abcd", {0, 0}}, {"\xCE\xD2", {4, 20}}, {"\xC3\xC7", {20, 20}}},
         40},
    };
    for (Case& c : cases) {
        Layout l(c.text);
        const int height = l.draw(c.rightEdge, 0);
        std::vector<std::pair<std::string, std::pair<int, int>>> ops;
        for (const Op& op : l.texts()) ops.push_back({op.text, {op.x1, op.y1}});
        EXPECT_EQ(ops, c.ops) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

TEST(LongText, ChosenKeywordIsBlankDrawnOrUnderlined) {
    // The literal is split because c and d are hex digits and would be taken into the \x01 escape.
    const std::string text =
        "ab\x01"
        "cd\x02";
    Layout blank(text);
    blank.draw(1000, lexpad::kChooseKeywords);
    EXPECT_EQ(blank.drawn(), std::vector<std::string>{"ab"});
    EXPECT_EQ(blank.text.words(), std::vector<std::string>{"cd"});
    EXPECT_EQ(blank.text.rectangles()[0], (TextRect{16, 0, 32, 15}));
    // The mark byte counts in the offset though it takes no width: cd starts at byte 3 but at x
    // 16. The offset sits above the lower 16 bits, which hold the length.
    EXPECT_EQ(blank.hit(20, 3, 1000, lexpad::kChooseKeywords), 3 * 65536 + 2);

    Layout drawn(text);
    drawn.draw(1000, lexpad::kChooseKeywords | lexpad::kDrawChosenWords);
    EXPECT_EQ(drawn.drawn(), (std::vector<std::string>{"ab", "cd"}));

    Layout underlined(text);
    underlined.draw(1000, lexpad::kChooseKeywords | lexpad::kUnderlineChosen);
    ASSERT_EQ(underlined.canvas.ops.size(), 2u);
    const Op& line = underlined.canvas.ops[1];
    EXPECT_EQ(line.kind, Op::Line);
    // The line runs at y 17, below the text rows 0 to 15, and ends on the word's last column, 16 +
    // 16 - 1 = 31.
    EXPECT_EQ(std::vector<int>({line.x1, line.y1, line.x2, line.y2}), std::vector<int>({16, 17, 31, 17}));
}

TEST(LongText, MarksStyleTheTextAndTheLastMarkStays) {
    Layout l("a \x01k\x02 \x03n\x04 \x01open");
    l.draw(1000, 6);
    const auto ops = l.texts();
    ASSERT_EQ(ops.size(), 7u);
    EXPECT_EQ(ops[0].colour, 0u);
    EXPECT_EQ(ops[2].text, "k");
    EXPECT_EQ(ops[2].colour, 128u);
    EXPECT_EQ(ops[4].text, "n");
    EXPECT_EQ(ops[4].style, platform::canvas::kFontUnderline);
    EXPECT_EQ(ops[4].colour, 0u);
    EXPECT_EQ(ops[6].colour, 128u);
    EXPECT_EQ(l.canvas.textColour(), 128u);  // the text ended inside a key word
}

TEST(LongText, RandomShareOfTheOtherWords) {
    struct Case {
        std::string text;
        int share;
        std::size_t collected;
    } cases[] = {{"a b c d e", 0, 1}, {"a b c d e f g h i", 2, 6}, {"a b c d e f", 1, 2}};
    // Which words are chosen is random but their number is not, so only counts are compared: 1 of
    // 5 at share 0, 2 of 6 at share 1, 6 of 9 at share 2.
    std::srand(7);
    for (const Case& c : cases) {
        Layout l(c.text);
        l.draw(1000, lexpad::kChooseRandomly | lexpad::kDrawChosenWords, true, c.share);
        EXPECT_EQ(l.text.words().size(), c.collected) << c.text;
        // Without collecting, nothing is chosen.
        l.draw(1000, lexpad::kChooseRandomly, false, c.share);
        // The same object is drawn twice, so this also shows that a draw discards the words
        // collected before.
        EXPECT_TRUE(l.text.words().empty());
    }
}

TEST(LongText, HitTestBoundsAndOffsetsCountMarkBytes) {
    Layout l(
        "\x01"
        "cd\x02 ef");
    // The 16 pixels of cd and 8 of the space put ef at 24 to 40; the five bytes before it include
    // both marks.
    EXPECT_EQ(l.hit(40, 0, 1000, 6), 5 * 65536 + 2);  // the last column, x + w
    EXPECT_EQ(l.hit(40, 16, 1000, 6), -1);            // one pixel below the word
    int left = 0, top = 0, width = 0, height = 0;
    // Row 15 still hits. The word comes back with its size, 16 by 16, not with right and bottom
    // edges.
    EXPECT_EQ(l.text.HitTestWord(0, 15, 1000, 6, 0, 0, 4, 20, &left, &top, &width, &height), 1 * 65536 + 2);
    EXPECT_EQ(std::vector<int>({left, top, width, height}), std::vector<int>({0, 0, 16, 16}));
}

}  // namespace
