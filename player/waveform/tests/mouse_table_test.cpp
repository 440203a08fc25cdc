// The waveform's mouse table: status, button, Ctrl and the pressed position to
// the action, for the main window's rules and the lesson players'.
#include <gtest/gtest.h>

#include "player/core/player_state.h"
#include "player/waveform/waveform_config.h"

using namespace player;

namespace {

using K = WaveAction::Kind;
constexpr MouseButton L = MouseButton::Left, R = MouseButton::Right, M = MouseButton::Middle;

// One press and the action expected from it. Rows that leave out the last fields get 0 there,
// which check ignores for the kinds that carry no position, such as Beep.
struct Row {
    const char* what;
    int status;
    MouseButton button;
    bool ctrl;
    int position;
    K kind;
    int at = 0;     // position of Seek, MoveHead, PlayOn, LeaveRepeat, PlaySpan
    int start = 0;  // PlaySpan
    int end = 0;
};

// A 60 s medium, the tape head at 10 s, a repeat of 5 to 8 s, the current
// sentence 20 to 25 s, the player playing at 20 s.
WavePress press(const Row& row, int rightMode = 0) {
    // The head and the playing position differ so that a span shows which of them was used: an
    // idle right press at 12000 must give 10000 to 12000, a playing one at 18000 must give 18000
    // to 20000. The playing position equals the sentence start, so a result of 20000 alone does
    // not tell those two apart.
    WavePress p;
    p.status = row.status;
    p.button = row.button;
    p.ctrl = row.ctrl;
    p.position = row.position;
    p.fileLength = 60000;
    p.curPos = 10000;
    p.playingPos = 20000;
    p.repeatStart = 5000;
    p.repeatEnd = 8000;
    p.sentenceStart = 20000;
    p.sentenceEnd = 25000;
    p.rightButtonRepeatMode = rightMode;
    return p;
}

// Compares only what the kind carries, and names the row in each failure. The expectations do not
// abort, so one bad row does not hide the rest of the table.
void check(const Row& row, const WaveAction& a) {
    EXPECT_EQ(a.kind, row.kind) << row.what;
    if (a.kind == K::Seek || a.kind == K::MoveHead || a.kind == K::PlayOn || a.kind == K::LeaveRepeat ||
        a.kind == K::PlaySpan) {
        EXPECT_EQ(a.position, row.at) << row.what;
    }
    if (a.kind == K::PlaySpan) {
        EXPECT_EQ(a.repeatStart, row.start) << row.what;
        EXPECT_EQ(a.repeatEnd, row.end) << row.what;
    }
}

}  // namespace

// The rows sit on the limits of each rule. A press at 60000, exactly the file length, already
// counts as past the end. With the repeat starting at 5000, a press at 4800 still snaps to the
// start, while 4799 leaves the repeat. The repeat end itself, 8000, is still inside for a plain
// left press, but Ctrl+left there would make an empty span and beeps. The checks below the loop
// pick rows by index, so a new row belongs at the end or those indexes must be moved.
TEST(WaveMouseTable, MainWindow) {
    const WaveMouseRules rules = WaveformConfig::mainWindow().mouse;
    const Row rows[] = {
        {"no medium", kStatusNoFile, L, false, 1000, K::Nothing},
        {"past the end beeps", kStatusIdle, L, false, 60000, K::Beep},
        {"past the end beeps while repeating", kStatusRepeating, R, true, 60001, K::Beep},
        {"idle left moves the head", kStatusIdle, L, false, 7000, K::MoveHead, 7000},
        {"idle right before the head", kStatusIdle, R, false, 7000, K::PlaySpan, 7000, 7000, 10000},
        {"idle right after the head", kStatusIdle, R, false, 12000, K::PlaySpan, 10000, 10000, 12000},
        {"playing left plays on", kStatusPlaying, L, false, 30000, K::PlayOn, 30000},
        {"playing right before", kStatusPlaying, R, false, 18000, K::PlaySpan, 18000, 18000, 20000},
        {"playing right after", kStatusPlaying, M, false, 23000, K::PlaySpan, 20000, 20000, 23000},
        {"snap: 150 ms before the start", kStatusRepeating, L, false, 4850, K::Seek, 5000},
        {"snap: 200 ms before the start", kStatusRepeating, L, false, 4800, K::Seek, 5000},
        {"201 ms before leaves the repeat", kStatusRepeating, L, false, 4799, K::LeaveRepeat, 4799},
        {"inside the repeat", kStatusRepeating, L, false, 6000, K::Seek, 6000},
        {"at the repeat end", kStatusRepeating, L, false, 8000, K::Seek, 8000},
        {"after the repeat leaves it", kStatusRepeating, L, false, 9000, K::LeaveRepeat, 9000},
        {"Ctrl+left sets the start", kStatusRepeating, L, true, 6000, K::PlaySpan, 6000, 6000, 8000},
        {"Ctrl+left at the end beeps", kStatusRepeating, L, true, 8000, K::Beep},
        {"Ctrl+right sets the end", kStatusRepeating, R, true, 9000, K::PlaySpan, 5000, 5000, 9000},
        {"Ctrl+right at the start beeps", kStatusRepeating, R, true, 5000, K::Beep},
        {"right before the end moves the start", kStatusRepeating, R, false, 6000, K::PlaySpan, 6000, 6000,
         8000},
        {"right past the end: the old end starts", kStatusRepeating, R, false, 9000, K::PlaySpan, 8000, 8000,
         9000},
        {"auto repeat, left inside the sentence", kStatusAutoRepeat, L, false, 22000, K::Seek, 22000},
        {"auto repeat, left outside", kStatusAutoRepeat, L, false, 26000, K::Nothing},
        {"auto repeat, right: the message", kStatusAutoRepeat, R, false, 22000, K::Message},
        {"auto repeat, middle beeps", kStatusAutoRepeat, M, false, 22000, K::Beep},
        {"preview: any press moves the head", kStatusPreview, R, false, 3000, K::MoveHead, 3000},
        {"comparing: nothing", kStatusComparing, L, false, 3000, K::Nothing},
    };
    for (const Row& row : rows) check(row, waveformPress(press(row), rules));

    // While playing any press first takes the playing position as the repeat end;
    // the main window stops the player before a span.
    const WaveAction playing = waveformPress(press(rows[7]), rules);
    EXPECT_TRUE(playing.setsRepeatEnd);
    EXPECT_TRUE(playing.enterRepeat);
    EXPECT_TRUE(playing.stopFirst);
    // Row 6 is a left press that only plays on, with no span, and it still sets the repeat end.
    EXPECT_TRUE(waveformPress(press(rows[6]), rules).setsRepeatEnd);
    // Row 5 presses after the head, so its span starts at the head, 10000, and needs no seek. Row
    // 4 presses before it, so the player must first go back to 7000.
    EXPECT_FALSE(waveformPress(press(rows[5]), rules).seekFirst);
    EXPECT_TRUE(waveformPress(press(rows[4]), rules).seekFirst);
    EXPECT_EQ(waveformPress(press(rows[23]), rules).text,
              QString::fromUtf8("逐句复读时不能只复读句子某一部分"));
    // Row 25 is the press during a preview: the preview has to stop before the head moves.
    EXPECT_TRUE(waveformPress(press(rows[25]), rules).stopFirst);

    // The other right-button mode starts the next span at the tape head.
    const Row past{"mode 1", kStatusRepeating, R, false, 12000, K::PlaySpan, 10000, 10000, 12000};
    // The press at 12000 lies past the repeat end of 8000. In mode 0 the old end would start the
    // new span, as in the 8000 to 9000 row above; in mode 1 the head at 10000 does.
    check(past, waveformPress(press(past, 1), rules));
}

TEST(WaveMouseTable, LessonPlayersBeepAtARightPressInARepeatAndDoNotStopBeforeASpan) {
    const WaveMouseRules rules = WaveformConfig::lessonPlayer().mouse;
    // The same press gives the main window a span of 8000 to 9000. Here only the plain right press
    // is refused; with Ctrl it still moves the end, as the next row shows.
    const Row right{"right in a repeat", kStatusRepeating, R, false, 9000, K::Beep};
    check(right, waveformPress(press(right), rules));
    const Row ctrl{"Ctrl+right", kStatusRepeating, R, true, 9000, K::PlaySpan, 5000, 5000, 9000};
    check(ctrl, waveformPress(press(ctrl), rules));
    const Row span{"playing, right", kStatusPlaying, R, false, 18000, K::PlaySpan, 18000, 18000, 20000};
    const WaveAction a = waveformPress(press(span), rules);
    check(span, a);
    // The press is that of the main window's row 7, with the same span, but there stopFirst is
    // true.
    EXPECT_FALSE(a.stopFirst);
    EXPECT_TRUE(a.keepLastRepeatEnd);
    EXPECT_EQ(WaveformConfig::videoPlayer().hintAt, QPoint(200, 2));
    EXPECT_FALSE(WaveformConfig::videoPlayer().marksNeedTwoSentences);
}
