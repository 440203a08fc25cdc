/*
 * Cuts a millisecond range out of a WAV by byte copy: the opened source supplies the format, the
 * range becomes a byte start and a byte count, and a block loop moves that many bytes. Output goes
 * to a temporary file, so the early returns leave the target alone and only a copy that wrote and
 * closed well reaches commit().
 */
#include "wave/segment.h"

#include <algorithm>
#include <vector>

#include "wave/temporary_output.h"
#include "wave/wave_file.h"

namespace cvn::wave {

int extractWaveSegment(const SegmentRequest& request) {
    CWaveFile source;
    source.SetFormatBlock({}, request.source);
    if (source.OpenToRead() != 1) return -1;
    const WaveFormat format = source.format();

    const bool toEnd = request.negativeEndMeansToEnd && request.endMs < 0;
    const std::int64_t start = std::max<std::int64_t>(0, timeLenToByteLen(format, request.startMs));
    // The +1 makes the end inclusive: 3..7 ms is 5 ms, 220 whole frames at 44100 Hz. As -1 means
    // no limit in the loop, an end before the start must be clamped to 0.
    std::int64_t count = toEnd ? -1 : timeLenToByteLen(format, static_cast<std::int64_t>(request.endMs) - request.startMs + 1);
    if (!toEnd && count < 0) count = 0;

    // Write beside the target and rename at the end, so a failed cut never
    // leaves a half-written file in place of an existing one.
    TemporaryOutput output(request.target);
    if (!output.valid()) return -1;
    CWaveFile out;
    out.SetFormatBlock(format, output.ansiPath());
    if (out.Create() != 1) return -1;

    source.seekData(static_cast<std::uint64_t>(start));
    std::vector<char> own;
    char* buffer = request.buffer;
    std::uint32_t blockSize = request.bufferSize > 0 ? static_cast<std::uint32_t>(request.bufferSize) : 0;
    if (!buffer || blockSize == 0) {
        own.resize(2048);
        buffer = own.data();
        blockSize = 2048;
    }
    bool ok = true;
    std::int64_t copied = 0;
    while (count < 0 || copied < count) {
        std::uint32_t want = blockSize;
        if (count >= 0) want = static_cast<std::uint32_t>(std::min<std::int64_t>(want, count - copied));
        const int got = source.Read(buffer, want);
        if (got <= 0) break;
        if (out.Write(buffer, static_cast<std::uint32_t>(got)) != got) {
            ok = false;
            break;
        }
        copied += got;
    }
    source.Close();
    ok = out.Close() == 0 && ok;
    return ok && output.commit() ? 1 : -1;
}

}  // namespace cvn::wave
