// The explanation dictionary, the meaning library and the meaning-line tool.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dict/ec_dict_exports.h"
#include "dict/dict_builder.h"
#include "dict_files_fixture.h"
#include "platform/ui/messages.h"
#include "test_env.h"
#include "vocab/dictobj/exp_dict.h"
#include "vocab/dictobj/mean_lib.h"
#include "write_failures.h"

using namespace dicttest;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

const std::string kForty(40, 'k');

std::vector<ExplanationEntry> explanationEntries() {
    // The keys mix cases around "ab" to try the sort order, and "ac" and "apple" lie just outside
    // "ab*". One key has the full 31 characters, and "take off" has a meaning of a single line.
    std::vector<ExplanationEntry> entries = {
        {"apple", "[ap]\r\nn. apple\r\nn. fruit\r\n", "An apple.\r\n"},
        {"take off", ansi("v. 脱下\r\n"), ""},
        {kForty.substr(0, 31), "[k]\r\nthe long one", ""},
        {"ab", "m\n", ""},
        {"Abc", "m\n", ""},
        {"abd", "m\n", ""},
        {"abzzzz", "m\n", ""},
        {"ac", "m\n", ""},
        {"running", "m\n", ""},
    };
    // These bring the index to 129 records, enough for a full scan to pass the 100 at which
    // progress is reported.
    for (int i = 0; i < 120; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "m%03d", i);
        entries.push_back({key, "m\n", ""});
    }
    return entries;
}

class ExpDictTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeExplanationDictionary(home.path("exp.idx"), home.path("exp.lib"), explanationEntries());
        vcInitExpDictObject(&dict, "exp.idx", "exp.lib", nullptr);
        // Success is 0 here, unlike the meaning library, whose open returns 1.
        ASSERT_EQ(vcCmOpenExpDict(&dict), 0);
    }
    void TearDown() override { vcCmCloseExpDict(&dict); }
    TempHome home;
    ExpDictObject dict{};
};

TEST_F(ExpDictTest, SearchAndParts) {
    EXPECT_EQ(dict.recordSize, 48);
    EXPECT_EQ(dict.keyLength, 32);
    char word[64] = "apple";
    EXPECT_EQ(vcCmSearchExp(&dict, word), 1);
    char out[2000];
    // 26 bytes of meaning and 11 of examples, read as one run.
    EXPECT_EQ(vcCmGetAllDetailExp(&dict, out), 37);
    EXPECT_STREQ(out, "[ap]\r\nn. apple\r\nn. fruit\r\nAn apple.\r\n");
    // Every part number other than 0 selects the examples, so 5 works like 1.
    EXPECT_EQ(vcCmGetADetailExp(&dict, out, 5), 11);
    EXPECT_STREQ(out, "An apple.\r\n");
    // In this list 1 names no part and is skipped; 2 names the examples.
    const std::int32_t parts[] = {0, 1, 2};
    const int n = vcCmGetDetailExp(&dict, out, parts, 3);
    // Each part ends with its own line break and gets another one from the function, hence the
    // empty lines.
    const std::string expected = ansi("<<<词义>>>\r\n") + "[ap]\r\nn. apple\r\nn. fruit\r\n\r\n" +
                                 ansi("<<<例句>>>\r\n") + "An apple.\r\n\r\n";
    EXPECT_EQ(out, expected);
    // The labels hold four Chinese characters of two bytes each, and each counts as one.
    EXPECT_EQ(n, static_cast<int>(expected.size()) - 4);
    // The line "[ap]" and the last line break are gone: 8 + 2 + 8 = 18.
    EXPECT_EQ(vcCmGetDictExpMean(&dict, word, out), 18);
    EXPECT_STREQ(out, "n. apple\r\nn. fruit");

    std::strcpy(word, kForty.c_str());
    EXPECT_EQ(vcCmSearchExp(&dict, word), 1);
    EXPECT_EQ(std::string(word), kForty.substr(0, 31)) << "cut in the caller's own string";
    std::strcpy(word, "take off");
    EXPECT_EQ(vcCmGetDictExpMean(&dict, word, out), 0);
    EXPECT_STREQ(out, "") << "a meaning of one line: that line is the phonetic's place and goes";
    std::strcpy(word, "absent");
    EXPECT_EQ(vcCmSearchExp(&dict, word), -1);
    EXPECT_EQ(vcCmGetDictExpMean(&dict, word, out), 0);

    ExpDictObject missing{};
    vcInitExpDictObject(&missing, "exp.idx", "none.lib", nullptr);
    EXPECT_EQ(vcCmOpenExpDict(&missing), -1);
    EXPECT_EQ(missing.index, nullptr);
}

TEST_F(ExpDictTest, ListsAndWildcards) {
    // In key order "m093" is record 100: ab, Abc, abd, abzzzz, ac, apple and the long key come first.
    char word[64] = "m093";
    ASSERT_EQ(vcCmSearchExp(&dict, word), 1);
    ListBox list;
    // The list starts 14 records before the chosen one, at record 86. Seven keys come before
    // "m000", so that is "m079".
    EXPECT_EQ(vcFillListWithExp(&dict, list.handle()), 14);
    ASSERT_EQ(list.items().size(), 30u);
    EXPECT_EQ(list.items().front(), "m079");
    EXPECT_EQ(list.items()[14], "m093");

    ListBox matches;
    std::vector<std::pair<unsigned, long>> progress;
    const int bar = platform::ui::registerWindow(
        [&](unsigned message, platform::ui::MessageParam w, platform::ui::MessageParam l) {
            // A position message carries its value in the first parameter; for the others the
            // second one is kept, where the range arrives.
            progress.emplace_back(message, message == 0x0402 ? static_cast<long>(w) : static_cast<long>(l));
            return platform::ui::MessageResult{0};
        });
    char pattern[32] = "ab*";
    vcExpNoneExactSearch(&dict, pattern, matches.handle(), bar);
    // "Abc" matches in spite of its capital and is listed as stored, in index order.
    EXPECT_EQ(matches.items(), (std::vector<std::string>{"ab", "Abc", "abd", "abzzzz"}));
    ASSERT_FALSE(progress.empty());
    // The range is sent before any position: 100 in the upper half and 0 in the lower.
    EXPECT_EQ(progress.front(), (std::pair<unsigned, long>{0x0401, 100L << 16}));
    matches.items().clear();
    // A pattern that begins with the wildcard gives no starting letters to narrow the range by.
    std::strcpy(pattern, "*ING");
    vcExpNoneExactSearch(&dict, pattern, matches.handle(), bar);
    EXPECT_EQ(matches.items(), (std::vector<std::string>{"running"}));
    EXPECT_STREQ(pattern, "*ing") << "the pattern is lower-cased in place";
    // The first search sends at least its range, the second its range and the position at record
    // 100, which makes three or more.
    EXPECT_GT(progress.size(), 2u) << "the whole index is scanned, with progress every 100 records";
    // The callback refers to local variables, so it is removed before they go.
    platform::ui::unregisterWindow(bar);
}

TEST(MeanLib, MeaningsAndPhonetics) {
    TempHome home;
    // The three records cover the places of a phonetic: after the word and after the meaning,
    // after the meaning only, and nowhere.
    writeMeaningLibrary(home.path("mean.lib"), {{"both", "m. both", "[w]", "[m]"},
                                                {"meanpron", ansi("n. 苹果"), "", "[m]"},
                                                {"plain", "just a meaning", "", ""}});
    MeanLib lib{};
    ASSERT_EQ(vcCmOpenMeanLib(&lib, "mean.lib"), 1);
    char meaning[100], phonetic[100];
    EXPECT_EQ(vcCmGetMeanLibMeanAndPron(&lib, "BOTH", meaning, phonetic), 7);
    EXPECT_STREQ(meaning, "m. both");
    // When both places are filled, the one after the word wins.
    EXPECT_STREQ(phonetic, "[w]");
    // Without a meaning output the result is 1 and not a length; the phonetic comes from the
    // second place.
    EXPECT_EQ(vcCmGetMeanLibMeanAndPron(&lib, "meanpron", nullptr, phonetic), 1);
    EXPECT_STREQ(phonetic, "[m]");
    EXPECT_EQ(vcCmGetMeanLibMean(&lib, "plain", meaning), 14);
    EXPECT_EQ(vcCmGetMeanLibMeanAndPron(&lib, "plain", meaning, phonetic), 14);
    EXPECT_STREQ(phonetic, "[]");
    EXPECT_EQ(vcCmGetMeanLibMeanAndPron(&lib, "absent", meaning, phonetic), -1);
    // The earlier meaning has been cleared, not left standing.
    EXPECT_STREQ(meaning, "");
    vcCmCloseMeanLib(&lib);
    EXPECT_EQ(lib.file, nullptr);
    EXPECT_EQ(vcCmOpenMeanLib(&lib, "none.lib"), -1);
}

class AppendMeanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each source knows one word: the library "banana", the word dictionary "pear" and the
        // expression dictionary "take off". A meaning line in the output therefore shows which
        // source answered.
        writeMeaningLibrary(home.path("mean.lib"), {{"banana", "n. banana", "", ""}});
        ASSERT_EQ(vcCmOpenMeanLib(&lib, "mean.lib"), 1);
        auto ecDict = [&](const char* name, const char* row) {
            cvn::dictbuild::Entry entry;
            // EXPECT and not ASSERT, because the lambda returns a value and ASSERT can only leave
            // a void function.
            EXPECT_TRUE(cvn::dictbuild::entryFromRow(row, &entry));
            const std::string idx = home.path(std::string(name) + ".idx").string();
            const std::string txt = home.path(std::string(name) + ".lib").string();
            EXPECT_EQ(cvn::dictbuild::writeDictionary({entry}, idx, txt), 1);
            // Returns the slot of the opened dictionary, which is what vcCmAppendMean takes; a
            // usable slot is above 0.
            return vcEcDict_Open(idx.c_str(), txt.c_str(), nullptr);
        };
        words = ecDict("words", "pear\tpɛə\tn. 梨");
        expressions = ecDict("expressions", "take off\t\tv. 起飞");
        ASSERT_GT(words, 0);
        ASSERT_GT(expressions, 0);
    }
    void TearDown() override {
        vcCmCloseMeanLib(&lib);
        vcEcDict_Close(words);
        vcEcDict_Close(expressions);
    }
    TempHome home;
    MeanLib lib{};
    int words = 0, expressions = 0;
    // A meaning line is kept, a stray Chinese line and empty lines are dropped.
    const std::string source =
        "apple\r\n" + ansi("苹果") + "\r\n" + ansi("中文") + "\r\n  pear \r\n\r\ntake off\nbanana\ncherry\n";
    // The output trims the spaces around "pear" and ends every line with "\r\n", even where the
    // source had "\n". "cherry" is known to no source and stands without a meaning line.
    const std::string expected = "apple\r\n" + ansi("苹果") + "\r\npear\r\n" + ansi("n. 梨") +
                                 "\r\ntake off\r\n" + ansi("v. 起飞") +
                                 "\r\nbanana\r\nn. banana\r\ncherry\r\n";
};

TEST_F(AppendMeanTest, EveryWordGetsItsMeaningLine) {
    writeFile(home.path("list.txt"), source);
    EXPECT_EQ(vcCmAppendMean(&lib, words, expressions, "list.txt", "out.txt"), 0);
    EXPECT_EQ(readFile(home.path("out.txt")), expected);
    // Writing to another target leaves the source unchanged.
    EXPECT_EQ(readFile(home.path("list.txt")), source);
    // The source may be the target.
    EXPECT_EQ(vcCmAppendMean(&lib, words, expressions, "list.txt", "list.txt"), 0);
    EXPECT_EQ(readFile(home.path("list.txt")), expected);
    // Without dictionaries only the library and the file's own lines give meanings.
    writeFile(home.path("list.txt"), source);
    // The library is null here too, so "banana" gets no line either and only the meaning already
    // in the file remains.
    EXPECT_EQ(vcCmAppendMean(nullptr, 0, 0, "list.txt", "out.txt"), 0);
    EXPECT_EQ(readFile(home.path("out.txt")),
              "apple\r\n" + ansi("苹果") + "\r\npear\r\ntake off\r\nbanana\r\ncherry\r\n");
}

TEST_F(AppendMeanTest, FailuresLeaveTheTargetAsItWas) {
    writeFile(home.path("list.txt"), source);
    // The source is missing, so the call must fail before it touches the existing target.
    EXPECT_EQ(vcCmAppendMean(&lib, words, expressions, "none.txt", "list.txt"), -1);
    {
        // The limit lasts for this block only, so the file can be checked and later tests can
        // write again.
        vocabtest::FileSizeLimit noWrites(0);
        EXPECT_EQ(vcCmAppendMean(&lib, words, expressions, "list.txt", "list.txt"), -1);
    }
    // The list was the target of both failed calls, so one comparison covers both.
    EXPECT_EQ(readFile(home.path("list.txt")), source);
}

}  // namespace
