// Hand editing of the breaks on the store of record, and the splitting dialog's numbers.
#include <gtest/gtest.h>

#include "player/core/player_state.h"
#include "player/dialogs/auto_split.h"
#include "player/main/sentence_editing.h"

using namespace sentence_editing;

namespace {

player::PlayerState medium(std::vector<int> starts, int length) {
    player::PlayerState s;
    s.g_nFileLength = length;
    s.redimSentenceStarts(static_cast<int>(starts.size()) + kSplitRoom);
    std::copy(starts.begin(), starts.end(), s.g_anSentenceStart.begin());
    s.g_nSentenceCount = static_cast<int>(starts.size());
    return s;
}

std::vector<int> startsOf(const player::PlayerState& s) {
    return {s.g_anSentenceStart.begin(), s.g_anSentenceStart.begin() + s.g_nSentenceCount};
}

}  // namespace

TEST(SentenceEditing, ASplitLeavesBothPartsAtLeast300Ms) {
    struct Row {
        int position;
        int result;
    } rows[] = {
        {1299, -1},  // 299 ms after sentence 1's start
        {1300, 1},   // 300 ms
        {2701, -1},  // 299 ms before its end
        {2700, 1},   // 300 ms
        {500, 0},    // inside sentence 0
        {9800, -1},  // 200 ms before the medium's end
    };
    for (const Row& row : rows) {
        player::PlayerState s = medium({0, 1000, 3000}, 10000);
        EXPECT_EQ(SeperateSentence(s, row.position), row.result) << row.position;
        if (row.result >= 0) {
            EXPECT_EQ(s.g_nSentenceCount, 4);
            EXPECT_EQ(s.g_anSentenceStart[static_cast<std::size_t>(row.result) + 1], row.position);
        } else {
            EXPECT_EQ(startsOf(s), (std::vector<int>{0, 1000, 3000}));
        }
    }
    // Before sentence 0 (a medium whose first break is not at 0) nothing is split.
    player::PlayerState late = medium({500, 3000}, 10000);
    EXPECT_EQ(SeperateSentence(late, 200), -1);
}

TEST(SentenceEditing, AfterClearingAll200SplitsFitAndTheNextIsRefused) {
    player::PlayerState s = medium({0, 1000, 3000}, 1000000);
    s.g_nCurSentenceNo = 2;
    makeOneSentence(s);
    EXPECT_EQ(s.g_nSentenceCount, 1);
    EXPECT_EQ(s.g_nSentenceCapacity, 201);
    EXPECT_EQ(s.g_nCurSentenceNo, 0);
    for (int i = 1; i <= 200; ++i) {
        ASSERT_FALSE(atCapacity(s)) << i;
        ASSERT_GE(SeperateSentence(s, i * 1000), 0) << i;
    }
    EXPECT_EQ(s.g_nSentenceCount, 201);
    EXPECT_TRUE(atCapacity(s));
    EXPECT_EQ(SeperateSentence(s, 500000), -1);
}

TEST(SentenceEditing, MergesJoinASentenceToThePreviousOne) {
    player::PlayerState s = medium({0, 1000, 3000}, 10000);
    s.g_nCurSentenceNo = 1;
    MergeSentence(s, 2);  // forward from sentence 1
    EXPECT_EQ(startsOf(s), (std::vector<int>{0, 1000}));
    EXPECT_EQ(s.g_nCurSentenceNo, 1);
    s = medium({0, 1000, 3000, 6000}, 10000);
    s.g_nCurSentenceNo = 2;
    MergeSentence(s, 2);  // backward from sentence 2: the joined sentence is current
    EXPECT_EQ(startsOf(s), (std::vector<int>{0, 1000, 6000}));
    EXPECT_EQ(s.g_nCurSentenceNo, 1);
}

TEST(SentenceEditing, BreaksFoundAtSilencesStartAtZeroWithRoomForHandSplits) {
    player::PlayerState s = medium({0, 1000}, 10000);
    s.g_nCurSentenceNo = 1;
    replaceBreaks(s, {320, 2400, 5120});
    EXPECT_EQ(startsOf(s), (std::vector<int>{0, 2400, 5120}));
    EXPECT_EQ(s.g_nSentenceCapacity, 203);
    EXPECT_EQ(s.g_nCurSentenceNo, 0);
}

TEST(AutoSplitNumbers, PaneScrollLevelAndPreview) {
    using namespace auto_split;
    EXPECT_EQ(previewSpan(502), 10040);
    EXPECT_EQ(scrollMaximum(60000, 10040), 50);
    EXPECT_EQ(scrollMaximum(8000, 10040), 0);  // a short medium scrolls nothing
    EXPECT_EQ(positionAt(3000, 10040, 251, 502), 8020);
    // The level line lies in the upper half: 128 at the top, 0 at the middle.
    EXPECT_EQ(levelLineY(128, 158), 0);
    EXPECT_EQ(levelLineY(0, 158), 79);
    EXPECT_EQ(levelAt(0, 158), 128);
    EXPECT_EQ(levelAt(79, 158), 0);
    EXPECT_FALSE(levelAt(80, 158));
    // Eleven captions a tenth of the span apart.
    const auto rule = ruleCaptions(65000, 10040);
    EXPECT_EQ(rule[0], "01:05:0");
    EXPECT_EQ(rule[10], "01:15:0");
    EXPECT_EQ(rule[5], "01:10:0");
    // A preview past the end stops 2 ms before it; none plays at the very end or with length 0.
    EXPECT_EQ(previewEnd(1000, 1, 60000), 2000);
    EXPECT_EQ(previewEnd(59500, 1, 60000), 59998);
    EXPECT_FALSE(previewEnd(59999, 1, 60000));
    EXPECT_FALSE(previewEnd(1000, 0, 60000));
    // Stored numbers: a blank before the digits; read back clamped to the scroll bars.
    EXPECT_EQ(storedNumber(7), " 7");
    EXPECT_EQ(clampLevel(200), 128);
    EXPECT_EQ(clampSilence(50), 100);
    EXPECT_EQ(clampSilence(40000), 30000);
    EXPECT_EQ(silenceSteps(400), 10);
    EXPECT_EQ(silenceAtLoad(400), "0.4");
    EXPECT_EQ(silenceText(1500), "1.5");
    EXPECT_EQ(silenceText(30000), "30");
}
