#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/mp3enc.h"
#include "platform/speech.h"

namespace cvn::test {

namespace {

void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

Pcm& Pcm::silence(int ms) {
    samples.insert(samples.end(), static_cast<std::size_t>(rate) * ms / 1000 * channels, 0);
    return *this;
}

Pcm& Pcm::tone(int ms, double frequency, double amplitude) {
    const std::size_t n = static_cast<std::size_t>(rate) * ms / 1000;
    for (std::size_t i = 0; i < n; ++i) {
        const auto v =
            static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * M_PI * frequency * i / rate));
        for (int c = 0; c < channels; ++c) samples.push_back(v);
    }
    return *this;
}

Pcm& Pcm::click(std::size_t frame) {
    for (int c = 0; c < channels; ++c) samples.at(frame * channels + c) = 32000;
    return *this;
}

Pcm& Pcm::append(const Pcm& other) {
    samples.insert(samples.end(), other.samples.begin(), other.samples.end());
    return *this;
}

Pcm speech(const std::string& text) {
    Pcm pcm;
    pcm.rate = platform::speech::kSampleRate;
    const int handle = platform::speech::vcInitTts();
    EXPECT_GT(handle, 0);
    auto samples = platform::speech::speakToSamples(handle, text, false);
    platform::speech::vcUnInitTts(handle);
    EXPECT_TRUE(samples) << text;
    if (samples) pcm.samples = std::move(*samples);
    return pcm;
}

SpokenText speakSentences(const std::vector<std::string>& sentences, int gapMs, int leadMs) {
    SpokenText out;
    out.pcm.rate = platform::speech::kSampleRate;
    out.pcm.silence(leadMs);
    for (const std::string& text : sentences) {
        const int start = out.pcm.durationMs();
        out.pcm.append(speech(text));
        out.spansMs.emplace_back(start, out.pcm.durationMs());
        out.pcm.silence(gapMs);
    }
    return out;
}

void writeWav(const std::filesystem::path& path, const Pcm& pcm) {
    std::string out = "RIFF";
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<unsigned>(pcm.channels));
    put32(out, static_cast<std::uint32_t>(pcm.rate));
    put32(out, static_cast<std::uint32_t>(pcm.rate * pcm.channels * 2));
    put16(out, static_cast<unsigned>(pcm.channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : pcm.samples) put16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    ASSERT_TRUE(file.good()) << path;
}

bool writeMp3(const std::filesystem::path& path, const Pcm& pcm, int kbps) {
    using namespace platform::mp3enc;
    EncoderConfig config;
    config.sampleRate = static_cast<std::uint32_t>(pcm.rate);
    config.mode = pcm.channels == 1 ? kModeMono : kModeJointStereo;
    config.bitrate = static_cast<std::uint32_t>(kbps);
    config.writeVbrHeader = 1;
    const ConfigBlock block = packConfig(config);
    unsigned long chunk = 0, bufferSize = 0, stream = 0;
    EXPECT_EQ(KadMp3EncInitStream(block.data(), &chunk, &bufferSize, &stream), kOk);
    std::vector<unsigned char> mp3(bufferSize);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_TRUE(file) << path;
    if (!file) return false;
    for (std::size_t at = 0; at < pcm.samples.size(); at += chunk) {
        unsigned long n = std::min<unsigned long>(chunk, pcm.samples.size() - at), produced = 0;
        EXPECT_EQ(KadMp3EncodeChunk(stream, n, pcm.samples.data() + at, mp3.data(), &produced), kOk);
        std::fwrite(mp3.data(), 1, produced, file);
    }
    unsigned long produced = 0;
    EXPECT_EQ(KadMp3DeinitStream(stream, mp3.data(), &produced), kOk);
    std::fwrite(mp3.data(), 1, produced, file);
    std::fclose(file);
    KadMp3CloseStream(stream);
    return KadMp3WriteVBRHeader(path.c_str()) == kOk;
}

Pcm readWav(const std::filesystem::path& path) {
    Pcm pcm;
    pcm.channels = 0;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto u16 = [&](std::size_t at) {
        return unsigned(std::uint8_t(bytes[at])) | unsigned(std::uint8_t(bytes[at + 1])) << 8;
    };
    auto u32 = [&](std::size_t at) { return u16(at) | std::uint32_t(u16(at + 2)) << 16; };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return pcm;
    std::size_t at = 12;
    int channels = 0, bits = 0, format = 0;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = u32(at + 4);
        if (id == "fmt ") {
            format = static_cast<int>(u16(at + 8));
            channels = static_cast<int>(u16(at + 10));
            pcm.rate = static_cast<int>(u32(at + 12));
            bits = static_cast<int>(u16(at + 22));
            // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format.
            if (format == 0xFFFE && size >= 26) format = static_cast<int>(u16(at + 8 + 24));
        } else if (id == "data" && bits == 16 && format == 1) {
            const std::size_t n = std::min(size, bytes.size() - at - 8) / 2;
            pcm.samples.resize(n);
            std::memcpy(pcm.samples.data(), bytes.data() + at + 8, n * 2);
            pcm.channels = channels;
            return pcm;
        } else if (id == "data" && bits == 32 && format == 3) {
            // Float samples (mpv writes them when a filter works in float).
            const std::size_t n = std::min(size, bytes.size() - at - 8) / 4;
            pcm.samples.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                float v = 0;
                std::memcpy(&v, bytes.data() + at + 8 + i * 4, 4);
                pcm.samples[i] = static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767);
            }
            pcm.channels = channels;
            return pcm;
        }
        at += 8 + size + (size & 1);
    }
    return pcm;
}

std::size_t loudestFrame(const Pcm& pcm, std::size_t from) {
    std::size_t best = from;
    int peak = -1;
    for (std::size_t f = from; f < pcm.frames(); ++f) {
        const int v = std::abs(int(pcm.samples[f * pcm.channels]));
        if (v > peak) {
            peak = v;
            best = f;
        }
    }
    return best;
}

void writeVideo(const std::filesystem::path& path, double seconds, int width, int height) {
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i testsrc=size=" + std::to_string(width) + "x" +
        std::to_string(height) + ":rate=10:duration=" + std::to_string(seconds) +
        " -f lavfi -i sine=frequency=440:sample_rate=22050:duration=" + std::to_string(seconds) +
        " -c:v mpeg4 -c:a mp2 -shortest \"" + path.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace cvn::test
