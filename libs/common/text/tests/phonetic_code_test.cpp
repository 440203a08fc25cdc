/*
 * Checks the phonetic codes in both directions: from codes to Unicode, RTF and the second letter
 * code, and from IPA text back to codes. The forward cases come from one table in which the style
 * flag or the following character changes the symbol.
 */
#include "text/phonetic_code.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* code;
    bool newStyle;
    const char* utf8;
    const char* rtf;
};

TEST(PhoneticCode, ToUnicodeAndRtf) {
    const Case cases[] = {
        {"h2'l2u", true, "hə'ləʊ", "h\\u601?'l\\u601?\\u650?"},
        {"h2'l2u", false, "hə'ləu", "h\\u601?'l\\u601?u"},
        {"b0i", true, "bɔɪ", "b\\u596?\\u618?"},
        {"b0t", true, "bɒt", "b\\u594?t"},
        {"b0:l", true, "bɔ:l", "b\\u596?:l"},
        {"f/2", true, "feə", "fe\\u601?"},
        {"f/2", false, "fɛə", "f\\u603?\\u601?"},
        {"b2:d", true, "bɜ:d", "b\\u604?:d"},
        {"b2:d", false, "bə:d", "b\\u601?:d"},
        {"k1:", true, "kɑ:", "k\\u593?:"},
        {"k1:", false, "kɑ:", "k\\u593?:"},
        {"k1t", true, "kat", "kat"},
        {"34567 89X", false, "ʌθðʃʒ ŋæˌ", "\\u652?\\u952?\\u240?\\u643?\\u658? \\u331?\\u230?\\u716?"},
        {"[]", true, "[]", "[]"},
        {"", true, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhoneticToUtf8(c.code, c.newStyle), c.utf8) << c.code << " new=" << c.newStyle;
        EXPECT_EQ(PhoneticToRtf(c.code, c.newStyle), c.rtf) << c.code << " new=" << c.newStyle;
        // Each code byte in the table yields exactly one UTF-16 unit.
        EXPECT_EQ(PhoneticToUnicode(c.code, c.newStyle).size(), std::string(c.code).size());
    }
}

TEST(PhoneticCode, AnsiBytesAreReadAsText) {
    // D6 D0 is one character in code page 936, so here two bytes become one unit.
    EXPECT_EQ(PhoneticToUtf8("[\xD6\xD0]", true), "[中]");
}

TEST(PhoneticCode, SecondLetterCode) {
    EXPECT_EQ(PronConvert("[h2'l2u]"), "/ hE5lEu/");
    EXPECT_EQ(PronConvert("/0123456789x"), "ZRBEQWTFVNAx");
}

TEST(PhoneticCode, FromIpaIsTheInverseForNewStyleCodes) {
    for (const char* code : {"h2'l2u", "b0i", "b0t", "b0:l", "f/2", "b2:d", "k1:", "4i8k", "5/m", "6i:p",
                             "7u:", "9pl", "X3nd2'st9nd", "p/t"}) {
        EXPECT_EQ(PhoneticFromUtf8(PhoneticToUtf8(code, true)), code) << code;
    }
    // Slashes are dropped, and the IPA stress mark becomes an apostrophe.
    EXPECT_EQ(PhoneticFromUtf8("/həˈləʊ/"), "h2'l2u");
    EXPECT_EQ(PhoneticFromUtf8("tʃɜːtʃ"), "t62:t6");
    // The single-character ligature gives the same code as the two letters above.
    EXPECT_EQ(PhoneticFromUtf8("ʧɜːʧ"), "t62:t6");
    EXPECT_EQ(PhoneticFromUtf8("ˈɡʊd.bai"), "'gudbai");
    // A character without a code is left out.
    EXPECT_EQ(PhoneticFromUtf8("ɑː€"), "1:");
}

}  // namespace
