/*
 * Converts PCM sound in memory and turns stereo files into mono ones. Everything goes through load
 * and store, which address single samples by index, so the loops are the same for 8 and 16 bits.
 * convertWaveBuf passes a private copy through up to three stages, each replacing the buffer of
 * the one before. The waveBuf functions work directly between the caller's buffers and rely on
 * running backwards. stereoFileToMono reads blocks, mixes them into a temporary output and commits
 * it only after both files are closed.
 */
#include "wave/pcm_convert.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/paths.h"
#include "wave/temporary_output.h"
#include "wave/wave_file.h"

namespace cvn::wave {
namespace {

// Samples are loaded and stored through memcpy: the caller's buffers may
// alias and need not be aligned.
int load(const void* base, int bits, long long index) {
    // The index counts samples, not frames or bytes. 8-bit samples come back as 0..255 with
    // silence at 128, 16-bit ones as signed values around 0.
    if (bits == 8) return static_cast<const std::uint8_t*>(base)[index];
    std::int16_t v;
    std::memcpy(&v, static_cast<const char*>(base) + 2 * index, 2);
    return v;
}

// Cuts the value to the sample width without clamping, so callers must pass one that is already in
// range.
void store(void* base, int bits, long long index, int value) {
    if (bits == 8) {
        static_cast<std::uint8_t*>(base)[index] = static_cast<std::uint8_t>(value);
        return;
    }
    const auto v = static_cast<std::int16_t>(value);
    std::memcpy(static_cast<char*>(base) + 2 * index, &v, 2);
}

bool supported(const PcmSpec& s) {
    return (s.bits == 8 || s.bits == 16) && (s.channels == 1 || s.channels == 2) && s.rate > 0;
}

// Rounds down: 100 frames from 22050 to 8000 give 36. convertRate and convertedBytes both use it,
// so the size promised to a caller matches the size produced.
int rateFrames(const PcmSpec& from, const PcmSpec& to, int frames) {
    if (from.rate == to.rate) return frames;
    return static_cast<int>(static_cast<double>(to.rate) / from.rate * frames);
}

// Rate stage: output frame i lies one 11-bit step further into the input than
// frame i - 1, the first one step in. Reads past the last frame take the last frame.
std::vector<char> convertRate(const PcmSpec& s, int toRate, const void* in, int frames, int& outFrames) {
    // Positions are fixed-point with 2048 to one input frame: 44100 to 22050 steps by 4096, two
    // frames, and 22050 to 44100 by 1024, half a frame.
    const long long step = static_cast<long long>(static_cast<double>(s.rate) / toRate * 2048);
    outFrames = rateFrames(s, {s.bits, s.channels, toRate}, frames);
    std::vector<char> out(static_cast<std::size_t>(outFrames) * s.channels * (s.bits / 8));
    long long acc = 0;
    const long long last = frames - 1;
    // Doubling the rate of the samples 10, 20, 30 gives 15, 20, 25, 30, 30, 30: the first output
    // is already half a frame in, and the end repeats the last frame.
    for (int i = 0; i < outFrames; ++i) {
        acc += step;
        const long long pos = std::min(acc >> 11, last);
        const long long next = std::min(pos + 1, last);
        const long long frac = acc & 2047;
        for (int c = 0; c < s.channels; ++c) {
            const long long s0 = load(in, s.bits, pos * s.channels + c);
            const long long s1 = load(in, s.bits, next * s.channels + c);
            // Weighs the two neighbours by the fraction: 100 and 200 at 512 give 125. The result
            // lies between them, so store loses nothing.
            store(out.data(), s.bits, static_cast<long long>(i) * s.channels + c,
                  static_cast<int>((s0 * 2048 - (s0 - s1) * frac) >> 11));
        }
    }
    return out;
}

}  // namespace

long long convertedBytes(const PcmSpec& from, const PcmSpec& to, int frames) {
    return static_cast<long long>(rateFrames(from, to, frames)) * to.channels * (to.bits / 8);
}

int convertWaveBuf(const PcmSpec& from, const PcmSpec& to, const void* in, void* out, int frames) {
    if (!supported(from) || !supported(to) || frames < 0 || !in || !out) return -1;
    if (from.bits == to.bits && from.channels == to.channels && from.rate == to.rate) return -1;
    // Must come before the rate stage, which needs at least one frame to fall back on as the last.
    if (frames == 0) return 0;

    // Working on a copy lets out overlap in, because out is written only at the very end.
    std::vector<char> stage(static_cast<const char*>(in),
                            static_cast<const char*>(in) + static_cast<std::size_t>(frames) * from.channels * (from.bits / 8));
    int n = frames;
    if (from.rate != to.rate) {
        int outFrames = 0;
        stage = convertRate(from, to.rate, stage.data(), n, outFrames);
        n = outFrames;
    }
    // The samples still have the source width here. Stereo to mono keeps the first channel and
    // drops the second, unlike the Mean mix of stereoFileToMono.
    if (from.channels != to.channels) {
        std::vector<char> next(static_cast<std::size_t>(n) * to.channels * (from.bits / 8));
        for (long long f = 0; f < n; ++f) {
            if (to.channels == 2) {
                const int v = load(stage.data(), from.bits, f);
                store(next.data(), from.bits, 2 * f, v);
                store(next.data(), from.bits, 2 * f + 1, v);
            } else {
                store(next.data(), from.bits, f, load(stage.data(), from.bits, 2 * f));
            }
        }
        stage.swap(next);
    }
    if (from.bits != to.bits) {
        const long long samples = static_cast<long long>(n) * to.channels;
        std::vector<char> next(static_cast<std::size_t>(samples) * (to.bits / 8));
        for (long long i = 0; i < samples; ++i) {
            const int v = load(stage.data(), from.bits, i);
            // Moves silence between 128 and 0: 8-bit 200 becomes 18432, and 18432 goes back to
            // 200.
            store(next.data(), to.bits, i, to.bits == 16 ? (v - 128) * 256 : ((v >> 8) + 128) & 0xFF);
        }
        stage.swap(next);
    }
    std::memcpy(out, stage.data(), stage.size());
    return static_cast<int>(stage.size());
}

void waveBuf8To16(const void* in, void* out, int samples) {
    // Sample i lands on bytes 2i and 2i + 1, so going down never overwrites an input byte still to
    // be read.
    for (long long i = static_cast<long long>(samples) - 1; i >= 0; --i)
        store(out, 16, i, (load(in, 8, i) - 128) * 256);
}

void waveBufMonoToStereo(int bits, const void* in, void* out, int frames) {
    if (bits != 8 && bits != 16) return;
    for (long long i = 2LL * frames - 1; i >= 0; --i) store(out, bits, i, load(in, bits, i / 2));
}

void waveBufAmplifyRate(int bits, int channels, int factor, const void* in, void* out, int frames) {
    const bool twice = factor == 2 && ((bits == 16 && (channels == 1 || channels == 2)) || (bits == 8 && channels == 2));
    const bool fourTimes = factor == 4 && bits == 16 && channels == 2;
    // Quadrupling is for 16-bit stereo only, and 8-bit mono is not doubled either; in these cases
    // out stays untouched.
    if ((!twice && !fourTimes) || frames <= 0) return;
    const long long last = frames - 1;
    for (long long k = last; k >= 0; --k) {
        // The last frame has no successor and is its own neighbour, so its added frames repeat it.
        const long long next = std::min(k + 1, last);
        int v[2], w[2];
        // In place, frame 0 is written over frames 0 and 1, so both values must be loaded before
        // the first store.
        for (int c = 0; c < channels; ++c) {
            v[c] = load(in, bits, k * channels + c);
            w[c] = load(in, bits, next * channels + c);
        }
        for (int c = 0; c < channels; ++c) {
            const long long base = k * factor * channels + c;
            if (twice) {
                const int mean = bits == 8 ? (v[c] + w[c]) >> 1 : (v[c] + w[c]) / 2;
                store(out, bits, base + channels, mean);
                store(out, bits, base, v[c]);
            } else {
                // From 0 to 100 the four output frames are 0, 25, 50 and 75.
                const int d = w[c] - v[c];
                store(out, bits, base + 3 * channels, v[c] + d * 3 / 4);
                store(out, bits, base + 2 * channels, v[c] + d / 2);
                store(out, bits, base + channels, v[c] + d / 4);
                store(out, bits, base, v[c]);
            }
        }
    }
}

MonoResult stereoFileToMono(std::string_view source, std::string_view target, MonoMix mix, bool copyMono) {
    CWaveFile in;
    in.SetFormatBlock({}, source);
    if (in.OpenToRead() != 1) return MonoResult::Failed;
    const WaveFormat f = in.format();
    const std::filesystem::path targetPath = platform::paths::fromAnsi(target);
    std::error_code ec;
    if (f.channels == 1) {
        in.Close();
        if (copyMono) {
            const std::filesystem::path sourcePath = platform::paths::fromAnsi(source);
            // Copying a file onto itself would be an error, so that case is skipped and counts as
            // success.
            if (!std::filesystem::equivalent(sourcePath, targetPath, ec))
                std::filesystem::copy_file(sourcePath, targetPath, std::filesystem::copy_options::overwrite_existing,
                                           ec);
            if (ec) return MonoResult::Failed;
        }
        return MonoResult::AlreadyMono;
    }
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return MonoResult::Failed;

    TemporaryOutput output(target);
    if (!output.valid()) return MonoResult::Failed;
    CWaveFile out;
    out.SetFormat(static_cast<int>(f.samplesPerSec), f.bitsPerSample, 1, output.ansiPath());
    if (out.Create() != 1) return MonoResult::Failed;
    const int bits = f.bitsPerSample;
    // Each stereo frame yields one sample, so half the block size is enough: 65536 bytes of 16-bit
    // stereo become 32768.
    std::vector<char> block(64 * 1024), mono(32 * 1024);
    bool ok = true;
    for (int got; ok && (got = in.Read(block.data(), static_cast<std::uint32_t>(block.size()))) > 0;) {
        const int frames = got / static_cast<int>(frameBytes(f));
        for (int i = 0; i < frames; ++i) {
            const int l = load(block.data(), bits, 2LL * i), r = load(block.data(), bits, 2LL * i + 1);
            int v = l;
            if (mix == MonoMix::Mean) v = bits == 8 ? (l + r) >> 1 : (l + r) / 2;
            store(mono.data(), bits, i, v);
        }
        const int bytes = frames * (bits / 8);
        ok = out.Write(mono.data(), static_cast<std::uint32_t>(bytes)) == bytes;
    }
    in.Close();
    // Close stands first so that it runs even after a failed write. It reports success as 0, where
    // Create gives 1, and must precede the commit.
    ok = out.Close() == 0 && ok;
    return ok && output.commit() ? MonoResult::Converted : MonoResult::Failed;
}

}  // namespace cvn::wave
