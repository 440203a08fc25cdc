// The alignment editor's session without its window: the span set from the head
// with its refusals, a preview near the sound's end, and a saved span played in
// the second player until its end or until that player stalls. Real players
// (libmpv, null output) on a clock that keeps pace with the real one.
#include <map>
#include <memory>
#include <string>

#include "lesson_fixture.h"
#include "platform/media/mediaplayer.h"
#include "platform/utf8_text.h"
#include "player/core/manual_clock.h"
#include "player/core/player_state.h"
#include "ui/core/time_text.h"
#include "userlesson/edit_session.h"
#include "userlesson/lesson_book.h"

namespace userlesson::test {
namespace {

// What the editor's window would show.
struct SessionWindow : EditSessionView {
    void enableButton(const char* tag, bool enabled) override { buttons[tag] = enabled; }
    bool isButtonEnabled(const char* tag) const override {
        const auto it = buttons.find(tag);
        return it != buttons.end() && it->second;
    }
    void enableList(bool enabled) override { listEnabled = enabled; }
    void enableWaveBox(bool enabled, bool recolour) override {
        waveEnabled = enabled;
        if (recolour) whiteGround = enabled;
    }
    void showWaveBox(bool) override {}
    void showScrollBar(bool) override {}
    void moveScrollBar(int, int) override {}
    void setStatusPanel(int panel, const QString& text) override { panels[panel - 1] = text; }
    void redrawWave() override {}
    void redrawRuler() override {}
    void moveHead(int x) override { head = x; }
    void placeMarks(int startX, bool startShown, int endX, bool endShown) override {
        marks[0] = startShown ? startX : -1;
        marks[1] = endShown ? endX : -1;
    }
    int selectedSentence() const override { return selected; }
    void sentencesListed() override {}
    void sentenceChanged(int) override {}
    void showSentence(const QString&, const QString&) override {}
    void setListInfo(const QString&) override {}
    void message(const QString& text) override { messages << text; }
    void beep() override { ++beeps; }
    int prepareDigest(int) override { return 0; }

    std::map<std::string, bool> buttons;
    bool listEnabled = false, waveEnabled = false, whiteGround = false;
    QString panels[3];
    int head = 0;
    int marks[2] = {-1, -1};  // columns of the shown marks, -1 hidden
    int selected = -1;
    QStringList messages;
    int beeps = 0;
};

using platform::msg;

class EditorSession : public LessonTest {
protected:
    void TearDown() override {
        if (session) session->unload();
        LessonTest::TearDown();
    }
    // A two-sentence lesson without spans on spoken sentences, opened idle on sentence 0.
    void openLesson() {
        mp3 = spokenLesson("session", {"One two three four five.", "Six seven eight nine ten."});
        textLesson("Session", "One two three four five.\r\nSix seven eight nine ten.\r\n");
        session = std::make_unique<EditSession>(player::playerState(), sound, savedSound, clock, window, 761);
        session->SetStatus(kEditNoSound);
        session->OpenLesson("booklib/Session.dat", mp3);
        ASSERT_EQ(session->status(), kEditIdle);
        window.selected = 0;
        session->lsWord_Click();
    }
    // A left press on the waveform where ms is drawn.
    void pressAt(int ms) { session->piWaveGraph_MouseDown(session->view().xOf(ms), true, false); }
    bool runUntil(const std::function<bool()>& done, int limitMs) {
        return clock.advanceUntil(done, limitMs);
    }
    int fileLength() const { return player::playerState().g_nFileLength; }

    QString mp3;
    platform::media::MediaPlayer sound, savedSound;
    player::ManualClock clock{player::ManualClock::Pace::RealTime};
    SessionWindow window;
    std::unique_ptr<EditSession> session;
};

TEST_F(EditorSession, TheSpanIsSetAtTheHeadAndAStartPastTheEndLeavesOnlyTheStart) {
    openLesson();
    const player::PlayerState& s = player::playerState();
    EXPECT_EQ(window.panels[2], msg("句子未选定"));
    EXPECT_EQ(window.marks[0], -1);

    // An end without a start, and an end at the start, are refused with their messages.
    session->btSetSegEnd_click();
    EXPECT_EQ(window.messages.value(0), msg("请先设置好句子起点，然后才能设置句子终点。"));
    pressAt(1000);
    const int start = session->curPos();
    session->btSetSegStart_click();
    EXPECT_EQ(session->clipStatus(), 1);
    session->btSetSegEnd_click();
    EXPECT_EQ(window.messages.value(1), msg("句子终点不能设在起点前面或和起点相同。"));
    EXPECT_EQ(session->clipStatus(), 1);
    EXPECT_EQ(window.panels[2], msg("句子起点：") + vtrmain::FormatTimeMmSsD(start) + msg(" 终点未定"));
    EXPECT_EQ(window.marks[0], session->view().xOf(start));
    EXPECT_EQ(window.marks[1], -1);
    EXPECT_TRUE(window.isButtonEnabled("btPlaySegStart"));
    EXPECT_FALSE(window.isButtonEnabled("btSave"));

    pressAt(2500);
    const int end = session->curPos();
    session->btSetSegEnd_click();
    EXPECT_EQ(session->clipStatus(), 2);
    EXPECT_EQ(s.g_nRepeatStartPos, start);
    EXPECT_EQ(s.g_nRepeatEndPos, end);
    EXPECT_EQ(window.marks[1], session->view().xOf(end));
    EXPECT_TRUE(window.panels[2].endsWith(msg(" 可以保存")));
    for (const char* tag : {"btSave", "btPlaySeg", "btPlaySegEnd"})
        EXPECT_TRUE(window.isButtonEnabled(tag)) << tag;

    // A start at or past the end: the end goes to the sound's end and only the start stays set.
    pressAt(3000);
    session->btSetSegStart_click();
    EXPECT_EQ(session->clipStatus(), 1);
    EXPECT_EQ(s.g_nRepeatStartPos, session->curPos());
    EXPECT_EQ(s.g_nRepeatEndPos, fileLength());
    EXPECT_EQ(window.marks[1], -1);
    EXPECT_FALSE(window.isButtonEnabled("btSave"));
    EXPECT_EQ(window.messages.size(), 2);
}

TEST_F(EditorSession, APreviewNearTheEndStopsShortOfItAndComesBackWhereItBegan) {
    openLesson();
    const int from = fileLength() - 300;
    pressAt(from);
    session->btSetSegStart_click();
    const int start = session->curPos();
    session->btPlaySegStart_click();  // R: a second from the start, cut at the sound's end
    ASSERT_EQ(session->status(), kEditPreview);
    EXPECT_EQ(sound.stopAtMs(), fileLength() - 2);
    // The box takes no presses meanwhile but keeps its white ground.
    EXPECT_FALSE(window.waveEnabled);
    EXPECT_TRUE(window.whiteGround);
    EXPECT_FALSE(window.isButtonEnabled("btPlay"));

    ASSERT_TRUE(runUntil([&] { return session->status() == kEditIdle; }, 5000)) << "the preview never ended";
    EXPECT_EQ(session->curPos(), start);
    EXPECT_EQ(window.head, session->view().xOf(start));
    EXPECT_TRUE(window.waveEnabled);
    EXPECT_TRUE(window.isButtonEnabled("btPlay"));
    EXPECT_TRUE(window.listEnabled);
}

TEST_F(EditorSession, ASavedSpanPlaysInTheSecondPlayerUntilItsEndOrUntilThatPlayerStalls) {
    openLesson();
    {
        LessonBook book("booklib/Session.dat", "r+b");
        ASSERT_TRUE(book.setSoundFile(0, mp3));
        ASSERT_TRUE(book.setSpan(0, spans[0].first, spans[0].second));
    }
    const int head = session->curPos();
    const auto [start, end] = spans[0];

    session->btPlaySaved_click();
    ASSERT_EQ(session->status(), kEditPlayingSaved);
    EXPECT_FALSE(window.whiteGround);
    ASSERT_TRUE(runUntil([&] { return session->status() == kEditIdle; }, end - start + 3000))
        << "the saved span never ended";
    EXPECT_GE(savedSound.positionMs(), end - 20 - 60);
    EXPECT_LE(savedSound.positionMs(), end + 60);
    EXPECT_EQ(session->curPos(), head) << "the sound being aligned keeps its head";
    EXPECT_TRUE(window.whiteGround);

    // The second player stalls half-way: eight still ticks end the play.
    session->btPlaySaved_click();
    ASSERT_TRUE(runUntil([&] { return savedSound.positionMs() > start + 300; }, 3000));
    savedSound.pause();
    const long long paused = clock.now();
    ASSERT_TRUE(runUntil([&] { return session->status() == kEditIdle; }, 3000))
        << "a stalled play never ended";
    EXPECT_GE(clock.now() - paused, 300) << "ended before the player had been still for eight ticks";
    EXPECT_LT(savedSound.positionMs(), end - 100);
}

}  // namespace
}  // namespace userlesson::test
