#include "platform/mp3enc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "test_env.h"

using namespace platform::mp3enc;

TEST(Mp3Enc, ConfigurationBlockLayout) {
    EncoderConfig c;
    c.sampleRate = 22050;
    c.bitrate = 32;
    c.quality = 0x1234;
    ConfigBlock b = packConfig(c);
    auto at = [&](std::size_t off) { return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | b[off + 3] << 24; };
    EXPECT_EQ(at(0), 256);
    EXPECT_EQ(at(4), 1);
    EXPECT_EQ(at(8), 331);
    EXPECT_EQ(at(12), 22050);
    EXPECT_EQ(at(20), 3);
    EXPECT_EQ(at(24), 32);
    EXPECT_EQ(at(32), 2);
    EXPECT_EQ(at(60), 1);
    EXPECT_EQ(at(84), 1);
    EXPECT_EQ(b[92], 0x34);
    EXPECT_EQ(b[93], 0x12);
    for (std::size_t i = 94; i < kConfigSize; ++i) ASSERT_EQ(b[i], 0) << i;
    auto back = unpackConfig(b.data());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 22050u);
    EXPECT_EQ(back->quality, 0x1234);
    b[8] = 0;  // wrong size field
    EXPECT_FALSE(unpackConfig(b.data()));
}

namespace {
// Encodes seconds of a 440 Hz tone through the stream interface into path; returns the stream's chunk size.
unsigned long encodeTone(const std::string& path, int rate, std::uint32_t mode, double seconds) {
    EncoderConfig c;
    c.sampleRate = rate;
    c.mode = mode;
    c.bitrate = 64;
    ConfigBlock block = packConfig(c);
    unsigned long chunk = 0, bufSize = 0, stream = 0;
    EXPECT_EQ(KadMp3EncInitStream(block.data(), &chunk, &bufSize, &stream), kOk);
    int channels = mode == kModeMono ? 1 : 2;
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(rate * seconds) * channels);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * double(i / channels) / rate));
    std::vector<unsigned char> mp3(bufSize);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (std::size_t pos = 0; pos < pcm.size(); pos += chunk) {
        unsigned long n = std::min<unsigned long>(chunk, pcm.size() - pos), out = 0;
        EXPECT_EQ(KadMp3EncodeChunk(stream, n, pcm.data() + pos, mp3.data(), &out), kOk);
        std::fwrite(mp3.data(), 1, out, f);
    }
    unsigned long out = 0;
    EXPECT_EQ(KadMp3DeinitStream(stream, mp3.data(), &out), kOk);
    std::fwrite(mp3.data(), 1, out, f);
    std::fclose(f);
    EXPECT_EQ(KadMp3CloseStream(stream), kOk);
    EXPECT_EQ(KadMp3WriteVBRHeader(path.c_str()), kOk);
    return chunk;
}
}  // namespace

TEST(Mp3Enc, StreamsWriteAnInfoHeaderAtTheStart) {
    cvn::test::TempHome home;
    for (auto [mode, channel] : {std::pair{kModeMono, 3}, std::pair{kModeJointStereo, 1}}) {
        std::string path = home.path("tone.mp3").string();
        unsigned long chunk = encodeTone(path, 44100, mode, 1.0);
        EXPECT_EQ(chunk, mode == kModeMono ? 1152u : 2304u);
        std::string bytes = cvn::test::readFile(path);
        ASSERT_GT(bytes.size(), 4000u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
        // The channel mode sits in the top two bits of the fourth header byte.
        EXPECT_EQ((static_cast<unsigned char>(bytes[3]) >> 6), channel);
        EXPECT_NE(bytes.substr(0, 200).find("Info"), std::string::npos);
    }
}

TEST(Mp3Enc, RejectsBadHandlesBlocksAndOversizedChunks) {
    unsigned long chunk = 0, bufSize = 0, stream = 0, out = 0;
    std::vector<unsigned char> buf(10000);
    EXPECT_EQ(KadMp3EncodeChunk(424242, 0, nullptr, buf.data(), &out), kErrInvalidHandle);
    EXPECT_EQ(KadMp3CloseStream(424242), kErrInvalidHandle);
    ConfigBlock junk{};
    EXPECT_EQ(KadMp3EncInitStream(junk.data(), &chunk, &bufSize, &stream), kErrInvalidFormat);
    EncoderConfig c;
    c.sampleRate = 22050;
    c.bitrate = 32;
    ConfigBlock block = packConfig(c);
    ASSERT_EQ(KadMp3EncInitStream(block.data(), &chunk, &bufSize, &stream), kOk);
    std::vector<std::int16_t> pcm(chunk + 1);
    EXPECT_EQ(KadMp3EncodeChunk(stream, chunk + 1, pcm.data(), buf.data(), &out), kErrBufferTooSmall);
    EXPECT_EQ(KadMp3CloseStream(stream), kOk);
    EXPECT_EQ(KadMp3WriteVBRHeader("/no/such/file.mp3"), kErrInvalidParameters);
}
