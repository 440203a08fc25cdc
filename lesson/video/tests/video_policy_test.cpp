// The video player's rules over the player core: Prev's double press and its
// 80-tick window, Prev in a gap and over a title, the sentence repeat with
// margins, and the status rows of the fast and blank-state buttons.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "lesson/video/video_policy.h"

namespace lesson::video {
namespace {

using namespace player;
using player::test::CoreRig;

const QStringList kVideoTags{"btPlay",         "btAutoRepeat",  "btRepeatSentence", "btPlaySentence",
                             "btPrev",         "btNext",        "btABRepeatA",      "btABRepeatB",
                             "btStop",         "btPause",       "btDigest",         "btMarkSentence",
                             "btFastBackward", "btFastForward", "btSettings",       "btStopThinking"};

const std::pair<int, int> kClipSpans[] = {{1000, 3082}, {3882, 6436}, {7236, 8909}, {9709, 11367}};

struct VideoRig : CoreRig {
    explicit VideoRig(const VideoPolicy& policy) : CoreRig(policy) {
        for (const QString& tag : kVideoTags) view.buttons[tag] = false;
    }
    // The sample video lesson's four subtitles (2 s and more each); a title first when asked.
    void openSubtitles(bool title = false) {
        ASSERT_TRUE(core.SetFileName(CVN_SOURCE_DIR "/lesson/video/samples/clip.mkv"));
        state.g_nFileLength = core.GetFileLength() - 400;
        std::vector<int> starts, ends;
        if (title) starts.push_back(-1), ends.push_back(-1);
        for (const auto& [a, b] : kClipSpans) starts.push_back(a), ends.push_back(b);
        state.g_nLessonSentenceNum = static_cast<int>(starts.size());
        core.breaks().assign(starts, ends);
        core.FitWindowToMedium();
        core.SetStatus(kStatusIdle);
    }
    int start(int n) const { return core.GetSentenceStartPos(n); }
};

TEST(VideoPolicy, PrevReturnsToTheHeadAndGoesBackOnlyOnASecondPressWithin80Ticks) {
    const VideoPolicy policy;
    VideoRig rig(policy);
    rig.openSubtitles();
    rig.core.SetCurSentenceEx(1);
    rig.core.btPlay_Click();
    rig.clock.advance(300);
    rig.core.btPrev_Click();  // first press: the head of subtitle 1, playing on
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    EXPECT_EQ(rig.status(), kStatusPlaying);
    rig.clock.advance(800);  // tick 80: still a second press
    EXPECT_EQ(rig.core.m_nPrevPressTicks, 80);
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 0);
    EXPECT_EQ(rig.status(), kStatusPlaying);
    EXPECT_FALSE(rig.core.timerbtPrev->isEnabled());

    rig.core.btPrev_Click();  // a first press arms the window again
    rig.clock.advance(810);   // the 81st tick closes it
    EXPECT_FALSE(rig.core.timerbtPrev->isEnabled());
    EXPECT_EQ(rig.core.m_nPrevPressTicks, 0);
    const int current = rig.state.g_nCurSentenceNo;
    rig.core.btPrev_Click();  // a first press again: the head of the subtitle then current
    EXPECT_EQ(rig.state.g_nCurSentenceNo, current);
    rig.core.btStop_Click();

    // Idle: straight to the subtitle before, no double press.
    rig.core.SetCurSentenceEx(2);
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    EXPECT_EQ(rig.status(), kStatusIdle);
}

TEST(VideoPolicy, PrevInAGapGoesToTheSubtitleBeforeAndATitleWithoutSoundBeeps) {
    const VideoPolicy policy;
    VideoRig rig(policy);
    rig.openSubtitles(true);  // entry 0 a title without sound, subtitles 1..4
    // Playing in the gap between subtitles 2 and 3 (entries): the first press goes to 2.
    rig.core.SetCurSentenceEx(2);
    rig.core.btPlay_Click();
    rig.core.SetCurrentPos(kClipSpans[1].second + 100);
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 2);
    EXPECT_EQ(rig.state.g_nCurPos, rig.start(2));
    rig.core.btStop_Click();

    // Idle in subtitle 1: the step back finds only the title; a beep, nothing moves.
    rig.core.SetCurSentenceEx(1);
    const int beeps = rig.view.beeps;
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.view.beeps, beeps + 1);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    EXPECT_GE(rig.state.g_nCurPos, 0);
    // Playing inside subtitle 1, a first press still returns to its head.
    rig.core.btPlay_Click();
    rig.clock.advance(300);
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    EXPECT_EQ(rig.status(), kStatusPlaying);
    rig.core.btStop_Click();
    // Before every subtitle: nothing to step back to.
    const int before = rig.view.beeps;
    rig.core.SetCurrentPos(0);
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.view.beeps, before + 1);
}

TEST(VideoPolicy, TheSentenceRepeatHasMarginsWithinTheMediumAndKeepsItsSubtitle) {
    const VideoPolicy policy;
    const struct {
        int start, length, fileLength, a, b;
    } spans[] = {{1000, 2000, 9000, 700, 3300}, {200, 1000, 9000, 0, 1500}, {7000, 1900, 9000, 6700, 9000}};
    for (const auto& s : spans)
        EXPECT_EQ(policy.repeatSpan(s.start, s.length, s.fileLength), std::make_pair(s.a, s.b)) << s.start;

    VideoRig rig(policy);
    rig.openSubtitles();
    rig.core.SetCurSentenceEx(1);
    rig.core.btRepeatSentence_Click();
    EXPECT_EQ(rig.state.g_nRepeatStartPos, rig.start(1) - 300);
    // The margin before the subtitle belongs to no subtitle: it stays current, no gap.
    rig.clock.advance(200);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    EXPECT_EQ(rig.core.m_bInBlank, 0);
    rig.core.btStop_Click();
    EXPECT_EQ(rig.core.m_bRepeatingSentence, 0);
}

TEST(VideoPolicy, FastButtonsFollowTheStatusAndPrevNextStayUsableInGapsAndPauses) {
    const VideoPolicy policy;
    VideoRig rig(policy);
    rig.openSubtitles();
    auto on = [&](const char* tag) { return rig.view.isButtonEnabled(tag); };
    EXPECT_FALSE(on("btFastForward"));
    EXPECT_TRUE(on("btDigest"));
    rig.core.btPlay_Click();
    EXPECT_TRUE(on("btFastBackward"));
    EXPECT_TRUE(on("btFastForward"));
    EXPECT_TRUE(on("btDigest"));
    // A gap disables the five sentence commands and leaves Prev and Next.
    rig.core.GoToBlankSentence(-1);
    for (const char* tag :
         {"btRepeatSentence", "btAutoRepeat", "btPlaySentence", "btMarkSentence", "btDigest"})
        EXPECT_FALSE(on(tag)) << tag;
    EXPECT_TRUE(on("btPrev"));
    EXPECT_TRUE(on("btNext"));
    rig.core.GoToBlankSentence(0);
    EXPECT_TRUE(on("btMarkSentence"));
    rig.core.btStop_Click();
    EXPECT_FALSE(on("btFastBackward"));

    // The pause after a subtitle in automatic repeat keeps Prev and Next on.
    rig.state.g_nAutoRepeatTimes = 1;
    rig.state.g_nAutoRepeatGap = 3;
    rig.core.SetCurSentenceEx(0);
    rig.core.btAutoRepeat_Click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.core.m_bInAutoRepeatGap != 0; }));
    EXPECT_TRUE(on("btPrev"));
    EXPECT_TRUE(on("btNext"));
    rig.core.btStop_Click();
}

}  // namespace
}  // namespace lesson::video
