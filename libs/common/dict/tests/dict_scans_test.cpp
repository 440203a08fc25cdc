// Wildcard and similar-word scans, the old-format converter and word-forms files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dict/dict_scans.h"
#include "dict/ec_dict_exports.h"
#include "dict/ec_dict_format.h"
#include "dict_fixture.h"
#include "platform/ui/messages.h"

namespace {

using cvn::test::TempHome;

// The window keeps the pointer, so the vector must outlive the registration. Each added string is
// copied while the message is handled.
int listBox(std::vector<std::string>* items) {
    return platform::ui::registerWindow(
        [items](unsigned message, platform::ui::MessageParam, platform::ui::MessageParam text) -> platform::ui::MessageResult {
            if (message == 0x0180) items->push_back(reinterpret_cast<const char*>(text));
            return 0;
        });
}

TEST(DictScans, WildcardAndSimilarWords) {
    TempHome home;
    const auto dict = cvn::test::writeSmallDictionary(home);
    const int handle = vcEcDict_Open(dict.indexPath.c_str(), dict.textPath.c_str(), nullptr);
    ASSERT_GE(handle, 1);
    std::vector<std::string> listed;
    const int box = listBox(&listed);

    char pattern[32] = "s*";
    char out[256];
    // Three matches, each with its NUL: 5 + 6 + 7 = 18 bytes. The comparison below passes the
    // length because of the NULs between the words.
    EXPECT_EQ(vcEcDict_WildSearch(handle, pattern, out, box, 0), 18);
    EXPECT_EQ(std::string(out, 18), std::string("stop\0study\0sudden\0", 18)) << "the first match is not skipped";
    EXPECT_EQ(listed, (std::vector<std::string>{"stop", "study", "sudden"}));
    listed.clear();
    // The ? stands for exactly one character, so the a must be the last but one: cat fits, walk
    // and zebra do not. A null output buffer is allowed and still gives a positive result.
    std::strcpy(pattern, "*a?");
    EXPECT_GT(vcEcDict_WildSearch(handle, pattern, nullptr, box, 0), 0);
    EXPECT_EQ(listed, (std::vector<std::string>{"cat"}));

    listed.clear();
    char word[32] = "stpo";
    // Only stop is one swap of neighbouring letters away from stpo.
    EXPECT_EQ(vcEcDict_FindSimilarWords(handle, word, box, 0), 1);
    EXPECT_EQ(listed, (std::vector<std::string>{"stop"}));
    // Handles that stand for no open dictionary give -1.
    EXPECT_EQ(vcEcDict_FindSimilarWords(0, word, box, 0), -1);
    EXPECT_EQ(vcEcDict_WildSearch(20, pattern, out, box, 0), -1);
    platform::ui::unregisterWindow(box);
    vcEcDict_Close(handle);
}

TEST(DictScans, SimilarSpellings) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // planet and plant agree up to plan, then skipping the e makes the t match. abcdef and abdcfe
    // hold two swaps and pass by the shifted comparison instead: def against dcf gives two equal
    // and one unequal.
    const Case cases[] = {
        {"stop", "stpo", 1},   {"walk", "walks", 1},      {"cat", "cats", 0},          {"same", "same", 0},
        {"xstop", "stop", 1},  {"ab", "abc", 0},          {"house", "horse", 1},       {"planet", "plant", 1},
        {"abcdef", "uvwxyz", 0}, {"international", "internatoinal", 1}, {"walking", "walker", 0},
        // One row per rule of the cascade that decides.
        {"cat", "bat", 1},     {"cat", "Cat", 1},         {"cat", "cat", 0},           {"scats", "cats", 1},
        {"apple", "aple", 1},  {"form", "from", 1},       {"abcdefgh", "abcdefxy", 1}, {"abcdexg", "abcdeyz", 1},
        {"abxdefg", "abydefh", 0}, {"abcdexgh", "abcdeyzh", 1}, {"abcdef", "abdcfe", 1}, {"student", "studnet", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(vcIfSimularWords(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

// Lays out one 160-byte record, key at 0 and forms at 32, then scrambles it in place. The offset
// must be where the record will stand in the file, as the scramble depends on it; the key must fit
// 32 bytes and the forms 128.
std::string formsRecord(const char* key, const char* forms, std::int64_t offset) {
    std::string record(160, '\0');
    std::memcpy(record.data(), key, std::strlen(key));
    std::memcpy(record.data() + 32, forms, std::strlen(forms));
    EcDictUnscramble(offset, reinterpret_cast<std::uint8_t*>(record.data()), record.size());
    return record;
}

TEST(DictScans, WordFormsFile) {
    TempHome home;
    cvn::test::writeFile(home.path("forms.dat"),
                         formsRecord("be", "was|were|been", 0) + formsRecord("go", "went|gone", 160) +
                             formsRecord("take", "took|taken", 320));
    char out[128];
    EXPECT_EQ(vcFindVary("forms.dat", "go", out), 9);
    EXPECT_STREQ(out, "went|gone");
    // Only the first word is looked up; the rest of the phrase is added to each form, so 12 + 1 +
    // 13 = 26 characters.
    EXPECT_EQ(vcFindVary("forms.dat", "take it easy", out), 26);
    EXPECT_STREQ(out, "took it easy|taken it easy");
    EXPECT_EQ(vcFindVary("forms.dat", "Go", out), -1) << "keys compare with case";
    EXPECT_EQ(vcFindVary("missing.dat", "go", out), -1);
}

TEST(DictScans, OldDictionaryFilesAreConverted) {
    TempHome home;
    std::filesystem::create_directories(home.path("dictlib"));
    std::string text = "[9pl]\r\nn. apple";
    cvn::dict::scrambleText(reinterpret_cast<std::uint8_t*>(text.data()), text.size(), 0);
    cvn::test::writeFile(home.path("dictlib/nemcec.lib"), text);
    // An old record is 52 bytes: key from 0, text offset at 20, text length at 24, here 15.
    std::uint8_t old[52] = {};
    std::memcpy(old, "apple", 5);
    cvn::dict::storeLe32(old + 20, 0);
    cvn::dict::storeLe32(old + 24, static_cast<std::int32_t>(text.size()));  // grade 0 at 30
    // The numbers are scrambled with the text table, from file offset 20 as this is the first
    // record, and the key stays plain.
    cvn::dict::scrambleText(old + 20, 32, 20);
    cvn::test::writeFile(home.path("dictlib/nemcec.idx"), std::string(reinterpret_cast<char*>(old), 52));

    EXPECT_EQ(vcOldDictToNew(), -1) << "no explanation files; the dictionary is converted all the same";
    const int handle = vcEcDict_Open("dictlib\\cvndictec.idx", "dictlib\\cvndictec.lib", nullptr);
    ASSERT_GE(handle, 1);
    char word[32] = "apple", meaning[64], phonetics[64];
    ASSERT_EQ(vcEcDict_Search(handle, word, 0, 0), 1);
    EXPECT_EQ(vcEcDict_GetWordGrade(handle), 21);
    // The line break in the old text separates the phonetics from the meaning.
    vcEcDict_GetMeanOrPron(handle, meaning, phonetics);
    EXPECT_STREQ(phonetics, "[9pl]");
    EXPECT_STREQ(meaning, "n. apple");
    vcEcDict_Close(handle);

    cvn::test::writeFile(home.path("dictlib/nemcexp.idx"), std::string(48, '\0'));
    cvn::test::writeFile(home.path("dictlib/nemcexp.lib"), "");
    // With the explanation files present, even though the text file is empty, the result turns to
    // 1.
    EXPECT_EQ(vcOldDictToNew(), 1);
    // One 48-byte old record becomes one 96-byte record.
    EXPECT_EQ(std::filesystem::file_size(home.path("dictlib/cvndictexp.idx")), 96u);
}

}  // namespace
