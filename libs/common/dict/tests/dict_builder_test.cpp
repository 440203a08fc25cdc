// The dictionary writer: rows to sections and IPA to the suite's notation.
#include <gtest/gtest.h>

#include <string>

#include "dict/dict_builder.h"
#include "platform/codepage.h"
#include "text/phonetic_code.h"

namespace {

namespace cp = platform::codepage;

TEST(DictBuilder, PhoneticsFromIpaConvertBackForDisplay) {
    struct Case {
        const char* ipa;
        const char* code;
        const char* shown;  // new style
    };
    // The code is coarser than IPA: i and ɪ both become i, which is shown as ɪ, so the last column
    // need not equal the first.
    const Case cases[] = {
        {"həˈləʊ", "[h2'l2u]", "[hə'ləʊ]"},
        {"ˈstʌdi", "['st3di]", "['stʌdɪ]"},
        {"bɜːd", "[b2:d]", "[bɜ:d]"},
        {"ə ; æn", "[2 ; 9n]", "[ə ; æn]"},
        {"hi'lεəriəs", "[hi'l/2ri2s]", "[hɪ'leərɪəs]"},  // Greek epsilon read as IPA
        {"ɔ:’deɪʃəs", "[0:'dei62s]", "[ɔ:'deɪʃəs]"},     // typographic apostrophe
        {"[ə,soʃɪ'eʃən]", "[2,so6i'e62n]", "[ə,soʃɪ'eʃən]"},  // brackets in the data are dropped
        {"", "[]", "[]"},
    };
    for (const Case& c : cases) {
        const std::string code = cvn::dictbuild::phoneticsFromIpa(c.ipa);
        EXPECT_EQ(code, c.code) << c.ipa;
        EXPECT_EQ(PhoneticToUtf8(code, true), c.shown) << c.ipa;
    }
}

TEST(DictBuilder, RowsBecomeSevenSections) {
    cvn::dictbuild::Entry entry;
    // A heading line that begins with # and an empty line give no entry, so a caller can pass on
    // the lines of a word list unsorted.
    EXPECT_FALSE(cvn::dictbuild::entryFromRow("# word\tphonetic", &entry));
    EXPECT_FALSE(cvn::dictbuild::entryFromRow("", &entry));
    ASSERT_TRUE(cvn::dictbuild::entryFromRow(
        "abide\təˈbaɪd\tv. 遵守\tto accept / to bear\tI can't abide him. | 我受不了他。 || Abide! | 忍耐！\t"
        "abide by | 遵守 || abide in | 安住\tn. abode 住处\tstand, stay\r",
        &entry));
    EXPECT_EQ(entry.key, "abide");
    // An ASSERT, because the lines below index sections up to 6.
    ASSERT_EQ(entry.sections.size(), 7u);
    // The phonetics form the first line of the meaning section.
    EXPECT_EQ(entry.sections[0], "[2'baid]\r\n" + cp::utf8ToAnsi("v. 遵守"));
    EXPECT_EQ(entry.sections[1], "to accept\r\nto bear");
    // In examples both | and || become line breaks, while in phrases only || does and the | inside
    // a pair stays.
    EXPECT_EQ(entry.sections[2], cp::utf8ToAnsi("I can't abide him.\r\n我受不了他。\r\nAbide!\r\n忍耐！"));
    EXPECT_EQ(entry.sections[3], cp::utf8ToAnsi("abide by | 遵守\r\nabide in | 安住"));
    EXPECT_EQ(entry.sections[4], cp::utf8ToAnsi("n. abode 住处"));
    // All eight columns of the row are filled, yet none of them goes to this section.
    EXPECT_EQ(entry.sections[5], "");
    // The row's closing carriage return must not end up in the last section.
    EXPECT_EQ(entry.sections[6], cp::utf8ToAnsi("同义词：stand, stay"));
    EXPECT_EQ(entry.sections[6].size(), 8u + 11u) << "an 8-byte heading before the synonyms";
}

}  // namespace
