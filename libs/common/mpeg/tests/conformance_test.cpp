// Decodes every layer I, II and III conformance stream through vcMp3ToWav and compares the
// WAV with the reference output sample by sample.
//
// Delay: the decoder's output has 0 samples of delay against the references. One stream,
// l3-sin1k0db, begins with two frames whose bit reservoir reaches before the start of the
// stream; the decoder writes them as silence while its reference leaves them out, so that
// reference lines up 2 x 1152 sample frames later.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "mpeg/frame_header.h"
#include "mpeg_fixtures.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace cvn::mpegtest;

namespace {

const fs::path kStreams = fs::path(CVN_SHARED_DIR) / "testdata" / "mpeg";

struct Stream {
    const char* name;
    int skipFrames;  // sample frames of our output before the reference's first sample
};

constexpr Stream kConformance[] = {
    {"l1-fl1", 0},
    {"l1-fl2", 0},
    {"l1-fl3", 0},
    {"l1-fl4", 0},
    {"l1-fl5", 0},
    {"l1-fl6", 0},
    {"l1-fl7", 0},
    {"l1-fl8", 0},
    {"l2-fl10", 0},
    {"l2-fl11", 0},
    {"l2-fl12", 0},
    {"l2-fl13", 0},
    {"l2-fl14", 0},
    {"l2-fl15", 0},
    {"l2-fl16", 0},
    {"l2-test32", 0},
    {"l3-compl", 0},
    {"l3-he_32khz", 0},
    {"l3-he_44khz", 0},
    {"l3-he_48khz", 0},
    {"l3-he_mode", 0},
    {"l3-hecommon", 0},
    {"l3-si", 0},
    {"l3-si_block", 0},
    {"l3-si_huff", 0},
    {"l3-sin1k0db", 2304},
    {"l3-test45", 0},
    {"l3-test46", 0},
    {"M2L3_bitrate_16_all", 0},
    {"M2L3_bitrate_22_all", 0},
    {"M2L3_bitrate_24_all", 0},
    {"M2L3_compl24", 0},
    {"M2L3_noise", 0},
};

// The full-accuracy line at 16 bits: 2^-15 / sqrt(12) of full scale (2^15 LSB) in RMS, and
// no sample more than 2 LSB off.
const double kMaxRms = 1.0 / std::sqrt(12.0);
constexpr int kMaxPeak = 2;

// The reference samples laid out as the WAV holds them. The references keep each frame's own
// channel count; a stream that switches between mono and stereo (l3-he_mode) is written to
// its WAV with the first frame's count, mono frames doubled into both channels.
std::vector<int16_t> referenceAsWav(const std::vector<uint8_t>& bits, const std::vector<uint8_t>& pcm,
                                    int wavChannels) {
    std::vector<int16_t> ref(pcm.size() / 2);
    for (size_t i = 0; i < ref.size(); ++i) ref[i] = static_cast<int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
    std::vector<int16_t> out;
    size_t pos = 0, at = 0;
    while (pos + 4 <= bits.size() && at < ref.size()) {
        mpeg::FrameHeader h;
        const uint32_t word = (uint32_t{bits[pos]} << 24) | (uint32_t{bits[pos + 1]} << 16) |
                              (uint32_t{bits[pos + 2]} << 8) | bits[pos + 3];
        if (!mpeg::parseHeader(word, h)) {
            ++pos;
            continue;
        }
        const size_t n = static_cast<size_t>(h.samplesPerFrame());
        for (size_t i = 0; i < n && at + static_cast<size_t>(h.channels) <= ref.size(); ++i) {
            if (h.channels == wavChannels) {
                for (int c = 0; c < h.channels; ++c) out.push_back(ref[at + static_cast<size_t>(c)]);
            } else if (wavChannels == 2) {
                out.push_back(ref[at]);
                out.push_back(ref[at]);
            } else {
                out.push_back(static_cast<int16_t>((ref[at] + ref[at + 1]) / 2));
            }
            at += static_cast<size_t>(h.channels);
        }
        pos += static_cast<size_t>(h.frameBytes);
    }
    // Whatever the reference holds past the stream's frames stays as it is.
    out.insert(out.end(), ref.begin() + static_cast<std::ptrdiff_t>(std::min(at, ref.size())), ref.end());
    return out;
}

}  // namespace

TEST(MpegConformance, EveryStreamDecodesToFullAccuracy) {
    cvn::test::TempHome home;
    std::printf("%-22s %8s %10s %6s\n", "stream", "frames", "rms (LSB)", "peak");
    for (const Stream& s : kConformance) {
        SCOPED_TRACE(s.name);
        const fs::path bit = kStreams / (std::string(s.name) + ".bit");
        const fs::path wav = home.path(std::string(s.name) + ".wav");
        ASSERT_EQ(vcMp3ToWav(bit.c_str(), wav.c_str(), nullptr), 0);
        const Wav out = readWav(wav);
        ASSERT_GT(out.channels, 0);
        const auto ref = referenceAsWav(readBytes(bit), readBytes(kStreams / (std::string(s.name) + ".pcm")),
                                        out.channels);
        const size_t refSamples = ref.size();
        const size_t skip = static_cast<size_t>(s.skipFrames) * static_cast<size_t>(out.channels);
        ASSERT_GT(out.samples.size(), skip);
        const size_t n = std::min(out.samples.size() - skip, refSamples);
        // The references run on past the streams' ends; everything we decode must be compared.
        ASSERT_GE(n + 2 * 1152 * static_cast<size_t>(out.channels), out.samples.size() - skip);
        double sum = 0;
        int peak = 0;
        for (size_t i = 0; i < n; ++i) {
            const int d = out.samples[skip + i] - ref[i];
            sum += static_cast<double>(d) * d;
            peak = std::max(peak, std::abs(d));
        }
        const double rms = std::sqrt(sum / static_cast<double>(n));
        std::printf("%-22s %8zu %10.4f %6d\n", s.name, n / static_cast<size_t>(out.channels), rms, peak);
        EXPECT_LT(rms, kMaxRms);
        EXPECT_LE(peak, kMaxPeak);
    }
}

TEST(MpegConformance, FreeFormatStreamIsRefusedCleanly) {
    cvn::test::TempHome home;
    const fs::path wav = home.path("free.wav");
    EXPECT_EQ(vcMp3ToWav((kStreams / "l3-he_free.bit").c_str(), wav.c_str(), nullptr), -1);
    EXPECT_FALSE(fs::exists(wav));
}
