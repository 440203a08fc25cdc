/*
 * Tests the per-record getters and setters on a small book that is written anew for each test.
 * Calls go through an open slot, and many results are then checked by reading the file directly,
 * which bypasses the slot's cached record. Together the tests fix the return values, the text
 * limits and the moment a change reaches the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "book_api.h"
#include "book_fixture.h"
#include "test_env.h"

using namespace booktest;

namespace {

// The record numbers used below follow the order of writing: 0 is the title, 1 "The cat sat", 2
// the one with odd field values, 3 the one with key-word marks.
class Accessors : public ::testing::Test {
protected:
    void SetUp() override {
        CSentence odd = sentence("odd");
        odd.degree = 7;
        odd.flags = kFlagParaStart;
        CSentence keyed = sentence("x");
        // The literal is split after \x01 because a hex escape takes every hex digit that follows
        // and would swallow the "b".
        keyed.SetEnglish(
            "a \x01"
            "b c\x02 d");
        writeBook("b.dat", {title("T"), sentence("The cat sat", "\xC3\xA8"), odd, keyed});
        // Opened for update, since the setters write through this slot.
        slot_ = bcPellowBook_Open("b.dat", "r+b");
        ASSERT_GT(slot_, 0);
    }
    void TearDown() override { bcPellowBook_Close(slot_); }

    // As a member it exists before SetUp writes the book and outlives the closing of the slot in
    // TearDown.
    cvn::test::TempHome home_;
    int slot_ = -1;
    char buffer_[5000] = "";
};

}  // namespace

TEST_F(Accessors, GettersReadTheRecord) {
    // Seven bytes: the two mark bytes around "b c" are not counted.
    EXPECT_EQ(bcSentence_GetPureEnglish(slot_, 3, buffer_), 7);
    EXPECT_STREQ(buffer_, "a b c d");
    bcSentence_GetMiddleEnglish(slot_, 3, buffer_);
    EXPECT_STREQ(buffer_, "a [b c] d");
    EXPECT_EQ(bcSentence_GetSentenceAsWordSample(slot_, 1, buffer_), 1 + 11 + 1 + 2);
    EXPECT_STREQ(buffer_, "\x06The cat sat\x07\xC3\xA8");
    EXPECT_EQ(bcSentence_GetDegree(slot_, 2), 0);  // stored 7 reads as 0
    EXPECT_EQ(bcSentence_IsParaStart(slot_, 2), 1);
    EXPECT_EQ(bcSentence_IsParaEnd(slot_, 2), 0);
    // No meaning was stored for "cat", so the word's presence in the sentence is not enough.
    EXPECT_EQ(bcSentence_GetWordMean(slot_, 1, "cat", buffer_), -1);
    EXPECT_STREQ(buffer_, "");
}

TEST_F(Accessors, FileNameEnglishIsTheWholeSentenceWhateverLengthIsPassed) {
    // The lesson player passes 80 and looks for its clip under the whole English.
    const std::string english = std::string(90, 'w') + " a/b: \"c\"?";
    // The slash becomes &, the colon #, each double quote ^ and the question mark @. With 90
    // letters in front, the text is longer than the 80 the player passes.
    const std::string expected = std::string(90, 'w') + " a&b# ^c^@";
    bcSentence_Modify(slot_, 1, english.c_str(), nullptr, nullptr);
    for (int limit : {4, 80, 0}) {
        EXPECT_EQ(bcSentence_GetFileNameEnglish(slot_, 1, buffer_, limit), static_cast<int>(expected.size()));
        EXPECT_EQ(buffer_, expected) << "limit " << limit;
    }
}

TEST_F(Accessors, SettersWriteBackAtOnceAndTheCacheHoldsTheRecord) {
    // 2048 is the size of one whole record, which a successful setter reports as written.
    EXPECT_EQ(bcSentence_SetDegree(slot_, 1, 1), 2048);
    EXPECT_EQ(bcSentence_SetSrcSndFilePos(slot_, 1, 10, 20), 2048);
    EXPECT_EQ(bcSentence_SetAWordMean(slot_, 1, "cat", "\xC3\xA8"), 2048);
    EXPECT_EQ(bcSentence_AddComment(slot_, 1, "c1", 1), 2048);
    EXPECT_EQ(bcSentence_AddComment(slot_, 1, "c2", 1), 2048);
    // The slot is still open here, so finding the values in the file shows that each setter wrote
    // at once.
    const auto records = readBook("b.dat");
    EXPECT_EQ(records[1].degree, 1);
    EXPECT_EQ(records[1].start, 10);
    EXPECT_EQ(records[1].end, 20);
    // The meaning was stored for "cat" and is found for "cats" too.
    EXPECT_EQ(records[1].FindWordMean("cats"), "\xC3\xA8");
    EXPECT_EQ(records[1].Comment(), "c1\r\nc2");
    // The cached record is not refreshed from the file for the same number.
    CSentence changed = records[1];
    changed.SetEnglish("changed elsewhere");
    auto all = records;
    all[1] = changed;
    // Changes the file behind the open slot, which still holds record 1.
    writeBook("b.dat", all);
    bcSentence_GetPureEnglish(slot_, 1, buffer_);
    EXPECT_STREQ(buffer_, "The cat sat");
    // The slot caches one record, so reading record 2 pushes out record 1 and the next call
    // fetches it from the file.
    bcSentence_GetPureEnglish(slot_, 2, buffer_);
    bcSentence_GetPureEnglish(slot_, 1, buffer_);
    EXPECT_STREQ(buffer_, "changed elsewhere");
}

TEST_F(Accessors, ModifyTitlesAndPrunesMeanings) {
    bcSentence_SetAWordMean(slot_, 1, "cat", "m");
    bcSentence_SetAWordMean(slot_, 1, "sat", "n");
    EXPECT_EQ(bcSentence_Modify(slot_, 1, "The cat", nullptr, "note"), 2048);
    auto r = readBook("b.dat")[1];
    // Word and meaning are joined by \x02; the entry for "sat" went with the word.
    EXPECT_EQ(r.WordMeans(), "cat\x02m");
    EXPECT_EQ(r.Chinese(), "\xC3\xA8");
    EXPECT_EQ(r.Comment(), "note");
    EXPECT_EQ(r.titleFlag, 0);
    bcSentence_Modify(slot_, 1, "", nullptr, nullptr);
    EXPECT_EQ(readBook("b.dat")[1].titleFlag, 1);
    bcSentence_Modify(slot_, 1, "   ", nullptr, nullptr);
    r = readBook("b.dat")[1];
    EXPECT_EQ(r.titleFlag, 0);
    EXPECT_EQ(r.GetEnglishText(), "");
}

TEST_F(Accessors, MarkingWordsByNumber) {
    int marked = -1;
    // Word 1 ("b") is inside key-word marks.
    EXPECT_EQ(bcSentence_SetKeywordByNo(slot_, 3, 1, 1, 1, &marked), 0);
    EXPECT_EQ(marked, 1);
    // Without add-only the same call removes the mark from "b" alone, and "c" keeps its own.
    EXPECT_EQ(bcSentence_SetKeywordByNo(slot_, 3, 1, 1, 0, &marked), 1);
    EXPECT_EQ(marked, 0);
    bcSentence_GetMiddleEnglish(slot_, 3, buffer_);
    EXPECT_STREQ(buffer_, "a b [c] d");
    // Words count from 0, so 3 is "d".
    EXPECT_EQ(bcSentence_SetNewwordByNo(slot_, 3, 3, 1, 0, &marked), 1);
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(readBook("b.dat")[3].GetMiddleEnglish(), "a b [c] {d}");
    // A word number the sentence does not have leaves the record alone.
    marked = 9;
    // The four words have numbers 0 to 3, which makes 4 the first one too high.
    EXPECT_EQ(bcSentence_SetKeywordByNo(slot_, 3, 4, 1, 0, &marked), 0);
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(bcSentence_SetKeywordByNo(slot_, 3, -1, 1, 0, nullptr), 0);
    EXPECT_EQ(readBook("b.dat")[3].GetMiddleEnglish(), "a b [c] {d}");
}

TEST_F(Accessors, TextsThatDoNotFitAreCutAndReported) {
    // Longer than the space a record has for all its texts.
    std::string comment(3000, 'x');
    EXPECT_EQ(bcSentence_AddComment(slot_, 1, comment.c_str(), 1), -1);
    const auto r = readBook("b.dat")[1];
    EXPECT_EQ(r.GetEnglishText(), "The cat sat");
    EXPECT_EQ(r.Chinese(), "\xC3\xA8");
    // The three texts share one space, so the comment gets what the 11 bytes of English and 2 of
    // Chinese leave.
    EXPECT_EQ(r.Comment().size(), CSentence::kMaxTextBytes - 11 - 2);
    EXPECT_EQ(bcSentence_Modify(slot_, 1, comment.c_str(), nullptr, nullptr), -1);
    // The field being set is the one that gives way.
    EXPECT_EQ(bcSentence_GetComment(slot_, 1, buffer_), static_cast<int>(CSentence::kMaxTextBytes - 13));
    // With the comment filling the rest, exactly 11 bytes remain for the new English, so it is cut
    // to that length.
    EXPECT_EQ(bcSentence_GetPureEnglish(slot_, 1, buffer_), 11);
}

TEST_F(Accessors, SoundPathsKeepTheirCase) {
    std::filesystem::create_directories("Media");
    cvn::test::writeFile("Media/Talk.MP3", "x");
    EXPECT_EQ(bcSentence_SetSrcSndFile(slot_, 1, "Media\\Talk.MP3"), 2048);
    int s = 0, e = 0;
    EXPECT_EQ(bcSentence_GetSrcSndInfo(slot_, 1, buffer_, &s, &e), 1);
    EXPECT_STREQ(buffer_, "Media\\Talk.MP3");
    EXPECT_EQ(readBook("b.dat")[1].SoundFile(), "Media\\Talk.MP3");
    // Books that stored a lower-cased path still find the file.
    bcSentence_SetSrcSndFile(slot_, 2, "media\\talk.mp3");
    // The lower-cased path is matched without regard to case and comes back with the real names
    // and a forward slash.
    EXPECT_STREQ(bcSentence_GetSrcSndFile(slot_, 2, buffer_), "Media/Talk.MP3");
    // A path that matches nothing comes back as stored.
    bcSentence_SetSrcSndFile(slot_, 2, "gone\\x.mp3");
    EXPECT_STREQ(bcSentence_GetSrcSndFile(slot_, 2, buffer_), "gone\\x.mp3");
}
