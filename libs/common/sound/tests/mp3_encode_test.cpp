/*
 * Exercises the WAV to MP3 encoder through its exported calls, on tone WAVs written into a
 * temporary home folder that the relative names refer to. Results are judged from outside: by
 * frame header bits, by the files left behind, by the WAV decoded back from the MP3 and by the
 * messages a progress window receives.
 */
#include <gtest/gtest.h>

#include "platform/ui/messages.h"
#include "sound/imports.h"
#include "sound/mp3_encode.h"
#include "sound_fixtures.h"
#include "test_env.h"

using namespace cvn::sound::test;
namespace fs = std::filesystem;

TEST(Mp3Encode, ModesFollowTheChannelsAndEightBitSoundIsWidened) {
    cvn::test::TempHome home;
    struct Case {
        int rate, bits, channels, modeBits, kbps;
    } cases[] = {{22050, 16, 1, 3, 32}, {44100, 16, 2, 1, 96}, {11025, 8, 1, 3, 64}};
    for (const Case& c : cases) {
        writeToneWav(home.path("in.wav"), c.rate, c.bits, c.channels, 1000);
        ASSERT_EQ(vcEncodeWavToMp3("in.wav", "out.mp3", c.kbps), 1);
        std::string mp3 = readBytes(home.path("out.mp3"));
        ASSERT_GT(mp3.size(), 1000u);
        // The top two bits of an MPEG frame header's fourth byte give the channel mode: 3 is mono,
        // 1 is joint stereo.
        EXPECT_EQ(static_cast<unsigned char>(mp3[3]) >> 6, c.modeBits) << c.rate;
        // The Info frame goes first wherever it fits into a frame of the stream's bit rate.
        if (c.kbps >= 64) {
            EXPECT_NE(mp3.substr(0, 200).find("Info"), std::string::npos) << c.rate;
        }
    }
}

TEST(Mp3Encode, FailuresLeaveNoPartialFileAndKeepAnOlderOne) {
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("old.mp3"), "older");
    cvn::test::writeFile(home.path("bad.wav"), "RIFF....WAVEjunk");
    EXPECT_EQ(vcEncodeWavToMp3("bad.wav", "old.mp3", 32), -1);
    EXPECT_EQ(vcEncodeWavToMp3("missing.wav", "new.mp3", 32), -1);
    EXPECT_EQ(cvn::test::readFile(home.path("old.mp3")), "older");
    EXPECT_FALSE(fs::exists(home.path("new.mp3")));
    writeToneWav(home.path("in.wav"), 22050, 16, 1, 200);
    EXPECT_EQ(vcEncodeWavToMp3("in.wav", "no/such/folder/x.mp3", 32), -1);
    int files = 0;
    for (auto& e : fs::directory_iterator(home.home())) files += e.is_regular_file();
    // The three are old.mp3, bad.wav and in.wav; a leftover temporary file would raise the count.
    EXPECT_EQ(files, 3);
}

TEST(Mp3Encode, DecodesBackToTheSourceDurationAndFormat) {
    cvn::test::TempHome home;
    struct Case {
        int rate, bits, channels, kbps, ms;
    } cases[] = {{22050, 16, 1, 32, 1000}, {44100, 16, 2, 96, 2500}, {11025, 8, 1, 32, 700}};
    for (const Case& c : cases) {
        writeToneWav(home.path("in.wav"), c.rate, c.bits, c.channels, c.ms);
        ASSERT_EQ(vcEncodeWavToMp3("in.wav", "out.mp3", c.kbps), 1);
        // The decoder reports success with 0, the encoder with 1.
        ASSERT_EQ(vcMp3ToWav("out.mp3", "back.wav", nullptr), 0);
        WavFacts f = wavFacts(home.path("back.wav"));
        ASSERT_TRUE(f.ok);
        EXPECT_EQ(f.rate, c.rate);
        EXPECT_EQ(f.channels, c.channels);
        EXPECT_EQ(f.bits, 16);
        // The suite's decoder also plays the encoder's lead-in: the Info frame
        // (when one fits) and LAME's delay of 1105 samples; past that the
        // decoded sound matches the source to within one frame.
        const double frameMs = (c.rate >= 32000 ? 1152.0 : 576.0) * 1000 / c.rate;
        // At 22050 Hz and 32 kbit/s this is 72 * 32 * 1000 / 22050 = 104 bytes, too few for the
        // Info frame; the other two cases give 313 and 208.
        const int frameBytes = (c.rate >= 32000 ? 144 : 72) * c.kbps * 1000 / c.rate;
        const bool infoFrame = frameBytes >= 180;  // the Info frame needs about that much room
        const double leadInMs = 1105 * 1000.0 / c.rate + (infoFrame ? frameMs : 0);
        EXPECT_GE(double(f.ms), c.ms + leadInMs - 2) << c.rate;
        EXPECT_LE(double(f.ms), c.ms + leadInMs + frameMs + 2) << c.rate;
    }
}

TEST(Mp3Encode, ReadsOnlyTheDataChunkAndReportsProgressToTheEnd) {
    cvn::test::TempHome home;
    writeToneWav(home.path("plain.wav"), 22050, 16, 1, 2000);
    // The same sound with a chunk after its samples: none of it may be encoded.
    std::string bytes = readBytes(home.path("plain.wav"));
    // The chunk size 4000 is 0x0FA0, low byte first, and the explicit length 4 keeps its zero
    // bytes in the string. Taken for sound, the chunk would add 2000 samples, over three frames,
    // and the MP3 sizes would differ.
    std::string extra = "LIST" + std::string("\xA0\x0F\x00\x00", 4) + std::string(4000, '\x7F');
    bytes += extra;
    std::uint32_t riff = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(riff >> (8 * i));
    cvn::test::writeFile(home.path("tailed.wav"), bytes);

    std::vector<std::pair<unsigned, long>> messages;
    platform::ui::WindowHandle bar = platform::ui::registerWindow([&](unsigned m, auto w, auto l) {
        // The range message 0x401 has its value in the second argument, the position message 0x402
        // in the first.
        messages.emplace_back(m, m == 0x401 ? static_cast<long>(l) : static_cast<long>(w));
        return platform::ui::MessageResult{0};
    });
    ASSERT_EQ(vcEncodeWavToMp3ShowProgress("tailed.wav", "tailed.mp3", 32, bar), 1);
    // The callback holds messages by reference, so it must go before that vector does.
    platform::ui::unregisterWindow(bar);
    ASSERT_EQ(vcEncodeWavToMp3("plain.wav", "plain.mp3", 32), 1);
    EXPECT_EQ(readBytes(home.path("tailed.mp3")).size(), readBytes(home.path("plain.mp3")).size());
    ASSERT_GE(messages.size(), 3u);
    // A range of 0 to 100: the low half holds the start, the high half the end.
    EXPECT_EQ(messages[0], std::make_pair(0x401u, 100L << 16));
    EXPECT_EQ(messages[1], std::make_pair(0x402u, 0L));
    EXPECT_EQ(messages.back(), std::make_pair(0x402u, 100L));
    for (std::size_t i = 2; i < messages.size(); ++i) EXPECT_EQ(messages[i].second % 10, 0);
}
