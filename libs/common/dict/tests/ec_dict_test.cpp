// Opening, searching and reading the English-Chinese dictionary through its exports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dict/ec_dict_exports.h"
#include "dict/dict_builder.h"
#include "dict_fixture.h"
#include "platform/codepage.h"
#include "platform/ui/messages.h"

namespace {

using cvn::test::TempHome;

std::string ansi(const char* utf8) { return platform::codepage::utf8ToAnsi(utf8); }

// Gives each test its own small dictionary in a fresh home and an open handle to it, so no search
// result carries over from one test to the next.
class EcDictTest : public ::testing::Test {
protected:
    void SetUp() override {
        dict_ = cvn::test::writeSmallDictionary(home_);
        handle_ = vcEcDict_Open(dict_.indexPath.c_str(), dict_.textPath.c_str(), nullptr);
        // A failure here skips the test body but TearDown still runs; closing handle -1 is
        // harmless.
        ASSERT_GE(handle_, 1);
    }
    void TearDown() override { vcEcDict_Close(handle_); }

    // The copy relies on the export terminating the buffer even without a result, in which case
    // the string is empty.
    std::string resultWord() {
        char out[64];
        vcEcDict_GetResultWord(handle_, out);
        return out;
    }

    TempHome home_;
    cvn::test::SmallDictionary dict_;
    // Stays -1, the value of a failed open, until SetUp has opened the dictionary.
    int handle_ = -1;
};

TEST_F(EcDictTest, EndingRemovalStepsFindTheBaseWord) {
    struct Case {
        const char* word;
        const char* base;
    };
    // One case per step, in the order the steps are tried.
    const Case cases[] = {
        {"cats", "cat"},     {"walked", "walk"},   {"boxes", "box"},     {"walking", "walk"},
        {"studied", "study"}, {"taller", "tall"},  {"tallest", "tall"},  {"studies", "study"},
        {"stopped", "stop"}, {"running", "run"},   {"larger", "large"},  {"bigger", "big"},
        {"BIGGER", "big"},   {"liked", "like"},    {"making", "make"},   {"STOPPED", "stop"},
    };
    for (const Case& c : cases) {
        char word[64];
        // Search takes a writable buffer because record-number and "@@" searches rewrite it, so
        // the literal is copied first.
        std::strcpy(word, c.word);
        // The third argument allows word forms and the fourth accepts the nearest word. Here a
        // word must be found through its forms, with no nearest match to hide a failed step.
        EXPECT_EQ(vcEcDict_Search(handle_, word, 1, 0), 1) << c.word;
        // The result code tells how the word was found: 1 for the word itself, 2 through a word
        // form, 3 for the nearest word.
        EXPECT_EQ(vcEcDict_GetSeachResult(handle_), 2) << c.word;
        EXPECT_STREQ(word, c.word) << "the caller's word stays";
        EXPECT_EQ(std::string(resultWord()).size(), std::strlen(c.base)) << c.word;
        // The stored headword may differ from the base in letter case, so case is ignored.
        EXPECT_EQ(strcasecmp(resultWord().c_str(), c.base), 0) << c.word;
    }
}

TEST_F(EcDictTest, ExactNearestAndMissingWords) {
    // The capital does not prevent an exact match: the search still reports 1 and the result word
    // has the dictionary's own spelling.
    char word[64] = "Zebra";
    EXPECT_EQ(vcEcDict_Search(handle_, word, 0, 0), 1);
    EXPECT_EQ(vcEcDict_GetSeachResult(handle_), 1);
    EXPECT_EQ(resultWord(), "zebra");
    EXPECT_EQ(vcEcDict_GetWordGrade(handle_), 21);

    std::strcpy(word, "stopped");
    EXPECT_EQ(vcEcDict_Search(handle_, word, 0, 0), -1) << "without word forms only the word itself";
    // The failed search has dropped the earlier result, so "zebra" must not show through here.
    EXPECT_EQ(resultWord(), "");
    EXPECT_EQ(vcEcDict_GetWordGrade(handle_), -1);

    std::strcpy(word, "qqq");
    // Accepting the nearest word turns a miss into a return of 1. Only the result code 3 below
    // tells the caller that "qqq" itself was not found.
    EXPECT_EQ(vcEcDict_Search(handle_, word, 1, 1), 1) << "nearest accepted";
    EXPECT_EQ(vcEcDict_GetSeachResult(handle_), 3);
    EXPECT_FALSE(resultWord().empty());
}

TEST_F(EcDictTest, RecordNumbersAndListing) {
    // A word made of digits is taken as a record number. The buffer is larger than in the other
    // tests because the search writes its answer back into it.
    char word[256] = "2";
    char byNumber[64];
    ASSERT_EQ(vcEcDict_Search(handle_, word, 0, 0), 1);
    ASSERT_GT(vcEcDict_GetWordByNo(handle_, 2, byNumber), 0);
    EXPECT_STREQ(word, byNumber) << "the buffer is rewritten with record 2's headword";
    // The small dictionary has 14 headwords, so 99 lies past its end.
    std::strcpy(word, "99");
    EXPECT_EQ(vcEcDict_Search(handle_, word, 0, 0), -1);
    EXPECT_EQ(vcEcDict_GetWordByNo(handle_, 99, byNumber), -1);
    // Record numbers far past the index are not found: 2 + 2^59 records would wrap
    // around to record 2's offset, and endless digits must not overflow either.
    for (const char* far : {"576460752303423490", "99999999999999999999999999999999"}) {
        // With 96-byte records, 2^59 * 96 is exactly 3 * 2^64. That part vanishes in 64-bit
        // arithmetic and would leave the offset of record 2, so the number has to be checked
        // before it is multiplied.
        std::strcpy(word, far);
        EXPECT_EQ(vcEcDict_Search(handle_, word, 0, 0), -1) << far;
    }

    // The "@@" prefix asks for the spellings of a word. They replace the buffer's text, each
    // followed by '@'.
    std::strcpy(word, "@@like");
    ASSERT_EQ(vcEcDict_Search(handle_, word, 0, 0), 1);
    // Both spellings, in the order the builder kept them.
    EXPECT_STREQ(word, "like@Like@");
}

TEST_F(EcDictTest, MeaningAndPhoneticsAreSplit) {
    char word[64] = "studies";
    // "studies" is reached through its base form, so the meaning and phonetics that follow are
    // those of "study".
    ASSERT_EQ(vcEcDict_Search(handle_, word, 1, 0), 1);
    char meaning[6000];
    char phonetics[6000];
    vcEcDict_GetMeanOrPron(handle_, meaning, phonetics);
    EXPECT_STREQ(phonetics, "['st3di]");
    // Text comes back in the ANSI code page, so the UTF-8 literal is converted before the
    // comparison.
    EXPECT_EQ(meaning, ansi("v. 学习"));

    std::strcpy(word, "sudden");
    ASSERT_EQ(vcEcDict_Search(handle_, word, 0, 0), 1);
    // Either part can be asked for alone: a null meaning buffer is skipped and the phonetics are
    // still written.
    vcEcDict_GetMeanOrPron(handle_, nullptr, phonetics);
    EXPECT_STREQ(phonetics, "['s3d2n]") << "syllabic n gets its schwa";

    std::strcpy(word, "zebra");
    ASSERT_EQ(vcEcDict_Search(handle_, word, 0, 0), 1);
    vcEcDict_GetMeanOrPron(handle_, meaning, phonetics);
    // An entry without phonetics still yields the pair of brackets, unlike a dictionary opened
    // without its text file, which yields an empty string.
    EXPECT_STREQ(phonetics, "[]");
    EXPECT_EQ(meaning, ansi("n. 斑马"));
}

TEST(EcDictOutputs, MeaningAndPhoneticsFitTheSmallestCallersBuffers) {
    // The pop-up passes 100 bytes for phonetics and 600 for the meaning; a longer
    // entry is cut on a character boundary, never written past those sizes.
    TempHome home;
    std::string meaning = "n. ";
    // Each of these characters takes two ANSI bytes, so the meaning has 3 + 400 * 2 = 803 bytes
    // and must be cut to fit 600.
    for (int i = 0; i < 400; ++i) meaning += "长";
    const auto dict =
        cvn::test::writeSmallDictionary(home, {"long	" + std::string(150, 'b') + "	" + meaning});
    const int handle = vcEcDict_Open(dict.indexPath.c_str(), dict.textPath.c_str(), nullptr);
    ASSERT_GE(handle, 1);
    char word[64] = "long";
    ASSERT_EQ(vcEcDict_Search(handle, word, 0, 0), 1);
    constexpr char kUntouched = 0x7F;
    // The 64 bytes beyond each nominal size act as a guard zone: they are filled with a marker,
    // and a changed marker reveals a write past the limit.
    char meaningOut[600 + 64], phoneticsOut[100 + 64];
    std::memset(meaningOut, kUntouched, sizeof meaningOut);
    std::memset(phoneticsOut, kUntouched, sizeof phoneticsOut);
    vcEcDict_GetMeanOrPron(handle, meaningOut, phoneticsOut);
    // The handle is closed before the checks, because a failing ASSERT leaves the test at once and
    // would keep one of the nineteen handles in use.
    vcEcDict_Close(handle);
    for (std::size_t i = 600; i < sizeof meaningOut; ++i) ASSERT_EQ(meaningOut[i], kUntouched) << i;
    for (std::size_t i = 100; i < sizeof phoneticsOut; ++i) ASSERT_EQ(phoneticsOut[i], kUntouched) << i;
    const std::string cutMeaning = meaningOut;
    // 600 bytes less the terminator leave 599, and 3 + 298 * 2 = 599 fills them exactly.
    EXPECT_EQ(cutMeaning.size(), 599u) << "\"n. \" and 298 whole characters";
    EXPECT_EQ(cutMeaning, ansi(meaning.c_str()).substr(0, 599));
    // The opening bracket, 98 letters and the terminator make 100 bytes, so the closing bracket is
    // lost in the cut.
    EXPECT_EQ(std::string(phoneticsOut), "[" + std::string(98, 'b'));
}

TEST_F(EcDictTest, SectionsAndLengths) {
    // Starting from ones shows that the call really writes zeros when there is no result.
    std::int32_t lengths[7] = {1, 1, 1, 1, 1, 1, 1};
    vcEcDict_GetDetailLengthArray(handle_, lengths);
    for (int length : lengths) EXPECT_EQ(length, 0) << "no result yet";
    // Without a result there is nothing to copy, so even a null buffer is accepted.
    EXPECT_EQ(vcEcDict_GetAllDetails(handle_, nullptr), 0);

    char word[64] = "big";
    ASSERT_EQ(vcEcDict_Search(handle_, word, 0, 0), 1);
    vcEcDict_GetDetailLengthArray(handle_, lengths);
    int total = 0;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(lengths[i], vcEcDict_GetDetailLength(handle_, i));
        total += lengths[i];
    }
    // The lengths do not count a terminator, hence the extra byte.
    std::vector<char> all(static_cast<std::size_t>(total) + 1);
    EXPECT_EQ(vcEcDict_GetAllDetails(handle_, all.data()), total);
    char section[6000];
    EXPECT_EQ(vcEcDict_GetOneDetail(handle_, section, 2), lengths[2]);
    EXPECT_EQ(section, ansi("A big house.\r\n一座大房子。"));
    // An empty section still terminates the buffer, so the text of section 2 must be gone
    // afterwards.
    EXPECT_EQ(vcEcDict_GetOneDetail(handle_, section, 5), 0);
    EXPECT_EQ(section, std::string());
    EXPECT_NE(std::string(all.data()).find(section), std::string::npos);
}

TEST_F(EcDictTest, NeighbourAndRelatedListsGoToListBoxes) {
    std::vector<std::string> synonyms, antonyms, neighbours;
    auto box = [](std::vector<std::string>* items) {
        return platform::ui::registerWindow([items](unsigned message, platform::ui::MessageParam,
                                                    platform::ui::MessageParam text) -> platform::ui::MessageResult {
            // Only this message adds an item, and its last parameter carries the text pointer. The
            // text is copied at once, so the pointer need not stay valid after the call.
            if (message == 0x0180) items->push_back(reinterpret_cast<const char*>(text));
            return 0;
        });
    };
    const int synonymBox = box(&synonyms), antonymBox = box(&antonyms), neighbourBox = box(&neighbours);

    char word[64] = "big";
    ASSERT_EQ(vcEcDict_Search(handle_, word, 0, 0), 1);
    vcEcDict_FillRelatedWordList(handle_, synonymBox, antonymBox);
    EXPECT_EQ(synonyms, (std::vector<std::string>{"large", "huge"}));
    EXPECT_TRUE(antonyms.empty());

    // The list starts at the current result; since "big" comes first in the index, all 14
    // headwords follow from it.
    EXPECT_EQ(vcEcDict_FillListWithEnglish(handle_, neighbourBox), 0) << "big is the first headword";
    ASSERT_FALSE(neighbours.empty());
    EXPECT_EQ(neighbours.front(), "big");
    EXPECT_EQ(neighbours.size(), 14u) << "the whole small dictionary";
    for (int w : {synonymBox, antonymBox, neighbourBox}) platform::ui::unregisterWindow(w);
}

// Closed, unknown and -1 handles answer "not found" and empty every output.
TEST(EcDictHandles, BadHandlesFailCleanly) {
    TempHome home;
    const auto dict = cvn::test::writeSmallDictionary(home);
    const int closed = vcEcDict_Open(dict.indexPath.c_str(), dict.textPath.c_str(), nullptr);
    ASSERT_GE(closed, 1);
    vcEcDict_Close(closed);
    // These are the value of a failed open, the number below the first handle, the number above
    // the last one (19), and a handle that was valid until it was closed.
    for (const int handle : {-1, 0, 20, closed}) {
        char word[64] = "big";
        // Each output starts as "x", so an empty string afterwards can only come from the call.
        char meaning[16] = "x", phonetics[16] = "x", out[64] = "x";
        EXPECT_EQ(vcEcDict_Search(handle, word, 1, 1), -1);
        vcEcDict_GetMeanOrPron(handle, meaning, phonetics);
        vcEcDict_GetResultWord(handle, out);
        EXPECT_STREQ(meaning, "");
        EXPECT_STREQ(phonetics, "");
        EXPECT_STREQ(out, "");
        EXPECT_EQ(vcEcDict_GetSeachResult(handle), -1);
        EXPECT_EQ(vcEcDict_GetDetailLength(handle, 0), -1);
        // The buffer was emptied above, so this check shows that a failing call leaves it empty,
        // not that it clears it.
        EXPECT_EQ(vcEcDict_GetOneDetail(handle, out, 0), -1);
        EXPECT_STREQ(out, "");
        EXPECT_EQ(vcEcDict_FillListWithEnglish(handle, 0), -1);
        vcEcDict_Close(handle);  // harmless
    }
}

TEST(EcDictHandles, OpenFailuresAndTheNineteenHandles) {
    TempHome home;
    const auto dict = cvn::test::writeSmallDictionary(home);
    EXPECT_EQ(vcEcDict_Open("missing.idx", "missing.lib", nullptr), -1);
    // A text file that is named but missing makes the open fail; an empty or null name, as used
    // below, opens the index alone.
    EXPECT_EQ(vcEcDict_Open(dict.indexPath.c_str(), "missing.lib", nullptr), -1);
    std::vector<int> handles;
    for (int i = 0; i < 19; ++i) handles.push_back(vcEcDict_Open(dict.indexPath.c_str(), "", nullptr));
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles.back(), 19);
    // The files are good, but all nineteen handles are taken, so the twentieth open is refused.
    EXPECT_EQ(vcEcDict_Open(dict.indexPath.c_str(), nullptr, nullptr), -1);
    vcEcDict_Close(7);
    // The slot freed by closing 7 is the only free one and is given out again.
    EXPECT_EQ(vcEcDict_Open(dict.indexPath.c_str(), nullptr, nullptr), 7);

    // Without a text file the index still answers, and the sections are empty.
    char word[64] = "cat", meaning[64], phonetics[64];
    EXPECT_EQ(vcEcDict_Search(7, word, 0, 0), 1);
    vcEcDict_GetMeanOrPron(7, meaning, phonetics);
    EXPECT_STREQ(phonetics, "");
    // Handles are shared by the whole process, so leaving them open would starve the tests that
    // run later.
    for (int handle = 1; handle <= 19; ++handle) vcEcDict_Close(handle);
}

}  // namespace

namespace {

// Synonyms and antonyms of the related-words section go to their own list boxes.
TEST(EcDictRelatedWords, SynonymsAndAntonymsAreSplitAtTheAntonymHeading) {
    TempHome home;
    cvn::dictbuild::Entry entry;
    entry.key = "big";
    // All seven sections must exist before they are filled by index; those left alone stay empty.
    entry.sections.assign(7, {});
    entry.sections[0] = "[big]\r\nbig";
    // The odd spacing, the doubled comma and the antonym heading that follows "great" without a
    // comma are deliberate: each one is a splitting case checked below.
    entry.sections[6] = ansi("同义词：large ,  huge,,great反义词：small, little");
    ASSERT_EQ(cvn::dictbuild::writeDictionary({entry}, home.path("r.idx").string(), home.path("r.lib").string()), 1);
    const int handle = vcEcDict_Open(home.path("r.idx").c_str(), home.path("r.lib").c_str(), nullptr);
    ASSERT_GE(handle, 1);
    std::vector<std::string> synonyms, antonyms;
    auto box = [](std::vector<std::string>* items) {
        return platform::ui::registerWindow([items](unsigned message, platform::ui::MessageParam,
                                                    platform::ui::MessageParam text) -> platform::ui::MessageResult {
            if (message == 0x0180) items->push_back(reinterpret_cast<const char*>(text));
            return 0;
        });
    };
    const int synonymBox = box(&synonyms), antonymBox = box(&antonyms);
    // This call comes before any search, so it must add nothing to either box.
    vcEcDict_FillRelatedWordList(handle, synonymBox, antonymBox);
    EXPECT_TRUE(synonyms.empty()) << "nothing before a search";
    char word[64] = "big";
    ASSERT_EQ(vcEcDict_Search(handle, word, 0, 0), 1);
    vcEcDict_FillRelatedWordList(handle, synonymBox, antonymBox);
    // Spaces around the names are trimmed, and the two commas after "huge" give one empty item.
    // The antonym heading ends "great" and does not become part of it.
    EXPECT_EQ(synonyms, (std::vector<std::string>{"large", "huge", "", "great"}));
    EXPECT_EQ(antonyms, (std::vector<std::string>{"small", "little"}));
    platform::ui::unregisterWindow(synonymBox);
    platform::ui::unregisterWindow(antonymBox);
    vcEcDict_Close(handle);
}

}  // namespace
