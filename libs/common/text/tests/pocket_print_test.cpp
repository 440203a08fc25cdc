// Pocket print: the RTF layouts of a word list and its plain forms.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "test_env.h"
#include "text/word_tools_exports.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// The prologue is matched by its first and last pieces; what follows the last one is the body.
constexpr std::string_view kPrologueStart =
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}";
constexpr std::string_view kPrologueEnd = "\\pard\\nowwrap\\nooverflow\\plain\\lang2052\\f3\\fs24 \n";

// One entry takes three lines: word, meaning, phonetic. The meaning is converted because word
// lists are read as ANSI bytes.
const std::string kApple = "apple\r\n" + platform::codepage::utf8ToAnsi("苹果") + "\r\n'9pl\r\n";

// The entries of a pocket-print file (between prologue and epilogue for RTF layouts).
std::string entries(const std::string& source, int layout, int newStyle = 1) {
    // Relative names again, so a TempHome must be alive in the calling test.
    writeFile("words.txt", source);
    EXPECT_EQ(vcCreatePocketPrintFile("words.txt", "pocket.rtf", layout, newStyle), 0);
    const std::string out = readFile("pocket.rtf");
    // Layouts 3 and 6 are plain text, with no prologue or epilogue to strip.
    if (layout == 3 || layout == 6) return out;
    EXPECT_EQ(out.substr(0, kPrologueStart.size()), kPrologueStart);
    const std::size_t body = out.find(kPrologueEnd);
    EXPECT_NE(body, std::string::npos);
    // 6 is the length of "\par }", which is also cut off below.
    EXPECT_EQ(out.substr(out.size() - 6), "\\par }");
    // The count stops where the last piece begins. That piece carries the third line feed itself,
    // so two are left.
    EXPECT_EQ(std::count(out.begin(), out.begin() + body, '\n'), 2)
        << "three prologue lines, each ending in LF";
    return out.substr(body + kPrologueEnd.size(), out.size() - 6 - body - kPrologueEnd.size());
}

TEST(PocketPrint, Layouts) {
    TempHome home;
    // C6 BB B9 FB is 苹果 in code page 936, each byte escaped on its own.
    const std::string mean = "\\plain\\lang2052\\f3\\fs21 \\'c6\\'bb\\'b9\\'fb";
    const std::string bold = "\\plain\\f4\\fs21\\b apple";
    const std::string phon = "\\plain\\f6\\fs21 '\\u230?pl";
    // "apple" has 5 bytes, below the first bound of 6, hence three tabs. The 9 bytes of the
    // phonetic's RTF text fall below 14 and give two in layout 2.
    EXPECT_EQ(entries(kApple, 0), "\\par " + bold + "\\tab \\tab \\tab " + phon + "  " + mean + "\r\n");
    EXPECT_EQ(entries(kApple, 1), "\\par " + bold + "\\tab \\tab \\tab " + mean + "  " + phon + "\r\n");
    // Layout 2 pads by the length of the phonetic's RTF text (9 bytes here).
    EXPECT_EQ(entries(kApple, 2), "\\par " + phon + "\\tab \\tab " + bold + "     " + mean + "\r\n");
    EXPECT_EQ(entries(kApple, 4), "\\par " + bold + "  " + phon + "\\par" + mean + "\r\n");
    EXPECT_EQ(entries(kApple, 5), "\\par " + bold + "\\par" + phon + "\\par" + mean + "\r\n");
    // An empty phonetic line drops its whole run together with the "\par" before it, so no blank
    // line appears in the entry.
    EXPECT_EQ(entries("apple\r\nm\r\n\r\n", 5), "\\par " + bold + "\\par\\plain\\lang2052\\f3\\fs21 m\r\n");
    // Layout 7 writes the start of each entry and nothing more, not even the line end.
    EXPECT_EQ(entries(kApple + kApple, 7), "\\par \\par ");
    // The plain layouts keep the ANSI bytes unescaped: 3 writes word and meaning, 6 the word
    // alone.
    EXPECT_EQ(entries(kApple, 3), "apple\r\n" + platform::codepage::utf8ToAnsi("苹果") + "\r\n");
    EXPECT_EQ(entries(kApple, 6), "apple\r\n");
}

TEST(PocketPrint, PaddingSkippingAndEscaping) {
    TempHome home;
    struct Case {
        std::string word;
        std::string padding;
    };
    // Lengths on both sides of the bounds 6, 14 and 22: a word exactly as long as a bound already
    // gets one tab less, and from 22 on a single blank.
    const Case cases[] = {{"abcde", "\\tab \\tab \\tab "},        {"abcdef", "\\tab \\tab "},
                          {std::string(13, 'w'), "\\tab \\tab "}, {std::string(14, 'w'), "\\tab "},
                          {std::string(21, 'w'), "\\tab "},       {std::string(22, 'w'), " "}};
    // With an empty phonetic, layout 0 leaves out the phonetic run but keeps the two blanks that
    // precede the meaning.
    for (const Case& c : cases)
        EXPECT_EQ(entries(c.word + "\r\nm\r\n\r\n", 0),
                  "\\par \\plain\\f4\\fs21\\b " + c.word + c.padding + "  \\plain\\lang2052\\f3\\fs21 m\r\n")
            << c.word;

    // A Chinese word is skipped with its meaning and phonetic lines; lines are trimmed.
    EXPECT_EQ(entries(platform::codepage::utf8ToAnsi("苹果") +
                          "\r\nfruit\r\n[x]\r\n  pear \t\r\n a\tb\\c{d} \r\n\r\n",
                      0),
              "\\par \\plain\\f4\\fs21\\b pear\\tab \\tab \\tab   \\plain\\lang2052\\f3\\fs21 a\\tab "
              "b\\\\c\\{d\\}\r\n");
    // An over-long line is cut and its rest dropped: the next entry stays in step.
    EXPECT_EQ(
        entries(std::string(250, 'w') + "\r\n" + std::string(300, 'm') + "\r\n\r\nnext\r\nn\r\n\r\n", 6),
        std::string(197, 'w') + "\r\nnext\r\n");
    EXPECT_EQ(vcCreatePocketPrintFile("missing.txt", "pocket.rtf", 0, 1), -1);
    // words.txt is still there from the calls above, so this fails because of the output folder
    // alone.
    EXPECT_EQ(vcCreatePocketPrintFile("words.txt", "no/folder/pocket.rtf", 0, 1), -1);
}

}  // namespace
