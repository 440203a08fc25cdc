#include "mpeg/mp3_convert.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mpeg/decoder_session.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "wave/temporary_output.h"
#include "wave/wave_file.h"

namespace mpeg {
namespace {

// Writes decoded blocks into a WAV created on the first block. A stream that changes its
// channel mode midway keeps the file's channel count (mono is doubled, stereo averaged), so
// the file never mixes layouts.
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

    bool write(const int16_t* samples, int frames, int channels) {
        const uint32_t bytes = static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels_) * 2;
        if (channels == channels_) return wav_.Write(samples, bytes) == static_cast<int>(bytes);
        scratch_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
        for (int i = 0; i < frames; ++i) {
            if (channels_ == 2) {
                scratch_[2 * i] = scratch_[2 * i + 1] = samples[i];
            } else {
                scratch_[i] = static_cast<int16_t>((samples[2 * i] + samples[2 * i + 1]) / 2);
            }
        }
        return wav_.Write(scratch_.data(), bytes) == static_cast<int>(bytes);
    }

    // Completes the file and moves it over the target.
    bool commit() { return wav_.Close() == 0 && output_.commit(); }

private:
    cvn::wave::TemporaryOutput output_;
    cvn::wave::CWaveFile wav_;
    std::vector<int16_t> scratch_;
    bool started_ = false;
    int channels_ = 0;
};

}  // namespace

int percentOf(uint64_t consumed, uint64_t size) {
    if (size == 0) return 0;
    if (consumed > size) consumed = size;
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
            for (int i = 0; i < n; ++i) reduced[static_cast<size_t>(i)] = b.samples[i << shift];
            ok = sink.write(reduced.data(), n, 1);
        } else {
            ok = sink.write(b.samples, b.frames, b.channels);
        }
        if (!ok) return ConvertStatus::CreateFailed;
        spanFrames += static_cast<uint64_t>(b.frames);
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
    return static_cast<int>(std::min<uint32_t>(session.status().durationMs, 0x7FFFFFFF));
}

}  // namespace mpeg
