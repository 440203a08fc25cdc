// Questions about a whole history file and the validity check with its repair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_env.h"
#include "vocab/wizard/wizard_exports.h"
#include "wizard_fixture.h"

using namespace cvn::vocab;
using namespace wizardtest;
using cvn::test::readFile;
using cvn::test::TempHome;

namespace {

// Keeps the result of one call with its ten outputs in argument order, so that a test can compare
// them as one vector.
struct BookInfo {
    int result;
    std::vector<int> counters;
};

BookInfo bookInfo(const char* path, int day, int counter8OnEntry = 0) {
    // The counters start at 77, so one that the call leaves unset cannot pass for a zero. Number 7
    // is also an input, where -1 changes what is counted, so it starts from the caller's value.
    std::vector<int> c(10, 77);
    c[7] = counter8OnEntry;
    const int result = vcCWizard_GetBookInfoEx(path, day, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6],
                                               &c[7], &c[8], &c[9]);
    return {result, c};
}

TEST(HistoryQueries, BlankFile) {
    TempHome home;
    vcCWizard_GenBlankHistoryFile("h.his", 3);
    const BookInfo info = bookInfo("h.his", kDay);
    EXPECT_EQ(info.result, 3);
    // Three blank records count as new and as nothing else. With no learned day in the file the
    // span is 0 too.
    EXPECT_EQ(info.counters, (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    int a = 9, b = 9, c = 9, d = 9;
    EXPECT_EQ(vcCWizard_GetBookInfo("missing.his", kDay, &a, &b, &c, &d, nullptr, nullptr, nullptr, nullptr),
              -1);
    EXPECT_EQ(a + b + c + d, 0) << "counters are cleared first";
}

TEST(HistoryQueries, CountersOfEachState) {
    TempHome home;
    setTestCurve();
    // This record alone makes up the missed today counter: its wrong answer carries today's date,
    // while its last review was only yesterday.
    HistoryRecord missed = learnedRecord(3, kDay - 9, WA_LEARNING, "N");
    missed.nReviewedTimes = 3;
    missed.ReviewDate[2] = static_cast<std::uint16_t>(kDay - 1);
    missed.nLastWrongDate = static_cast<std::uint16_t>(kDay);
    HistoryRecord hardDated = learnedRecord(4, kDay - 20, WA_LEARNING, "Y");
    hardDated.nLastWrongDate = static_cast<std::uint16_t>(kDay - 1);
    hardDated.nType5Date = static_cast<std::uint16_t>(kDay);
    // Same marks as record 4, but first learned today. Both count as hard dated today in the first
    // call, which gives 2. The second call passes -1, this one drops out and 1 is left.
    HistoryRecord hardDatedNew = hardDated;
    hardDatedNew.nRecordNo = 5;
    hardDatedNew.nFirstLearnDate = static_cast<std::uint16_t>(kDay);
    // Its wrong day is kHardMarkAfterDay itself and not a later one, so it is no hard item: three
    // records have nType5Date today, yet two are counted. Its first day, kDay - 30, is the
    // earliest and sets the day span of 30.
    HistoryRecord oldMark = learnedRecord(6, kDay - 30, WA_LEARNING, "Y");
    oldMark.nLastWrongDate = kHardMarkAfterDay;
    oldMark.nType5Date = static_cast<std::uint16_t>(kDay);
    writeHistory(home.path("h.his"), {HistoryRecord::blank(0), learnedRecord(1, kDay, WA_KNEW_BEFORE),
                                      learnedRecord(2, kDay - 5, WA_KNEW_FINISHED_WRONG), missed, hardDated,
                                      hardDatedNew, oldMark, learnedRecord(7, kDay, WA_TODAYNEW)});
    BookInfo info = bookInfo("h.his", kDay);
    EXPECT_EQ(info.result, 8);
    // new, learning, knew before, finished, first today, missed today, to review, hard dated today,
    // done today, day span.
    EXPECT_EQ(info.counters, (std::vector<int>{1, 4, 1, 1, 3, 1, 1, 2, 2, 30}));
    info = bookInfo("h.his", kDay, -1);
    EXPECT_EQ(info.counters[7], 1) << "a counter holding -1 leaves out items first learned today";
}

TEST(HistoryQueries, ListsAndDegrees) {
    TempHome home;
    // A known item without a first learning day. The list by attribute finds it, the list by day
    // does not.
    HistoryRecord knownBlank = HistoryRecord::blank(4);
    knownBlank.nItemAttr = WA_KNEW_BEFORE;
    writeHistory(home.path("h.his"),
                 {learnedRecord(0, kDay, WA_LEARNING_FINISHED),
                  learnedRecord(1, kDay - 1, WA_KNEW_FINISHED_WRONG), learnedRecord(2, kDay, WA_LEARNING),
                  HistoryRecord::blank(3), knownBlank, learnedRecord(5, kDay - 1, WA_KNEW_BEFORE)});
    std::int32_t numbers[8] = {};
    // Either finished attribute matches: record 0 holds WA_LEARNING_FINISHED itself, record 1
    // holds WA_KNEW_FINISHED_WRONG.
    EXPECT_EQ(vcCWizard_ReadWordListByAttr("h.his", WA_LEARNING_FINISHED, numbers, 0), 2);
    EXPECT_EQ(std::vector<int>(numbers, numbers + 2), (std::vector<int>{0, 1}));
    // WA_TODAYNEW is matched by the first learning day and not by the stored attribute: records 0
    // and 2 began on kDay, and neither holds that attribute.
    EXPECT_EQ(vcCWizard_ReadWordListByAttr("h.his", WA_TODAYNEW, numbers, kDay), 2);
    EXPECT_EQ(std::vector<int>(numbers, numbers + 2), (std::vector<int>{0, 2}));
    EXPECT_EQ(vcCWizard_ReadWordListByAttr("h.his", WA_KNEW_BEFORE, numbers, kDay), 2);
    EXPECT_EQ(vcCWizard_ReadTodayNewWords("h.his", kDay - 1, numbers), 2);
    EXPECT_EQ(std::vector<int>(numbers, numbers + 2), (std::vector<int>{1, 5}));
    EXPECT_EQ(vcCWizard_ReadAllDegrees("h.his", numbers), 6);
    // Degree 0 needs more than the known attribute: records 4 and 5 are both WA_KNEW_BEFORE, but 4
    // has no first learning day and gets 5.
    EXPECT_EQ(std::vector<int>(numbers, numbers + 6), (std::vector<int>{0, 5, 5, 5, 5, 0}));
    EXPECT_EQ(vcCWizard_ReadAllDegrees("missing.his", numbers), -1);
    EXPECT_EQ(vcCWizard_ReadTodayNewWords("missing.his", kDay, numbers), -1);
}

TEST(HistoryQueries, DaySpan) {
    TempHome home;
    HistoryRecord r = learnedRecord(0, 100);
    r.nReviewedTimes = 2;
    r.ReviewDate[0] = 103;
    r.ReviewDate[1] = 110;
    r.ReviewDate[2] = 900;  // not a stored review
    // The count of 25 is larger than the number of review slots, so the reader has to limit it
    // before it walks through ReviewDate.
    HistoryRecord damaged = learnedRecord(1, 105);
    damaged.nReviewedTimes = 25;
    for (int i = 0; i < 6; ++i) damaged.ReviewDate[i] = 105;
    damaged.ReviewDate[6] = 120;
    writeHistory(home.path("h.his"), {r, HistoryRecord::blank(1)});
    // 110 - 100 = 10. The 900 lies beyond the two counted reviews, and the blank record adds no
    // day.
    EXPECT_EQ(vcCWizard_GetFileDateSpan("h.his", "someone"), 10);
    writeHistory(home.path("h.his"), {r, damaged});
    // The span runs over the whole file, from day 100 of the first record to day 120 in the last
    // slot of the second.
    EXPECT_EQ(vcCWizard_GetFileDateSpan("h.his", ""), 20) << "seven stored slots at most";
    vcCWizard_GenBlankHistoryFile("b.his", 2);
    // A file that opens but holds no learned day has its own result, distinct from the -1 of a
    // file that does not open.
    EXPECT_EQ(vcCWizard_GetFileDateSpan("b.his", "x"), -999999999);
    EXPECT_EQ(vcCWizard_GetFileDateSpan("missing.his", "x"), -1);
}

TEST(HistoryQueries, ValidityCheckAndRepair) {
    TempHome home;
    std::vector<HistoryRecord> records;
    for (int i = 0; i < 7; ++i) records.push_back(learnedRecord(i, 41000 + i, WA_LEARNING_FINISHED));
    writeHistory(home.path("h.his"), {records.begin(), records.begin() + 5});
    const std::string five = readFile(home.path("h.his"));
    // The result is 0 for each check in this test, even for a missing file, so the outcome is
    // judged by the bytes of the file.
    EXPECT_EQ(vcCWizard_CheckValidity("h.his", 5), 0);
    EXPECT_EQ(readFile(home.path("h.his")), five);
    EXPECT_EQ(vcCWizard_CheckValidity("h.his", 9), 0);
    EXPECT_EQ(readFile(home.path("h.his")), five) << "a shorter file keeps its length";

    writeHistory(home.path("h.his"), records);
    EXPECT_EQ(vcCWizard_CheckValidity("h.his", 5), 0);
    EXPECT_EQ(readFile(home.path("h.his")), five) << "cut to the book's length";

    // The third record is misnumbered: it becomes a copy of the template, numbered 2.
    records[2].nRecordNo = 9;
    // This is the template, the one record still in learning. Its day 41444 fits no other record
    // and so proves where the copy came from, while record 3 keeps its own 41003.
    records[4] = learnedRecord(4, 41444, WA_LEARNING, "Y");
    records[4].nReviewedTimes = 1;
    writeHistory(home.path("h.his"), records);
    EXPECT_EQ(vcCWizard_CheckValidity("h.his", 7), 0);
    std::vector<HistoryRecord> repaired = readHistory(home.path("h.his"));
    ASSERT_EQ(repaired.size(), 7u);
    EXPECT_EQ(repaired[2].nRecordNo, 2);
    EXPECT_EQ(repaired[2].nFirstLearnDate, 41444);
    EXPECT_EQ(repaired[3].nFirstLearnDate, 41003);

    // Without a template the misnumbered record becomes blank; a failed write keeps the file.
    records[4] = learnedRecord(4, 41004, WA_LEARNING_FINISHED);
    writeHistory(home.path("h.his"), records);
    const std::string damaged = readFile(home.path("h.his"));
    {
        // Writes fail while this object lives. The block ends it before the next check, which then
        // repairs the same damaged bytes.
        FileSizeLimit noWrites(0);
        EXPECT_EQ(vcCWizard_CheckValidity("h.his", 7), 0);
    }
    EXPECT_EQ(readFile(home.path("h.his")), damaged);
    vcCWizard_CheckValidity("h.his", 7);
    repaired = readHistory(home.path("h.his"));
    EXPECT_EQ(repaired[2].nRecordNo, 2);
    EXPECT_EQ(repaired[2].nFirstLearnDate, 0xFFFF);
    EXPECT_EQ(vcCWizard_CheckValidity("missing.his", 3), 0);
}

}  // namespace
