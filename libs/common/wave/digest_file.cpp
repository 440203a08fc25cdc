#include "wave/digest_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/canvas.h"
#include "platform/paths.h"
#include "wave/digest_level.h"
#include "wave/digest_scale.h"
#include "wave/temporary_output.h"
#include "wave/wave_file.h"

namespace cvn::wave {

DigestRunResult makeWaveDigest(std::string_view wavPath, std::string_view digestPath, int intervalMs,
                               const DigestProgress& progress) {
    CWaveFile wave;
    wave.SetFormatBlock({}, wavPath);
    if (wave.OpenToRead() != 1) return {DigestRunResult::BadSource};
    const WaveFormat& f = wave.format();
    DigestAccumulator acc(static_cast<int>(f.samplesPerSec), f.bitsPerSample, f.channels, intervalMs,
                          DigestChannel::Last);
    if (!acc.valid()) return {DigestRunResult::BadSource};

    TemporaryOutput output(digestPath);
    std::FILE* out = output.valid() ? std::fopen(output.path().c_str(), "wb") : nullptr;
    if (!out) return {DigestRunResult::CannotCreate};

    // Blocks of a power-of-two number of steps (at most 1024, about 8 MB), so
    // that progress can be reported exactly every 1024 steps.
    std::uint64_t blockSteps = kDigestReportSteps;
    while (blockSteps > 1 && blockSteps * acc.stepBytes() > (8u << 20)) blockSteps /= 2;
    std::vector<char> buffer(blockSteps * acc.stepBytes());
    std::vector<std::uint8_t> levels;
    levels.reserve(blockSteps + 1);
    const std::uint64_t dataSize = wave.dataSize();
    std::uint64_t bytesRead = 0, steps = 0;
    bool ok = true, cancelled = false;
    for (;;) {
        const int got = wave.Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        if (got <= 0) break;
        bytesRead += static_cast<std::uint64_t>(got);
        levels.clear();
        acc.feed(buffer.data(), static_cast<std::size_t>(got), levels);
        if (static_cast<std::size_t>(got) < buffer.size()) acc.finish(levels);
        steps += levels.size();
        if (!levels.empty() && std::fwrite(levels.data(), 1, levels.size(), out) != levels.size()) {
            ok = false;
            break;
        }
        if (progress && !progress(steps, bytesRead, dataSize)) {
            cancelled = true;
            break;
        }
    }
    if (!cancelled && ok) {
        levels.clear();
        acc.finish(levels);  // data that ended exactly on a block boundary
        steps += levels.size();
        if (!levels.empty()) ok = std::fwrite(levels.data(), 1, levels.size(), out) == levels.size();
    }
    wave.Close();
    ok = std::fclose(out) == 0 && ok;
    if (cancelled) {
        // A cancelled digest does not exist afterwards, old or new.
        std::error_code ec;
        std::filesystem::remove(output.target(), ec);
        return {DigestRunResult::Cancelled, steps};
    }
    if (!ok) return {DigestRunResult::WriteFailed, steps};
    // A wave without one step of sound (a header whose data chunk holds nothing)
    // has no waveform: an empty digest would pass for a made one.
    if (steps == 0) return {DigestRunResult::BadSource, steps};
    if (!output.commit()) return {DigestRunResult::WriteFailed, steps};
    return {DigestRunResult::Done, steps};
}

std::vector<std::uint8_t> readDigestBytes(std::FILE* file, std::int64_t offset, std::size_t max) {
    std::vector<std::uint8_t> bytes;
    if (!file || fseeko(file, 0, SEEK_END) != 0) return bytes;
    // Callers ask for width x bytes per point, which can be far more than any
    // digest holds: never allocate more than what is there.
    const std::int64_t size = ftello(file);
    offset = std::max<std::int64_t>(0, offset);
    if (size <= offset || fseeko(file, offset, SEEK_SET) != 0) return bytes;
    max = std::min<std::uint64_t>(max, static_cast<std::uint64_t>(size - offset));
    bytes.resize(max);
    bytes.resize(std::fread(bytes.data(), 1, max, file));
    return bytes;
}

void paintDigestColumns(std::FILE* digest, platform::canvas::Canvas& canvas, const DigestPaint& paint) {
    const int y = paint.height / 2;
    if (!paint.bottom) canvas.drawLine(0, y, paint.width, y);
    if (paint.width <= 1 || paint.bytesPerPoint <= 0) return;

    // One point per two columns; the buffer follows the pane's width.
    static_assert(kStripPixelsPerStep == 2, "the columns between two points take their mean");
    const std::size_t wanted = static_cast<std::size_t>(paint.width / kStripPixelsPerStep);
    const std::size_t per = static_cast<std::size_t>(paint.bytesPerPoint);
    const std::vector<std::uint8_t> bytes = readDigestBytes(digest, paint.startByte, wanted * per);
    const std::size_t points = bytes.size() / per;  // a point cut short by the end is not drawn
    const double scale = paint.bottom ? 2.0 : 1.0;
    std::vector<int> v(points);
    for (std::size_t i = 0; i < points; ++i) {
        long sum = 0;
        for (std::size_t k = 0; k < per; ++k) sum += bytes[i * per + k];
        const long mean = sum / static_cast<long>(per);
        v[i] = static_cast<int>(static_cast<double>(mean) / 128.0 * scale * y);
    }
    // Columns that would need a point past the computed ones are left empty.
    const int columns = static_cast<int>(kStripPixelsPerStep * points);
    for (int x = 0; x < columns; ++x) {
        const std::size_t p = static_cast<std::size_t>(x / kStripPixelsPerStep);
        int h;
        if (x % 2 == 0) {
            h = v[p];
        } else {
            if (p + 1 >= points) continue;
            h = (v[p] + v[p + 1]) / 2;
        }
        if (h <= 0) continue;
        if (paint.bottom) canvas.drawLine(x, 2 * y - h, x, 2 * y);
        else canvas.drawLine(x, y - h, x, y + h + 1);
    }
}

std::vector<std::int32_t> findSentenceStarts(const std::vector<std::uint8_t>& digest, int threshold, int minSilence,
                                             int msPerByte) {
    minSilence = std::clamp(minSilence, 1, 1024);
    std::vector<std::int32_t> starts;
    std::size_t i = 0, lastStep = 0;
    const std::size_t n = digest.size();
    for (;;) {
        while (i < n && digest[i] <= threshold) ++i;
        if (i >= n) break;
        std::size_t step = i >= 2 ? i - 2 : 0;
        // Starts rise strictly: the two-step lead-in of a sentence that follows
        // one clamped at 0 must not land on the same step.
        if (!starts.empty() && step <= lastStep) step = lastStep + 1;
        lastStep = step;
        starts.push_back(static_cast<std::int32_t>(static_cast<std::int64_t>(step) * msPerByte));
        // The sentence ends once the last minSilence bytes after its first loud
        // byte are all quiet.
        ++i;
        int quiet = 0;
        while (i < n && quiet < minSilence) {
            quiet = digest[i] <= threshold ? quiet + 1 : 0;
            ++i;
        }
        if (quiet < minSilence) break;
    }
    return starts;
}

int writeAutoSentenceFile(const std::vector<std::uint8_t>& digest, std::string_view ansiPath, int threshold,
                          int minSilence, int msPerByte) {
    std::FILE* out = platform::paths::openFile(ansiPath, "wb");
    if (!out) return -1;
    const std::vector<std::int32_t> starts = findSentenceStarts(digest, threshold, minSilence, msPerByte);
    bool ok = true;
    for (std::int32_t s : starts) {
        unsigned char le[4];
        const auto u = static_cast<std::uint32_t>(s);
        le[0] = static_cast<unsigned char>(u);
        le[1] = static_cast<unsigned char>(u >> 8);
        le[2] = static_cast<unsigned char>(u >> 16);
        le[3] = static_cast<unsigned char>(u >> 24);
        ok = std::fwrite(le, 1, 4, out) == 4 && ok;
    }
    ok = std::fclose(out) == 0 && ok;
    if (starts.size() < 2 || !ok) {
        std::error_code ec;
        std::filesystem::remove(platform::paths::fromAnsi(ansiPath), ec);
        return starts.size() < 2 ? 0 : -1;
    }
    return static_cast<int>(starts.size());
}

bool CWaveDigestFile::Open(std::string_view ansiPath) {
    Close();
    path_ = std::string(ansiPath);
    file_ = platform::paths::openFile(ansiPath, "rb");
    return file_ != nullptr;
}

void CWaveDigestFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

std::int64_t CWaveDigestFile::length() const {
    if (!file_ || fseeko(file_, 0, SEEK_END) != 0) return -1;
    return ftello(file_);
}

std::vector<std::uint8_t> CWaveDigestFile::readAll() const {
    const std::int64_t n = length();
    if (n <= 0) return {};
    return readDigestBytes(file_, 0, static_cast<std::size_t>(n));
}

}  // namespace cvn::wave
