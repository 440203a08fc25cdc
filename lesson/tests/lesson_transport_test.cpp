// The lesson player's transport over a spoken lesson: automatic repeat with its
// read-along pause, gaps skipped or not, A-B, the preview, and the mended
// openings (a book that does not open, a sound that does not open).
#include <QLabel>

#include "lesson_fixture.h"
#include "player/panes/lesson_panes.h"
#include "player/waveform/wave_commands.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace lesson::test {
namespace {

using namespace player;

// Both helpers go through the fixture's window, so a lesson has to be opened first. The hint label
// is found by its object name, and isVisible is true just when its parents are shown as well.
class TransportTest : public LessonWindowTest {
protected:
    bool readHintShown() { return window->findChild<QLabel*>("lbReadHint")->isVisible(); }
    bool enabled(const char* tag) { return window->core().MyIsButtonEnabled(tag); }
};

TEST_F(TransportTest, AutomaticRepeatPausesWithTheReadAlongHintThenTakesTheNextSentence) {
    openLesson(makeLesson(kTitled));
    PlayerState& s = window->state();
    s.g_nAutoRepeatTimes = 1;
    s.g_nAutoRepeatGap = 3;  // a pause as long as the sentence
    click("btNext");
    click("btAutoRepeat");
    EXPECT_EQ(s.g_nPlayerStatus, kStatusAutoRepeat);
    EXPECT_EQ(window->labelText(PlayerLabel::Status), QString::fromUtf8("正在自动逐句复读"));
    // The pause is awaited first: the sentence commands are expected to be disabled while the hint
    // is up, and the sentence itself has to end before that.
    ASSERT_TRUE(waitFor([&] { return readHintShown(); }));
    EXPECT_FALSE(enabled("btNext"));
    EXPECT_FALSE(enabled("btPrev"));
    // The pause ends on the next sentence with sound, past the title.
    ASSERT_TRUE(waitFor([&] { return s.g_nCurSentenceNo == 4 && !readHintShown(); }));
    EXPECT_EQ(s.g_nPlayerStatus, kStatusAutoRepeat);
    EXPECT_TRUE(enabled("btNext"));
    // It plays there: the player does not hold at the sentence's start, where the
    // sentence before stopped.
    const int start = window->core().GetSentenceStartPos(4);
    // The jump to the sentence alone does not reach 200 past its start, so this shows that
    // playback moves on. The wait has a limit of its own, 10000.
    EXPECT_TRUE(waitFor([&] { return s.g_nCurPos > start + 200; }, 10000))
        << "the next sentence does not play: the position stays at " << s.g_nCurPos;
    click("btStop");
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
}

TEST_F(TransportTest, GapsAreSkippedOrDisableTheSentenceCommands) {
    openLesson(makeLesson(kTitled));
    PlayerState& s = window->state();
    PlayerCore& core = window->core();
    s.g_bSkipBlank = 0;
    click("btNext");
    click("btPlay");
    // The gap is played through, so the flag has to be caught while it is set. Flags here may hold
    // -1 for true, hence the comparison with 0.
    ASSERT_TRUE(waitFor([&] { return core.m_bInBlank != 0; }));
    EXPECT_EQ(s.g_nCurSentenceNo, 1) << "the sentence before the gap stays current";
    EXPECT_FALSE(enabled("btRepeatSentence"));
    EXPECT_FALSE(enabled("btMarkSentence"));
    ASSERT_TRUE(waitFor([&] { return s.g_nCurSentenceNo == 4; }));
    EXPECT_EQ(core.m_bInBlank, 0);
    EXPECT_TRUE(enabled("btPlaySentence"));
    click("btStop");

    // From entry 4 the previous command goes back to 1, over entries 2 and 3, so the same gap lies
    // ahead again, now with skipping on.
    s.g_bSkipBlank = -1;
    click("btPrev");
    ASSERT_EQ(s.g_nCurSentenceNo, 1);
    click("btPlay");
    ASSERT_TRUE(waitFor([&] { return s.g_nCurSentenceNo == 4; }));
    EXPECT_EQ(core.m_bInBlank, 0) << "the gap was skipped";
    EXPECT_GE(s.g_nCurPos, core.GetSentenceStartPos(4) + 50);
    click("btStop");
}

TEST_F(TransportTest, ABRepeatAndThePreview) {
    openLesson(makeLesson(kTitled));
    PlayerState& s = window->state();
    key(Qt::Key_A);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusPlaying);
    // Pressing A starts playback and sets the start of the range. It is noted so that the test can
    // wait 600 past it, which makes the range at least 600 long, and can check that B leaves the
    // start alone.
    const int a = s.g_nRepeatStartPos;
    ASSERT_TRUE(waitFor([&] { return s.g_nCurPos > a + 600; }));
    key(Qt::Key_B);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusRepeating);
    EXPECT_EQ(s.g_nRepeatStartPos, a);
    EXPECT_GE(s.g_nRepeatEndPos, a + 600);
    key(Qt::Key_S);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);

    s.g_nPreviewLen = 1;
    const int from = s.g_nCurPos;
    window->strip().commands().piWaveGraph_DblClick();
    EXPECT_EQ(s.g_nPlayerStatus, kStatusPreview);
    EXPECT_EQ(window->labelText(PlayerLabel::Status), QString::fromUtf8("正在进行声音预览"));
    ASSERT_TRUE(waitFor([&] { return s.g_nPlayerStatus == kStatusIdle; }));
    EXPECT_EQ(s.g_nCurPos, from);
}

TEST_F(TransportTest, TheSentenceAtAPositionAndTheOneThatFollows) {
    openLesson(makeLesson(kTitled));
    PlayerCore& core = window->core();
    const int gap = core.GetSentenceEndPos(1) + 100;  // between sentence 1 and the title's next sentence
    // Starts at a number that is neither an entry nor -1, so the first check shows that the call
    // wrote it. The second result is the sentence that follows the position: 4 from the gap and
    // also from inside sentence 1. Past the sound's end it is the last of the six entries, 5.
    int closest = -9;
    EXPECT_EQ(window->GetSentenceNoFromCertainPosEx(gap, &closest), -1);
    EXPECT_EQ(closest, 4);
    EXPECT_EQ(window->GetSentenceNoFromCertainPosEx(core.GetSentenceStartPos(1) + 10, &closest), 1);
    EXPECT_EQ(closest, 4);
    EXPECT_EQ(window->GetSentenceNoFromCertainPosEx(window->state().g_nFileLength + 500, &closest), -1);
    EXPECT_EQ(closest, 5);
}

TEST_F(TransportTest, ABookThatDoesNotOpenIsToldAndThePagesStay) {
    openLesson(makeLesson(kTitled));
    PlayerState& s = window->state();
    click("btNext");
    window->OpenLessonEx("alltmpfile/missing.dat", -1, -1, 0, 0);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QString::fromUtf8("课文没有能够打开")));
    // The failed opening must leave the earlier lesson whole: its six entries, the sentence btNext
    // chose, and the last entry's element, ste5, in the page.
    EXPECT_EQ(s.g_nLessonSentenceNum, 6);
    EXPECT_EQ(s.g_nCurSentenceNo, 1);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
    EXPECT_FALSE(style("ste5", "color").startsWith("missing"));
}

TEST_F(TransportTest, ASoundThatDoesNotOpenBringsTheMainWindowBack) {
    const QString book = makeLesson(kTitled);
    // The file exists, but its 4000 equal letters are no sound, so it is the decoding that fails
    // and not the path.
    cvn::test::writeFile(home.path("broken.mp3"), std::string(4000, 'x'));
    sound = path("broken.mp3");
    window = std::make_unique<PlayLessonExForm>();
    window->NotFormalLesson(0);
    window->OpenSndFile(sound);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().contains(QString::fromUtf8("声音文件无法打开")));
    EXPECT_TRUE(window->isUnloaded());
    window->OpenLessonEx(book, -2, -1, 0, 0);  // the hand-over goes on: nothing happens
    window->showPlayer();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(mainWindowShown, 2);  // by the unload, and again when the hand-over tried to show it
}

}  // namespace
}  // namespace lesson::test
