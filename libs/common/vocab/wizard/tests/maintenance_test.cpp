// History and list file maintenance, and that a failed rewrite leaves the file
// byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test_env.h"
#include "vocab/wizard/wizard_exports.h"
#include "wizard_fixture.h"

using namespace cvn::vocab;
using namespace wizardtest;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// The record numbers in file order. After each rewrite they must equal the positions, since items
// are found by position.
std::vector<int> numbersOf(const std::vector<HistoryRecord>& records) {
    std::vector<int> numbers;
    for (const HistoryRecord& r : records) numbers.push_back(r.nRecordNo);
    return numbers;
}

// Records 0..n-1, each learned on a day that tells it apart.
std::vector<HistoryRecord> distinctRecords(int n) {
    std::vector<HistoryRecord> records;
    for (int i = 0; i < n; ++i) records.push_back(learnedRecord(i, 41000 + i));
    return records;
}

// Rewrites renumber the records, so the number cannot tell where a record came from; the first
// learn day travels with it and can.
std::vector<int> firstDays(const std::vector<HistoryRecord>& records) {
    std::vector<int> days;
    for (const HistoryRecord& r : records) days.push_back(r.nFirstLearnDate);
    return days;
}

// The names are sorted because directory_iterator gives them in no fixed order, and two listings
// are compared for equality.
std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HistoryMaintenance, BlankFilesAndAppends) {
    // The bare file names passed to the exports are found under this home, which is why the checks
    // read them back through home.path().
    TempHome home;
    EXPECT_EQ(vcCWizard_GenBlankHistoryFile("a.his", 3), 1);
    // Three records of 48 bytes.
    EXPECT_EQ(readFile(home.path("a.his")).size(), 144u);
    const std::vector<HistoryRecord> blank = readHistory(home.path("a.his"));
    EXPECT_EQ(numbersOf(blank), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(blank[2].nFirstLearnDate, 0xFFFF);
    // A negative count is taken as none: the call succeeds and the three records already in the
    // file are replaced by an empty file.
    EXPECT_EQ(vcCWizard_GenBlankHistoryFile("a.his", -4), 1);
    EXPECT_EQ(readFile(home.path("a.his")), "");

    // Appending creates a missing file and numbers from 0; on an existing one the numbers go on
    // from the last record.
    EXPECT_EQ(vcCWizard_AppendHistoryFile("new.his", 2), 1);
    EXPECT_EQ(numbersOf(readHistory(home.path("new.his"))), (std::vector<int>{0, 1}));
    writeHistory(home.path("three.his"), distinctRecords(3));
    EXPECT_EQ(vcCWizard_AppendHistoryFile("three.his", 2), 1);
    EXPECT_EQ(numbersOf(readHistory(home.path("three.his"))), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(vcCWizard_AppendHistoryFile("three.his", 0), 1);
    // A trailing partial record is overwritten, so that numbers stay positions.
    writeFile(home.path("three.his"), readFile(home.path("three.his")) + "partial");
    // The file has five whole records and 7 spare bytes, 247 in all. The new record is written at
    // 5 * 48 = 240, so the size becomes 288 and its number 5.
    EXPECT_EQ(vcCWizard_AppendHistoryFile("three.his", 1), 1);
    EXPECT_EQ(readFile(home.path("three.his")).size(), 6u * 48);
    EXPECT_EQ(readHistory(home.path("three.his"))[5].nRecordNo, 5);
    // A missing file is created, a missing folder is not.
    EXPECT_EQ(vcCWizard_AppendHistoryFile("no/such/folder.his", 1), -1);
}

TEST(HistoryMaintenance, InsertAndDeleteItems) {
    TempHome home;
    writeHistory(home.path("h.his"), distinctRecords(3));
    // The new blank record takes position 1, and the records from there on move up by one and are
    // renumbered.
    EXPECT_EQ(vcCWizard_InsertWordInAll("h.his", 1), 1);
    std::vector<HistoryRecord> r = readHistory(home.path("h.his"));
    EXPECT_EQ(numbersOf(r), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(firstDays(r), (std::vector<int>{41000, 0xFFFF, 41001, 41002}));
    const std::string before = readFile(home.path("h.his"));
    // With four records the last position is 3, so 4 inserts nothing and still returns 1. Adding
    // at the end takes -1, as in the call below.
    EXPECT_EQ(vcCWizard_InsertWordInAll("h.his", 4), 1);
    EXPECT_EQ(readFile(home.path("h.his")), before) << "beyond the last record nothing is inserted";
    EXPECT_EQ(vcCWizard_InsertWordInAll("h.his", -1), 1);
    EXPECT_EQ(numbersOf(readHistory(home.path("h.his"))), (std::vector<int>{0, 1, 2, 3, 4}));
    // Unlike appending, inserting needs an existing file and must not leave a new one behind.
    EXPECT_EQ(vcCWizard_InsertWordInAll("missing.his", 0), -1);
    EXPECT_FALSE(std::filesystem::exists(home.path("missing.his")));

    writeHistory(home.path("five.his"), distinctRecords(5));
    // One flag for each record, looked up by its number. Records 1 and 3 go, and the other three
    // close up and are renumbered.
    const std::int32_t flags[5] = {0, 1, 0, 1, 0};
    EXPECT_EQ(vcCWizard_DeleteWordsInAll("five.his", flags), 1);
    r = readHistory(home.path("five.his"));
    EXPECT_EQ(numbersOf(r), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(firstDays(r), (std::vector<int>{41000, 41002, 41004}));
    const std::int32_t all[3] = {1, 1, 1};
    // Flagging the whole book removes the file itself, whereas deleting a single record that was
    // the last one, as below with one.his, leaves an empty file.
    EXPECT_EQ(vcCWizard_DeleteWordsInAll("five.his", all), 1);
    EXPECT_FALSE(std::filesystem::exists(home.path("five.his")));

    EXPECT_EQ(vcCWizard_DeleteWordInAll("h.his", 1), 1);
    // The two inserts left blanks at positions 1 and 4. The first of them is deleted here, so the
    // second moves to the end position 3.
    EXPECT_EQ(firstDays(readHistory(home.path("h.his"))), (std::vector<int>{41000, 41001, 41002, 0xFFFF}));
    writeHistory(home.path("one.his"), distinctRecords(1));
    EXPECT_EQ(vcCWizard_DeleteWordInAll("one.his", 0), 1);
    EXPECT_EQ(readFile(home.path("one.his")), "");
    EXPECT_EQ(vcCWizard_DeleteWordInAll("missing.his", 0), -1);
}

TEST(HistoryMaintenance, ListFiles) {
    TempHome home;
    // A list holds item numbers in the order of learning, not positions, so a change to the book
    // must adjust the values and keep the order.
    writeList(home.path("a.lst"), {7, 5, 2});
    // Item 5 leaves the list, 7 becomes 6 because an item below it is gone, and 2 stays.
    EXPECT_EQ(vcCWizard_DeleteWordInLlr("a.lst", 5), 1);
    EXPECT_EQ(readList(home.path("a.lst")), (std::vector<std::int32_t>{6, 2}));
    writeList(home.path("b.lst"), {5});
    // A list that loses its last entry is removed, not kept as an empty file.
    EXPECT_EQ(vcCWizard_DeleteWordInLlr("b.lst", 5), 1);
    EXPECT_FALSE(std::filesystem::exists(home.path("b.lst")));
    writeList(home.path("c.lst"), {7, 1, 2});
    // Numbers from 2 up move by one to make room: 7 becomes 8 and 2 becomes 3, while 1 stays. The
    // new item itself is not put on the list.
    EXPECT_EQ(vcCWizard_InsertWordInLlr("c.lst", 2), 1);
    EXPECT_EQ(readList(home.path("c.lst")), (std::vector<std::int32_t>{8, 1, 3}));
    // -1 means the item was added at the end of the book, so no number on the list changes.
    EXPECT_EQ(vcCWizard_InsertWordInLlr("c.lst", -1), 1);
    EXPECT_EQ(readList(home.path("c.lst")), (std::vector<std::int32_t>{8, 1, 3}));
    // The flags are indexed by item number, so the array must reach the highest number on the
    // list, here 8. Items 1 and 7 go: entry 1 is dropped, 8 has two deleted items below it and
    // becomes 6, and 3 has one and becomes 2.
    const std::int32_t flags[9] = {0, 1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(vcCWizard_DeleteWordsInLlr("c.lst", flags), 1);
    EXPECT_EQ(readList(home.path("c.lst")), (std::vector<std::int32_t>{6, 2}));
    const std::int32_t every[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(vcCWizard_DeleteWordsInLlr("c.lst", every), 1);
    EXPECT_FALSE(std::filesystem::exists(home.path("c.lst")));
    EXPECT_EQ(vcCWizard_InsertWordInLlr("missing.lst", 0), -1);
    EXPECT_EQ(vcCWizard_DeleteWordInLlr("missing.lst", 0), -1);
}

TEST(HistoryMaintenance, ExtractAndMerge) {
    TempHome home;
    writeHistory(home.path("src.his"), distinctRecords(6));
    const std::int32_t numbers[2] = {4, 1};
    // The output follows the order of the source file, not that of the numbers: 4 and 1 are asked
    // for, but the record of day 41001 comes first.
    EXPECT_EQ(vcCWizard_ExtractHistoryFile("src.his", "out.his", numbers, 2), 2);
    std::vector<HistoryRecord> r = readHistory(home.path("out.his"));
    EXPECT_EQ(numbersOf(r), (std::vector<int>{0, 1}));
    EXPECT_EQ(firstDays(r), (std::vector<int>{41001, 41004}));
    // A count of 0 leaves an earlier output file alone, while a negative count empties it. Both
    // return 0, so the result does not tell them apart.
    EXPECT_EQ(vcCWizard_ExtractHistoryFile("src.his", "out.his", numbers, 0), 0);
    EXPECT_EQ(readHistory(home.path("out.his")).size(), 2u);
    EXPECT_EQ(vcCWizard_ExtractHistoryFile("src.his", "out.his", numbers, -1), 0);
    EXPECT_EQ(readFile(home.path("out.his")), "");
    EXPECT_EQ(vcCWizard_ExtractHistoryFile("none.his", "out2.his", numbers, 2), -1);

    // Each number lands at its own position: 4 at 10, 1 at 11, a missing 9 as a blank at 12.
    writeHistory(home.path("target.his"), std::vector<HistoryRecord>(10, HistoryRecord::blank(0)));
    const std::int32_t merged[3] = {4, 1, 9};
    // Unlike extracting, merging keeps the order of the numbers. The source has records 0 to 5, so
    // 9 still takes a place and counts in the result; otherwise later items would slip out of step
    // with the book.
    EXPECT_EQ(vcCWizard_MergeHistoryFile("target.his", "src.his", merged, 3), 3);
    r = readHistory(home.path("target.his"));
    ASSERT_EQ(r.size(), 13u);
    EXPECT_EQ(r[10].nRecordNo, 10);
    EXPECT_EQ(r[10].nFirstLearnDate, 41004);
    EXPECT_EQ(r[11].nRecordNo, 11);
    EXPECT_EQ(r[11].nFirstLearnDate, 41001);
    EXPECT_EQ(r[12].nRecordNo, 12);
    EXPECT_EQ(r[12].nFirstLearnDate, 0xFFFF);
    // Neither a count of 0 nor a missing source adds anything: the target still has 13 records
    // afterwards.
    EXPECT_EQ(vcCWizard_MergeHistoryFile("target.his", "src.his", merged, 0), 0);
    EXPECT_EQ(vcCWizard_MergeHistoryFile("target.his", "none.his", merged, 2), -1);
    EXPECT_EQ(readHistory(home.path("target.his")).size(), 13u);
}

TEST(HistoryMaintenance, Attributes) {
    TempHome home;
    HistoryRecord finished = learnedRecord(1, 41300, WA_LEARNING_FINISHED, "YY");
    finished.nReviewedTimes = 4;
    finished.ReviewDate[0] = 41301;
    writeHistory(home.path("h.his"), {HistoryRecord::blank(0), finished, HistoryRecord::blank(2)});
    // Making a new item a learning one fills the record as if it had been answered right and
    // reviewed on the given day. Learn with a curve differs: it stores no review on the first day.
    EXPECT_EQ(vcCWizard_SetItemAttrInFileEx("h.his", 0, WA_LEARNING, kDay), 1);
    HistoryRecord r = readHistory(home.path("h.his"))[0];
    EXPECT_EQ(r.nFirstLearnDate, kDay);
    EXPECT_EQ(r.nTotalShowTimes, 1);
    EXPECT_EQ(r.nTotalPassTimes, 1);
    EXPECT_EQ(std::string(r.Last4Status), "Y");
    EXPECT_EQ(r.ReviewDate[0], kDay);
    EXPECT_EQ(r.nReviewedTimes, 1);
    EXPECT_EQ(r.nLastShowDate, kDay);
    EXPECT_EQ(r.nItemAttr, WA_LEARNING);

    // Going back from finished to learning restarts the round through the count alone. The old
    // review days remain in their slots, so the count and not a nonzero day tells which slots are
    // valid.
    EXPECT_EQ(vcCWizard_SetItemAttrInFile("h.his", 1, WA_LEARNING), 1);
    r = readHistory(home.path("h.his"))[1];
    EXPECT_EQ(r.nReviewedTimes, 0);
    EXPECT_EQ(r.ReviewDate[0], 41301);
    EXPECT_EQ(r.nItemAttr, WA_LEARNING);

    // This attribute is written by itself: the item keeps the never-learned day 0xFFFF and is not
    // filled in as above.
    EXPECT_EQ(vcCWizard_SetItemAttrInFile("h.his", 2, WA_TODAYREVIEWED), 1);
    r = readHistory(home.path("h.his"))[2];
    EXPECT_EQ(r.nFirstLearnDate, 0xFFFF);
    EXPECT_EQ(r.nItemAttr, WA_TODAYREVIEWED);

    // Back to new clears the first day, the counts and the answers, so the item looks never
    // learned to the scheduler.
    EXPECT_EQ(vcCWizard_SetItemAttrInFile("h.his", 1, WA_NEW), 1);
    r = readHistory(home.path("h.his"))[1];
    EXPECT_EQ(r.nFirstLearnDate, 0xFFFF);
    EXPECT_EQ(r.nTotalShowTimes, 0);
    EXPECT_EQ(r.Last4Status[0], 0);
    EXPECT_EQ(r.ReviewDate[0], 41301) << "review days keep their bytes";

    const std::string before = readFile(home.path("h.his"));
    // The file has records 0 to 2. Here -1 is not the end of the book as it is for inserting; both
    // numbers fail and nothing is written.
    EXPECT_EQ(vcCWizard_SetItemAttrInFile("h.his", 3, WA_LEARNING), -1);
    EXPECT_EQ(vcCWizard_SetItemAttrInFile("h.his", -1, WA_LEARNING), -1);
    EXPECT_EQ(readFile(home.path("h.his")), before);
    EXPECT_EQ(vcCWizard_SetItemAttrInFile("none.his", 0, WA_LEARNING), -1);
}

TEST(HistoryMaintenance, RecordAsText) {
    TempHome home;
    setTestCurve();
    // Attribute 77 has no name and the count of 40 exceeds the seven slots, so the text must be
    // built without trusting either value.
    HistoryRecord damaged = learnedRecord(1, 41300, 77, "YN");
    damaged.nReviewedTimes = 40;
    writeHistory(home.path("h.his"), {HistoryRecord::blank(0), damaged});
    // The exports are given no size, so the buffer must hold the whole text.
    char text[1024];
    // The result is the first learn day, but 0 for an item never learned, although the text shows
    // the stored 65535.
    EXPECT_EQ(vcCWizard_GetItemInfoInFile("h.his", 0, text, kDay), 0);
    EXPECT_STREQ(
        text,
        "nFirstLearnDate = 65535\nWA_NEW\nnReviewedTimes = 0\nnTotalShowTimes = 0\nnTotalPassTimes = 0\n"
        "nLastShowDate = 0\nReviewDate:\nLast4Status:\n , , , , , , , ,\nnLastShowDate = 0\n"
        "NextReviewDate=100000000\n");
    EXPECT_EQ(vcCWizard_GetItemInfoInFile("h.his", 1, text, kDay), 41300);
    // The review days printed follow the count but stop at the seven slots: none for the blank
    // record, seven for this one. The answers fill eight places, with a blank for each unused one.
    EXPECT_NE(std::string(text).find("ReviewDate:0,0,0,0,0,0,0,\nLast4Status:\nY,N, , , , , , ,\n"),
              std::string::npos);
    EXPECT_EQ(std::string(text).find("WA_"), std::string::npos) << "no name for an unknown attribute";
    // Record 2 is past the end of a file of two, which gives the same -1 as a missing file.
    EXPECT_EQ(vcCWizard_GetItemInfoInFile("h.his", 2, text, kDay), -1);
    EXPECT_EQ(vcCWizard_GetItemInfoInFile("none.his", 0, text, kDay), -1);
}

// Every rewrite that cannot be written leaves its file as it was, and no temporary file behind.
TEST(HistoryMaintenance, FailedRewritesKeepTheOriginal) {
    TempHome home;
    const std::int32_t numbers[2] = {1, 0};
    // Four flags serve both files: the history has four records and the highest number on the list
    // is 3.
    const std::int32_t flags[4] = {0, 1, 0, 0};
    // The calls are kept as functions so that each runs later, under the write limit. Extract and
    // merge use one file as source and target, the case where writing in place would destroy what
    // is still to be read.
    const std::vector<std::pair<const char*, std::function<int()>>> calls = {
        {"gen", [] { return vcCWizard_GenBlankHistoryFile("h.his", 2); }},
        {"append", [] { return vcCWizard_AppendHistoryFile("h.his", 3); }},
        {"extract", [&] { return vcCWizard_ExtractHistoryFile("h.his", "h.his", numbers, 2); }},
        {"merge", [&] { return vcCWizard_MergeHistoryFile("h.his", "h.his", numbers, 2); }},
        {"insert", [] { return vcCWizard_InsertWordInAll("h.his", 1); }},
        {"insert at end", [] { return vcCWizard_InsertWordInAll("h.his", -1); }},
        {"delete", [] { return vcCWizard_DeleteWordInAll("h.his", 1); }},
        {"delete flagged", [&] { return vcCWizard_DeleteWordsInAll("h.his", flags); }},
        {"attribute", [] { return vcCWizard_SetItemAttrInFileEx("h.his", 3, WA_LEARNING, kDay); }},
        {"list insert", [] { return vcCWizard_InsertWordInLlr("l.lst", 1); }},
        {"list delete", [] { return vcCWizard_DeleteWordInLlr("l.lst", 1); }},
        {"list delete flagged", [&] { return vcCWizard_DeleteWordsInLlr("l.lst", flags); }},
    };
    // Each position used by the calls exists here, so a -1 below comes from the failed write and
    // not from a missing file or record.
    writeHistory(home.path("h.his"), distinctRecords(4));
    writeList(home.path("l.lst"), {3, 1, 0});
    // One copy taken before the loop is enough for all calls, since each must leave the files
    // exactly so for the next one.
    const std::string history = readFile(home.path("h.his"));
    const std::string list = readFile(home.path("l.lst"));
    // The file names are compared as well, because a temporary file left behind would not show in
    // the contents of the two files.
    const std::vector<std::string> files = folderEntries(home.home());
    for (const auto& [name, call] : calls) {
        {
            // The limit ends with this block, so it covers the call alone and not the checks that
            // follow.
            FileSizeLimit noWrites(0);
            EXPECT_EQ(call(), -1) << name;
        }
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, and the name tells which
        // call caused it.
        EXPECT_EQ(readFile(home.path("h.his")), history) << name;
        EXPECT_EQ(readFile(home.path("l.lst")), list) << name;
        EXPECT_EQ(folderEntries(home.home()), files) << name;
    }
}

}  // namespace
