/*
 * Reduces an MPEG audio file to level bytes and stores them through a temporary output. The
 * duration is learned from one decoded block before the seek, then a request that runs to the end
 * is first offered to digestInParts. If that reports NotSuitable, or the request has an end time,
 * one serial loop decodes with a StepPicker attached to the decoder. Both routes share the levels
 * vector, the progress steps and the cancel callback, and the result is settled only after the
 * file is closed.
 */
#include "mpeg/mp3_digest.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "mpeg/decoder_session.h"
#include "mpeg/digest_parts.h"
#include "mpeg/mpeg_codec.h"
#include "mpeg/step_picker.h"
#include "platform/cores.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "wave/temporary_output.h"

namespace mpeg {
namespace {

// Publishes 10, 20, ... as decoded time passes each tenth of the total, at most one step a call.
class TenthsProgress {
public:
    TenthsProgress(const std::function<void(int)>& report, double totalMs)
        : report_(report), totalMs_(totalMs) {}
    // A call that jumps several tenths reports only the next one, and later calls catch up: going
    // from 5 % to 35 % gives 10 now, then 20 and 30 on the following two calls. A total of zero or
    // less disables progress, which also avoids dividing by it.
    void update(double decodedMs) {
        if (report_ && totalMs_ > 0 && next_ <= 100 && decodedMs / totalMs_ * 100 >= next_) {
            report_(next_);
            next_ += 10;
        }
    }

private:
    // Held by reference, so the caller's function must outlive this object.
    const std::function<void(int)>& report_;
    double totalMs_;
    int next_ = 10;
};

bool writeAll(std::FILE* file, const std::vector<uint8_t>& levels) {
    return levels.empty() || std::fwrite(levels.data(), 1, levels.size(), file) == levels.size();
}

}  // namespace

DigestStatus makeMp3Digest(std::string_view mp3, std::string_view digest, const DigestRequest& request,
                           const std::function<void(int)>& progress, const std::function<bool()>& cancelled) {
    DecoderSession session(mp3);
    if (!session.ok()) return DigestStatus::OpenFailed;
    cvn::wave::TemporaryOutput output(digest);
    if (!output.valid()) return DigestStatus::CreateFailed;
    std::FILE* file = std::fopen(output.path().c_str(), "wb");
    if (!file) return DigestStatus::CreateFailed;

    // One frame lets the decoder learn the duration; then the span's start.
    MpegDecoder* d = session.decoder();
    session.nextBlock();
    const int startMs = request.startMs > 0 ? request.startMs : 0;
    const bool toEnd = request.endMs < 0;
    const double totalMs = toEnd ? static_cast<double>(session.status().durationMs)
                                 : static_cast<double>(request.endMs - startMs);
    MpegDecoder_SeekTime(d, static_cast<float>(startMs) / 1000.0f);
    TenthsProgress tenths(progress, totalMs);

    std::vector<uint8_t> levels;
    bool writeFailed = false;
    bool wasCancelled = false;
    bool any = false;
    // A whole file is decoded in parts on the cores this process may use when it is long enough.
    PartsResult parts = PartsResult::NotSuitable;
    if (toEnd) {
        const int threads = request.threads > 0 ? request.threads : platform::process::usableCores();
        // The parts get the path and the input position after the seek, not the decoder itself, so
        // the serial loop below can still continue from that position.
        const PartsRequest partsRequest{mp3, MpegDecoder_InputPosition(d), request.intervalMs, threads};
        parts = digestInParts(
            partsRequest, levels,
            [&](uint64_t samples, int rate) { tenths.update(static_cast<double>(samples) * 1000.0 / rate); },
            cancelled);
        wasCancelled = parts == PartsResult::Cancelled;
        any = parts == PartsResult::Done;
        if (any) writeFailed = !writeAll(file, levels);
    }
    if (parts == PartsResult::NotSuitable) {
        // Anything the parts attempt left behind must not precede the serial levels.
        levels.clear();
        levels.reserve(8192);
        StepPicker picker(request.intervalMs);
        setSamplePicker(d, &picker);
        double decodedMs = 0;
        while (session.nextBlock() == 0) {
            const DecodedBlock& b = session.block();
            if (b.rate <= 0 || b.frames <= 0) continue;
            if (!picker.valid()) break;
            any = true;
            // With the picker attached, the first picker.count() entries of the block are the
            // picked samples, while b.frames still gives the block's full length for the time sum
            // below.
            for (int k = 0; k < picker.count(); ++k) levels.push_back(sampleLevel16(b.samples[k]));
            if (levels.size() >= 4096) {
                writeFailed |= !writeAll(file, levels);
                levels.clear();
            }
            decodedMs += static_cast<double>(b.frames) * 1000.0 / b.rate;
            tenths.update(decodedMs);
            // The sum of rounded doubles can land just under the true value, and the small
            // tolerance stops that from adding a block: 49 blocks of 1152 frames at 44100 Hz are
            // exactly 1280 ms.
            if (!toEnd && decodedMs + 1e-9 >= request.endMs - startMs) break;
            if (cancelled && cancelled()) {
                wasCancelled = true;
                break;
            }
        }
        // The picker is a local of this block while the session lives on, so the decoder's pointer
        // must be cleared before it goes out of scope.
        setSamplePicker(d, nullptr);
        writeFailed |= !writeAll(file, levels);
    }
    // Closing flushes what stdio still buffers, so a write error may first appear here. The |=
    // form runs fclose even after an earlier failure, and the close comes before commit moves the
    // file.
    writeFailed |= std::fclose(file) != 0;
    if (wasCancelled) {
        // A cancelled digest does not exist afterwards, old or new.
        std::error_code ec;
        std::filesystem::remove(output.target(), ec);
        return DigestStatus::Cancelled;
    }
    if (!any) return DigestStatus::NoFrames;
    if (writeFailed || !output.commit()) return DigestStatus::CreateFailed;
    // Must follow commit, since only then does the target path hold the new digest.
    platform::files::copyTimes(platform::paths::fromAnsi(mp3), output.target());
    return DigestStatus::Done;
}

}  // namespace mpeg
