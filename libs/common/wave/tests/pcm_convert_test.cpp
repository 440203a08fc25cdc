// PCM conversions (common library exports) and the punctuation normaliser.
#include <gtest/gtest.h>

#include <cstring>

#include "library_binding.h"
#include "platform/paths.h"
#include "test_env.h"
#include "wave/punctuation.h"
#include "wave_fixtures.h"

namespace fs = std::filesystem;
using namespace cvn::wave::test;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {
// lib must stay the first member: members are initialised in declaration order, and each function
// pointer below is looked up through it.
struct PcmApi {
    Library lib{"libhxcomm2013.so"};
    int (*convert)(int, int, int, int, int, int, const void*, void*, int, int) =
        lib.fn<int(int, int, int, int, int, int, const void*, void*, int, int)>("vcWaveBufConvert");
    int (*to16)(const void*, void*, int) = lib.fn<int(const void*, void*, int)>("WaveBuf8To16");
    int (*toStereo)(int, const void*, void*, int) = lib.fn<int(int, const void*, void*, int)>("WaveBufMonoToStero");
    int (*amplify)(int, int, int, const void*, void*, int) =
        lib.fn<int(int, int, int, const void*, void*, int)>("WaveBufAmplifyBitrate");
    int (*fileToMono)(const char*, const char*) = lib.fn<int(const char*, const char*)>("vcWaveSteroToMono");
};
std::string ansi(const fs::path& p) { return platform::paths::toAnsi(p); }
}  // namespace

TEST(PcmConvert, RateStageHalvesWithElevenBitSteps) {
    PcmApi api;
    // The output has ten frames more than the 50 expected, filled with 0x7777, so a write past the
    // end would show.
    std::vector<std::int16_t> in(100), out(60, 0x7777);
    for (int i = 0; i < 100; ++i) in[i] = static_cast<std::int16_t>(i * 10);
    const std::vector<std::int16_t> original = in;
    // The result counts bytes: 100 frames at half the rate give 50 frames of 2 bytes.
    EXPECT_EQ(api.convert(16, 1, 22050, 16, 1, 11025, in.data(), out.data(), 100, 0), 100);
    EXPECT_EQ(in, original);  // the input is never written
    for (int i = 0; i < 49; ++i) EXPECT_EQ(out[i], (2 * i + 2) * 10) << i;  // frame i is input frame 2i + 2
    // By the rule above, frame 49 would need input frame 100, but the last one is 99, whose value
    // is 990.
    EXPECT_EQ(out[49], 990);  // past the end the last frame is taken
    EXPECT_EQ(out[50], 0x7777);
    // Same formats: nothing done.
    EXPECT_EQ(api.convert(16, 1, 22050, 16, 1, 22050, in.data(), out.data(), 100, 0), -1);
    // A 24-bit source is refused with the same -1 as equal formats.
    EXPECT_EQ(api.convert(24, 1, 22050, 16, 1, 11025, in.data(), out.data(), 100, 0), -1);
}

TEST(PcmConvert, AllThreeStages) {
    PcmApi api;
    // 8-bit mono 11025 -> 16-bit stereo 22050: 4 bytes per output frame.
    std::vector<std::uint8_t> in = {128, 0, 255, 128, 64, 192};
    // Six frames at twice the rate make 12, and two channels need 24 samples.
    std::vector<std::int16_t> out(24, 0);
    const int bytes = api.convert(8, 1, 11025, 16, 2, 22050, in.data(), out.data(), 6, 0);
    EXPECT_EQ(bytes, 4 * 12);
    // Output frame 0 is halfway between input 0 and 1: (128*2048 - 128*1024) >> 11 = 64.
    EXPECT_EQ(out[0], (64 - 128) * 256);
    EXPECT_EQ(out[1], out[0]);
    // Index 2 is the left sample of the second stereo frame. Input 1 holds 0, the lowest unsigned
    // 8-bit value, which becomes -32768.
    EXPECT_EQ(out[2], (0 - 128) * 256);  // frame 1 is input frame 1

    // 16 -> 8 bits: high byte with the sign bit inverted.
    std::vector<std::int16_t> wide = {0, -32768, 32767, 256};
    std::vector<std::uint8_t> narrow(4);
    EXPECT_EQ(api.convert(16, 1, 8000, 8, 1, 8000, wide.data(), narrow.data(), 4, 0), 4);
    // For example 256 is 0x0100: its high byte 0x01 with the top bit flipped is 0x81, or 129. The
    // low byte is dropped, so 32767 gives 255.
    EXPECT_EQ(narrow, (std::vector<std::uint8_t>{128, 0, 255, 129}));

    // Stereo -> mono keeps the first channel.
    std::vector<std::int16_t> stereo = {1, 2, 3, 4}, mono(2);
    // Two mono frames of 2 bytes make the 4 returned.
    EXPECT_EQ(api.convert(16, 2, 8000, 16, 1, 8000, stereo.data(), mono.data(), 2, 0), 4);
    EXPECT_EQ(mono, (std::vector<std::int16_t>{1, 3}));
}

TEST(PcmConvert, SingleStepsWorkInPlace) {
    PcmApi api;
    // Four 8-bit samples need 8 bytes once widened. Input and output are the same buffer, so a
    // plain front-to-back loop would overwrite sample 1 while storing sample 0.
    std::vector<std::uint8_t> buf(8, 0);
    buf[0] = 0;
    buf[1] = 128;
    buf[2] = 255;
    buf[3] = 129;
    api.to16(buf.data(), buf.data(), 4);
    std::vector<std::int16_t> wide(4);
    std::memcpy(wide.data(), buf.data(), 8);
    // 8-bit silence is 128, so 255 becomes (255 - 128) * 256 = 32512 and not the 16-bit maximum.
    EXPECT_EQ(wide, (std::vector<std::int16_t>{-32768, 0, 32512, 256}));

    // The two trailing zeros are room for the doubled output, not input: the call is given 2
    // frames.
    std::vector<std::int16_t> s = {5, -7, 0, 0};
    api.toStereo(16, s.data(), s.data(), 2);
    EXPECT_EQ(s, (std::vector<std::int16_t>{5, 5, -7, -7}));

    std::vector<std::int16_t> a = {0, 100, 8, -100, 0, 0, 0, 0};  // two stereo frames, room for four
    api.amplify(16, 2, 2, a.data(), a.data(), 2);
    // Factor 2 puts one interpolated frame after each input frame: left (0 + 8) / 2 = 4, right
    // (100 - 100) / 2 = 0. The last frame has no successor to blend with and is repeated.
    EXPECT_EQ(a, (std::vector<std::int16_t>{0, 100, 4, 0, 8, -100, 8, -100}));

    std::vector<std::int16_t> q = {0, 0, 100, -100};
    std::vector<std::int16_t> qo(16);
    api.amplify(16, 2, 4, q.data(), qo.data(), 2);
    // Factor 4 moves a quarter of the way per frame, so left runs 0, 25, 50, 75 towards 100. Just
    // the four frames made from the first input frame are compared.
    EXPECT_EQ(std::vector<std::int16_t>(qo.begin(), qo.begin() + 8),
              (std::vector<std::int16_t>{0, 0, 25, -25, 50, -50, 75, -75}));

    std::vector<std::uint8_t> untouched = {1, 2, 3};
    api.amplify(8, 1, 2, untouched.data(), untouched.data(), 3);  // not a supported combination
    EXPECT_EQ(untouched, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(PcmConvert, StereoFileToMono) {
    TempHome home;
    PcmApi api;
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 750; ++i) {
        frames.push_back(static_cast<std::int16_t>(i));
        // Left and right always add up to -3, so each expected mono sample is -3 / 2 = -1.
        // Rounding down instead of towards zero would give -2 and fail.
        frames.push_back(static_cast<std::int16_t>(-i - 3));
    }
    writeFile(home.path("st.wav"), pcmWav(2, 22050, 16, samples16(frames)));  // 3000 data bytes
    ASSERT_EQ(api.fileToMono(ansi(home.path("st.wav")).c_str(), ansi(home.path("mono.wav")).c_str()), 0);
    std::vector<std::int16_t> expected;
    for (int i = 0; i < 750; ++i) expected.push_back(static_cast<std::int16_t>((i + (-i - 3)) / 2));
    // A standard 16-byte "fmt " chunk with halved rates and 1500 data bytes.
    EXPECT_EQ(readFile(home.path("mono.wav")), pcmWav(1, 22050, 16, samples16(expected)));
    // soxi reads the header independently of this code. Its error output is merged in so that a
    // failure message shows it.
    const std::string info = runCommand("soxi '" + home.path("mono.wav").string() + "' 2>&1");
    EXPECT_NE(info.find("Channels       : 1"), std::string::npos) << info;
    EXPECT_NE(info.find("= 750 samples"), std::string::npos) << info;

    // Three data bytes also bring a pad byte into the source, and the copy has to keep it to
    // compare equal.
    writeFile(home.path("m8.wav"), pcmWav(1, 8000, 8, "abc"));
    EXPECT_EQ(api.fileToMono(ansi(home.path("m8.wav")).c_str(), ansi(home.path("copy.wav")).c_str()), 2);
    EXPECT_EQ(readFile(home.path("copy.wav")), readFile(home.path("m8.wav")));
    // A source that cannot be opened must not leave an empty target behind.
    EXPECT_EQ(api.fileToMono(ansi(home.path("none.wav")).c_str(), ansi(home.path("x.wav")).c_str()), -1);
    EXPECT_FALSE(fs::exists(home.path("x.wav")));
}

TEST(Punctuation, FullWidthMarksBecomeAscii) {
    // 你好，world。 -> 你好,world.
    const std::string in = "\xC4\xE3\xBA\xC3\xA3\xACworld\xA1\xA3";
    EXPECT_EQ(cvn::wave::NormalizePunctuation(in), "\xC4\xE3\xBA\xC3,world.");
    // A3 AC straddling two characters (B0 A3 + AC ...) is left alone.
    const std::string straddle = "\xB0\xA3\xAC\xB0";
    // The text has to be walked in whole two-byte characters: a plain byte search would find A3 AC
    // in the middle and break both neighbours.
    EXPECT_EQ(cvn::wave::NormalizePunctuation(straddle), straddle);
    // Opening and closing quotes (A1 B0, A1 B1) both become the same straight quote, and the
    // full-width space A3 A0 becomes an ordinary one.
    EXPECT_EQ(cvn::wave::NormalizePunctuation("\xA1\xB0hi\xA3\xBF\xA1\xB1\xA3\xA0"), "\"hi?\" ");
}
