/*
 * Decodes MP3 input block by block and writes it as 16-bit WAV, either whole or for a time span,
 * and also reads out a duration. Both conversions pull blocks from a DecoderSession and push them
 * into a WavSink, which is started with the format of the first block and committed once after the
 * loop. An early return skips the commit, so the target is not replaced. A nonzero result from
 * nextBlock ends the loop, and what was decoded before it is still kept.
 */
#include "mpeg/mp3_convert.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mpeg/decoder_session.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "wave/temporary_output.h"
#include "wave/wave_file.h"

namespace mpeg {
namespace {

// Writes decoded blocks into a WAV created on the first block, through a large buffer so the
// file gets few big writes. A stream that changes its channel mode midway keeps the file's
// channel count (mono is doubled, stereo averaged), so the file never mixes layouts.
class WavSink {
public:
    explicit WavSink(std::string_view target) : output_(target) {}

    bool started() const { return started_; }

    bool start(int rate, int channels) {
        if (!output_.valid()) return false;
        channels_ = channels;
        wav_.SetFormat(rate, 16, channels, output_.ansiPath());
        started_ = wav_.Create() == 1;
        return started_;
    }

    // Sizes the block by the file's channel count, not the block's own, because that is what lands
    // in the buffer: 1152 mono frames for a stereo file take 2304 samples. A block that does not
    // fit behind the buffered samples forces a flush first, and one larger than the whole buffer
    // is refused.
    bool write(const int16_t* samples, int frames, int channels) {
        const size_t n = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
        if (used_ + n > kBufferSamples && !flush()) return false;
        if (n > kBufferSamples) return false;
        int16_t* to = buffer_.get() + used_;
        used_ += n;
        if (channels == channels_) {
            std::memcpy(to, samples, n * sizeof(int16_t));
        } else {
            for (int i = 0; i < frames; ++i) {
                if (channels_ == 2) {
                    to[2 * i] = to[2 * i + 1] = samples[i];
                } else {
                    // The sum is computed as int, so two loud samples cannot overflow. The
                    // division truncates toward zero: 3 and 4 give 3, -3 and -4 give -3.
                    to[i] = static_cast<int16_t>((samples[2 * i] + samples[2 * i + 1]) / 2);
                }
            }
        }
        return true;
    }

    // Completes the file and moves it over the target.
    bool commit() { return flush() && wav_.Close() == 0 && output_.commit(); }

private:
    static constexpr size_t kBufferSamples = size_t{1} << 19;  // 1 MB

    bool flush() {
        // At most 1 MB is pending, so the byte count fits both uint32_t and the int that Write
        // returns. An empty buffer counts as success without a write.
        const uint32_t bytes = static_cast<uint32_t>(used_ * sizeof(int16_t));
        const bool ok = bytes == 0 || wav_.Write(buffer_.get(), bytes) == static_cast<int>(bytes);
        used_ = 0;
        return ok;
    }

    // Declared before wav_, so it is destroyed after it.
    cvn::wave::TemporaryOutput output_;
    cvn::wave::CWaveFile wav_;
    std::unique_ptr<int16_t[]> buffer_ = std::make_unique_for_overwrite<int16_t[]>(kBufferSamples);
    size_t used_ = 0;
    bool started_ = false;
    int channels_ = 0;
};

}  // namespace

int percentOf(uint64_t consumed, uint64_t size) {
    if (size == 0) return 0;
    if (consumed > size) consumed = size;
    // After the clamp the quotient is 0 or 1, and the remainder supplies the rest: 750 of 1000
    // gives 0 + 75, 1000 of 1000 gives 100 + 0.
    return static_cast<int>(consumed / size * 100 + (consumed % size) * 100 / size);
}

ConvertStatus convertMp3ToWav(std::string_view mp3, std::string_view wav, const ConvertProgress& progress) {
    DecoderSession session(mp3);
    if (!session.ok()) return ConvertStatus::OpenFailed;
    WavSink sink(wav);
    uint64_t frames = 0;
    while (session.nextBlock() == 0) {
        const DecodedBlock& b = session.block();
        if (!sink.started() && !sink.start(b.rate, b.channels)) return ConvertStatus::CreateFailed;
        if (!sink.write(b.samples, b.frames, b.channels)) return ConvertStatus::CreateFailed;
        // Counts decoded blocks, so an input with fewer than 1024 of them finishes without a
        // progress call.
        if (++frames % 1024 == 0 && progress &&
            !progress(MpegDecoder_InputPosition(session.decoder()), MpegDecoder_InputSize(session.decoder())))
            return ConvertStatus::Cancelled;
    }
    if (!sink.started()) return ConvertStatus::NoFrames;
    if (!sink.commit()) return ConvertStatus::CreateFailed;
    return ConvertStatus::Done;
}

ConvertStatus extractMp3ToWav(std::string_view mp3, std::string_view wav, int startMs, int endMs,
                              bool reduce) {
    DecoderSession session(mp3);
    if (!session.ok()) return ConvertStatus::OpenFailed;
    // One frame lets the decoder learn the duration that the seek needs.
    session.nextBlock();
    MpegDecoder_SeekTime(session.decoder(), static_cast<float>(std::max(startMs, 0)) / 1000.0f);
    WavSink sink(wav);
    int shift = 0;
    uint64_t spanFrames = 0;  // sample frames written, at the stream's own rate
    std::vector<int16_t> reduced;
    while (session.nextBlock() == 0) {
        const DecodedBlock& b = session.block();
        if (!sink.started()) {
            int rate = b.rate;
            // Rates are halved until they reach 11030 Hz or less, and shift counts the halvings:
            // 44100 becomes 22050, then 11025, with shift 2. The file is created with the reduced
            // rate, so the samples must be thinned by the same factor.
            if (reduce && b.channels == 1)
                while (rate > 11030) {
                    rate /= 2;
                    ++shift;
                }
            if (!sink.start(rate, b.channels)) return ConvertStatus::CreateFailed;
        }
        bool ok;
        if (shift > 0 && b.channels == 1) {
            const int n = b.frames >> shift;
            reduced.resize(static_cast<size_t>(n));
            // Keeps one sample in each group of 2^shift: with shift 2, a block of 1152 becomes
            // 288, taken from indexes 0, 4, 8 and so on.
            for (int i = 0; i < n; ++i) reduced[static_cast<size_t>(i)] = b.samples[i << shift];
            ok = sink.write(reduced.data(), n, 1);
        } else {
            ok = sink.write(b.samples, b.frames, b.channels);
        }
        if (!ok) return ConvertStatus::CreateFailed;
        spanFrames += static_cast<uint64_t>(b.frames);
        // Compares frames x 1000 with ms x rate, which avoids rounding. A 1000 ms span at 44100 Hz
        // needs 44100 frames, so with blocks of 1152 it stops after the 39th, at 44928. An endMs
        // at or before the start makes the limit 0, and one block is still written.
        if (endMs >= 0 && b.rate > 0 &&
            spanFrames * 1000 >= static_cast<uint64_t>(std::max(endMs - std::max(startMs, 0), 0)) *
                                     static_cast<uint64_t>(b.rate))
            break;
    }
    if (!sink.started()) return ConvertStatus::NoFrames;
    if (!sink.commit()) return ConvertStatus::CreateFailed;
    return ConvertStatus::Done;
}

int mp3DurationMs(std::string_view mp3) {
    DecoderSession session(mp3);
    if (!session.ok()) return 0;
    session.nextBlock();
    // The status value is unsigned and can exceed the int range, so it is capped to keep the
    // result from turning negative.
    return static_cast<int>(std::min<uint32_t>(session.status().durationMs, 0x7FFFFFFF));
}

}  // namespace mpeg
