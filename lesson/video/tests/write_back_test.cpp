#include <gtest/gtest.h>

#include <map>

#include "lesson/video/script_write_back.h"

using namespace lesson::video;

TEST(ScriptWriteBack, WritesShiftedTimesAndGivesEveryUntimedEntryItsStoredTimes) {
    // Record 0 a title the page maker gave no time (stored 0..0), 1 and 3
    // subtitles, 2 a record without English (stored 4000..4500), 4 a record the
    // page maker left unfilled (stored -1..-1).
    const std::vector<int> starts{-1, 1000, -1, 5000, -1}, ends{-1, 2000, -1, 6000, -1};
    const std::map<int, std::pair<int, int>> stored{{0, {0, 0}}, {2, {4000, 4500}}, {4, {-1, -1}}};
    int reads = 0;
    ScriptWriteBack plan;
    plan.capture(starts, ends, [&](int record) {
        ++reads;
        return stored.at(record);
    });
    EXPECT_EQ(reads, 3);  // only the untimed entries are read
    EXPECT_EQ(plan.recordCount(), 5);

    // After +500 the window's arrays hold shifted subtitles; its untimed entries
    // kept -1 but the last one ran to the video's end.
    const std::vector<int> shiftedStarts{-1, 1500, -1, 5500, -1}, shiftedEnds{-1, 2500, -1, 6500, 9000};
    const auto [outStarts, outEnds] = plan.arrays(shiftedStarts, shiftedEnds);
    EXPECT_EQ(outStarts, (std::vector<int>{0, 1500, 4000, 5500, -1}));
    EXPECT_EQ(outEnds, (std::vector<int>{0, 2500, 4500, 6500, -1}));

    // Without a shift the arrays are exactly what the book holds.
    const auto [sameStarts, sameEnds] = plan.arrays(starts, ends);
    EXPECT_EQ(sameStarts, (std::vector<int>{0, 1000, 4000, 5000, -1}));
    EXPECT_EQ(sameEnds, (std::vector<int>{0, 2000, 4500, 6000, -1}));
}

TEST(ScriptWriteBack, EntriesFollowTheRecordsAndUnfilledOnesHaveNoTime) {
    // The page maker's arrays are larger than the book and filled for 3 entries of 5 records.
    const std::vector<int> pageStarts{10, 20, 30, 0, 0, 0, 0}, pageEnds{11, 21, 31, 0, 0, 0, 0};
    const auto [starts, ends] = entriesFromPages(5, pageStarts, pageEnds, 3);
    EXPECT_EQ(starts, (std::vector<int>{10, 20, 30, -1, -1}));
    EXPECT_EQ(ends, (std::vector<int>{11, 21, 31, -1, -1}));
    EXPECT_TRUE(entriesFromPages(0, pageStarts, pageEnds, 3).first.empty());
}
