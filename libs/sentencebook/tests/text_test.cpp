/*
 * Follows text from raw articles to finished books: marker notation and character clean-up first,
 * then splitting articles into sentence lines, then the converters that turn an article or a line
 * file into records, and last the shifting of times in an existing book. The pure text rules are
 * tested on strings, the rest through files in a temporary home, with the resulting book read back
 * and checked record by record. Chinese text is in a two-byte encoding whose second byte can look
 * like ASCII, so several cases check that pairs are not split or misread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "article_splitter.h"
#include "book_fixture.h"
#include "converters.h"
#include "sentence_format.h"
#include "test_env.h"
#include "text_rules.h"

using namespace booktest;

extern "C" {
void bcGlb_FormatSentence(char* text);
int bcGlb_IsGoodSentenceFormat(const char* text);
int bcBreakArticleToLines(const char* article, const char* lines, const char* separators);
int bcPellowBook_AddCommonTxtFile(const char* book, const char* article, const char* lines);
int bcPellowBook_ConvertFromLineFileEx(const char* book, const char* lines, int splitChinese);
int bcPellowBook_AdjustScriptTime(const char* book, int offset);
int bcPellowBook_AdjustScriptTimeEx(const char* book, const int* starts, const int* ends);
}

namespace {

// Splits at CR LF only, so a lone line feed stays inside its line, which the paragraph case below
// relies on. A last line without an ending is kept, and an ending at the very end adds no empty
// line: for "a\r\nb", begin goes 0, 3, 6 and the loop stops.
std::vector<std::string> lines(const std::string& path) {
    const std::string text = cvn::test::readFile(path);
    std::vector<std::string> out;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find("\r\n", begin);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(begin, end - begin));
        begin = end + 2;
    }
    return out;
}

}  // namespace

TEST(SentenceText, FormatsBracketNotation) {
    // Spaces just inside a bracket are removed and one is put outside it; a stray closing bracket
    // is dropped, a repeated opening one counts once, and a span still open at the end gets
    // closed. The expected strings are split where a letter such as b would otherwise be read as
    // part of the hex escape.
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"a  [ b ]c", std::string("a \x01"
                                  "b\x02 c")},
        {"[a] ]b[ [c", std::string("\x01"
                                   "a\x02 b \x01"
                                   "c\x02")},
        {"{x}\t\t[y]", std::string("\x03x\x04 \x01y\x02")},
        // A Chinese character whose second byte is '[' is no bracket.
        {"\x81[ x", std::string("\x81[ x")},
    };
    for (const Case& c : cases) EXPECT_EQ(pellow::FormatSentenceMarkers(c.in), c.out) << c.in;

    // In place, the text never grows: an unclosed span loses its opening mark.
    char text[] = "a [b c";
    bcGlb_FormatSentence(text);
    EXPECT_STREQ(text, "a b c");
    char ok[] = "a  [ b ]c";
    bcGlb_FormatSentence(ok);
    EXPECT_STREQ(ok,
                 "a \x01"
                 "b\x02 c");

    struct Check {
        const char* text;
        // Only square brackets have to balance: nesting, a stray closing one or a missing one
        // fails, while the unclosed "{a" passes. Empty text is good, a null pointer is not.
        int good;
    } checks[] = {{"[a] b [c]", 1}, {"[a [b]]", 0}, {"a] b", 0}, {"[a", 0}, {"{a", 1}, {"", 1}};
    for (const Check& c : checks) EXPECT_EQ(bcGlb_IsGoodSentenceFormat(c.text), c.good) << c.text;
    EXPECT_EQ(bcGlb_IsGoodSentenceFormat(nullptr), 0);
}

TEST(SentenceText, TextRules) {
    EXPECT_EQ(pellow::ReplaceChinesePunctuation("a\xA3\xAC"
                                                "b\xA1\xA3"),
              "a,b.");
    // The pair A3 AC inside "\xB0\xA3\xAC\xB0" is not a character start.
    EXPECT_EQ(pellow::ReplaceChinesePunctuation("\xB0\xA3\xAC\xB0"), "\xB0\xA3\xAC\xB0");
    std::string gb = "Hi\xA3\xA1";
    // Unlike the replacement above, this one puts a space after the mark, so two bytes become two
    // bytes and the string keeps its length.
    pellow::ConvertGbPunctuation(gb);
    EXPECT_EQ(gb, "Hi! ");
    std::string ocr = "1 think he1p is l'm";
    pellow::FixOcrLetters(ocr);
    EXPECT_EQ(ocr, "I think help is I'm");
    // The number and its full stop go, but the space after them stays, so a caller that needs
    // clean text still has to trim.
    EXPECT_EQ(pellow::StripLeadingNumber("12. Go"), " Go");
    EXPECT_EQ(pellow::ClassifyLine("\xC4\xE3\xBA\xC3"), 0);
    EXPECT_EQ(pellow::ClassifyLine("Hello there"), 1);
    EXPECT_TRUE(pellow::IsMostlyEnglish("Hi \xC4\xE3"));
    EXPECT_FALSE(pellow::IsMostlyEnglish("\xC4\xE3\xBA\xC3\xC4\xE3\xBA\xC3"));
}

TEST(SentenceText, BreaksArticlesIntoSentences) {
    cvn::test::TempHome home;
    // The cases cover full stops that end no sentence (Mr., U.S.), a word hyphenated across a line
    // end, an empty line, which puts two line feeds and four asterisks before the next sentence,
    // and text without any separator, which is still written. The space after a separator stays
    // with the next sentence.
    struct Case {
        std::string article;
        std::vector<std::string> lines;
    } cases[] = {
        {"Mr. Smith came. He left!", {"Mr. Smith came.", " He left!"}},
        {"We live in the U.S. now.", {"We live in the U.S. now."}},
        {"An exam-\r\nple here.", {"An example here."}},
        {"First one.\r\n\r\nSecond.", {"First one.", "\n\n****Second."}},
        {"No end", {"No end"}},
    };
    for (const Case& c : cases) {
        cvn::test::writeFile("a.txt", c.article);
        EXPECT_EQ(bcBreakArticleToLines("a.txt", "l.txt", ".?!;"), 1);
        EXPECT_EQ(lines("l.txt"), c.lines) << c.article;
    }
    EXPECT_EQ(bcBreakArticleToLines("missing.txt", "l.txt", ".?!;"), -1);
    cvn::test::writeFile("a.txt", "x.");
    EXPECT_EQ(bcBreakArticleToLines("a.txt", "nodir/l.txt", ".?!;"), -1);
    // Titles pass through the lesson splitter.
    cvn::test::writeFile("a.txt", "Intro text.$$Unit 1\nFirst one.");
    // A title starts with two dollar signs in the article and with one in the line file. It also
    // ends the sentence before it.
    EXPECT_EQ(pellow::SplitArticleToSentences("a.txt", "l.txt", ":.!?", true), 1);
    EXPECT_EQ(lines("l.txt"), (std::vector<std::string>{"Intro text.", "$Unit 1", " First one."}));
    // A very long sentence is cut at 900 bytes, on a character boundary.
    std::string longText = "x";
    // The single leading byte puts every two-byte character at an odd offset, so 899 is a boundary
    // between characters and 900 is not. A cut that ignored pairs would show up here.
    for (int i = 0; i < 600; ++i) longText += "\xD6\xD0";
    cvn::test::writeFile("a.txt", longText + ".");
    bcBreakArticleToLines("a.txt", "l.txt", ".");
    const std::string first = lines("l.txt").at(0);
    EXPECT_EQ(first.size(), 900u);  // "x", 449 characters and the separator
}

TEST(SentenceText, ArticleConverterPlacesTitlesOnMultiplesOfFive) {
    cvn::test::TempHome home;
    cvn::test::writeFile("article.txt",
                         "$$Lesson one\nFirst [key] one. Second one.\n\xC4\xE3\xBA\xC3\xC4\xE3.\n"
                         "Third one.\n$$Lesson two\n1. Fourth one!\n\nFifth one.");
    // A tag file next to the book must be gone after the conversion.
    cvn::test::writeFile("book.dat.tag", "x");
    std::filesystem::create_directories("alltmpfile");
    ASSERT_EQ(bcPellowBook_AddCommonTxtFile("book.dat", "article.txt", nullptr), 1);
    EXPECT_FALSE(std::filesystem::exists("book.dat.tag"));
    const auto book = readBook("book.dat");
    ASSERT_EQ(book.size(), 8u);
    EXPECT_TRUE(book[0].isTitle());
    EXPECT_EQ(book[0].Chinese(), "Lesson one");
    EXPECT_EQ(book[1].GetMiddleEnglish(), "First [key] one.");
    EXPECT_EQ(book[2].GetEnglishText(), "Second one.");
    // A line with only Chinese makes no record of its own; it becomes the Chinese of the English
    // sentence before it.
    EXPECT_EQ(book[2].Chinese(), "\xC4\xE3\xBA\xC3\xC4\xE3.");
    EXPECT_EQ(book[3].GetEnglishText(), "Third one.");
    // The first lesson takes records 0 to 3, so one filler at 4 is needed to bring the next title
    // to record 5.
    EXPECT_TRUE(book[4].isFiller());
    EXPECT_TRUE(book[5].isTitle());
    EXPECT_EQ(book[6].GetEnglishText(), "Fourth one!");
    // The empty line in the article ends one paragraph and starts another, so the flags land on
    // the records at either side of it. The "1." in front of the sentence was stripped.
    EXPECT_EQ(book[6].flags & kFlagParaEnd, kFlagParaEnd);
    EXPECT_EQ(book[7].GetEnglishText(), "Fifth one.");
    EXPECT_EQ(book[7].flags & kFlagParaStart, kFlagParaStart);
    // The article converter sets the start time to 0, whereas the line file converter tested below
    // leaves it at -1, meaning no time.
    EXPECT_EQ(book[1].start, 0);
    // A book that cannot be written is reported.
    EXPECT_EQ(bcPellowBook_AddCommonTxtFile("nodir/book.dat", "article.txt", nullptr), -1);
    EXPECT_EQ(bcPellowBook_AddCommonTxtFile("book.dat", "missing.txt", nullptr), -1);
}

TEST(SentenceText, LineFileConverter) {
    cvn::test::TempHome home;
    // A line beginning with $ is a title, and ## adds a comment to the sentence before it. With
    // the split flag set, a mixed line is divided into English and Chinese.
    cvn::test::writeFile("lines.txt",
                         "$T1\r\nOne\r\nTwo\r\nThree\r\n$T2\r\n1.[Four] \xCB\xC4\r\n##note\r\nFive\r\nSix\r\n"
                         "\xC6\xDF\r\nSeven\r\n$T3\r\n");
    ASSERT_EQ(bcPellowBook_ConvertFromLineFileEx("book.dat", "lines.txt", 1), 1);
    const auto book = readBook("book.dat");
    // Lesson one needs a filler at 4. Lesson two fills records 5 to 9 by itself, so the third
    // title follows at 10 without one, which makes 11.
    ASSERT_EQ(book.size(), 11u);
    for (int i : {0, 5, 10}) EXPECT_TRUE(book[i].isTitle()) << i;
    EXPECT_TRUE(book[4].isFiller());
    EXPECT_EQ(book[6].GetMiddleEnglish(), "[Four]");
    EXPECT_EQ(book[6].Chinese(), "\xCB\xC4");
    EXPECT_EQ(book[6].Comment(), "note");
    EXPECT_EQ(book[6].start, -1);
    EXPECT_EQ(book[9].GetEnglishText(), "Seven");  // the Chinese-only line was dropped
    EXPECT_EQ(bcPellowBook_ConvertFromLineFileEx("book.dat", "missing.txt", 1), -1);
    EXPECT_EQ(bcPellowBook_ConvertFromLineFileEx("nodir/book.dat", "lines.txt", 0), -1);
}

TEST(SentenceText, TimeShiftKeepsNoTimeAndReplacesTheBookAtomically) {
    cvn::test::TempHome home;
    CSentence a = sentence("a"), b = sentence("b"), c = sentence("c");
    a.start = -1;
    a.end = 400;
    b.start = 100;
    b.end = -1;
    c.start = 5000;
    c.end = 6000;
    writeBook("book.dat", {a, b, c});
    // A time of -1 means none and is not shifted. The others move by -300 and stop at 0: 400
    // becomes 100, 100 becomes 0 and 5000 becomes 4700.
    ASSERT_EQ(bcPellowBook_AdjustScriptTime("book.dat", -300), 1);
    auto book = readBook("book.dat");
    EXPECT_EQ(book[0].start, -1);
    EXPECT_EQ(book[0].end, 100);
    EXPECT_EQ(book[1].start, 0);
    EXPECT_EQ(book[1].end, -1);
    EXPECT_EQ(book[2].start, 4700);
    EXPECT_EQ(book[0].GetEnglishText(), "a");
    // A shift forward must not turn a missing time into a real one: -1 stays -1 and does not
    // become 499.
    bcPellowBook_AdjustScriptTime("book.dat", 500);
    EXPECT_EQ(readBook("book.dat")[0].start, -1);

    const int starts[] = {1, 2, 3}, ends[] = {4, 5, 6};
    // Entry i of each array goes to record i, so the arrays need an entry for every record of the
    // book, up to the limit tested with the long book.
    ASSERT_EQ(bcPellowBook_AdjustScriptTimeEx("book.dat", starts, ends), 1);
    book = readBook("book.dat");
    EXPECT_EQ(book[2].start, 3);
    EXPECT_EQ(book[2].end, 6);
    EXPECT_EQ(bcPellowBook_AdjustScriptTime("missing.dat", 5), -1);
    EXPECT_EQ(bcPellowBook_AdjustScriptTimeEx("book.dat", nullptr, ends), -1);
    // When the book cannot be replaced it stays as it was and no temporary file is left.
    const std::string before = cvn::test::readFile("book.dat");
    {
        // Room for one record while the book has three, so writing the new book fails partway. The
        // inner block confines the limit to this one call.
        cvn::test::FileSizeLimit full(CSentence::kSize);  // the new book cannot be written whole
        EXPECT_EQ(bcPellowBook_AdjustScriptTime("book.dat", 5), -1);
    }
    EXPECT_EQ(cvn::test::readFile("book.dat"), before);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
    // The book itself is the only regular file left, so the partly written copy has been removed.
    EXPECT_EQ(files, 1u);
}
