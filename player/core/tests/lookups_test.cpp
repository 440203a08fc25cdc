// Sentence look-ups and the pause table.
#include <gtest/gtest.h>

#include "player/core/player_core.h"
#include "player/core/player_state.h"
#include "player/core/sentence_breaks.h"

using namespace player;

namespace {
SentenceBreaks spans(std::vector<int> starts, std::vector<int> ends) {
    SentenceBreaks b;
    b.assign(std::move(starts), std::move(ends));
    return b;
}
}  // namespace

TEST(SentenceLookups, APositionBelongsToTheSentenceWhoseHalfOpenSpanHoldsIt) {
    // Three sentences with a gap before the third: [1000, 2000), [2000, 3000), [3500, 5000).
    const SentenceBreaks b = spans({1000, 2000, 3500}, {2000, 3000, 5000});
    struct Case {
        int pos, sentence;
    } cases[] = {{999, -1},  {1000, 0}, {1999, 0}, {2000, 1},  {2999, 1}, {3000, -1},
                 {3499, -1}, {3500, 2}, {4999, 2}, {5000, -1}, {9000, -1}};
    for (const Case& c : cases) EXPECT_EQ(b.sentenceAt(c.pos, 0, 3), c.sentence) << c.pos;
    EXPECT_EQ(b.nextWithSound(0, 3), 1);
    EXPECT_EQ(b.nextWithSound(2, 3), -1);
    EXPECT_EQ(b.length(2), 1500);
}

TEST(SentenceLookups, DuplicateMakesTheLastSentenceEndAtTheUsableLength) {
    PlayerState state;
    state.resetToOneSentence();
    state.g_nFileLength = 9550;
    SentenceBreaks b;
    b.duplicate(state);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b.start(0), 0);
    EXPECT_EQ(b.end(0), 9550);
    state.g_nSentenceCount = 3;
    state.g_anSentenceStart[1] = 3000;
    state.g_anSentenceStart[2] = 6000;
    b.duplicate(state);
    EXPECT_EQ(b.m_anSentenceEnd, (std::vector<int>{3000, 6000, 9550}));
    EXPECT_EQ(state.storedSentenceLength(2), 3550);
}

TEST(SentenceLookups, LessonRangesSkipEntriesWithoutSound) {
    // Entry 0 is a title and entry 2 a sentence without time.
    const SentenceBreaks b = spans({-1, 1000, -1, 4000, 6000}, {-1, 3000, -1, 5000, 7000});
    EXPECT_EQ(b.sentenceAt(500, 1, 5), -1);  // before the first sentence of the range
    EXPECT_EQ(b.sentenceAt(1000, 1, 5), 1);
    EXPECT_EQ(b.nextWithSound(1, 5), 3);
    EXPECT_EQ(b.firstWithSound(1, 5), 1);
    EXPECT_EQ(b.firstWithSound(0, 1), -1);
    EXPECT_EQ(b.nextWithSound(3, 4), -1);  // the range ends before entry 4
}

TEST(SentenceLookups, StepsBackAsTheLessonAndTheVideoPlayersDo) {
    // Sentence 0 at 5-8 s, 1 without sound, 2 at 13-16 s.
    const SentenceBreaks b = spans({5000, -1, 13000}, {8000, -1, 16000});
    struct Case {
        int pos, lesson, video;
    } cases[] = {{14000, 1, 0}, {12500, 1, 0}, {6000, 0, 0}, {2000, -1, -1}, {20000, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(b.previousForLesson(c.pos, 3), c.lesson) << c.pos;
        EXPECT_EQ(b.previousForVideo(c.pos, 3), c.video) << c.pos;
    }
    // Sentences that touch (as every LRC lesson's do): from a start, or inside the
    // entry, one step back goes to the entry before; the end of the last entry is
    // still inside it.
    const SentenceBreaks touching = spans({1000, 3000, 5000}, {3000, 5000, 7000});
    const Case touchingCases[] = {{3000, 0, 0}, {5000, 1, 1}, {4000, 0, 0}, {7000, 1, 1}, {1000, 0, 0}};
    for (const Case& c : touchingCases) {
        EXPECT_EQ(touching.previousForLesson(c.pos, 3), c.lesson) << c.pos;
        EXPECT_EQ(touching.previousForVideo(c.pos, 3), c.video) << c.pos;
    }
    // A title without sound before a sentence: the step back lands on it.
    const SentenceBreaks titled = spans({-1, 1000}, {-1, 2000});
    EXPECT_EQ(titled.previousForVideo(1500, 2), 0);
    EXPECT_EQ(titled.previousForLesson(1500, 2), 0);
}

TEST(SentenceLookups, SubtitleOffsetMovesTimedEntriesWithinTheMedium) {
    struct Case {
        const char* what;
        std::vector<int> starts, ends;
        int offset, count;
        std::vector<int> wantStarts, wantEnds;
    } cases[] = {
        {"later; a real last line keeps its end",
         {1000, 3000},
         {2000, 4000},
         500,
         2,
         {1500, 3500},
         {2500, 4500}},
        {"no time stays -1; a last entry without end ends at the medium",
         {-1, 1000, 2000},
         {-1, 1500, -1},
         500,
         3,
         {-1, 1500, 2500},
         {-1, 2000, 9000}},
        {"earlier, clamped at 0", {100, 8800}, {500, 8900}, -250, 2, {0, 8550}, {250, 8650}},
        {"later, clamped at the medium's end", {100, 8800}, {500, 8900}, 300, 2, {400, 9000}, {800, 9000}},
        {"no entries: nothing changes", {1000}, {2000}, 500, 0, {1000}, {2000}},
    };
    for (const Case& c : cases) {
        SentenceBreaks b = spans(c.starts, c.ends);
        b.shift(c.offset, c.count, 9000);
        EXPECT_EQ(b.m_anSentenceStart, c.wantStarts) << c.what;
        EXPECT_EQ(b.m_anSentenceEnd, c.wantEnds) << c.what;
    }
}

TEST(AutoRepeatGap, FollowsTheOptionLabelsForEveryWindow) {
    struct Case {
        int option, length;
        std::optional<int> pause;
    } cases[] = {
        {0, 1001, 0},
        {1, 1001, 500},  // 500.5 goes to the even neighbour
        {2, 1001, 801},
        {3, 1001, 1001},
        {4, 2000, 3000},
        {5, 2000, 4000},
        {6, 2000, 5000},
        {7, 2000, 6000},  // "3 倍句长"
        {8, 2000, std::nullopt},
        {-1, 2000, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerCore::autoRepeatGap(c.option, c.length), c.pause) << c.option;
}
