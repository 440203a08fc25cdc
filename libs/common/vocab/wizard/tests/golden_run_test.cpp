// Sixty days of learning a 300-item book through the scheduler's exports, with
// a set curve, the daily quotas and scripted answers; the daily counters must
// match the recorded run (set CVN_UPDATE_GOLDEN=1 to record it again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_env.h"
#include "vocab/wizard/wizard_exports.h"
#include "wizard_fixture.h"

using namespace cvn::vocab;
using namespace wizardtest;

namespace {

constexpr int kItems = 300;
constexpr int kDays = 60;
constexpr int kFirstDay = 41640;  // 2014-01-01
const char* const kGolden = CVN_WIZARD_GOLDEN "/wizard_60_days.txt";

// The learner: some items were known before, harder items (by number) are missed more often.
int scriptedAnswer(int item, int day, int shows) {
    if (shows == 0 && item % 11 == 0) return kAnswerKnown;
    const int p = (item * 31 + day * 17 + shows * 7) % 100;
    const int difficulty = item % 5;
    if (p < 10 + 8 * difficulty) return (p & 1) ? kAnswerWrong : kAnswerWrongToo;
    if (p > 96) return 0;  // shown, not answered
    if (p > 90) return kAnswerRightDated;
    return kAnswerRight;
}

TEST(WizardGoldenRun, SixtyDaysMatchTheRecordedCounters) {
    cvn::test::TempHome home;
    setTestCurve();
    setWizardRandom(seededRandom(2013));
    MessageCounter messages;
    ASSERT_EQ(vcCWizard_GenBlankHistoryFile("book.his", kItems), 1);
    const int h = vcCWizard_New();
    ASSERT_GT(h, 0);
    vcCWizard_SetUserName("learner");
    vcCWizard_SetFileNames(h, "book.his");

    std::ostringstream report;
    report << "# day reviews added listed steps right wrong known none | new learning knewBefore finished "
              "firstToday missedToday toReview hardDated doneToday span | rounds\n";
    for (int day = 0; day < kDays; ++day) {
        const int today = kFirstDay + day;
        vcCWizard_SetDate(h, today);
        const int reviews = vcCWizard_GetWordsToLearn(h, 1, 0, 0);
        int added = -1;
        const int listed = vcCWizard_AddTodayList(h, 0, 0, &added);
        if (day % 10 == 3) {
            // A saved list loads back as it was.
            std::vector<std::int32_t> before(static_cast<std::size_t>(listed));
            vcCWizard_ExportList(h, before.data());
            ASSERT_EQ(vcCWizard_SaveList(h, "day.lst"), listed);
            ASSERT_EQ(vcCWizard_LoadList(h, "day.lst"), listed);
            std::vector<std::int32_t> after(static_cast<std::size_t>(listed));
            vcCWizard_ExportList(h, after.data());
            ASSERT_EQ(before, after);
        }
        int steps = 0, answers[6] = {};
        while (vcCWizard_GetListLength(h) > 0 && steps < 5000) {
            int shows = 0;
            vcCWizard_GetItemAttr(h, &shows, nullptr);
            const int type = scriptedAnswer(vcCWizard_GetItemRecordNo(h), day, shows);
            ASSERT_GE(vcCWizard_LearnItem(h, type, 0), 0);
            ++answers[type];
            ++steps;
        }
        ASSERT_EQ(vcCWizard_GetListLength(h), 0) << "day " << day;
        int c[10];
        ASSERT_EQ(vcCWizard_GetBookInfoEx("book.his", today, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6],
                                          &c[7], &c[8], &c[9]),
                  kItems);
        ASSERT_LE(c[0] + c[1] + c[2] + c[3], kItems);
        report << day << ' ' << reviews << ' ' << added << ' ' << listed << ' ' << steps << ' '
               << answers[kAnswerRight] + answers[kAnswerRightDated] << ' '
               << answers[kAnswerWrong] + answers[kAnswerWrongToo] << ' ' << answers[kAnswerKnown] << ' '
               << answers[0] << " |";
        for (int v : c) report << ' ' << v;
        report << " | " << messages.count() << '\n';
    }
    vcCWizard_Delete(h);
    setWizardRandom(nullptr);
    // The file is still numbered as the book.
    const std::vector<HistoryRecord> records = readHistory(home.path("book.his"));
    for (int k = 0; k < kItems; ++k) ASSERT_EQ(records[static_cast<std::size_t>(k)].nRecordNo, k);

    if (std::getenv("CVN_UPDATE_GOLDEN")) std::ofstream(kGolden, std::ios::binary) << report.str();
    std::ifstream golden(kGolden, std::ios::binary);
    ASSERT_TRUE(golden) << "no recorded run at " << kGolden;
    std::stringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(report.str(), expected.str());
}

// Three days of a three-item book, worked out by hand from the learn step, the
// answer-pattern test, the next review day and the record tests: an item known
// at once, one right at once, and one missed (on its first day and again on the
// second), so that reviews, the hard mark and the day's missed count all show.
TEST(WizardHandWorkedDays, ReviewsAndAHardWordOverThreeDays) {
    cvn::test::TempHome home;
    setTestCurve();  // reviews after 1, 2, 4, ... days
    MessageCounter messages;
    ASSERT_EQ(vcCWizard_GenBlankHistoryFile("book.his", 3), 1);
    const int h = vcCWizard_New();
    ASSERT_GT(h, 0);
    vcCWizard_SetFileNames(h, "book.his");
    auto counters = [](int today) {
        std::vector<int> c(10, 0);
        EXPECT_EQ(vcCWizard_GetBookInfoEx("book.his", today, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6],
                                          &c[7], &c[8], &c[9]),
                  3);
        return c;
    };
    struct Day {
        std::vector<std::vector<int>> answers;  // per item, in the order it is shown
        int toReviewAtStart, reviews, added;
        std::vector<int> atEnd;  // new, learning, knewBefore, finished, firstToday, missedToday,
                                 // toReview, hardDated, doneToday, span
    };
    const Day days[] = {
        // Item 2's first right answers after its miss do not pass the first day's pattern
        // test; the third does (three of the four newest right, the two newest right).
        {{{kAnswerKnown}, {kAnswerRight}, {kAnswerWrong, kAnswerRight, kAnswerRight, kAnswerRight}},
         0,
         0,
         3,
         {0, 2, 1, 0, 3, 0, 0, 0, 1, 0}},
        // Both learning items are due (no review stored yet); item 2 is hard besides.
        // Its miss today makes it the day's missed item; a right answer the same day keeps the mark.
        {{{}, {kAnswerRight}, {kAnswerWrong, kAnswerRight, kAnswerRight}},
         2,
         2,
         0,
         {0, 2, 1, 0, 0, 1, 0, 0, 0, 0}},
        // Both are due a day after their first review; a dated right answer clears the
        // older wrong day.
        {{{}, {kAnswerRight}, {kAnswerRightDated}}, 2, 2, 0, {0, 2, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (int d = 0; d < 3; ++d) {
        const Day& day = days[d];
        const int today = kFirstDay + d;
        vcCWizard_SetDate(h, today);
        EXPECT_EQ(counters(today)[6], day.toReviewAtStart) << "day " << d;
        EXPECT_EQ(vcCWizard_GetWordsToLearn(h, 1, 0, 0), day.reviews) << "day " << d;
        int added = -1;
        vcCWizard_AddTodayList(h, 0, 0, &added);
        EXPECT_EQ(added, day.added) << "day " << d;
        std::vector<std::size_t> next(3, 0);
        for (int steps = 0; vcCWizard_GetListLength(h) > 0 && steps < 20; ++steps) {
            const int item = vcCWizard_GetItemRecordNo(h);
            const auto& script = day.answers[static_cast<std::size_t>(item)];
            ASSERT_LT(next[static_cast<std::size_t>(item)], script.size()) << "day " << d << " item " << item;
            vcCWizard_LearnItem(h, script[next[static_cast<std::size_t>(item)]++], 0);
        }
        ASSERT_EQ(vcCWizard_GetListLength(h), 0) << "day " << d;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(next[i], day.answers[i].size()) << "day " << d << " item " << i;
        EXPECT_EQ(counters(today), day.atEnd) << "day " << d;
    }
    vcCWizard_Delete(h);
    const std::vector<HistoryRecord> records = readHistory(home.path("book.his"));
    EXPECT_EQ(records[0].nItemAttr, WA_KNEW_BEFORE);
    for (int item : {1, 2}) {
        const HistoryRecord& r = records[static_cast<std::size_t>(item)];
        EXPECT_EQ(r.nReviewedTimes, 2) << item;
        EXPECT_EQ(r.ReviewDate[0], kFirstDay + 1) << item;
        EXPECT_EQ(r.ReviewDate[1], kFirstDay + 2) << item;
    }
    EXPECT_EQ(records[2].nLastWrongDate, 0);
    EXPECT_EQ(records[2].nType5Date, kFirstDay + 2);
    EXPECT_EQ(records[2].nTotalShowTimes, 8);
    EXPECT_EQ(records[2].nTotalPassTimes, 6);
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
