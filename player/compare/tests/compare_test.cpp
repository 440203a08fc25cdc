// The record-and-compare window over the main window: opened while a segment
// repeats, recording from capture fed with a tone (ALSA's file plugin), the
// learner-voice digest drawn, loop compare taking turns, and what the main
// window is left with. Media play through libmpv's null outputs.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "capture_feed.h"
#include "learner_input.h"
#include "platform/audio/capture.h"
#include "platform/media/mediaplayer.h"
#include "platform/registry.h"
#include "player/compare/waveform_form.h"
#include "player/testsupport/window_fixture.h"
#include "qt_app.h"

using namespace player;
using namespace player::compare;
using cvn::test::CaptureFeed;
using cvn::test::waitFor;

namespace {

// The green columns of a pane: where a waveform is drawn.
int greenColumns(QWidget* pane) {
    const QImage image = pane->grab().toImage();
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == qRgb(0, 0xC0, 0)) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

void screenshot(QWidget* widget, const char* name) {
    if (const char* dir = std::getenv("CVN_SCREENSHOT_DIR"))
        widget->grab().save(QString::fromUtf8(dir) + "/" + name);
}

class CompareTest : public test::WindowTest {
protected:
    static void SetUpTestSuite() { CaptureFeed::instance(); }

    void SetUp() override {
        WindowTest::SetUp();
        cvn::test::Pcm tone;
        tone.tone(30000);
        CaptureFeed::instance().setInput(tone);
        fed = cvn::test::readFile(CaptureFeed::instance().input());
        // Two sentences: with one the sentence repeat is off.
        const QString sound = spoken("talk.wav", {"Good morning.", "How are you?"});
        writeSentenceFile("talk", {0, spans[1].first});
        openSound(sound);
        ASSERT_GT(window->m_hDigest, 0);
        click("btRepeatSentence");
        ASSERT_EQ(window->state().g_nPlayerStatus, kStatusRepeating);
    }

    // Opens the compare window by a click on btRecordMic and runs the scenario in
    // it; the window is then left by a click on its exit button. False when it did
    // not open.
    bool inCompareWindow(const std::function<void(WaveForm&)>& scenario) {
        bool opened = false;
        QObject thisOpening;  // when the click opens nothing, the scenario ends with this call
        QTimer::singleShot(0, &thisOpening, [&] {
            WaveForm* form = window->findChild<WaveForm*>();
            if (!form) return;
            opened = true;
            scenario(*form);
            if (auto left = press(*form, "btExit"); !left) {
                ADD_FAILURE() << "the compare window was not left by its exit button: " << left.message();
                form->close();
            }
        });
        click("btRecordMic");
        return opened;
    }

    // A click on the compare window's button of that tag at its place.
    static ::testing::AssertionResult press(WaveForm& form, const char* tag) {
        if (QApplication::activeWindow() != &form)
            if (auto started = cvn::test::startWindow(form); !started) return started;
        auto* button = form.skin().GetButton(tag);
        if (!button) return ::testing::AssertionFailure() << "no button " << tag;
        return cvn::test::clickOn(*button);
    }

    // A key typed into the compare window as the keyboard gives it: to the widget
    // that has the focus there or, when none has (the window takes its keys
    // itself), to the active window, as the window system delivers it.
    static void type(WaveForm& form, Qt::Key key) {
        if (QApplication::activeWindow() != &form) {
            ASSERT_TRUE(cvn::test::startWindow(form));
        }
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_EQ(target ? target->window() : nullptr, &form) << cvn::test::describe(target);
        QTest::keyClick(target, key);
    }

    // Records through the window's record and stop buttons, as the learner
    // switches btUser and btLoop on, and stops the playback that follows: the
    // window is idle and its own player has let go of the recording, which a
    // test may then replace with a damaged one.
    static void recordAndStop(WaveForm& form) {
        ASSERT_TRUE(press(form, "btRecord"));
        ASSERT_EQ(form.session().status(), kWaveRecording);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(press(form, "btStop"));
        ASSERT_EQ(form.session().status(), kWaveOwn);
        ASSERT_TRUE(press(form, "btStop"));
        ASSERT_EQ(form.session().status(), kWaveIdle);
    }

    std::string recordingBytes() const { return cvn::test::readFile(home.path("tmpwav/tmpmic.wav")); }

    std::string fed;
};

TEST_F(CompareTest, RecordStopAndLoopCompareThenTheMainWindowRepeatsAgain) {
    PlayerState& s = window->state();
    const bool opened = inCompareWindow([&](WaveForm& form) {
        CompareSession& session = form.session();
        EXPECT_EQ(s.g_nPlayerStatus, kStatusComparing);
        EXPECT_EQ(s.g_bCompareSession, -1);
        EXPECT_EQ(window->core().m_bInCompareDialog, -1);
        EXPECT_FALSE(window->isVisible()) << "the main window hides meanwhile";
        EXPECT_EQ(session.status(), kWaveIdle);
        EXPECT_EQ(form.statusText(), QString::fromUtf8("静止状态"));
        EXPECT_GT(greenColumns(form.sourcePane()), 20) << "the segment's waveform is drawn";
        EXPECT_EQ(greenColumns(form.ownPane()), 0);
        // Without a recording F and A are off, and so are their keys.
        type(form, Qt::Key_F);
        type(form, Qt::Key_A);
        EXPECT_EQ(session.status(), kWaveIdle);

        type(form, Qt::Key_R);
        ASSERT_EQ(session.status(), kWaveRecording);
        EXPECT_EQ(form.statusText(), QString::fromUtf8("正在录音"));
        // The fed capture is not paced: while no events run it stops once its
        // two-second ring is full, so the recording stays inside the fed tone.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        type(form, Qt::Key_S);
        // Stopping saves the recording, makes its digest and plays it at once, in a loop.
        EXPECT_EQ(session.status(), kWaveOwn);
        EXPECT_EQ(s.g_bMicRecorded, -1);
        const std::string wav = recordingBytes();
        ASSERT_GT(wav.size(), 44u + 2 * 44100);
        ASSERT_LT(wav.size(), fed.size());
        EXPECT_TRUE(wav.compare(44, wav.size() - 44, fed, 0, wav.size() - 44) == 0)
            << "the recording holds the fed samples from the first, unbroken";
        EXPECT_TRUE(QFile::exists(session.files().digest));
        EXPECT_GT(session.ownEndX(), 0);
        QTest::qWait(100);
        EXPECT_GT(greenColumns(form.ownPane()), 20) << "the tone is drawn in the lower pane";
        screenshot(&form, "compare-recorded.png");

        // Loop compare: own recording, segment, own recording, segment.
        std::vector<int> turns;
        type(form, Qt::Key_A);
        turns.push_back(session.status());
        ASSERT_TRUE(waitFor(
            [&] {
                if (session.status() != turns.back()) turns.push_back(session.status());
                return turns.size() >= 5;
            },
            60000));
        EXPECT_EQ(turns, (std::vector<int>{kWaveLoopOwn, kWaveLoopSource, kWaveLoopOwn, kWaveLoopSource,
                                           kWaveLoopOwn}));
        type(form, Qt::Key_S);
        EXPECT_EQ(session.status(), kWaveIdle);
        EXPECT_EQ(form.ownPlayer().playState(), platform::media::PlayState::Stopped);
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusRepeating);
    EXPECT_EQ(s.g_bMicRecorded, 0) << "each opening starts without a recording";
    EXPECT_EQ(s.g_bCompareSession, 0);
    EXPECT_EQ(window->core().m_bInCompareDialog, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->media().playState(), platform::media::PlayState::Playing)
        << "the segment repeats again";
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(CompareTest, SegmentsUpTo15SecondsOpenTheWindowOnlyWhileRepeating) {
    PlayerState& s = window->state();
    EXPECT_TRUE(window->core().MyIsButtonEnabled("btRecordMic"));
    screenshot(window.get(), "main-repeating.png");
    struct Case {
        int length;
        bool opens;
    };
    for (const Case c : {Case{15001, false}, Case{15000, true}}) {
        messages.clear();
        s.g_nRepeatEndPos = s.g_nRepeatStartPos + c.length;
        EXPECT_EQ(inCompareWindow([](WaveForm&) {}), c.opens) << c.length;
        if (c.opens)
            EXPECT_TRUE(messages.isEmpty()) << c.length;
        else
            EXPECT_EQ(messages, QStringList{QString::fromUtf8("复读部分的长度太长，无法跟读对比")});
        EXPECT_EQ(s.g_nPlayerStatus, kStatusRepeating) << c.length;
        EXPECT_FALSE(window->core().m_bPaused) << "the repeat goes on after the message";
    }
    click("btStop");
    ASSERT_EQ(s.g_nPlayerStatus, kStatusIdle);
    s.g_nRepeatEndPos = s.g_nRepeatStartPos + 1000;
    EXPECT_FALSE(inCompareWindow([](WaveForm&) {})) << "only while a segment repeats";
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
}

TEST_F(CompareTest, TheSegmentLoopsAndStopsWithTheMainPlayer) {
    ASSERT_TRUE(inCompareWindow([&](WaveForm& form) {
        CompareSession& session = form.session();
        const PlayerState& s = window->state();
        type(form, Qt::Key_D);
        EXPECT_EQ(session.status(), kWaveSource);
        EXPECT_EQ(window->media().playState(), platform::media::PlayState::Playing);
        // Past the segment's end the segment starts again.
        ASSERT_TRUE(waitFor([&] { return window->core().GetPosition() > s.g_nRepeatEndPos - 300; }, 15000));
        ASSERT_TRUE(waitFor([&] { return window->core().GetPosition() < s.g_nRepeatStartPos + 300; }, 5000));
        EXPECT_EQ(session.status(), kWaveSource);
        type(form, Qt::Key_S);
        EXPECT_EQ(session.status(), kWaveIdle);
        EXPECT_EQ(window->media().playState(), platform::media::PlayState::Stopped);
    }));
}

TEST_F(CompareTest, RecordingWithoutACaptureDeviceSaysSoAndKeepsTheLastRecording) {
    cvn::test::writeFile(home.path("tmpwav/tmpmic.wav"), "earlier");
    platform::registry::write(platform::registry::kCurrentUser, platform::audio::kAudioSettingsKey,
                              platform::audio::kCaptureDeviceValue, "cvn_no_such_device");
    ASSERT_TRUE(inCompareWindow([&](WaveForm& form) {
        // A recording left on disk by an earlier opening is not this opening's.
        EXPECT_FALSE(form.session().hasRecording());
        for (const char* tag : {"btUser", "btLoop"})
            EXPECT_FALSE(form.skin().GetButton(tag)->isEnabled()) << tag;
        ASSERT_TRUE(press(form, "btRecord"));
        EXPECT_EQ(form.session().status(), kWaveIdle);
    }));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("录音设备")));
    EXPECT_EQ(recordingBytes(), "earlier");
}

TEST_F(CompareTest, LeavingWhileRecordingSavesTheRecordingWithItsDigest) {
    ASSERT_TRUE(inCompareWindow([&](WaveForm& form) {
        ASSERT_TRUE(press(form, "btRecord"));
        ASSERT_EQ(form.session().status(), kWaveRecording);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }));
    const std::string wav = recordingBytes();
    ASSERT_GT(wav.size(), 44u + 44100);
    EXPECT_TRUE(wav.compare(44, wav.size() - 44, fed, 0, wav.size() - 44) == 0);
    EXPECT_GT(std::filesystem::file_size(home.path("tmpwav/tmpmic.tmp")), 25u) << "a byte per 40 ms";
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusRepeating);
}

TEST_F(CompareTest, ARecordingOf300MsOrLessCountsAsEndedAtOnce) {
    ASSERT_TRUE(inCompareWindow([&](WaveForm& form) {
        CompareSession& session = form.session();
        ASSERT_NO_FATAL_FAILURE(recordAndStop(form));
        cvn::test::Pcm shortTone;
        shortTone.tone(250);
        cvn::test::writeWav(home.path("tmpwav/tmpmic.wav"), shortTone);
        ASSERT_TRUE(press(form, "btUser"));
        ASSERT_EQ(session.status(), kWaveOwn);
        // It plays again from 100 ms at every tick and stays in its state; a late
        // tick on a loaded machine may find it just ended, never moved on.
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(60);
            EXPECT_EQ(session.status(), kWaveOwn);
            EXPECT_LE(form.ownPlayer().positionMs(), 250);
        }
        EXPECT_TRUE(waitFor(
            [&] { return form.ownPlayer().playState() == platform::media::PlayState::Playing; }, 2000));
        // In loop compare the segment follows at the first tick.
        ASSERT_TRUE(press(form, "btLoop"));
        EXPECT_EQ(session.status(), kWaveLoopOwn);
        EXPECT_TRUE(waitFor([&] { return session.status() == kWaveLoopSource; }, 1000));
    }));
}

TEST_F(CompareTest, ARecordingThePlayerCannotOpenIsReportedAndLeavesTheWindowIdle) {
    ASSERT_TRUE(inCompareWindow([&](WaveForm& form) {
        ASSERT_NO_FATAL_FAILURE(recordAndStop(form));
        cvn::test::writeFile(home.path("tmpwav/tmpmic.wav"), std::string(5000, 'x'));
        ASSERT_TRUE(press(form, "btLoop"));
        EXPECT_EQ(form.session().status(), kWaveIdle);
        EXPECT_FALSE(form.session().timerUserPosition->isEnabled());
    }));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QString::fromUtf8("无法播放您的录音。"));
}

}  // namespace
