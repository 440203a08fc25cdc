#include "platform/media/mediaplayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "media_fixtures.h"
#include "qt_app.h"
#include "test_env.h"

using namespace platform::media;
using cvn::test::Pcm;
using cvn::test::waitFor;

namespace {

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { cvn::test::guiApp(); }

    // A mono 22,050 Hz WAV: a tone with a click at clickMs (from the file's start).
    QString toneWav(const char* name, int ms, int clickMs = -1) {
        Pcm pcm;
        pcm.tone(ms, 440, 0.3);
        if (clickMs >= 0) pcm.click(static_cast<std::size_t>(clickMs) * pcm.rate / 1000);
        const auto path = home.path(name);
        cvn::test::writeWav(path, pcm);
        return QString::fromStdString(path.string());
    }

    // Opens and waits for the Opened or OpenFailed event.
    MediaEvent::Kind openAndWait(MediaPlayer& player, const QString& path) {
        std::optional<MediaEvent::Kind> kind;
        player.setEventHandler([&](const MediaEvent& e) {
            if (e.kind != MediaEvent::Kind::Ended) kind = e.kind;
        });
        player.open(path);
        EXPECT_TRUE(waitFor([&] { return kind.has_value(); }));
        player.setEventHandler({});
        return kind.value_or(MediaEvent::Kind::Ended);
    }

    cvn::test::TempHome home;
};

// Frequency of the first channel from its zero crossings.
double frequency(const Pcm& pcm, std::size_t from, std::size_t count) {
    int crossings = 0;
    for (std::size_t f = from + 1; f < from + count && f < pcm.frames(); ++f)
        if ((pcm.samples[(f - 1) * pcm.channels] < 0) != (pcm.samples[f * pcm.channels] < 0)) ++crossings;
    return crossings / 2.0 / (double(count) / pcm.rate);
}

}  // namespace

TEST_F(MediaPlayerTest, OpensPlaysPausesAndStopsWhereItIs) {
    MediaPlayer player(MediaOutputs::null());
    ASSERT_TRUE(player.isValid());
    EXPECT_EQ(player.openState(), OpenState::Closed);
    const QString wav = toneWav("tone.wav", 3000);
    ASSERT_EQ(openAndWait(player, wav), MediaEvent::Kind::Opened);
    EXPECT_EQ(player.openState(), OpenState::Open);
    EXPECT_EQ(player.path(), wav);
    EXPECT_NEAR(player.durationMs(), 3000, 1);
    EXPECT_EQ(player.timelineOffsetMs(), 0);
    // Opening does not start playing.
    cvn::test::pump(150);
    EXPECT_EQ(player.playState(), PlayState::Stopped);
    EXPECT_EQ(player.positionMs(), 0);

    player.play();
    EXPECT_EQ(player.playState(), PlayState::Playing);
    ASSERT_TRUE(waitFor([&] { return player.positionMs() >= 300; }));
    player.pause();
    EXPECT_EQ(player.playState(), PlayState::Paused);
    cvn::test::pump(50);
    const int paused = player.positionMs();
    cvn::test::pump(200);
    EXPECT_EQ(player.positionMs(), paused);
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.positionMs() >= paused + 200; }));
    player.stop();
    EXPECT_EQ(player.playState(), PlayState::Stopped);
    cvn::test::pump(50);
    const int stopped = player.positionMs();
    EXPECT_GT(stopped, paused + 150);
    cvn::test::pump(150);
    EXPECT_EQ(player.positionMs(), stopped);

    player.close();
    EXPECT_EQ(player.openState(), OpenState::Closed);
    EXPECT_EQ(player.durationMs(), 0);
    EXPECT_TRUE(player.path().isEmpty());
}

TEST_F(MediaPlayerTest, SeeksAreExactAndReadBackAtOnce) {
    MediaPlayer player(MediaOutputs::null());
    ASSERT_EQ(openAndWait(player, toneWav("seek.wav", 4000)), MediaEvent::Kind::Opened);
    for (int target : {1234, 5, 3950, 2500}) {
        player.setPositionMs(target);
        EXPECT_EQ(player.positionMs(), target);
        cvn::test::pump(60);
        EXPECT_EQ(player.positionMs(), target);
    }
    player.setPositionMs(-50);
    cvn::test::pump(30);
    EXPECT_EQ(player.positionMs(), 0);
    player.setPositionMs(99999);
    cvn::test::pump(30);
    EXPECT_EQ(player.positionMs(), 4000);
    // A seek while playing goes on from the new place.
    player.setPositionMs(1000);
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.positionMs() >= 1100; }));
    player.setPositionMs(300);
    EXPECT_LT(player.positionMs(), 400);
    ASSERT_TRUE(waitFor([&] { return player.positionMs() >= 400; }));
    EXPECT_LT(player.positionMs(), 1000);
}

TEST_F(MediaPlayerTest, StopPointEndsPlaybackExactlyAndPlaysAgainAfterASeek) {
    MediaPlayer player(MediaOutputs::null());
    ASSERT_EQ(openAndWait(player, toneWav("stop.wav", 3000)), MediaEvent::Kind::Opened);
    int ended = 0;
    player.setEventHandler([&](const MediaEvent& e) { ended += e.kind == MediaEvent::Kind::Ended; });
    player.setStopAtMs(800);
    EXPECT_EQ(player.stopAtMs(), 800);
    player.setPositionMs(300);
    player.play();
    ASSERT_TRUE(waitFor([&] { return ended == 1; }));
    EXPECT_EQ(player.playState(), PlayState::Stopped);
    EXPECT_NEAR(player.positionMs(), 800, 30);
    // At the stop point nothing is left to play; after a seek back it plays to it again.
    player.play();
    EXPECT_EQ(player.playState(), PlayState::Stopped);
    cvn::test::pump(100);
    EXPECT_EQ(ended, 1);
    player.setPositionMs(600);
    player.play();
    EXPECT_EQ(player.playState(), PlayState::Playing);
    ASSERT_TRUE(waitFor([&] { return ended == 2; }));
    EXPECT_NEAR(player.positionMs(), 800, 30);
    // Without the stop point it plays on past it.
    player.setStopAtMs(-1);
    player.play();
    ASSERT_TRUE(waitFor([&] { return player.positionMs() >= 1000; }));
    EXPECT_EQ(ended, 2);
}

TEST_F(MediaPlayerTest, LoopGoesBackToItsStartWithoutPolling) {
    MediaPlayer player(MediaOutputs::null());
    ASSERT_EQ(openAndWait(player, toneWav("loop.wav", 3000)), MediaEvent::Kind::Opened);
    player.setLoop(500, 800);
    EXPECT_TRUE(player.hasLoop());
    player.setPositionMs(500);
    player.play();
    int highest = 0, returns = 0, last = 500;
    ASSERT_FALSE(waitFor(
        [&] {
            const int p = player.positionMs();
            highest = std::max(highest, p);
            if (p + 150 < last) ++returns;
            last = p;
            return false;
        },
        1200));
    EXPECT_GE(returns, 2);
    EXPECT_LT(highest, 800 + 60);
    EXPECT_EQ(player.playState(), PlayState::Playing);
    player.clearLoop();
    EXPECT_FALSE(player.hasLoop());
    ASSERT_TRUE(waitFor([&] { return player.positionMs() > 1000; }));
    player.setLoop(900, 900);  // an empty span is refused
    EXPECT_FALSE(player.hasLoop());
}

TEST_F(MediaPlayerTest, EndOfTheMediumIsAnEvent) {
    MediaPlayer player(MediaOutputs::null());
    ASSERT_EQ(openAndWait(player, toneWav("end.wav", 1000)), MediaEvent::Kind::Opened);
    bool ended = false;
    player.setEventHandler([&](const MediaEvent& e) { ended |= e.kind == MediaEvent::Kind::Ended; });
    player.setPositionMs(700);
    player.play();
    ASSERT_TRUE(waitFor([&] { return ended; }));
    EXPECT_EQ(player.playState(), PlayState::Stopped);
    EXPECT_NEAR(player.positionMs(), 1000, 30);
}

TEST_F(MediaPlayerTest, FailedOpensAreEvents) {
    MediaPlayer player(MediaOutputs::null());
    // A missing file fails at once and still tells the handler.
    player.open(QString::fromStdString(home.path("missing.mp3").string()));
    EXPECT_EQ(player.openState(), OpenState::Failed);
    EXPECT_EQ(openAndWait(player, QString::fromStdString(home.path("missing.mp3").string())),
              MediaEvent::Kind::OpenFailed);
    // Bytes that are no medium fail through mpv's own report.
    cvn::test::writeFile(home.path("noise.mp3"), std::string(4000, '\x55'));
    EXPECT_EQ(openAndWait(player, QString::fromStdString(home.path("noise.mp3").string())),
              MediaEvent::Kind::OpenFailed);
    EXPECT_EQ(player.openState(), OpenState::Failed);
    EXPECT_EQ(player.durationMs(), 0);
    player.play();
    EXPECT_EQ(player.playState(), PlayState::Stopped);
    // The player still opens the next good file.
    EXPECT_EQ(openAndWait(player, toneWav("good.wav", 500)), MediaEvent::Kind::Opened);
}

TEST_F(MediaPlayerTest, TheLastOfSeveralOpensInARowIsTheOneThatOpens) {
    MediaPlayer player(MediaOutputs::null());
    const QString first = toneWav("first.wav", 1000), second = toneWav("second.wav", 2000);
    for (int run = 0; run < 5; ++run) {
        int opened = 0;
        player.setEventHandler([&](const MediaEvent& e) { opened += e.kind == MediaEvent::Kind::Opened; });
        // Both loads reach mpv before it turns to the first.
        player.open(first);
        player.play();
        player.open(second);
        ASSERT_TRUE(waitFor([&] { return player.openState() == OpenState::Open; })) << run;
        cvn::test::pump(50);
        EXPECT_EQ(opened, 1);
        EXPECT_NEAR(player.durationMs(), 2000, 1);
        EXPECT_EQ(player.path(), second);
    }
}

TEST_F(MediaPlayerTest, PlayAndSeekGivenWhileOpeningApplyOnceOpen) {
    MediaPlayer player(MediaOutputs::null());
    bool opened = false;
    player.setEventHandler([&](const MediaEvent& e) { opened |= e.kind == MediaEvent::Kind::Opened; });
    player.open(toneWav("early.wav", 3000));
    EXPECT_EQ(player.openState(), OpenState::Opening);
    player.setPositionMs(1500);
    EXPECT_EQ(player.positionMs(), 1500);
    player.play();
    ASSERT_TRUE(waitFor([&] { return opened; }));
    ASSERT_TRUE(waitFor([&] { return player.positionMs() >= 1600; }));
    EXPECT_EQ(player.playState(), PlayState::Playing);
}

TEST_F(MediaPlayerTest, RateChangesSpeedButKeepsThePitch) {
    const auto heard = home.path("heard.wav");
    MediaOutputs outputs = MediaOutputs::null();
    outputs.audioFile = QString::fromStdString(heard.string());
    {
        MediaPlayer player(outputs);
        // The file output takes the sound as fast as it comes: the rate is set before it starts.
        player.setRate(1.5);
        player.setRate(0);  // refused
        EXPECT_DOUBLE_EQ(player.rate(), 1.5);
        ASSERT_EQ(openAndWait(player, toneWav("rate.wav", 3000)), MediaEvent::Kind::Opened);
        bool ended = false;
        player.setEventHandler([&](const MediaEvent& e) { ended |= e.kind == MediaEvent::Kind::Ended; });
        player.play();
        ASSERT_TRUE(waitFor([&] { return ended; }, 8000));
    }
    const Pcm out = cvn::test::readWav(heard);
    ASSERT_GT(out.channels, 0);
    // Three seconds at 1.5 times the speed last two seconds, and the tone stays at 440 Hz.
    EXPECT_NEAR(double(out.frames()) / out.rate, 2.0, 0.15);
    EXPECT_NEAR(frequency(out, out.frames() / 4, out.frames() / 2), 440, 15);
}

TEST(Mp3Timeline, OffsetOfATaggedMp3IsTheTagFrameAndTheEncoderDelay) {
    cvn::test::TempHome home;
    Pcm mono;
    mono.tone(1000);
    cvn::test::writeMp3(home.path("mono.mp3"), mono, 64);
    // 22,050 Hz MPEG 2: a 576-sample tag frame, LAME's 576 + 529 delay.
    const int expected = static_cast<int>(std::lround((576 + 576 + 529) * 1000.0 / 22050));
    EXPECT_EQ(mp3TimelineOffsetMs(QString::fromStdString(home.path("mono.mp3").string())), expected);
    cvn::test::writeFile(home.path("plain.mp3"), std::string(1000, '\0'));
    EXPECT_EQ(mp3TimelineOffsetMs(QString::fromStdString(home.path("plain.mp3").string())), 0);
    EXPECT_EQ(mp3TimelineOffsetMs(QString::fromStdString(home.path("none.mp3").string())), 0);
}

TEST_F(MediaPlayerTest, PositionsOfATaggedMp3CountTheSpanMpvLeavesOut) {
    // A click 700 ms into the sound, at 44.1 kHz stereo and at 22.05 kHz mono.
    for (const auto& [rate, channels] : {std::pair{44100, 2}, std::pair{22050, 1}}) {
        Pcm source;
        source.rate = rate;
        source.channels = channels;
        source.tone(1500, 300, 0.05).click(static_cast<std::size_t>(rate) * 700 / 1000);
        cvn::test::writeMp3(home.path("click.mp3"), source, 128);
        const QString mp3 = QString::fromStdString(home.path("click.mp3").string());
        const int offset = mp3TimelineOffsetMs(mp3);
        EXPECT_GT(offset, 40);

        const auto heard = home.path("click-heard.wav");
        MediaOutputs outputs = MediaOutputs::null();
        outputs.audioFile = QString::fromStdString(heard.string());
        {
            MediaPlayer player(outputs);
            ASSERT_EQ(openAndWait(player, mp3), MediaEvent::Kind::Opened);
            EXPECT_EQ(player.timelineOffsetMs(), offset);
            EXPECT_EQ(player.positionMs(), offset);  // mpv's 0 is the first sample it plays
            bool ended = false;
            player.setEventHandler([&](const MediaEvent& e) { ended |= e.kind == MediaEvent::Kind::Ended; });
            player.play();
            ASSERT_TRUE(waitFor([&] { return ended; }));
        }
        // mpv plays the source from its first sample: the click is heard 700 ms in,
        // which the player's timeline calls 700 ms + offset.
        const Pcm out = cvn::test::readWav(heard);
        ASSERT_GT(out.channels, 0);
        EXPECT_NEAR(cvn::test::loudestFrame(out) * 1000.0 / out.rate, 700, 1) << rate;
    }
}

TEST_F(MediaPlayerTest, ASeekToTheStartOfAnMp3PlaysOnFromWhereTheSoundBegins) {
    // With its Info tag the timeline starts at the tag frame and the encoder's delay;
    // without it (the tag stripped by ffmpeg) at 0. A seek to 0 lands on that start,
    // and the position moves on at once rather than reading 0 until the seek is given up.
    // At 22,050 Hz the tag frame and the delay come to 76 ms.
    Pcm source;
    source.tone(3000, 440, 0.2);
    ASSERT_TRUE(cvn::test::writeMp3(home.path("tagged.mp3"), source, 64));
    const std::string strip = "ffmpeg -v error -y -i \"" + home.path("tagged.mp3").string() +
                              "\" -c copy -write_xing 0 \"" + home.path("untagged.mp3").string() + "\"";
    ASSERT_EQ(std::system(strip.c_str()), 0) << strip;
    for (const char* name : {"tagged.mp3", "untagged.mp3"}) {
        SCOPED_TRACE(name);
        const QString mp3 = QString::fromStdString(home.path(name).string());
        MediaPlayer player(MediaOutputs::null());
        ASSERT_EQ(openAndWait(player, mp3), MediaEvent::Kind::Opened);
        const int start = player.timelineOffsetMs();
        EXPECT_EQ(start > 0, std::string(name) == "tagged.mp3");
        player.play();
        ASSERT_TRUE(waitFor([&] { return player.positionMs() >= start + 600; }, 5000)) << "the sound never played";
        player.setPositionMs(0);
        EXPECT_EQ(player.positionMs(), start);
        // The seek is given up after a second when mpv's answer is not recognised.
        EXPECT_TRUE(waitFor([&] { return player.positionMs() >= start + 150; }, 800))
            << "the position stayed at " << player.positionMs() << " after the seek to the start";
        EXPECT_LT(player.positionMs(), start + 600);
    }
}
