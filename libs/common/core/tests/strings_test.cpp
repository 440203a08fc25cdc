/*
 * Checks the string helpers on ANSI text, where a Chinese character takes two bytes and must not
 * be split. Functions that change their text in place run through inPlace, which gives them a
 * roomy copy and returns the result. Tables of cases cover the small variations, including empty
 * text. Lengths and offsets are in bytes unless a test counts characters.
 */
#include "core/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs an in-place function on a copy with room to spare and returns the text.
template <typename F>
std::string inPlace(std::string text, F f) {
    std::string buffer = text;
    // Some functions make the text longer, so the copy gets twice its length plus 16 zero bytes.
    // Returning c_str() cuts the result at the first zero, which drops the padding.
    buffer.resize(2 * text.size() + 16, '\0');
    f(buffer.data());
    return buffer.c_str();
}

const std::string kZhong = "\xD6\xD0";  // 中
const std::string kWen = "\xCE\xC4";    // 文

TEST(Trim, StrongRtrimCases) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a \r\n", "a"}, {"   ", ""}, {"", ""}, {"ab\r\n", "ab"}, {"\t", ""}, {"x", "x"}, {" a b \t", " a b"},
    };
    for (const auto& c : cases) EXPECT_EQ(inPlace(c.in, StrongRtrim), c.out) << c.in;
}

TEST(Trim, LeftRightAndBoth) {
    EXPECT_EQ(inPlace("\tx", Ltrim), "x");
    EXPECT_EQ(inPlace(" \t x ", Ltrim), "x ");
    char three[] = "   ";
    // Unlike StrongRtrim, which empties a text of blanks, Rtrim leaves the first character in
    // place, so one blank remains.
    EXPECT_EQ(Rtrim(three), 0);
    EXPECT_STREQ(three, " ");
    EXPECT_EQ(inPlace("  ab \r\n", NoBlankAndReturnChar), "ab");
    EXPECT_EQ(inPlace("\tab", NoBlankAndReturnChar), "\tab");  // only blanks lead off
}

TEST(Trim, CStrRtrimKeepsCharactersWhole) {
    std::string text = "a" + kZhong + kWen;
    // The limit is in bytes. Three bytes hold "a" and one whole character; a limit of two would
    // cut that character in half, so only "a" stays.
    EXPECT_EQ(inPlace(text, [](char* t) { CStrRtrim(t, 3); }), "a" + kZhong);
    EXPECT_EQ(inPlace(text, [](char* t) { CStrRtrim(t, 2); }), "a");
    EXPECT_EQ(inPlace(text, [](char* t) { CStrRtrim(t, 10); }), text);
}

TEST(Length, CharacterCounts) {
    // Two double-byte characters and two letters count as 4, though they take 6 bytes.
    EXPECT_EQ(vcMystrlen((kZhong + kWen + "ab").c_str()), 4);
    EXPECT_EQ(vcMystrlen("\xB0"
                         "a"),
              2);  // a stray lead byte is one character
    EXPECT_EQ(vcMystrlen("\xB0"), 1);
    EXPECT_EQ(vcMystrlen(""), 0);
    EXPECT_EQ(vcVbStrlen((kZhong + "x").c_str()), 2);
    EXPECT_EQ(vcVBStringLen((kZhong + "x").c_str()), 2);
    // The plain length counts bytes: 2 + 1.
    EXPECT_EQ(vcStrlen((kZhong + "x").c_str()), 3);
}

TEST(Lines, AdjustCrLf) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\r\nb", "a\r\nb"}, {"a\rb", "a\rb"}, {"a \rb", "a\r\nb"}, {"a\nb", "a b"}, {"a\r\rb", "a\r\nb"},
    };
    // Each case keeps its length: a blank or a second return gives up its place to complete a line
    // break, and a lone line feed turns into a blank.
    for (const auto& c : cases) EXPECT_EQ(inPlace(c.in, AdjustCrLf), c.out) << c.in;
}

TEST(Lines, BreakLineWrapsAtBlanksAndAfterDoubleByte) {
    char text[64] = "aaaa bbbb cc";
    // Each blank at a break becomes a return and a line feed: 4 + 2 + 4 + 2 + 2 = 14 bytes.
    EXPECT_EQ(BreakLine(text, 6), 14);
    EXPECT_STREQ(text, "aaaa\r\nbbbb\r\ncc");
    std::string cjk = kZhong + kZhong + kZhong;
    std::string wrapped = inPlace(cjk, [](char* t) { BreakLine(t, 4); });
    // Without blanks, the line breaks between characters: two of them fill the width of 4.
    EXPECT_EQ(wrapped, kZhong + kZhong + "\r\n" + kZhong);
    char empty[4] = "";
    EXPECT_EQ(BreakLine(empty, 10), 0);
    EXPECT_EQ(BreakLine(nullptr, 10), 0);
}

TEST(Lines, BreakLineHandlesLongInputWithinTwiceItsLength) {
    // Far longer than any fixed work buffer, and the worst case width.
    std::string text;
    for (int i = 0; i < 5000; ++i) text += kZhong + " ";
    std::string buffer = text;
    buffer.resize(2 * text.size() + 1, '\0');
    // Width 1 is narrower than a character and forces the most breaks. The 15000 bytes of input
    // may grow to 30000 at most, which is all the room the buffer has besides the terminator.
    int n = BreakLine(buffer.data(), 1);
    EXPECT_LE(static_cast<std::size_t>(n), 2 * text.size());
    EXPECT_EQ(std::strlen(buffer.c_str()), static_cast<std::size_t>(n));
}

TEST(Tests, SimpleClassifiers) {
    // Empty text passes all three of these checks.
    EXPECT_EQ(IsEnglishWord(""), 1);
    EXPECT_EQ(IsEnglishWord("hello world"), 1);
    EXPECT_EQ(IsEnglishWord(("a" + kZhong).c_str()), 0);
    EXPECT_EQ(vcIsValidFileName("a:b"), 0);
    EXPECT_EQ(vcIsValidFileName("a b"), 1);
    EXPECT_EQ(vcIsValidFileName(""), 1);
    EXPECT_EQ(vcIsAllDigit("0123"), 1);
    EXPECT_EQ(vcIsAllDigit("12a"), 0);
    EXPECT_EQ(vcIsAllDigit(""), 1);
}

TEST(Search, WholeWordInSentence) {
    struct Case {
        const char* sentence;
        const char* word;
        int found;
        int offset;
    } cases[] = {
        {"There is the cat", "the", 1, 9},
        {"abab", "ab", 0, -1},
        {"Cat.", "cat", 1, 0},
        {"a cat", "CAT", 1, 2},
        {"", "x", 0, -1},
        {"x", "", 0, -1},
    };
    for (const auto& c : cases) {
        int offset = -1;
        // In the first case "The" inside "There" is not a whole word, so the match is at 9.
        // Without a match the offset keeps its -1.
        EXPECT_EQ(vcIsWordInSentence(c.sentence, c.word, &offset), c.found) << c.sentence;
        EXPECT_EQ(offset, c.offset) << c.sentence;
    }
    // Neither text has a length limit.
    std::string longWord(1000, 'w');
    std::string sentence = std::string(5000, 'x') + " " + longWord + ".";
    int offset = 0;
    EXPECT_EQ(vcIsWordInSentence(sentence.c_str(), longWord.c_str(), &offset), 1);
    // 5000 letters and one blank come before the word.
    EXPECT_EQ(offset, 5001);
}

TEST(Search, EqualLengthReplace) {
    EXPECT_EQ(inPlace("aXbXc", [](char* t) { vcStrEqualReplace(t, "X", "-"); }), "a-b-c");
    // The search goes on after the replaced text. Resuming inside it would match the "a" just
    // written together with the next one.
    EXPECT_EQ(inPlace("aaaa", [](char* t) { vcStrEqualReplace(t, "aa", "ba"); }), "baba");
    // Texts of different length cannot be swapped in place, so nothing changes.
    EXPECT_EQ(inPlace("abc", [](char* t) { vcStrEqualReplace(t, "b", "xy"); }), "abc");
    EXPECT_EQ(inPlace("abc", [](char* t) { vcStrEqualReplace(t, "", ""); }), "abc");
}

TEST(FileNames, ExtensionAndName) {
    char out[64] = "unchanged";
    // The extension starts at the last dot, and its length includes the dot.
    EXPECT_EQ(vcGetFileExtName("a.b.mp3", out), 4);
    EXPECT_STREQ(out, ".mp3");
    char name[] = "readme";
    EXPECT_EQ(vcGetFileExtName(name, out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_STREQ(name, "readme");
    // A dot in a folder name does not start an extension.
    EXPECT_EQ(vcGetFileExtName("dir.x\\readme", out), 0);
    EXPECT_EQ(vcGetFileExtName("tape.NOR", out), 4);
    EXPECT_STREQ(out, ".NOR");

    std::strcpy(out, "unchanged");
    EXPECT_EQ(vcExtractFileNameFromPath("C:\\x\\y.txt", out), 5);
    EXPECT_STREQ(out, "y.txt");
    EXPECT_EQ(vcExtractFileNameFromPath("/home/u/z.mp3", out), 5);
    EXPECT_STREQ(out, "z.mp3");
    std::strcpy(out, "unchanged");
    // Without a folder part the output is left alone, while a missing extension clears it.
    EXPECT_EQ(vcExtractFileNameFromPath("plain.txt", out), 0);
    EXPECT_STREQ(out, "unchanged");
}

TEST(CaseAndBits, Helpers) {
    EXPECT_EQ(vcStrcmp("MP3", "mp3"), 0);
    // By plain byte values "B" would come before "a"; ignoring case puts "a" first.
    EXPECT_LT(vcStrcmp("a", "B"), 0);
    std::string mixed = "Ab" + kZhong + "cD";
    // The two bytes of the Chinese character must come through unchanged.
    EXPECT_EQ(inPlace(mixed, vcStrupr), "AB" + kZhong + "CD");
    EXPECT_EQ(inPlace(mixed, vcStrlwr), "ab" + kZhong + "cd");
    EXPECT_EQ(vcBitAnd(0x13, 1), 1);
    EXPECT_EQ(vcBitOr(4, 1), 5);
    EXPECT_EQ(vcBitXor(-1, 0xFF), ~0xFF);
    EXPECT_EQ(vcVbIntegerToUnsigned(-1), 65535);
    // Only the low 16 bits count, so 70000 becomes 4464 and -1 becomes 65535.
    EXPECT_EQ(vcVbIntegerToUnsigned(70000), 70000 - 65536);
    char buf[8] = "abc";
    // The position counts from zero and only the low byte is stored: 0x158 gives 0x58, "X".
    vcSetCharInString(buf, 1, 0x158);
    EXPECT_STREQ(buf, "aXc");
    char target[16] = "";
    vcStrcpy(target, "ab");
    vcStrcat(target, "cd");
    EXPECT_STREQ(target, "abcd");
}

}  // namespace
