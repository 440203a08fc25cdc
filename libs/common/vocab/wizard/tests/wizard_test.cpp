// The scheduler through its exports: handles, selections, the day's additions,
// answers and where they move an item, saved lists and item descriptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "test_env.h"
#include "vocab/wizard/wizard_exports.h"
#include "wizard_fixture.h"

using namespace cvn::vocab;
using namespace wizardtest;
using cvn::test::readFile;
using cvn::test::TempHome;

namespace {

// A scheduler on "book.his" for day kDay.
class Scheduler {
public:
    // The file name is only stored here, so the history may be written or replaced after the
    // scheduler is made. It is looked up in the current test's home.
    Scheduler() : handle(vcCWizard_New()) {
        vcCWizard_SetFileNames(handle, "book.his");
        vcCWizard_SetDate(handle, kDay);
    }
    // Gives the handle back. There are just 29, so schedulers that were never deleted would use
    // them up for later tests.
    ~Scheduler() { vcCWizard_Delete(handle); }
    std::vector<int> list() const {
        // One element more than the list needs keeps data() usable for an empty list. It also
        // turns a length of -1 into a size of 0. The second resize cuts the vector to the count
        // that was really exported.
        std::vector<std::int32_t> numbers(static_cast<std::size_t>(vcCWizard_GetListLength(handle)) + 1);
        numbers.resize(static_cast<std::size_t>(vcCWizard_ExportList(handle, numbers.data())));
        return {numbers.begin(), numbers.end()};
    }
    int handle;
};

class SchedulerTest : public ::testing::Test {
protected:
    // The curve is shared by all schedulers and not kept per handle, so it is set again before
    // each test and no test depends on the one before it.
    void SetUp() override { setTestCurve(); }
    TempHome home;
};

TEST_F(SchedulerTest, HandlesRunFromOneTo29) {
    std::vector<int> handles;
    // One more than there are handles: the first 29 calls give 1 to 29 and the last gives -1.
    // After that 5 is the only free number, so the next call has to return it.
    for (int i = 0; i < 30; ++i) handles.push_back(vcCWizard_New());
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles[28], 29);
    EXPECT_EQ(handles[29], -1);
    vcCWizard_Delete(5);
    EXPECT_EQ(vcCWizard_New(), 5);
    // Number 3 is used below as a handle that was valid once, next to 0, 30 and -7, which lie
    // outside the range.
    for (int h = 1; h <= 29; ++h) vcCWizard_Delete(h);
    // Free or impossible handles fail without touching anything.
    for (int h : {0, 3, 30, -7}) {
        EXPECT_EQ(vcCWizard_GetWordsToLearn(h, 0, 5, 0), -1);
        EXPECT_EQ(vcCWizard_LearnItem(h, 1, 0), -1);
        EXPECT_EQ(vcCWizard_GetListLength(h), -1);
        EXPECT_EQ(vcCWizard_SaveList(h, "x.lst"), -1);
        std::int32_t numbers[2] = {4, 0};
        // This call reports the length of the caller's array, so a bad handle gives back the count
        // passed in, here 1, and not -1.
        EXPECT_EQ(vcCWizard_AppendMp3List(h, numbers, 1), 1);
        // The text shows that a bad handle leaves the caller's buffer alone and does not even
        // write an empty string.
        char text[8] = "keep";
        vcCWizard_GetItemAttrString(h, 0, text);
        EXPECT_STREQ(text, "keep");
        vcCWizard_SetDate(h, 3);
        vcCWizard_Delete(h);
    }
    EXPECT_FALSE(std::filesystem::exists(home.path("x.lst")));
}

TEST_F(SchedulerTest, SelectionsOfNewItems) {
    ASSERT_EQ(vcCWizard_GenBlankHistoryFile("book.his", 40), 1);
    Scheduler s;
    // A maximum of 0 stands for the default of 21. With flag 0 the reading stops at the 21st new
    // record, so the list is the start of the file in file order.
    EXPECT_EQ(vcCWizard_GetWordsToLearn(s.handle, 0, 0, 0), 21);
    std::vector<int> first21(21);
    for (int i = 0; i < 21; ++i) first21[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(s.list(), first21);

    // Flag 1: all 40 are read and shuffled, then 21 taken.
    std::vector<int> draws(39, 0);  // every swap with position 0
    ScriptedRandom random(draws);
    EXPECT_EQ(vcCWizard_GetWordsToLearn(s.handle, 0, 0, 1), 21);
    const std::vector<int> shuffled = s.list();
    // Item 39 can be in front only if the whole file was read before the cut to 21; a reading that
    // stopped early would never have met it.
    EXPECT_EQ(shuffled.front(), 39);
    EXPECT_NE(shuffled, first21);

    // Types 2 and 12 select no record. The call still succeeds with 0 and leaves an empty list,
    // unlike a history that does not open.
    EXPECT_EQ(vcCWizard_GetWordsToLearn(s.handle, 2, 10, 0), 0);
    EXPECT_EQ(vcCWizard_GetWordsToLearn(s.handle, 12, 10, 0), 0);
    // Type 4 takes any record, so the list is filled again with a known length of 5 for the
    // failure below.
    vcCWizard_GetWordsToLearn(s.handle, 4, 5, 0);
    EXPECT_EQ(vcCWizard_GetListLength(s.handle), 5);
    // A history that does not open keeps the list.
    vcCWizard_SetFileNames(s.handle, "missing.his");
    EXPECT_EQ(vcCWizard_GetWordsToLearn(s.handle, 4, 9, 0), -1);
    EXPECT_EQ(vcCWizard_GetListLength(s.handle), 5);
}

TEST_F(SchedulerTest, SelectionsOfLearnedItems) {
    std::vector<HistoryRecord> records;
    records.push_back(HistoryRecord::blank(0));
    records.push_back(learnedRecord(1, kDay - 3));                             // due: no review yet
    records.push_back(learnedRecord(2, kDay - 3, WA_LEARNING_FINISHED));       // finished
    records.push_back(learnedRecord(3, kDay));                                 // first learned today
    records.push_back(learnedRecord(4, kDay - 3, WA_KNEW_BEFORE_WRONG, "N"));  // wrong state
    // Answered wrong today and not yet due again, so type 9 finds it while types 1 and 6 pass over
    // it.
    HistoryRecord missed = learnedRecord(5, kDay - 3, WA_LEARNING, "N");
    missed.nReviewedTimes = 3;
    missed.ReviewDate[2] = static_cast<std::uint16_t>(kDay - 1);  // next review tomorrow
    missed.nLastWrongDate = static_cast<std::uint16_t>(kDay);
    records.push_back(missed);
    writeHistory(home.path("book.his"), records);
    Scheduler s;
    // The maximum of 50 is above the six records, so nothing is cut off. Types 1, 3, 5 and 9
    // shuffle the list, hence the sorting before it is compared.
    auto selected = [&](int type) {
        vcCWizard_GetWordsToLearn(s.handle, type, 50, 0);
        std::vector<int> numbers = s.list();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    EXPECT_EQ(selected(1), (std::vector<int>{1, 4}));
    // Type 3 goes by state and not by date: items 1, 3 and 5 are in learning and item 4 is in a
    // wrong state, while the finished item 2 and the blank item 0 stay out.
    EXPECT_EQ(selected(3), (std::vector<int>{1, 3, 4, 5}));
    // Types 5 and 7 both want an unfinished item first learned today. They agree here because item
    // 3 has no review yet, which type 7 requires as well.
    EXPECT_EQ(selected(5), (std::vector<int>{3}));
    EXPECT_EQ(selected(6), (std::vector<int>{1, 4}));
    EXPECT_EQ(selected(7), (std::vector<int>{3}));
    // Item 4 comes in through its wrong state alone.
    EXPECT_EQ(selected(8), (std::vector<int>{4}));
    EXPECT_EQ(selected(9), (std::vector<int>{5}));
}

TEST_F(SchedulerTest, TheDaysNewItemsFollowTheQuota) {
    // Records 0 to 80 are learned and 81 to 119 are new. There are enough learned ones to reach
    // the last step of the quota and enough new ones to fill every quota used here.
    std::vector<HistoryRecord> records;
    for (int i = 0; i < 120; ++i)
        records.push_back(i < 81 ? learnedRecord(i, kDay - 2) : HistoryRecord::blank(i));
    writeHistory(home.path("book.his"), records);
    Scheduler s;
    // 12 learned and 4 new items in the list: quota 20, 16 left.
    std::vector<std::int32_t> listed = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 81, 82, 83, 84};
    writeList(home.path("day.lst"), listed);
    ASSERT_EQ(vcCWizard_LoadList(s.handle, "day.lst"), 16);
    int added = -1;
    EXPECT_EQ(vcCWizard_AddTodayList(s.handle, 0, 0, &added), 32);
    EXPECT_EQ(added, 16);
    // Items 81 to 84 are already listed, so the additions begin with 85 and go behind the 16
    // loaded ones.
    EXPECT_EQ(s.list()[16], 85);
    EXPECT_EQ(vcCWizard_AddTodayList(s.handle, 0, 0, &added), 32) << "the quota is used up";
    EXPECT_EQ(added, 0);

    // 81 learned items: quota 3.
    listed.clear();
    // 81 is the first count above the limit of 80, so the smallest quota applies: 81 + 3 = 84.
    for (int i = 0; i < 81; ++i) listed.push_back(i);
    writeList(home.path("day.lst"), listed);
    ASSERT_EQ(vcCWizard_LoadList(s.handle, "day.lst"), 81);
    EXPECT_EQ(vcCWizard_AddTodayList(s.handle, 0, 0, &added), 84);
    EXPECT_EQ(added, 3);
    // A record-number limit stops the reading.
    vcCWizard_ClearList(s.handle);
    // The emptied list has a quota of 30, so it is the limit that ends the reading. Record 82
    // itself still counts, which gives 81 and 82. The last argument may be null when the number
    // added is not wanted.
    EXPECT_EQ(vcCWizard_AddTodayList(s.handle, 0, 82, nullptr), 2);
    std::filesystem::remove(home.path("book.his"));
    EXPECT_EQ(vcCWizard_AddTodayList(s.handle, 0, 0, &added), -1);
}

TEST_F(SchedulerTest, ReviewModeAdditions) {
    std::vector<HistoryRecord> records;
    // Four showings and four passes: neither due nor poor, so this item is added only when the
    // limit is 0.
    HistoryRecord notDueGood = learnedRecord(0, kDay - 3, WA_LEARNING, "Y");
    notDueGood.nReviewedTimes = 1;
    notDueGood.ReviewDate[0] = static_cast<std::uint16_t>(kDay);  // next review tomorrow
    notDueGood.nTotalShowTimes = 4;
    notDueGood.nTotalPassTimes = 4;
    HistoryRecord notDuePoor = notDueGood;
    notDuePoor.nRecordNo = 1;
    // 2 of 4 is exactly 50 percent, which still counts as poor. This item is added although it is
    // not due.
    notDuePoor.nTotalPassTimes = 2;  // half right
    records = {notDueGood, notDuePoor, learnedRecord(2, kDay - 3), HistoryRecord::blank(3),
               learnedRecord(4, kDay - 3, WA_KNEW_BEFORE)};
    writeHistory(home.path("book.his"), records);
    Scheduler s;
    int added = 0;
    // A limit of 0 in review mode takes each learned and unfinished record, due or not: 0, 1 and
    // 2. Record 3 is new, and record 4 is known and counts as finished.
    EXPECT_EQ(vcCWizard_AddTodayList(s.handle, 0x100 | 1, 0, &added), 3);
    EXPECT_EQ(added, 3);
    vcCWizard_ClearList(s.handle);
    // The low byte of 0x100 is 0, so this is the mode for new items, and record 3 is the only new
    // one.
    EXPECT_EQ(vcCWizard_AddTodayList(s.handle, 0x100, 0, &added), 1) << "only the low byte selects the mode";
    vcCWizard_ClearList(s.handle);
    // Any limit other than 0 keeps only items that are due or poor. At -1 it does not stop the
    // reading either, because only a positive limit is compared with the record number.
    EXPECT_EQ(vcCWizard_AddTodayList(s.handle, 1, -1, &added), 2);
    std::vector<int> numbers = s.list();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(vcCWizard_AddTodayList(s.handle, 1, -1, &added), 2) << "items in the list are not added twice";
}

TEST_F(SchedulerTest, AnswersMoveTheItem) {
    // Three items shown for the first time today.
    ASSERT_EQ(vcCWizard_GenBlankHistoryFile("book.his", 3), 1);
    Scheduler s;
    vcCWizard_GetWordsToLearn(s.handle, 0, 3, 0);
    EXPECT_EQ(vcCWizard_LearnItem(s.handle, kAnswerWrong, 0), 3);
    EXPECT_EQ(s.list(), (std::vector<int>{1, 0, 2})) << "first showing, wrong: distance 1";
    // The list keeps its order, but the item still passes through Learn and is written to the
    // history as with any other type.
    vcCWizard_LearnItem(s.handle, 0, 0);
    EXPECT_EQ(s.list(), (std::vector<int>{1, 0, 2})) << "no answer: the list stays";
    vcCWizard_LearnItem(s.handle, kAnswerRight, 0);  // item 1's first answer, right: done
    EXPECT_EQ(s.list(), (std::vector<int>{0, 2}));
    vcCWizard_LearnItem(s.handle, kAnswerWrong, 0);  // item 0 shown before: 2..4 later, here the end
    EXPECT_EQ(s.list(), (std::vector<int>{2, 0}));
    // One item is left after this, number 0, which the next line finds at the front.
    EXPECT_EQ(vcCWizard_LearnItem(s.handle, kAnswerKnown, 0), 1);
    EXPECT_EQ(vcCWizard_GetItemRecordNo(s.handle), 0);
    // The history already holds the answers although no list was saved, because each answer is
    // written as it is given. Item 0 was answered wrong twice, which gives the 2 showings.
    const std::vector<HistoryRecord> stored = readHistory(home.path("book.his"));
    EXPECT_EQ(stored[2].nItemAttr, WA_KNEW_BEFORE);
    EXPECT_EQ(stored[0].nLastWrongDate, kDay);
    EXPECT_EQ(stored[0].nTotalShowTimes, 2);
    // Takes away the last item, so the calls below meet an empty list: an answer then returns 0
    // and the record number is -1.
    vcCWizard_LearnItem(s.handle, kAnswerRightDated, 0);
    EXPECT_EQ(vcCWizard_LearnItem(s.handle, kAnswerRight, 0), 0) << "an empty list";
    EXPECT_EQ(vcCWizard_GetItemRecordNo(s.handle), -1);
}

TEST_F(SchedulerTest, RightAnswersOnLaterDays) {
    // Item 0 learned earlier with a right answer, item 1 with a wrong one.
    std::vector<HistoryRecord> records = {learnedRecord(0, kDay - 5, WA_LEARNING, "Y"),
                                          learnedRecord(1, kDay - 5, WA_LEARNING, "N")};
    // Twelve more items stay behind item 1, enough for the widest distance of 11. With fewer, the
    // item would land at the end and the distance could not be seen.
    for (int i = 2; i < 14; ++i) records.push_back(learnedRecord(i, kDay - 5, WA_LEARNING, "Y"));
    writeHistory(home.path("book.his"), records);
    Scheduler s;
    // Type 6 neither shuffles nor cuts the list, so items 0 and 1 come first and a maximum of 0
    // still gives all 14.
    vcCWizard_GetWordsToLearn(s.handle, 6, 0, 0);
    ASSERT_EQ(s.list().front(), 0);
    EXPECT_EQ(vcCWizard_LearnItem(s.handle, kAnswerRight, 0), 13) << "right after right: done";
    ASSERT_EQ(s.list().front(), 1);
    // The draw of 3 is added to the smallest distance of 7, so ten items stand before item 1 and
    // its index is 10.
    ScriptedRandom random({3});
    vcCWizard_LearnItem(s.handle, kAnswerRight, 0);
    const std::vector<int> after = s.list();
    EXPECT_EQ(std::find(after.begin(), after.end(), 1) - after.begin(), 7 + 3)
        << "right after wrong: 7..11 later";
}

TEST_F(SchedulerTest, FirstDayPatternPutsTheItemAtTheEnd) {
    ASSERT_EQ(vcCWizard_GenBlankHistoryFile("book.his", 12), 1);
    Scheduler s;
    vcCWizard_GetWordsToLearn(s.handle, 0, 12, 0);
    // The zero gives the smallest distance of each range, and draws after the script has run out
    // are 0 as well, so every position below is fixed.
    ScriptedRandom random({0});
    vcCWizard_LearnItem(s.handle, kAnswerWrong, 0);  // 1 0 2 ... 11
    vcCWizard_LearnItem(s.handle, kAnswerKnown, 0);  // 0 2 ... 11
    vcCWizard_LearnItem(s.handle, kAnswerRight, 0);  // answers N, Y: 7 later
    EXPECT_EQ(s.list(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11}));
    // Removes items 2 to 8, which brings item 0 back to the front for its third answer.
    for (int i = 0; i < 7; ++i) vcCWizard_LearnItem(s.handle, kAnswerKnown, 0);
    vcCWizard_LearnItem(s.handle, kAnswerRight, 0);  // answers N, Y, Y on the first day: the end
    EXPECT_EQ(s.list(), (std::vector<int>{9, 10, 11, 0}));
}

TEST_F(SchedulerTest, RoundCompletionIsShownOnlyAfterTheWrite) {
    // Six reviews are behind it and the last two answers were right, so one more right answer
    // completes the round.
    HistoryRecord last = learnedRecord(0, kDay - 60, WA_LEARNING, "YY");
    last.nReviewedTimes = 6;
    for (int i = 0; i < 6; ++i) last.ReviewDate[i] = static_cast<std::uint16_t>(kDay - 60 + i);
    writeHistory(home.path("book.his"), {last, HistoryRecord::blank(1)});
    const std::string before = readFile(home.path("book.his"));
    Scheduler s;
    // The blank record is not selected, so the list holds this one item.
    ASSERT_EQ(vcCWizard_GetWordsToLearn(s.handle, 6, 2, 0), 1);
    MessageCounter messages;
    {
        FileSizeLimit noWrites(0);
        // The failed write gives -1, which cannot be mistaken for the 0 of a list that has become
        // empty.
        EXPECT_EQ(vcCWizard_LearnItem(s.handle, kAnswerRight, 0), -1);
    }
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(readFile(home.path("book.his")), before);
    // The showing count would be 2 if the answer had been applied to the listed item before the
    // write went through.
    int shows = -1, first = -1;
    vcCWizard_GetItemAttr(s.handle, &shows, &first);
    EXPECT_EQ(shows, 1) << "the item in the list is unchanged";
    EXPECT_EQ(first, kDay - 60);

    std::filesystem::remove(home.path("book.his"));
    // Writing back needs an existing file and does not create one, so a removed history fails in
    // the same way.
    EXPECT_EQ(vcCWizard_LearnItem(s.handle, kAnswerRight, 0), -1) << "no history file";
    writeHistory(home.path("book.his"), {last, HistoryRecord::blank(1)});

    // The item is still listed after both failures, so the same answer can be given again. This
    // time it leaves the list, and the length is 0.
    EXPECT_EQ(vcCWizard_LearnItem(s.handle, kAnswerRight, 0), 0);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_NE(messages.lastText().find("Tamrik"), std::string::npos);
    const HistoryRecord stored = readHistory(home.path("book.his"))[0];
    EXPECT_EQ(stored.nItemAttr, WA_LEARNING_FINISHED);
    // The finished round moves into nRounds, and the review count stands at 1 instead of going on
    // to 7.
    EXPECT_EQ(stored.nRounds, 1);
    EXPECT_EQ(stored.nReviewedTimes, 1);
}

TEST_F(SchedulerTest, SavedListsAndTheirFailures) {
    ASSERT_EQ(vcCWizard_GenBlankHistoryFile("book.his", 6), 1);
    Scheduler s;
    // The old list has contents that no later step would produce, so any write to it would show.
    writeList(home.path("old.lst"), {4, 2});
    EXPECT_EQ(vcCWizard_SaveList(s.handle, "old.lst"), 0);
    EXPECT_EQ(readList(home.path("old.lst")), (std::vector<std::int32_t>{4, 2}))
        << "an empty list writes nothing";

    vcCWizard_GetWordsToLearn(s.handle, 0, 3, 0);
    vcCWizard_LearnItem(s.handle, kAnswerWrong, 0);  // 1 0 2, item 0 changed in memory and on disk
    {
        // Covers both files that a save rewrites. The history comes first, so its failure already
        // keeps the list file from being touched.
        FileSizeLimit noWrites(0);
        EXPECT_EQ(vcCWizard_SaveList(s.handle, "old.lst"), -1);
    }
    EXPECT_EQ(readList(home.path("old.lst")), (std::vector<std::int32_t>{4, 2}))
        << "a failed save keeps the old list";
    vcCWizard_SetFileNames(s.handle, "missing.his");
    EXPECT_EQ(vcCWizard_SaveList(s.handle, "old.lst"), -1);
    EXPECT_EQ(readList(home.path("old.lst")), (std::vector<std::int32_t>{4, 2}))
        << "the history is opened first";
    vcCWizard_SetFileNames(s.handle, "book.his");

    EXPECT_EQ(vcCWizard_SaveList(s.handle, "new.lst"), 3);
    EXPECT_EQ(readList(home.path("new.lst")), (std::vector<std::int32_t>{1, 0, 2}));
    // Six records accept the numbers 0 to 5, so 99 and -1 are dropped and the other two keep their
    // order.
    writeList(home.path("new.lst"), {5, 99, -1, 0});
    EXPECT_EQ(vcCWizard_LoadList(s.handle, "new.lst"), 2) << "entries past the history are skipped";
    EXPECT_EQ(s.list(), (std::vector<int>{5, 0}));
    // With the TTTT prefix the call only counts the entries of new.lst: all 4 count, the two
    // unusable ones included, and the list in memory ends up empty.
    EXPECT_EQ(vcCWizard_LoadList(s.handle, "TTTTnew.lst"), 4);
    EXPECT_EQ(vcCWizard_GetListLength(s.handle), 0);
    EXPECT_EQ(vcCWizard_LoadList(s.handle, "TTTTnone.lst"), -1);
    EXPECT_EQ(vcCWizard_LoadList(s.handle, "none.lst"), -1);
}

TEST_F(SchedulerTest, ARecordPastAShorterHistoryDoesNotStopTheOthersBeingSaved) {
    ASSERT_EQ(vcCWizard_GenBlankHistoryFile("book.his", 6), 1);
    Scheduler s;
    // The order matters. Against three records, 5 is skipped, 0 is replaced and 3 is added at the
    // end.
    writeList(home.path("day.lst"), {5, 0, 3});
    ASSERT_EQ(vcCWizard_LoadList(s.handle, "day.lst"), 3);
    // The history is replaced by a shorter one while the list is open.
    ASSERT_EQ(vcCWizard_GenBlankHistoryFile("book.his", 3), 1);
    EXPECT_EQ(vcCWizard_SaveList(s.handle, "day.lst"), 2);
    EXPECT_EQ(readList(home.path("day.lst")), (std::vector<std::int32_t>{0, 3}));
    const std::vector<HistoryRecord> history = readHistory(home.path("book.his"));
    ASSERT_EQ(history.size(), 4u) << "record 3 follows the end; record 5 would leave a gap";
    EXPECT_EQ(history[3].nRecordNo, 3);
}

TEST_F(SchedulerTest, UnfinishedItemsForAPlayList) {
    writeHistory(
        home.path("book.his"),
        {learnedRecord(0, kDay - 2), HistoryRecord::blank(1), learnedRecord(2, kDay - 2),
         HistoryRecord::blank(3), learnedRecord(4, kDay - 2), learnedRecord(5, kDay - 2, WA_KNEW_BEFORE)});
    Scheduler s;
    // The array needs room for the numbers already in it and for every one that can be added, here
    // five in all.
    std::int32_t numbers[8] = {4, 1};
    // The new items come first, then the learned ones, each group in file order. Items 4 and 1 are
    // already there, and item 5 counts as finished.
    EXPECT_EQ(vcCWizard_AppendMp3List(s.handle, numbers, 2), 5);
    EXPECT_EQ(std::vector<std::int32_t>(numbers, numbers + 5), (std::vector<std::int32_t>{4, 1, 3, 0, 2}));
    vcCWizard_SetFileNames(s.handle, "missing.his");
    EXPECT_EQ(vcCWizard_AppendMp3List(s.handle, numbers, 5), 5);
}

TEST_F(SchedulerTest, ItemDescription) {
    HistoryRecord r = learnedRecord(0, 41287, WA_LEARNING, "YNY");
    r.nReviewedTimes = 2;
    r.ReviewDate[0] = 41288;
    r.ReviewDate[1] = 41290;
    r.nTotalShowTimes = 5;
    r.nTotalPassTimes = 3;
    r.nLastWrongDate = 41289;
    HistoryRecord damaged = HistoryRecord::blank(1);
    // More reviews than a record can store: the text has to print the 300 as it is, yet list only
    // the slots that exist.
    damaged.nReviewedTimes = 300;
    writeHistory(home.path("book.his"), {r, damaged});
    Scheduler s;
    // Type 4 takes both records but shuffles them, so the test looks up where each one went.
    vcCWizard_GetWordsToLearn(s.handle, 4, 2, 0);
    std::vector<int> order = s.list();
    const int rIndex = order[0] == 0 ? 0 : 1;
    char text[1024];
    vcCWizard_GetItemAttrString(s.handle, rIndex, text);
    // The text is in the ANSI code page and is converted before it is compared. The wrong answer
    // on day 41289 makes this a hard item.
    EXPECT_EQ(platform::codepage::ansiToUtf8(text),
              "初记日期：2013-01-13\r\n复习次数：2\r\n2013-01-14\r\n2013-01-16\r\n最近次学习状态：YNY\r\n"
              "总出现次数：5\r\n总会的次数：3\r\n是否难词新词：难词\r\n属性：2\r\n");
    vcCWizard_GetItemAttrString(s.handle, 1 - rIndex, text);
    const std::string other = platform::codepage::ansiToUtf8(text);
    EXPECT_NE(other.find("复习次数：300\r\n"), std::string::npos);
    // Seven fixed lines and seven review dates make 14 line ends.
    EXPECT_EQ(std::count(other.begin(), other.end(), '\n'), 7 + 7) << "seven stored reviews at most";
    EXPECT_NE(other.find("是否难词新词：新词"), std::string::npos);
    // Index 2 is past a list of two. The buffer is overwritten with an empty string, unlike the
    // call with a bad handle, which leaves it alone.
    vcCWizard_GetItemAttrString(s.handle, 2, text);
    EXPECT_STREQ(text, "");
}

}  // namespace
