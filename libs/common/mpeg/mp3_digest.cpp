#include "mpeg/mp3_digest.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "mpeg/decoder_session.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "wave/digest_level.h"
#include "wave/temporary_output.h"

namespace mpeg {

DigestStatus makeMp3Digest(std::string_view mp3, std::string_view digest, const DigestRequest& request,
                           const std::function<void(int)>& progress, const std::function<bool()>& cancelled) {
    DecoderSession session(mp3);
    if (!session.ok()) return DigestStatus::OpenFailed;
    cvn::wave::TemporaryOutput output(digest);
    if (!output.valid()) return DigestStatus::CreateFailed;
    std::FILE* file = std::fopen(output.path().c_str(), "wb");
    if (!file) return DigestStatus::CreateFailed;

    // A level byte is the first channel's sample at the end of each step: decoding only the
    // left channel at a quarter of the rate gives it at a fraction of the cost of full decoding.
    MpegDecoder* d = session.decoder();
    MpegDecoder_SetChannels(d, 1);
    MpegDecoder_SetQuality(d, 2);

    session.nextBlock();
    const int startMs = request.startMs > 0 ? request.startMs : 0;
    const bool toEnd = request.endMs < 0;
    const double totalMs = toEnd ? static_cast<double>(session.status().durationMs)
                                 : static_cast<double>(request.endMs - startMs);
    MpegDecoder_SeekTime(d, static_cast<float>(startMs) / 1000.0f);

    std::vector<uint8_t> levels;
    levels.reserve(8192);
    bool writeFailed = false;
    bool wasCancelled = false;
    bool any = false;
    std::unique_ptr<cvn::wave::DigestAccumulator> acc;
    int accRate = 0, accChannels = 0;
    double decodedMs = 0;
    int nextThreshold = 10;
    while (session.nextBlock() == 0) {
        const DecodedBlock& b = session.block();
        if (b.rate <= 0 || b.frames <= 0) continue;
        if (!acc) {
            acc = std::make_unique<cvn::wave::DigestAccumulator>(b.rate, 16, b.channels, request.intervalMs,
                                                                 cvn::wave::DigestChannel::First);
            accRate = b.rate;
            accChannels = b.channels;
        } else if (b.rate != accRate || b.channels != accChannels) {
            acc->changeFormat(b.rate, 16, b.channels);
            accRate = b.rate;
            accChannels = b.channels;
        }
        if (!acc->valid()) break;
        any = true;
        acc->feedFrames16(b.samples, static_cast<size_t>(b.frames), levels);
        if (levels.size() >= 4096) {
            writeFailed |= std::fwrite(levels.data(), 1, levels.size(), file) != levels.size();
            levels.clear();
        }
        decodedMs += static_cast<double>(b.frames) * 1000.0 / b.rate;
        if (progress && totalMs > 0 && nextThreshold <= 100 && decodedMs / totalMs * 100 >= nextThreshold) {
            progress(nextThreshold);
            nextThreshold += 10;
        }
        if (!toEnd && decodedMs + 1e-9 >= request.endMs - startMs) break;
        if (cancelled && cancelled()) {
            wasCancelled = true;
            break;
        }
    }
    if (!levels.empty()) writeFailed |= std::fwrite(levels.data(), 1, levels.size(), file) != levels.size();
    writeFailed |= std::fclose(file) != 0;
    if (wasCancelled) return DigestStatus::Cancelled;
    if (!any) return DigestStatus::NoFrames;
    if (writeFailed || !output.commit()) return DigestStatus::CreateFailed;
    platform::files::copyTimes(platform::paths::fromAnsi(mp3), output.target());
    return DigestStatus::Done;
}

}  // namespace mpeg
