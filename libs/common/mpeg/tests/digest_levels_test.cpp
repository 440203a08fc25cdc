// The MP3 digest holds the level of the last sample of every whole 40 ms step of the first
// channel of the full-rate decode: exactly what vcMp3ToWav writes, whether the digest is made
// in one run or in parts on several threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "mpeg/mp3_digest.h"
#include "mpeg_fixtures.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace cvn::mpegtest;

namespace {

// A melody with chords and clicks between notes: tonal, with transients.
constexpr const char* kMusic =
    "aevalsrc=exprs='0.3*sin(2*PI*t*220*pow(2,floor(mod(t*4,8))/"
    "12))+0.1*sin(2*PI*t*110*pow(2,floor(mod(t,4))*5/"
    "12))+0.05*sin(2*PI*t*880*pow(2,floor(mod(t*8,5))/12))|0.25*sin(2*PI*t*220*pow(2,floor(mod(t*4,8))/"
    "12)+0.3)+0.1*sin(2*PI*t*165)'";

// Speech from espeak-ng, looped to the length and encoded at the rate and channel count asked;
// the second channel is quieter and carries a tone, so joint stereo has a side signal.
fs::path makeSpeechMp3(const fs::path& path, int rate, int channels, double seconds) {
    const fs::path wav = path.string() + ".speech.wav";
    const std::string text =
        "Listen to each sentence, then say it again. The train leaves at seven, so we should hurry. "
        "Could you tell me the way to the station, please? I would like a cup of tea with milk.";
    EXPECT_EQ(std::system(("espeak-ng -s 160 -w \"" + wav.string() + "\" \"" + text + "\"").c_str()), 0);
    std::ostringstream cmd;
    cmd << "ffmpeg -v error -y -stream_loop -1 -i \"" << wav.string()
        << "\" -f lavfi -i sine=frequency=300:sample_rate=" << rate
        << " -filter_complex \"[0]aresample=" << rate
        << "[s];[s][1]amix=inputs=2:weights=1 0.05:duration=first:normalize=0,pan=stereo|c0=c0|c1=0.7*c0\" "
           "-t "
        << seconds << " -ac " << channels << " -ar " << rate << " -c:a libmp3lame -b:a "
        << (channels == 2 ? "128k" : "64k") << " -id3v2_version 0 -f mp3 \"" << path.string() << "\"";
    EXPECT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
    return path;
}

// The first channel's level at the end of every whole 40 ms step of a decoded WAV.
std::vector<uint8_t> firstChannelLevels(const Wav& w) {
    std::vector<uint8_t> levels;
    const size_t step = static_cast<size_t>(w.rate / (1000 / 40));
    for (size_t end = step; end <= w.frames(); end += step) {
        const int high = static_cast<int8_t>(static_cast<uint16_t>(w.samples[(end - 1) * w.channels]) >> 8);
        levels.push_back(static_cast<uint8_t>(high < 0 ? -high : high));
    }
    return levels;
}

std::vector<uint8_t> digestWith(const fs::path& mp3, const fs::path& digest, int threads) {
    mpeg::DigestRequest request;
    request.threads = threads;
    EXPECT_EQ(mpeg::makeMp3Digest(mp3.string(), digest.string(), request, {}, {}), mpeg::DigestStatus::Done);
    return readBytes(digest);
}

}  // namespace

TEST(MpegDigestLevels, EqualTheFirstChannelOfTheFullDecode) {
    cvn::test::TempHome home;
    struct Case {
        const char* name;
        bool speech;
        int rate;
        int channels;
    };
    const Case cases[] = {
        {"speech-mono-22k", true, 22050, 1}, {"speech-stereo-22k", true, 22050, 2},
        {"speech-mono-44k", true, 44100, 1}, {"speech-stereo-44k", true, 44100, 2},
        {"music-mono-22k", false, 22050, 1}, {"music-stereo-22k", false, 22050, 2},
        {"music-mono-44k", false, 44100, 1}, {"music-stereo-44k", false, 44100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path mp3 = home.path(std::string(c.name) + ".mp3");
        // Long enough for several parts of a few hundred frames each.
        if (c.speech)
            makeSpeechMp3(mp3, c.rate, c.channels, 24);
        else
            makeMp3(mp3, {.seconds = 24, .rate = c.rate, .channels = c.channels, .source = kMusic});
        const fs::path wav = home.path(std::string(c.name) + ".wav");
        ASSERT_EQ(vcMp3ToWav(mp3.c_str(), wav.c_str(), nullptr), 0);
        const Wav decoded = readWav(wav);
        ASSERT_EQ(decoded.channels, c.channels);
        ASSERT_EQ(decoded.rate, c.rate);
        const std::vector<uint8_t> expected = firstChannelLevels(decoded);
        ASSERT_GT(expected.size(), 500u);

        // The library's digest worker, as the players start it.
        const fs::path digest = home.path(std::string(c.name) + ".tmp");
        ASSERT_EQ(vcInitMakingDigestProcess(mp3.c_str(), digest.c_str(), 40), 1);
        ASSERT_NE(vcCreateMakingDigestThread(), 0);
        std::vector<int> seen;
        ASSERT_TRUE(waitForEnd(vcGetMakeDigestPercentage, seen));
        EXPECT_EQ(seen.back(), 1000);
        EXPECT_EQ(readBytes(digest), expected);
        // One decode in one run, and parts on several threads.
        EXPECT_EQ(digestWith(mp3, digest, 1), expected);
        EXPECT_EQ(digestWith(mp3, digest, 3), expected);
        EXPECT_EQ(digestWith(mp3, digest, 16), expected);
    }
}
