// The sectioned dictionary read through a caller's object: searches, sections
// with their labels, meanings and phonetics, base forms, list fillers and the
// phonetic tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/strings.h"
#include "dict_files_fixture.h"
#include "platform/codepage.h"
#include "test_env.h"
#include "vocab/dictobj/dict_object.h"

using namespace dicttest;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// Numbered lines, so that a test can tell exactly where a long section was cut.
std::string examples(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "*#Line " + std::to_string(i) + ".\r\n";
    return text;
}

// A slice of the word list (words beginning with 'a', and the base words of the
// form tests) and a few entries made for the cases.
std::vector<SectionedEntry> testEntries() {
    const std::vector<std::string> bases = {"make", "stop", "study", "use"};
    // Single words only, at most 140 of them, to give the list tests a long run of neighbouring
    // records.
    std::vector<SectionedEntry> entries = wordListEntries(
        [](const std::string& w) { return w[0] == 'a' && w.find(' ') == std::string::npos; }, 140);
    // The limit of 4 equals the number of base words, so reading stops once four rows have been
    // taken.
    for (SectionedEntry& e : wordListEntries(
             [&](const std::string& w) { return std::find(bases.begin(), bases.end(), w) != bases.end(); },
             4))
        entries.push_back(std::move(e));
    // Each section tries one rule: a phonetic line to drop in 0 and 1, more example lines than are
    // shown in 2, an empty section in 4, and related words parted by commas and '#' in 6.
    SectionedEntry detail;
    detail.key = "qdetail";
    detail.sections = {"[9'baut]\r\nad. about\r\n",
                       "[x]\r\n\r\nEnglish line one\r\n",
                       examples(20),
                       ansi("take off 脱下\r\n"),
                       "",
                       ansi("词根: ab\r\n"),
                       "a,b#c"};
    // Section 0 without a bracketed first line, for the case of a word that is found but has no
    // phonetic.
    SectionedEntry plain;
    plain.key = "qnophon";
    plain.sections[0] = "no phonetic here\r\n";
    SectionedEntry graded;
    graded.key = "qgrade";
    graded.grade = 5;
    graded.sections[0] = "[g]\r\nmeaning\r\n";
    SectionedEntry related;
    related.key = "qrelated";
    // The other form of section 6, where labels and not a '#' part the synonyms from the antonyms.
    related.sections[6] = ansi("同义词：big, large反义词：small");
    SectionedEntry longKey;
    // Exactly 19 characters, the longest key that leaves room for the NUL in 20 bytes.
    longKey.key = "abcdefghijklmnopqrs";
    longKey.sections[0] = "[l]\r\nlong\r\n";
    // Grade 1 on both sides of "qoneb", so that its nearest record has grade 1 whichever it is.
    SectionedEntry one;
    one.key = "qone";
    one.grade = 1;
    one.sections[0] = "[w]\r\nfirst grade\r\n";
    SectionedEntry oneMore = one;
    oneMore.key = "qonf";
    for (SectionedEntry e : {detail, plain, graded, related, longKey, one, oneMore}) entries.push_back(e);
    return entries;
}

class DictObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        entries = testEntries();
        writeSectionedDictionary(home.path("words.idx"), home.path("words.lib"), entries);
        // The writer sorted its own copy. Sorting here by the same comparison makes entries[i] the
        // record at position i, which the list tests rely on.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const SectionedEntry& a, const SectionedEntry& b) {
                             return strcasecmp(a.key.c_str(), b.key.c_str()) < 0;
                         });
        // The dictionary keeps using this work buffer after the open, so both are members and last
        // equally long.
        ASSERT_EQ(vcCmOpenDictDirect(&dict, "words.idx", "words.lib", work), 1);
    }
    void TearDown() override { vcCmCloseDict(&dict); }

    // Returns the text and, if asked, the function's own count, because the two differ when the
    // text holds Chinese characters.
    std::string detail(std::vector<std::int32_t> sections, int* result = nullptr) {
        std::vector<char> out(20000);
        const int n = vcCmGetDetail(&dict, out.data(), sections.data(), static_cast<int>(sections.size()));
        if (result) *result = n;
        return out.data();
    }

    TempHome home;
    std::vector<SectionedEntry> entries;
    DictObject dict{};
    char work[8000];
};

TEST_F(DictObjectTest, SearchesAndGrades) {
    EXPECT_EQ(dict.recordSize, 52);
    EXPECT_EQ(dict.keyLength, 20);
    EXPECT_STREQ(dict.indexPath, "words.idx");
    EXPECT_EQ(vcCmSearchWord(&dict, "qgrade"), 5);
    EXPECT_EQ(vcCmSearchWord(&dict, "QDETAIL"), 21) << "grade 0 reads as 21; case does not count";
    EXPECT_STREQ(dict.current.key, "qdetail");
    // The writer put 0x5A5A into the upper half of this field; read as 32 bits without clearing,
    // the empty section would have a length of 0x5A5A0000.
    EXPECT_EQ(dict.current.lengths[4], 0) << "the upper halves of the length fields are cleared";
    EXPECT_EQ(dict.current.lengths[2], static_cast<int>(examples(20).size()));

    char longWord[] = "abcdefghijklmnopqrstuvwxy";
    // 25 letters find the key made of the first 19, so the search shortens a copy of the word.
    EXPECT_EQ(vcCmSearchWord(&dict, longWord), 21);
    EXPECT_STREQ(longWord, "abcdefghijklmnopqrstuvwxy") << "the caller's word is not cut";
    EXPECT_STREQ(dict.current.key, "abcdefghijklmnopqrs");

    EXPECT_EQ(vcCmSearchWord(&dict, "qqqabsent"), -1);
    EXPECT_STREQ(dict.current.key, "abcdefghijklmnopqrs") << "a failed search keeps the current record";
    EXPECT_EQ(vcCmSearchWordClosest(&dict, "qgrade"), 5);
    // "qgradd" is not in the file. The result is minus the grade of the record the search settled
    // on, and the test accepts either neighbour by looking that record up again.
    const int closest = vcCmSearchWordClosest(&dict, "qgradd");
    EXPECT_LT(closest, 0);
    // Copied first, because the next search overwrites the current record.
    const std::string named = dict.current.key;
    EXPECT_EQ(closest, -vcCmSearchWord(&dict, named.c_str()));

    DictObject closed{};
    // Only the second file is missing, so the index opens first and has to be released again when
    // the text does not.
    vcInitDictObject(&closed, "words.idx", "missing.lib", nullptr);
    EXPECT_EQ(vcCmOpenDict(&closed), -1);
    EXPECT_EQ(closed.index, nullptr) << "the first file is closed again";
    EXPECT_EQ(vcCmSearchWord(&closed, "qgrade"), -1);
    EXPECT_EQ(vcCmSearchWord(nullptr, "qgrade"), -1);
}

TEST_F(DictObjectTest, LabelledSections) {
    ASSERT_EQ(vcCmSearchWord(&dict, "qdetail"), 21);
    int n = 0;
    std::string expected = ansi("<<<词义>>>") + "ad. about\r\n" + ansi("<<<例句>>>\r\n") + examples(12);
    // The line break at the very end is trimmed from the result.
    expected.resize(expected.size() - 2);
    EXPECT_EQ(detail({0, 2}, &n), expected);
    EXPECT_EQ(n, vcMystrlen(expected.c_str()));
    // Both the bracketed line and the empty line after it are dropped from section 1.
    EXPECT_EQ(detail({1}), ansi("<<<英释>>>\r\n") + "English line one");
    EXPECT_EQ(detail({3, 5}), ansi("<<<短语>>>\r\ntake off 脱下\r\n<<<词根>>>\r\n词根: ab"));
    // "a,b#c" is split at the '#': what stands before it are the synonyms, what follows the
    // antonyms. A space is added after each comma.
    EXPECT_EQ(detail({6}), ansi("<近义词>\r\na, b\r\n<反义词>\r\nc"));
    EXPECT_EQ(detail({4, 9, -1}), "") << "empty sections and other numbers add nothing";

    // Count 0 gives the whole text and its byte count; a count above 0 the characters.
    std::vector<char> all(20000);
    // With count 0 the section list is not needed and may be null. The text comes without labels
    // and still has its phonetic line.
    const int bytes = vcCmGetDetail(&dict, all.data(), nullptr, 0);
    EXPECT_EQ(bytes, static_cast<int>(std::strlen(all.data())));
    EXPECT_EQ(std::string(all.data()).substr(0, 10), "[9'baut]\r\n");
    detail({3}, &n);
    EXPECT_EQ(n, static_cast<int>(detail({3}).size()) - 2 - 2)
        << "two Chinese characters in the label, two in the text";

    char section[2000];
    // A single section is returned as stored, with its final line break, and the result counts
    // bytes.
    EXPECT_EQ(vcCmGetADetail(&dict, section, 3), static_cast<int>(ansi("take off 脱下\r\n").size()));
    EXPECT_EQ(vcCmGetADetail(&dict, section, 4), 0);
    EXPECT_STREQ(section, "");
    // 7 is the first number past the last section.
    EXPECT_EQ(vcCmGetADetail(&dict, section, 7), 0);
}

TEST_F(DictObjectTest, MeaningAndPhonetic) {
    // The outputs start as "x", so an empty string afterwards shows that the call cleared them.
    char meaning[2000] = "x", phonetic[2000] = "x";
    EXPECT_EQ(vcCmGetDictMeanAndPron(&dict, "qdetail", meaning, phonetic), 21);
    EXPECT_STREQ(meaning, "ad. about");
    EXPECT_STREQ(phonetic, "[9'baut]");
    // The buffer keeps the untrimmed section, with the phonetic and the meaning still together.
    EXPECT_STREQ(work, "[9'baut]\r\nad. about\r\n") << "section 0 is read through the work buffer";
    EXPECT_EQ(vcCmGetDictMeanAndPron(&dict, "qqqabsent", meaning, phonetic), 0);
    EXPECT_STREQ(meaning, "");
    EXPECT_EQ(vcCmGetDictPron(&dict, "qqqabsent", phonetic), 0);
    // "[]" stands for a word that is absent; a word that is found without a phonetic gives an
    // empty string, as "qnophon" shows below.
    EXPECT_STREQ(phonetic, "[]");
    EXPECT_EQ(vcCmGetDictPron(&dict, "qnophon", phonetic), 21);
    EXPECT_STREQ(phonetic, "");
    // A null meaning output is allowed when just the phonetic is wanted.
    EXPECT_EQ(vcCmGetDictMeanAndPronClosest(&dict, "qgrade", nullptr, phonetic), 5);
    EXPECT_STREQ(phonetic, "[g]");
    EXPECT_LT(vcCmGetDictMeanAndPronClosest(&dict, "qgradd", meaning, phonetic), 0);
    // Minus grade 1 names the nearest record; it is no failure.
    EXPECT_EQ(vcCmGetDictMeanAndPronClosest(&dict, "qoneb", meaning, phonetic), -1);
    EXPECT_STREQ(meaning, "first grade");
    EXPECT_STREQ(phonetic, "[w]");
    EXPECT_EQ(vcCmSearchWordClosest(&dict, "qoneb"), -1);
    // A null object gives -1 as well, so the number alone cannot tell it from a nearest record of
    // grade 1; the empty meaning can.
    EXPECT_EQ(vcCmGetDictMeanAndPronClosest(nullptr, "qoneb", meaning, phonetic), -1);
    EXPECT_STREQ(meaning, "");
}

TEST_F(DictObjectTest, BaseForms) {
    // One case for each kind of ending: "ies" back to "y", a doubled consonant, a dropped "e"
    // before "ing", a plain "d", and a capital letter with "s".
    const struct {
        const char* word;
        const char* base;
    } cases[] = {
        {"studies", "study"}, {"stopped", "stop"}, {"making", "make"}, {"used", "use"}, {"Stops", "stop"}};
    char out[64];
    for (const auto& c : cases) {
        // Reset each time, so the result of the previous word cannot pass for this one.
        std::strcpy(out, "?");
        EXPECT_EQ(vcCmSearchOrignalWord(&dict, c.word, out), static_cast<int>(std::strlen(c.base))) << c.word;
        EXPECT_STREQ(out, c.base) << c.word;
        // The search also leaves the base word's record current, so its sections can be read
        // without another lookup.
        EXPECT_STREQ(dict.current.key, c.base);
    }
    std::strcpy(out, "unchanged");
    // When no base form is found, the result is 0 and the output is not touched.
    EXPECT_EQ(vcCmSearchOrignalWord(&dict, "qqqings", out), 0);
    EXPECT_STREQ(out, "unchanged");
}

TEST_F(DictObjectTest, ListFillers) {
    // Enough records that the window around record 100 is not cut by the end of the file.
    ASSERT_GE(entries.size(), 130u);
    auto keysFrom = [&](std::size_t from, std::size_t to) {
        std::vector<std::string> keys;
        for (std::size_t i = from; i < to && i < entries.size(); ++i) keys.push_back(entries[i].key);
        return keys;
    };
    ListBox list;
    ASSERT_GT(vcCmSearchWord(&dict, entries[5].key.c_str()), 0);
    // Record 5 has fewer than 14 records before it, so the window starts at 0 and the result, the
    // chosen word's place in the list, is 5.
    EXPECT_EQ(vcFillListWithEnglish(&dict, list.handle()), 5);
    EXPECT_EQ(list.items(), keysFrom(0, 30));
    list.items().clear();
    ASSERT_GT(vcCmSearchWord(&dict, entries[100].key.c_str()), 0);
    // Away from both ends, 14 keys come before the chosen one: 100 - 14 = 86, and 30 keys reach up
    // to 115.
    EXPECT_EQ(vcFillListWithEnglish(&dict, list.handle()), 14);
    EXPECT_EQ(list.items(), keysFrom(86, 116));
    list.items().clear();
    // Three records from the end the window is cut short and not moved back: 14 keys before, the
    // word itself and two after make 17.
    const std::size_t last = entries.size() - 3;
    ASSERT_GT(vcCmSearchWord(&dict, entries[last].key.c_str()), 0);
    EXPECT_EQ(vcFillListWithEnglish(&dict, list.handle()), 14);
    EXPECT_EQ(list.items(), keysFrom(last - 14, entries.size()));

    ListBox synonyms, antonyms;
    ASSERT_GT(vcCmSearchWord(&dict, "qrelated"), 0);
    vcFillRelatedWordList(&dict, synonyms.handle(), antonyms.handle());
    EXPECT_EQ(synonyms.items(), (std::vector<std::string>{"big", "large"}));
    EXPECT_EQ(antonyms.items(), (std::vector<std::string>{"small"}));
    ASSERT_GT(vcCmSearchWord(&dict, "qgrade"), 0);
    vcFillRelatedWordList(&dict, synonyms.handle(), antonyms.handle());
    // The boxes were not emptied in between, so the two synonyms are those of the earlier call.
    EXPECT_EQ(synonyms.items().size(), 2u) << "an empty section adds nothing";
}

TEST_F(DictObjectTest, PhoneticsForAWordFile) {
    auto record = [](const std::string& word, const std::string& after) {
        std::string r(96, '\0');
        r.replace(0, word.size(), word);
        // Starts one past the word, which leaves the NUL that ends it in place.
        r.replace(word.size() + 1, after.size(), after);
        return r;
    };
    const std::string longWord(60, 'q');
    // The 60-letter word is longer than a dictionary key, and the final "partial" is shorter than
    // a record and does not appear in the output.
    writeFile(home.path("words.dat"),
              record("qgrade", "zz") + record("qqqabsent", "zz") + record(longWord, "zz") + "partial");
    vcAddPron(&dict, "words.dat", "out.dat");
    // "[g]" replaces the old "zz". For words that are not found only a NUL is written, which
    // empties the phonetic but leaves the second "z" behind it.
    EXPECT_EQ(readFile(home.path("out.dat")), record("qgrade", "[g]") +
                                                  record("qqqabsent", std::string(1, '\0') + "z") +
                                                  record(longWord, std::string(1, '\0') + "z"));
}

}  // namespace
