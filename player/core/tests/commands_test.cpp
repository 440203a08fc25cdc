// Transport commands with a real player: Next and Prev, sentence and A-B
// repeats, automatic repeat with its pause, and a lesson-like policy.
#include <gtest/gtest.h>

#include "core_fixture.h"

using namespace player;
using namespace player::test;

namespace {

class Commands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig.open(spokenMedium().mp3, spokenMedium().breaks())); }
    CoreRig rig;
};

// Watches positions for ms: the highest seen and how often the position jumped back.
struct LoopWatch {
    int highest = 0, returns = 0, lowest = 1 << 30;
};
// Watches for at least ms; on a loaded machine playback can run slower than the
// clock, so it goes on (up to six times as long) until wantReturns returns were seen.
LoopWatch watch(CoreRig& rig, int ms, int wantReturns = 0) {
    LoopWatch w;
    int last = rig.media.positionMs();
    for (int t = 0; t < ms || (w.returns < wantReturns && t < 6 * ms); t += 5) {
        rig.clock.advance(5);
        const int p = rig.media.positionMs();
        w.highest = std::max(w.highest, p);
        w.lowest = std::min(w.lowest, p);
        if (p + 80 < last) ++w.returns;
        last = p;
    }
    return w;
}

}  // namespace

TEST_F(Commands, NextAndPrevRefuseAtTheEndsWithBeepsAndAMessageWithoutBreaks) {
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.view.beeps, 1);
    rig.core.btNext_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    EXPECT_EQ(rig.state.g_nCurPos, rig.core.GetSentenceStartPos(1));
    rig.core.SetCurSentenceEx(3);
    rig.core.btNext_Click();
    EXPECT_EQ(rig.view.beeps, 2);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 3);
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 2);
    EXPECT_TRUE(rig.view.messages.isEmpty());

    ASSERT_TRUE(rig.open(spokenMedium().mp3));  // no sentence file: one sentence
    rig.core.btNext_Click();
    EXPECT_EQ(rig.view.messages, QStringList{QString::fromUtf8("文件还没有断句，无法跳到下一句")});
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.view.beeps, 3);
    EXPECT_EQ(rig.view.messages.size(), 1);
}

TEST_F(Commands, NextKeepsTheModeItFinds) {
    // Normal play goes on from the next sentence.
    rig.core.btPlay_Click();
    rig.clock.advance(300);
    rig.core.btNext_Click();
    EXPECT_EQ(rig.status(), kStatusPlaying);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    // On a loaded machine the player may take a while to start again after the seek.
    const int next = rig.core.GetSentenceStartPos(1);
    EXPECT_TRUE(rig.runUntil([&] { return rig.media.positionMs() > next + 150; }, 5000))
        << "playing did not go on from the next sentence; position " << rig.media.positionMs();
    rig.core.btStop_Click();
    // After playing one sentence the player stays idle on the next.
    rig.core.btPlaySentence_click();
    rig.clock.advance(200);
    rig.core.btNext_Click();
    EXPECT_EQ(rig.status(), kStatusIdle);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 2);
    // A repeat moves to the next sentence.
    rig.core.SetCurSentenceEx(0);
    rig.core.btRepeatSentence_Click();
    rig.core.btNext_Click();
    EXPECT_EQ(rig.status(), kStatusRepeating);
    EXPECT_EQ(rig.state.g_nRepeatStartPos, rig.core.GetSentenceStartPos(1));
    EXPECT_EQ(rig.state.g_nRepeatEndPos, rig.core.GetSentenceEndPos(1));
    // Automatic repeat starts again on the next sentence with its count at 0.
    rig.core.btAutoRepeat_Click();
    rig.state.g_nAutoRepeatCount = 1;
    rig.core.btNext_Click();
    EXPECT_EQ(rig.status(), kStatusAutoRepeat);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 2);
    EXPECT_EQ(rig.state.g_nAutoRepeatCount, 0);
    rig.core.btStop_Click();
}

TEST_F(Commands, SentenceRepeatLoopsTheSentenceWithoutPassingItsEnd) {
    rig.core.SetCurSentenceEx(0);
    rig.core.btRepeatSentence_Click();
    EXPECT_EQ(rig.status(), kStatusRepeating);
    EXPECT_TRUE(rig.view.shown(PlayerItem::SegStartLine));
    const int a = rig.state.g_nRepeatStartPos, b = rig.state.g_nRepeatEndPos;
    const LoopWatch w = watch(rig, 2 * (b - a) + 400, 2);
    EXPECT_GE(w.returns, 2);
    EXPECT_LE(w.highest, b + 60);
    EXPECT_GE(w.lowest, a - 5);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 0);
    rig.core.btStop_Click();
    EXPECT_EQ(rig.status(), kStatusIdle);
    EXPECT_FALSE(rig.media.hasLoop());
}

TEST_F(Commands, BMustLieAtLeast100MsAfterA) {
    rig.core.SetCurrentPos(1000);
    rig.core.btABRepeatA_click();
    EXPECT_EQ(rig.status(), kStatusPlaying);
    EXPECT_EQ(rig.core.m_nABRepeatStatus, 1);
    EXPECT_TRUE(rig.view.isButtonEnabled("btABRepeatB"));
    rig.core.timerPosition->setEnabled(false);  // hold g_nCurPos where the test puts it
    rig.state.g_nCurPos = 1099;
    rig.core.btABRepeatB_Click();
    EXPECT_EQ(rig.view.beeps, 1);
    EXPECT_EQ(rig.status(), kStatusPlaying);
    rig.state.g_nCurPos = 1100;
    rig.core.btABRepeatB_Click();
    EXPECT_EQ(rig.status(), kStatusRepeating);
    EXPECT_EQ(rig.core.m_nABRepeatStatus, 2);
    EXPECT_EQ(rig.state.g_nRepeatStartPos, 1000);
    EXPECT_EQ(rig.state.g_nRepeatEndPos, 1100);
    const LoopWatch w = watch(rig, 800);
    EXPECT_GE(w.returns, 3);
    EXPECT_LE(w.highest, 1160);
    // A while repeating sets A at the old B and plays on from there.
    rig.core.btABRepeatA_click();
    EXPECT_EQ(rig.status(), kStatusPlaying);
    EXPECT_EQ(rig.state.g_nRepeatStartPos, 1100);
    EXPECT_EQ(rig.core.m_nABRepeatStatus, 1);
    rig.core.btStop_Click();
}

TEST_F(Commands, AutomaticRepeatPlaysEachSentenceTheSetTimesWithAPauseAfter) {
    rig.state.g_nAutoRepeatTimes = 2;
    rig.state.g_nAutoRepeatGap = 0;
    rig.core.SetCurSentenceEx(2);
    std::vector<std::pair<int, int>> pauses;  // (sentence, plays) when each pause starts
    bool hint = false;
    rig.core.btAutoRepeat_Click();
    ASSERT_TRUE(rig.runUntil(
        [&] {
            if (rig.core.m_bInAutoRepeatGap && !hint)
                pauses.emplace_back(rig.state.g_nCurSentenceNo, rig.state.g_nAutoRepeatCount);
            hint = rig.core.m_bInAutoRepeatGap != 0;
            return rig.status() == kStatusIdle;
        },
        60000))  // about 8 s of sound; a loaded machine plays it slower
        << "status " << rig.status() << ", sentence " << rig.state.g_nCurSentenceNo << ", plays "
        << rig.state.g_nAutoRepeatCount << ", in the pause " << rig.core.m_bInAutoRepeatGap << ", at "
        << rig.media.positionMs() << " ms (the sentence ends at "
        << rig.core.GetSentenceEndPos(rig.state.g_nCurSentenceNo) << "), media state "
        << static_cast<int>(rig.media.playState()) << ", pauses so far " << pauses.size();
    EXPECT_EQ(pauses, (std::vector<std::pair<int, int>>{{2, 2}, {3, 2}}));
    EXPECT_FALSE(rig.view.shown(PlayerItem::ReadHint));
    EXPECT_TRUE(rig.view.isButtonEnabled("btPrev"));
}

TEST_F(Commands, StopInThePauseLeavesNothingBehindForTheNextAutomaticRepeat) {
    rig.state.g_nAutoRepeatTimes = 1;
    rig.state.g_nAutoRepeatGap = 7;  // three times the sentence: a long pause
    rig.core.SetCurSentenceEx(0);
    rig.core.btAutoRepeat_Click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.core.m_bInAutoRepeatGap != 0; }, 20000));
    EXPECT_TRUE(rig.view.shown(PlayerItem::ReadHint));
    EXPECT_EQ(rig.core.m_nAutoRepeatGapLen, 3 * rig.core.GetSentenceLenEx(0));
    // Pausing the pause freezes its count; resuming goes on with it.
    rig.clock.advance(200);
    rig.core.btPause_Click();
    const int counted = rig.core.m_nAutoRepeatGapElapsed;
    rig.clock.advance(300);
    EXPECT_EQ(rig.core.m_nAutoRepeatGapElapsed, counted);
    EXPECT_FALSE(rig.view.isButtonEnabled("btStop"));
    rig.core.btPause_Click();
    rig.clock.advance(100);
    EXPECT_GT(rig.core.m_nAutoRepeatGapElapsed, counted);

    rig.core.btStop_Click();
    EXPECT_EQ(rig.status(), kStatusIdle);
    EXPECT_EQ(rig.core.m_bInAutoRepeatGap, 0);
    EXPECT_FALSE(rig.view.shown(PlayerItem::ReadHint));
    EXPECT_FALSE(rig.core.timerAutoRepeatBreak->isEnabled());
    // The next automatic repeat finds its sentence's end and pauses again.
    rig.core.btAutoRepeat_Click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.core.m_bInAutoRepeatGap != 0; }, 20000));
    EXPECT_EQ(rig.state.g_nAutoRepeatCount, 1);
    rig.core.btStop_Click();
}

namespace {

// The lesson player's rules: the lesson's entries from 1 (entry 0 is the title),
// entries without sound, the repeat from 200 ms into the sentence, Next and Prev
// by sound, Next in a repeat starting automatic repeat, Prev ending idle.
class LessonLikePolicy : public PlayerPolicy {
public:
    int firstSentence(const PlayerCore& core) const override { return core.state().g_nFirstSentenceNo; }
    int sentenceEnd(const PlayerCore& core) const override { return core.state().g_nLessonSentenceNum; }
    int firstSoundSentence(const PlayerCore& core) const override {
        return core.breaks().firstWithSound(firstSentence(core), sentenceEnd(core));
    }
    int endOfPlayPosition(const PlayerCore& core) const override {
        return core.state().g_nLessonSentenceNum > 0 ? core.GetSentenceStartPos(core.GetFirstSndSentenceNo())
                                                     : 20;
    }
    std::pair<int, int> repeatSpan(int start, int length, int) const override {
        return {start + 200, start + length};
    }
    SentenceStep nextStep(const PlayerCore& core) const override {
        const int n = core.GetNextSndSentenceNo();
        return {n, n < 0, {}};
    }
    SentenceStep prevStep(const PlayerCore& core) const override {
        if (core.state().g_nCurSentenceNo == core.state().g_nFirstSentenceNo) return {-1, true, {}};
        const int n = core.GetPrevSndSentenceNo(core.state().g_nCurPos);
        return {n, n < 0, {}};
    }
    StepInRepeat nextInRepeat() const override { return StepInRepeat::AutoRepeat; }
    StepInRepeat prevInRepeat() const override { return StepInRepeat::Idle; }
    bool loopAlsoPlays() const override { return true; }
    bool pauseEndEnablesPrevNext() const override { return false; }
    int readinessTickLimit() const override { return 0; }
};

}  // namespace

TEST(LessonLikePolicy, RunsOverTheLessonsEntriesWithSound) {
    static const LessonLikePolicy policy;
    CoreRig rig(policy);
    const SpokenMedium& medium = spokenMedium();
    ASSERT_TRUE(rig.core.SetFileName(medium.mp3));
    rig.state.g_nFileLength = rig.core.GetFileLength() - 400;
    // Title, sentence 0, an entry without sound, sentences 1 and 2.
    const auto& sp = medium.spans;
    rig.core.breaks().assign({-1, sp[0].first, -1, sp[1].first, sp[2].first},
                             {-1, sp[0].second, -1, sp[1].second, sp[2].second});
    rig.state.g_nFirstSentenceNo = 1;
    rig.state.g_nLessonSentenceNum = 5;
    rig.core.FitWindowToMedium();
    rig.core.SetStatus(kStatusIdle);
    EXPECT_EQ(rig.core.GetFirstSndSentenceNo(), 1);
    rig.core.SetCurSentenceEx(1);

    rig.core.btNext_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 3);
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 2);  // the lesson player steps back onto the entry without sound
    rig.core.SetCurSentenceEx(1);
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.view.beeps, 1);

    rig.core.btRepeatSentence_Click();
    EXPECT_EQ(rig.state.g_nRepeatStartPos, sp[0].first + 200);
    EXPECT_EQ(rig.state.g_nRepeatEndPos, sp[0].second);
    rig.clock.advance(300);
    rig.core.btNext_Click();
    EXPECT_EQ(rig.status(), kStatusAutoRepeat);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 3);
    rig.core.btStop_Click();

    // Play from the last sentence: past it lies a gap, then the end; back to the first with sound.
    rig.core.SetCurSentenceEx(4);
    rig.core.btPlay_Click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.status() == kStatusIdle; }, 30000));
    EXPECT_EQ(rig.state.g_nCurPos, sp[0].first);
    EXPECT_EQ(rig.core.m_bInBlank, -1);  // the gap after the last sentence disabled the sentence commands
    EXPECT_FALSE(rig.view.isButtonEnabled("btRepeatSentence"));
}

namespace {

// The video player's rules that differ: Prev while playing returns to the head of
// the subtitle first and goes back one only on a second press within 80 ticks of
// 10 ms; the sentence repeat has 300 ms margins and follows no sentence meanwhile.
class VideoLikePolicy : public PlayerPolicy {
public:
    bool prevDoublePress() const override { return true; }
    int prevSoundSentence(const PlayerCore& core, int pos) const override {
        return core.breaks().previousForVideo(pos, sentenceEnd(core));
    }
    SentenceStep prevStep(const PlayerCore& core) const override {
        const int n = core.GetPrevSndSentenceNo(core.state().g_nCurPos);
        return {n, n < 0, {}};
    }
    std::pair<int, int> repeatSpan(int start, int length, int fileLength) const override {
        return {std::max(0, start - 300), std::min(fileLength, start + length + 300)};
    }
    bool repeatFollowsSentences() const override { return false; }
};

}  // namespace

TEST(VideoLikePolicy, PrevReturnsToTheHeadFirstAndGoesBackOnASecondPressSoonAfter) {
    static const VideoLikePolicy policy;
    CoreRig rig(policy);
    ASSERT_TRUE(rig.open(spokenMedium().mp3, spokenMedium().breaks()));
    rig.core.SetCurSentenceEx(2);
    rig.core.btPlay_Click();
    rig.clock.advance(400);
    ASSERT_EQ(rig.state.g_nCurSentenceNo, 2);
    rig.core.btPrev_Click();  // first press: the head of sentence 2, playing on
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 2);
    EXPECT_EQ(rig.status(), kStatusPlaying);
    EXPECT_TRUE(rig.core.timerbtPrev->isEnabled());
    rig.clock.advance(300);  // 30 ticks: still a second press
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    EXPECT_EQ(rig.status(), kStatusPlaying);
    EXPECT_FALSE(rig.core.timerbtPrev->isEnabled());
    rig.core.btPrev_Click();  // a first press again
    rig.clock.advance(900);   // past 80 ticks: the window closes
    EXPECT_FALSE(rig.core.timerbtPrev->isEnabled());
    EXPECT_EQ(rig.core.m_nPrevPressTicks, 0);
    rig.core.btStop_Click();

    // The repeat with margins keeps its sentence current while it loops.
    rig.core.SetCurSentenceEx(1);
    rig.core.btRepeatSentence_Click();
    EXPECT_EQ(rig.state.g_nRepeatStartPos, rig.core.GetSentenceStartPos(1) - 300);
    EXPECT_EQ(rig.state.g_nRepeatEndPos, rig.core.GetSentenceEndPos(1) + 300);
    EXPECT_EQ(rig.core.m_bRepeatingSentence, -1);
    rig.clock.advance(500);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    rig.core.btStop_Click();
    EXPECT_EQ(rig.core.m_bRepeatingSentence, 0);
}
