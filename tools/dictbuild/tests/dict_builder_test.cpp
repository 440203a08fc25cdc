// The dictionary builder: rows to sections, IPA to the suite's notation, and the
// shipped dictionary answering through the readers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dict/ec_dict_exports.h"
#include "dict_builder.h"
#include "platform/codepage.h"
#include "text/phonetic_code.h"

namespace {

namespace cp = platform::codepage;

// Checks a chain of two conversions: IPA to the stored code, then that same code to display text,
// so a wrong code usually fails both expectations.
TEST(DictBuilder, PhoneticsFromIpaConvertBackForDisplay) {
    struct Case {
        const char* ipa;
        const char* code;
        const char* shown;  // new style
    };
    // In the second row the raised stress mark becomes an apostrophe and ʌ becomes 3, giving
    // ['st3di]. The display form is not a copy of the input: the final i comes back as ɪ. Empty
    // input still yields a pair of brackets.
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
        // The IPA text is streamed so that a failure names its row.
        EXPECT_EQ(code, c.code) << c.ipa;
        EXPECT_EQ(PhoneticToUtf8(code, true), c.shown) << c.ipa;
    }
}

// Feeds one row of eight tab-separated columns through the parser. The first becomes the key, the
// phonetics and the Chinese meaning share section 0, and section 5 gets no column and stays empty.
TEST(DictBuilder, RowsBecomeSevenSections) {
    cvn::dictbuild::Entry entry;
    // A heading row starting with # and an empty row must both be refused.
    EXPECT_FALSE(cvn::dictbuild::entryFromRow("# word\tphonetic", &entry));
    EXPECT_FALSE(cvn::dictbuild::entryFromRow("", &entry));
    ASSERT_TRUE(cvn::dictbuild::entryFromRow(
        "abide\təˈbaɪd\tv. 遵守\tto accept / to bear\tI can't abide him. | 我受不了他。 || Abide! | 忍耐！\t"
        "abide by | 遵守 || abide in | 安住\tn. abode 住处\tstand, stay\r",
        &entry));
    EXPECT_EQ(entry.key, "abide");
    ASSERT_EQ(entry.sections.size(), 7u);
    EXPECT_EQ(entry.sections[0], "[2'baid]\r\n" + cp::utf8ToAnsi("v. 遵守"));
    EXPECT_EQ(entry.sections[1], "to accept\r\nto bear");
    // In the examples both | and || turn into line breaks, so two pairs give four lines. In the
    // phrases below only || does, and the single | stays in the text.
    EXPECT_EQ(entry.sections[2], cp::utf8ToAnsi("I can't abide him.\r\n我受不了他。\r\nAbide!\r\n忍耐！"));
    EXPECT_EQ(entry.sections[3], cp::utf8ToAnsi("abide by | 遵守\r\nabide in | 安住"));
    EXPECT_EQ(entry.sections[4], cp::utf8ToAnsi("n. abode 住处"));
    EXPECT_EQ(entry.sections[5], "");
    // The carriage return that ends the row must not reach the last section.
    EXPECT_EQ(entry.sections[6], cp::utf8ToAnsi("同义词：stand, stay"));
    // The heading is three Chinese characters and a full-width colon at two bytes each, 4 x 2 = 8,
    // and "stand, stay" adds 11.
    EXPECT_EQ(entry.sections[6].size(), 8u + 11u) << "an 8-byte heading before the synonyms";
}

// The dictionary the build ships, read through the common library's exports.
TEST(ShippedDictionary, AnswersInflectedWordsRecordNumbersAndListings) {
    const std::string folder = CVN_BUILT_DICT;
    const int handle = vcEcDict_Open((folder + "/cvndictec.idx").c_str(), (folder + "/cvndictec.lib").c_str(), nullptr);
    ASSERT_GE(handle, 1);
    struct Case {
        const char* word;
        const char* headword;
    };
    // The word list holds "studies" and "bigger" as entries of their own; the
    // others come through the ending-removal steps.
    for (const Case& c : {Case{"stopped", "stop"}, Case{"making", "make"}, Case{"studies", "studies"},
                          Case{"bigger", "bigger"}, Case{"studied", "study"}}) {
        // The search takes a writable buffer, so the literal is copied first.
        char word[64];
        std::strcpy(word, c.word);
        // The third argument is 1 for these inflected words and 0 for the direct searches further
        // down.
        EXPECT_EQ(vcEcDict_Search(handle, word, 1, 0), 1) << c.word;
        char result[64];
        vcEcDict_GetResultWord(handle, result);
        EXPECT_STREQ(result, c.headword) << c.word;
    }

    char word[256] = "stop";
    ASSERT_EQ(vcEcDict_Search(handle, word, 0, 0), 1);
    char meaning[6000], phonetics[6000];
    vcEcDict_GetMeanOrPron(handle, meaning, phonetics);
    EXPECT_EQ(phonetics[0], '[');
    EXPECT_EQ(PhoneticToUtf8(phonetics, true), "[stɒp]");
    // The meaning is stored in the ANSI code page, so the expected text is converted before the
    // search.
    EXPECT_NE(std::string(meaning).find(cp::utf8ToAnsi("停止")), std::string::npos);

    // Digits are looked up as a record number, and the search overwrites the buffer with the word
    // found. It must match what vcEcDict_GetWordByNo returns for 100.
    std::strcpy(word, "100");
    ASSERT_EQ(vcEcDict_Search(handle, word, 0, 0), 1);
    char byNumber[64];
    ASSERT_GT(vcEcDict_GetWordByNo(handle, 100, byNumber), 0);
    EXPECT_STREQ(word, byNumber);

    // The @@ prefix asks for a listing: the buffer comes back with the matching headwords, each
    // followed by @, here both spellings that differ in case.
    std::strcpy(word, "@@like");
    ASSERT_EQ(vcEcDict_Search(handle, word, 0, 0), 1);
    EXPECT_STREQ(word, "Like@like@");
    vcEcDict_Close(handle);
}

}  // namespace
