/*
 * Pins down how PCM becomes digest bytes: the level of one sample, the number of samples in a
 * step, and the streaming accumulator that joins the two. The accumulator is fed blocks of varied
 * size and compared with a plain reference that sees the whole data at once. Feeding can only emit
 * steps that are full, so finish() has to follow the last block to get the byte of a shorter last
 * step. Small hand-made streams then check the channel choice and a format change in mid-step.
 */
#include "wave/digest_level.h"

#include <gtest/gtest.h>

#include <random>

#include "wave_fixtures.h"

using namespace cvn::wave;
using namespace cvn::wave::test;

// The 16-bit levels follow |sample >> 8| with the shift rounding down: 255 gives 0, but -1 gives 1
// and -257 gives 2. So the negative side reaches 128 and the positive side only 127.
TEST(DigestLevel, ExtremesOfEightAndSixteenBitSamples) {
    struct Case {
        int bits;
        std::int32_t sample;
        int level;
    } cases[] = {
        {16, -32768, 128}, {16, 32767, 127}, {16, 0, 0},   {16, -1, 1},  {16, 255, 0}, {16, 256, 1},
        {16, -256, 1},     {16, -257, 2},    {8, 0, 128},  {8, 128, 0},  {8, 255, 127}, {8, 127, 1},
    };
    for (const Case& c : cases) {
        // Samples are little-endian, low byte first; an 8-bit case uses just the first byte.
        std::uint8_t bytes[2] = {static_cast<std::uint8_t>(c.sample & 0xFF),
                                 static_cast<std::uint8_t>((c.sample >> 8) & 0xFF)};
        EXPECT_EQ(sampleLevel(bytes, c.bits / 8), c.level) << c.bits << " bits, sample " << c.sample;
    }
}

TEST(DigestLevel, SamplesPerStep) {
    EXPECT_EQ(digestSamplesPerStep(22050, 40), 882);
    EXPECT_EQ(digestSamplesPerStep(44100, 40), 1764);
    EXPECT_EQ(digestSamplesPerStep(8000, 30), 242);  // 8000 / (1000 / 30 = 33)
    // 0 ms and 1001 ms have no usable divisor, since 1000 / 1001 is 0; below, 10 / 25 leaves no
    // sample per step. Such a step size is reported as 0.
    EXPECT_EQ(digestSamplesPerStep(8000, 0), 0);
    EXPECT_EQ(digestSamplesPerStep(8000, 1001), 0);
    EXPECT_EQ(digestSamplesPerStep(10, 40), 0);
}

namespace {
// The step-by-step definition: read one step per block, the level of the block's
// last whole frame, a shorter last block included.
std::vector<std::uint8_t> referenceDigest(const std::string& data, int bits, int channels, int s, bool secondChannel) {
    const std::size_t bps = bits / 8, frame = bps * channels, step = frame * s;
    std::vector<std::uint8_t> out;
    for (std::size_t at = 0; at < data.size(); at += step) {
        const std::size_t n = std::min(step, data.size() - at);
        if (n < frame) break;
        // Bytes of an incomplete frame at the end are ignored. For a full step of 320 frames in
        // 16-bit stereo the right sample lies at 319 * 4 + 2 = 1278.
        const std::size_t last = at + (n / frame - 1) * frame + (secondChannel ? frame - bps : 0);
        out.push_back(sampleLevel(reinterpret_cast<const std::uint8_t*>(data.data()) + last, static_cast<int>(bps)));
    }
    return out;
}
}  // namespace

TEST(DigestLevel, AnyBlockSizesGiveTheStepByStepDigest) {
    std::mt19937 rng(7);
    struct Format {
        int bits, channels;
        DigestChannel channel;
    } formats[] = {{16, 2, DigestChannel::Last}, {16, 1, DigestChannel::Last}, {8, 2, DigestChannel::Last},
                   {8, 1, DigestChannel::Last},  {16, 2, DigestChannel::First}};
    for (const Format& f : formats) {
        const int frames = 8000 * 3 + 123;  // a shorter last step
        std::string data(static_cast<std::size_t>(frames) * f.channels * f.bits / 8, '\0');
        for (char& c : data) c = static_cast<char>(rng());
        const auto expected =
            referenceDigest(data, f.bits, f.channels, 320, f.channel == DigestChannel::Last);
        // Blocks of 1, 3 and 7 bytes split samples and frames, 640 and 1280 fall on step
        // boundaries for some formats, and the largest feeds everything in one call.
        for (std::size_t block : {1u, 3u, 7u, 640u, 1280u, 4099u, 1u << 20}) {
            DigestAccumulator acc(8000, f.bits, f.channels, 40, f.channel);
            ASSERT_TRUE(acc.valid());
            std::vector<std::uint8_t> out;
            for (std::size_t at = 0; at < data.size(); at += block)
                acc.feed(data.data() + at, std::min(block, data.size() - at), out);
            acc.finish(out);
            EXPECT_EQ(out, expected) << f.bits << "/" << f.channels << " block " << block;
        }
    }
}

TEST(DigestLevel, StereoLevelComesFromTheChosenChannel) {
    // One step of 2 frames at 50 Hz / 40 ms: left loud, right quiet.
    const std::string frames = samples16({0, 0, -32768, 256});
    std::vector<std::uint8_t> wav, mpeg;
    DigestAccumulator last(50, 16, 2, 40, DigestChannel::Last), first(50, 16, 2, 40, DigestChannel::First);
    last.feed(frames.data(), frames.size(), wav);
    first.feed(frames.data(), frames.size(), mpeg);
    // The step ends with the second frame, (-32768, 256): right gives 1, left gives 128.
    EXPECT_EQ(wav, std::vector<std::uint8_t>{1});
    EXPECT_EQ(mpeg, std::vector<std::uint8_t>{128});
}

TEST(DigestLevel, RateChangeKeepsTheCarry) {
    // 3 frames at rate 75 (3 per step), then the stream changes to rate 50 (2 per step).
    DigestAccumulator acc(75, 16, 1, 40, DigestChannel::First);
    std::vector<std::uint8_t> out;
    const std::string a = samples16({256, 512});  // 2 of the 3 frames of a step
    acc.feed(a.data(), a.size(), out);
    EXPECT_TRUE(out.empty());
    // The change takes no output vector, so a step that becomes full through it can only be
    // emitted by the next feed.
    ASSERT_TRUE(acc.changeFormat(50, 16, 1));
    const std::string b = samples16({768, 1024, 1280});
    acc.feed(b.data(), b.size(), out);
    // The carried 2 frames already fill a step of 2 (it ends with 512); the new
    // frames then make a step ending at 1024 and carry one frame.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{2, 4}));
    EXPECT_EQ(acc.carry(), 1);
}
