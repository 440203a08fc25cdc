// Sixty days of learning a 300-item book through the scheduler's exports, with
// a set curve, the daily quotas and scripted answers; the daily counters must
// match the recorded run (set CVN_UPDATE_GOLDEN=1 to record it again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
