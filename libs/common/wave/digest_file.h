// Waveform digest files: making them from a PCM WAV, drawing them, and finding
// sentence starts at their silences. A digest has no header: byte i is the
// level (0..128) of step i of the sound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::canvas {
class Canvas;
}

namespace cvn::wave {

// Progress of a digest run: steps written and data bytes read so far, out of
// the data size. Called after every kDigestReportSteps steps and at the end;
// returning false cancels the run.
using DigestProgress = std::function<bool(std::uint64_t steps, std::uint64_t bytesRead, std::uint64_t dataSize)>;
inline constexpr std::uint64_t kDigestReportSteps = 1024;

struct DigestRunResult {
    enum Status { Done, Cancelled, BadSource, CannotCreate, WriteFailed } status;
    std::uint64_t steps = 0;
};

// Writes the digest of a PCM WAV (8/16-bit, mono/stereo; stereo levels from the
// second channel; a last, shorter step gets a byte too). The WAV is read in
// large blocks; the output equals reading one step at a time. The digest is
// written beside its target and renamed into place when complete; a cancelled
// run removes the target, and a WAV without a step of sound is a bad source
// that makes no digest.
DigestRunResult makeWaveDigest(std::string_view wavPath, std::string_view digestPath, int intervalMs,
                               const DigestProgress& progress = {});

// Digest bytes from a file offset, read until the file ends or max bytes.
std::vector<std::uint8_t> readDigestBytes(std::FILE* file, std::int64_t offset, std::size_t max);

// The waveform columns of a digest: from `startByte`, points of bytesPerPoint
// bytes each (their whole-number mean), one point per two pixel columns, odd
// columns taking the mean of their two neighbours. A column of height v > 0 is
// a line from (x, y - v) to (x, y + v + 1) around the centre line y = height / 2,
// or, with `bottom`, a bar from (x, 2y - 2v') to (x, 2y) (v' scaled by 2).
struct DigestPaint {
    int height = 0;
    int width = 0;
    std::int64_t startByte = 0;
    int bytesPerPoint = 1;
    bool bottom = false;  // bars standing on the bottom edge, no centre line
};
void paintDigestColumns(std::FILE* digest, platform::canvas::Canvas& canvas, const DigestPaint& paint);

// Sentence starts found at silences: a start is the first byte above the
// threshold, taken two bytes earlier (not below 0); the sentence ends after
// minSilence bytes in a row at or below the threshold (clamped to 1..1024).
// Returns the start times (step index x msPerByte).
std::vector<std::int32_t> findSentenceStarts(const std::vector<std::uint8_t>& digest, int threshold, int minSilence,
                                             int msPerByte);

// Writes the starts as bare 32-bit little-endian values. Returns their count, 0
// when fewer than two were found (no file is left), -1 when the file cannot be
// created.
int writeAutoSentenceFile(const std::vector<std::uint8_t>& digest, std::string_view ansiPath, int threshold,
                          int minSilence, int msPerByte);

// One open digest file (read-only).
class CWaveDigestFile {
public:
    CWaveDigestFile() = default;
    ~CWaveDigestFile() { Close(); }
    CWaveDigestFile(const CWaveDigestFile&) = delete;
    CWaveDigestFile& operator=(const CWaveDigestFile&) = delete;

    bool Open(std::string_view ansiPath);
    void Close();
    bool isOpen() const { return file_ != nullptr; }
    std::FILE* file() const { return file_; }
    const std::string& path() const { return path_; }
    std::int64_t length() const;
    std::vector<std::uint8_t> readAll() const;

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

}  // namespace cvn::wave
