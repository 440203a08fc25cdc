#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::codepage;

namespace {
// "中文" in GB18030/GBK and UTF-8.
const std::string kZhongWenAnsi = "\xD6\xD0\xCE\xC4";
const std::string kZhongWenUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";
// A four-byte GB18030 character (U+20000, CJK extension B).
const std::string kFourByteAnsi = "\x95\x32\x82\x36";
const std::string kFourByteUtf8 = "\xF0\xA0\x80\x80";
}  // namespace

TEST(Codepage, RoundTripsAnsiUtf8AndUtf16) {
    struct Case { std::string ansi, utf8; } cases[] = {
        {"", ""}, {"plain ASCII", "plain ASCII"}, {kZhongWenAnsi, kZhongWenUtf8},
        {"a" + kFourByteAnsi + "b", "a" + kFourByteUtf8 + "b"},
        // "€" is 0x80 in code page 936 but A2E3 in GB18030; both decode to U+20AC.
        {"\xA2\xE3", "\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ansiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(utf8ToAnsi(c.utf8), c.ansi);
        EXPECT_EQ(utf16ToAnsi(ansiToUtf16(c.ansi)), c.ansi);
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(c.utf8)), c.utf8);
    }
    EXPECT_EQ(ansiToUtf16(kZhongWenAnsi), u"中文");
}

TEST(Codepage, InvalidBytesBecomeQuestionMarks) {
    EXPECT_EQ(ansiToUtf8("a\xFF" "b"), "a?b");
    EXPECT_EQ(ansiToUtf8("ab\xD6"), "ab?");  // truncated double-byte character at the end
    EXPECT_EQ(utf8ToAnsi("x\xC3(y"), "x?(y");
}

TEST(Codepage, Validity) {
    EXPECT_TRUE(isValidUtf8(kZhongWenUtf8));
    EXPECT_FALSE(isValidUtf8(kZhongWenAnsi));
    EXPECT_FALSE(isValidUtf8("\xC0\x80"));      // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_TRUE(isValidAnsi(kZhongWenAnsi + kFourByteAnsi));
    EXPECT_FALSE(isValidAnsi("\xD6"));
    EXPECT_FALSE(isValidAnsi("\x80"));
}

TEST(Codepage, LowerCaseLeavesTrailBytesAlone) {
    // 0xB0 0x41 is a double-byte character whose trail byte is 'A'.
    std::string mixed = "ABC\xB0\x41Z";
    EXPECT_EQ(ansiLower(mixed), "abc\xB0\x41z");
    EXPECT_EQ(ansiUpper("abc\xB0\x61z"), "ABC\xB0\x61Z");
    std::string buffer = mixed;
    ansiLowerInPlace(buffer.data());
    EXPECT_EQ(buffer, "abc\xB0\x41z");
}

TEST(Codepage, CutsOnCharacterBoundaries) {
    std::string text = "ab" + kZhongWenAnsi + kFourByteAnsi;  // 2 + 2 + 2 + 4 bytes
    struct Case { std::size_t limit, cut; } cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 6}, {7, 6}, {9, 6}, {10, 10}, {99, 10}};
    for (const auto& c : cases) EXPECT_EQ(cutPoint(text, c.limit), c.cut) << c.limit;

    char buffer[6];
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(copyToBuffer(buffer, 5, text), 4u);
    EXPECT_EQ(std::string(buffer), "ab\xD6\xD0");
    EXPECT_EQ(buffer[5], 'X');  // never past the size
    EXPECT_EQ(copyToBuffer(nullptr, 5, text), 0u);
    EXPECT_EQ(copyToBuffer(buffer, 0, text), 0u);
}
