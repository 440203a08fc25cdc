// The reading loop's rules on a player whose position the test sets: readings,
// interval, pause, stop, back and the A-B stretch with its limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading_loop.h"

namespace {

using namespace lexpad;

// Stands in for the real player: it plays nothing and writes each command down in order, so a test
// can compare what the loop asked for. The sound's span runs from 1000 to 4000 ms, starting above
// zero so that limits at the span's start can be told from limits at 0.
struct ScriptedPlayer : SentencePlayer {
    bool hasSound = true;
    int position = 0;
    int start = 1000;
    int end = 4000;
    std::vector<std::string> calls;
    // The call is recorded even when there is no sound. The false result tells the loop that
    // nothing is playing.
    bool playFromStart() override {
        calls.push_back("play");
        position = start;
        return hasSound;
    }
    void playStretch(int a, int b) override {
        calls.push_back("stretch " + std::to_string(a) + "-" + std::to_string(b));
    }
    void playToEnd() override { calls.push_back("to end"); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    // The position does not follow the seek. Apart from playFromStart, it moves only when a test
    // sets it.
    void seekAndPlay(int ms) override { calls.push_back("seek " + std::to_string(ms)); }
    void close() override { calls.push_back("close"); }
    int positionMs() const override { return position; }
    int spanStartMs() const override { return start; }
    int spanEndMs() const override { return end; }
};

TEST(ReadingLoop, ReadsTheSetNumberOfTimesWithTheIntervalBetween) {
    ScriptedPlayer p;
    ReadingLoop loop(p);
    loop.setReadings(2);
    loop.setIntervalMs(300);
    ASSERT_TRUE(loop.start());
    EXPECT_EQ(loop.state(), ReadingLoop::kPlaying);
    loop.readingEnded();
    EXPECT_EQ(loop.state(), ReadingLoop::kWaiting);
    // The log is emptied so that the checks below see what the waiting does, without the first
    // reading's entries.
    p.calls.clear();
    // A tick counts as 100 ms, so an interval of 300 ms takes three. The first two return true
    // because the wait goes on, and the third starts the next reading and returns false.
    EXPECT_TRUE(loop.tick());
    EXPECT_TRUE(loop.tick());
    EXPECT_TRUE(p.calls.empty());
    EXPECT_FALSE(loop.tick()) << "300 ms waited";
    EXPECT_EQ(p.calls, (std::vector<std::string>{"play"}));
    EXPECT_EQ(loop.state(), ReadingLoop::kPlaying);
    loop.readingEnded();
    EXPECT_EQ(loop.state(), ReadingLoop::kIdle);
    EXPECT_EQ(loop.readingsDone(), 2);

    // Interval 0 reads again at once; no sound leaves the loop idle.
    loop.setIntervalMs(0);
    // The number of readings is still 2, so after the first one ends a second is due and starts
    // inside readingEnded, without a tick.
    loop.start();
    p.calls.clear();
    loop.readingEnded();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"play"}));
    p.hasSound = false;
    EXPECT_FALSE(loop.start());
    EXPECT_EQ(loop.state(), ReadingLoop::kIdle);
}

TEST(ReadingLoop, EndlessReadingGoesOnUntilStopAndAClosingDialogReadsNoMore) {
    ScriptedPlayer p;
    ReadingLoop loop(p);
    loop.setReadings(ReadingLoop::kEndless);
    loop.setIntervalMs(100);
    loop.start();
    // An interval of 100 ms is over after one tick, so each turn ends a reading and starts the
    // next. After fifty turns the loop must still be playing.
    for (int i = 0; i < 50; ++i) {
        loop.readingEnded();
        loop.tick();
    }
    EXPECT_EQ(loop.state(), ReadingLoop::kPlaying);
    // The loop is now waiting for its next reading. Once it is closing, the tick that would have
    // started that reading closes the player instead.
    loop.readingEnded();
    loop.setClosing();
    p.calls.clear();
    loop.tick();
    EXPECT_EQ(loop.state(), ReadingLoop::kIdle);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"close"}));

    loop.start();
    loop.pauseOrResume();
    // Cleared after the pause, so the log holds what stop itself sends.
    p.calls.clear();
    loop.stop();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"resume", "close"})) << "a paused player is resumed first";
    EXPECT_EQ(loop.state(), ReadingLoop::kIdle);
}

TEST(ReadingLoop, RepeatStretchAndItsLimits) {
    ScriptedPlayer p;
    ReadingLoop loop(p);
    // A stretch can be set only while something is playing. After that, repeated calls go through
    // three steps: set A, set B and repeat, then switch off.
    EXPECT_EQ(loop.repeatAB(), ReadingLoop::RepeatStep::NotPlaying);
    loop.start();
    p.position = 1500;
    EXPECT_EQ(loop.repeatAB(), ReadingLoop::RepeatStep::StartSet);
    p.position = 2600;
    EXPECT_EQ(loop.repeatAB(), ReadingLoop::RepeatStep::Repeating);
    EXPECT_EQ(p.calls.back(), "stretch 1500-2600");
    loop.readingEnded();
    EXPECT_EQ(p.calls.back(), "stretch 1500-2600") << "the stretch plays again";
    // Repeats of a stretch do not count as readings, so they do not use up the set number.
    EXPECT_EQ(loop.readingsDone(), 0);

    struct Move {
        bool start;
        int delta;
        int a, b;
    };
    // B never closer than 500 ms to A, A never before the span, A never past B - 500, B never past the end.
    for (const Move& m :
         {Move{false, -250, 1500, 2350}, Move{false, -250, 1500, 2100}, Move{false, -250, 1500, 2000},
          Move{true, -250, 1250, 2000}, Move{true, -250, 1000, 2000}, Move{true, -250, 1000, 2000},
          Move{true, 250, 1250, 2000}, Move{true, 250, 1500, 2000}, Move{true, 250, 1500, 2000}}) {
        loop.moveRepeatPoint(m.start, m.delta);
        EXPECT_EQ(loop.pointA(), m.a);
        EXPECT_EQ(loop.pointB(), m.b);
    }
    // Twenty steps of 250 ms would take B from 2000 to 7000, so it must stop at the span's end.
    for (int i = 0; i < 20; ++i) loop.moveRepeatPoint(false, 250);
    EXPECT_EQ(loop.pointB(), 4000);

    EXPECT_EQ(loop.repeatAB(), ReadingLoop::RepeatStep::Off);
    EXPECT_EQ(p.calls.back(), "to end");
    EXPECT_EQ(loop.pointA(), -1);
    loop.moveRepeatPoint(true, 250);
    EXPECT_EQ(loop.pointA(), -1) << "arrows do nothing while no stretch repeats";
}

TEST(ReadingLoop, PauseAndBackDropAHalfSetStretch) {
    ScriptedPlayer p;
    ReadingLoop loop(p);
    loop.start();
    // Going back 1000 ms from 1800 would give 800, which lies before the span, so the seek goes to
    // 1000.
    p.position = 1800;
    loop.repeatAB();
    loop.back();
    EXPECT_EQ(p.calls.back(), "seek 1000") << "back 1000 ms, not before the span";
    EXPECT_EQ(loop.repeat(), ReadingLoop::kRepeatOff);
    // A is set anew so that the pause has a half-set stretch to drop as well.
    loop.repeatAB();
    loop.pauseOrResume();
    EXPECT_EQ(loop.state(), ReadingLoop::kPaused);
    EXPECT_EQ(loop.repeat(), ReadingLoop::kRepeatOff);
    // Nothing is sent while paused, so the last entry in the log is still the pause.
    loop.back();
    EXPECT_EQ(p.calls.back(), "pause") << "back only while playing";
    loop.pauseOrResume();
    EXPECT_EQ(loop.state(), ReadingLoop::kPlaying);
}

}  // namespace
