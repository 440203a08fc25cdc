// The waveform matches what is heard: the suite's decoder (whose output the
// digests and cuts are made from) and mpv with the player's timeline put a
// click in an MP3 at the same position.
#include <gtest/gtest.h>

#include "media_fixtures.h"
#include "platform/media/mediaplayer.h"
#include "qt_app.h"
#include "test_env.h"
#include "ui/bindings/hxcomm2013.h"

using namespace platform::media;

TEST(Alignment, TheDecodersPcmAndWhatMpvPlaysAgreeWithin10Ms) {
    cvn::test::guiApp();
    cvn::test::TempHome home;
    struct Case {
        int rate, channels, kbps;
    } cases[] = {{44100, 2, 128}, {22050, 1, 64}, {22050, 1, 32}};  // the last has no tag frame
    for (const Case& c : cases) {
        cvn::test::Pcm source;
        source.rate = c.rate;
        source.channels = c.channels;
        source.tone(1500, 300, 0.05).click(static_cast<std::size_t>(c.rate) * 700 / 1000);
        const auto mp3 = home.path("click.mp3");
        // At 32 kbit/s a frame is too small for LAME's tag: that file has no tag frame.
        EXPECT_EQ(cvn::test::writeMp3(mp3, source, c.kbps), c.kbps >= 64);
        const QString mp3Path = QString::fromStdString(mp3.string());
        // The suite's decoder.
        const QString wav = QString::fromStdString(home.path("decoded.wav").string());
        ASSERT_EQ(bindings::hxcomm::vcMp3ToWav(mp3Path, wav), 0);
        const cvn::test::Pcm decoded = cvn::test::readWav(wav.toStdString());
        ASSERT_GT(decoded.channels, 0);
        const double decodedMs = cvn::test::loudestFrame(decoded) * 1000.0 / decoded.rate;
        // What mpv plays, on the player's timeline.
        MediaOutputs outputs = MediaOutputs::null();
        outputs.audioFile = QString::fromStdString(home.path("heard.wav").string());
        int offset = 0;
        {
            MediaPlayer player(outputs);
            bool ended = false, opened = false;
            player.setEventHandler([&](const MediaEvent& e) {
                ended |= e.kind == MediaEvent::Kind::Ended;
                opened |= e.kind == MediaEvent::Kind::Opened;
            });
            player.open(mp3Path);
            ASSERT_TRUE(cvn::test::waitFor([&] { return opened; }));
            offset = player.timelineOffsetMs();
            player.play();
            ASSERT_TRUE(cvn::test::waitFor([&] { return ended; }));
        }
        const cvn::test::Pcm heard = cvn::test::readWav(home.path("heard.wav"));
        ASSERT_GT(heard.channels, 0);
        const double heardMs = cvn::test::loudestFrame(heard) * 1000.0 / heard.rate + offset;
        EXPECT_NEAR(heardMs, decodedMs, 10) << c.rate << " Hz, " << c.kbps << " kbit/s, offset " << offset;
    }
}
