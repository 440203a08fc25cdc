// The shipped dictionary, built by cvndictbuild from the word list, answering
// through the readers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dict/ec_dict_exports.h"
#include "platform/codepage.h"
#include "text/phonetic_code.h"

namespace {

namespace cp = platform::codepage;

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
        char word[64];
        std::strcpy(word, c.word);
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
    EXPECT_NE(std::string(meaning).find(cp::utf8ToAnsi("停止")), std::string::npos);

    std::strcpy(word, "100");
    ASSERT_EQ(vcEcDict_Search(handle, word, 0, 0), 1);
    char byNumber[64];
    ASSERT_GT(vcEcDict_GetWordByNo(handle, 100, byNumber), 0);
    EXPECT_STREQ(word, byNumber);

    std::strcpy(word, "@@like");
    ASSERT_EQ(vcEcDict_Search(handle, word, 0, 0), 1);
    EXPECT_STREQ(word, "Like@like@");
    vcEcDict_Close(handle);
}

}  // namespace
