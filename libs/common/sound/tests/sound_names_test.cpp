/*
 * Pins down three name helpers: the plain file-name form of a text, the searching form of a
 * sentence and the path of a word's sound. The wrappers form and wordPath give the helpers a local
 * buffer and hand back its text as a string, so a case can compare the whole result or just the
 * part that matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sound/sound_names.h"

namespace {
std::string form(const std::string& s) {
    char out[512];
    int n = vcGetFileNameEnglish(s.c_str(), out);
    EXPECT_EQ(n, static_cast<int>(std::strlen(out)));
    return out;
}
std::string wordPath(const std::string& w) {
    char out[64];
    vcWordSndFileName(w.c_str(), out);
    return out;
}
}  // namespace

TEST(SoundNames, FileNameFormDropsMarkersAndReplacesPunctuation) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Is it ok?", "Is it ok@"},
        {"He said \"no\": a/b", "He said ^no^# a&b"},
        {"I \x01like\x02 \x03tea\x04.", "I like tea."},
        {"", ""},
        {"back\\slash [kept]", "back\\slash [kept]"},
    };
    for (const Case& c : cases) EXPECT_EQ(form(c.in), c.out) << c.in;
    // The length leaves out the terminator, and a replaced mark stays one byte long, so ten bytes
    // in give ten out.
    EXPECT_EQ(form("Ten bytes?").size(), 10u);
}

TEST(SoundNames, SearchingSentenceKeepsMarkers) {
    char text[] = "\x01Why\x02: \"a/b\"?";
    vcConvertToSearchingSentence(text);
    EXPECT_STREQ(text, "\x01Why\x02# ^a&b^@");
}

TEST(SoundNames, WordPathFoldersComeFromTheLoweredWordTheDigestFromItsBytes) {
    std::string lower = wordPath("apple"), upper = wordPath("Apple");
    EXPECT_EQ(lower.substr(0, 5), "a/ap/");
    EXPECT_EQ(upper.substr(0, 5), "a/ap/");
    EXPECT_NE(lower, upper);
    EXPECT_EQ(lower.substr(lower.size() - 4), ".mp3");
    EXPECT_EQ(wordPath("a").substr(0, 2), "a/");
    // One letter gives a single folder level where "apple" gets two; a leading digit gives none.
    EXPECT_EQ(wordPath("a").find('/', 2), std::string::npos);
    EXPECT_EQ(wordPath("3d").find('/'), std::string::npos);
    EXPECT_EQ(wordPath("x-ray").substr(0, 2), "x/");
    EXPECT_EQ(wordPath(""), "");
    // The digest of "ab": h = 98*(97*1-0)-1 + 97 = 9602; a = (0+97)*1 = 97, (97+98)*2 = 390;
    // first = 2*98*390 + 9602 = 86042; second = 2*98*390*390 = 29811600.
    EXPECT_EQ(wordPath("ab"), "a/ab/8604229811600.mp3");
}
