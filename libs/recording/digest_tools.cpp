/*
 * Shortens digest files and turns sound into simple bar drawings. A digest is treated as one
 * loudness byte per time step, so shortening means leaving out bytes at even distances. An
 * envelope is built once from the recording and can then be drawn repeatedly without the file,
 * while the half-height drawing reads the digest bytes it needs each time.
 */
#include "digest_tools.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "wave/digest_file.h"
#include "wave/temporary_output.h"
#include "wave/wave_file.h"

namespace cvn::recording {

void thinDigest(std::string_view ansiDigestPath, int lengthMs) {
    const auto bytes = platform::files::readAll(platform::paths::fromAnsi(ansiDigestPath));
    if (!bytes || lengthMs <= 0) return;
    const std::int64_t a = static_cast<std::int64_t>(bytes->size());
    if (a * kStepMs <= lengthMs) return;
    // If 1000 bytes must fit the time of 900, drop is 100 and interval 10: nine bytes are kept,
    // the tenth goes, and 900 remain.
    const std::int64_t drop = (a * kStepMs - lengthMs) / kStepMs;
    // An excess shorter than one step leaves nothing to drop, and the division below needs a
    // divisor other than zero.
    if (drop == 0) return;
    const std::int64_t interval = a / drop;
    std::string kept;
    kept.reserve(bytes->size());
    std::int64_t counter = 0;
    for (char b : *bytes) {
        if (++counter < interval) {
            kept.push_back(b);
        } else {
            counter = 0;  // bytes interval - 1, 2 x interval - 1, ... go
        }
    }
    platform::files::writeAtomically(platform::paths::fromAnsi(ansiDigestPath), kept);
}

EnvelopeResult buildEnvelope(std::string_view ansiWavPath, Envelope& envelope) {
    envelope.fill(0);
    // Opened once just to tell a file that cannot be opened from one that is not a usable WAV.
    std::FILE* probe = platform::paths::openFile(ansiWavPath, "rb");
    if (!probe) return EnvelopeResult::CannotOpen;
    std::fclose(probe);
    wave::CWaveFile wav;
    wav.SetFormatBlock({}, ansiWavPath);
    if (wav.OpenToRead() != 1) return EnvelopeResult::NotWave;

    // The recording is 16-bit mono; only the first 165750 samples are shown.
    constexpr std::uint32_t kMaxBytes = 331502;
    EnvelopeResult result = EnvelopeResult::Whole;
    std::uint32_t samples = wav.dataSize() / 2;
    // 165750 samples take 331500 bytes, so this limit is reached as soon as one more whole sample
    // is present.
    if (wav.dataSize() >= kMaxBytes) {
        samples = 165750;
        result = EnvelopeResult::Cut;
    }
    // Rounded down, so a few samples at the end, fewer than the number of columns, may stay out of
    // the picture.
    const std::uint32_t perColumn = samples / kEnvelopeColumns;
    if (perColumn == 0) return result;  // too short to show: all zero
    std::vector<std::int16_t> block(perColumn);
    for (int j = 0; j < kEnvelopeColumns; ++j) {
        const int got = wav.Read(block.data(), perColumn * 2);
        std::int64_t sum = 0;
        for (int i = 0; i < got / 2; ++i) sum += std::abs(static_cast<int>(block[static_cast<std::size_t>(i)]));
        // The divisor stays perColumn even after a short read, so missing samples count as
        // silence. Dividing by 256 brings the mean magnitude into 0 to 128: a mean of 6400 gives
        // 25.
        envelope[static_cast<std::size_t>(j)] = static_cast<int>(sum / perColumn / 256);
    }
    return result;
}

void drawEnvelope(platform::canvas::Canvas& canvas, int height, const Envelope& envelope) {
    const int y = height / 2;
    for (int x = 1; x <= kEnvelopeColumns; ++x) {
        // A value of 128 reaches the full half height. With height 100, y is 50 and a value of 25
        // gives d = 9, a line from 59 to 41.
        const int d = y * envelope[static_cast<std::size_t>(x - 1)] / 128;
        if (d != 0) canvas.drawLine(x, y + d, x, y - d);
    }
    canvas.drawLine(0, y, kEnvelopeColumns, y);
}

void drawHalfDigest(std::FILE* digest, platform::canvas::Canvas& canvas, int height, int width, int startMs,
                    int bytesPerPoint) {
    const int y = height - 1;
    canvas.drawLine(0, y, width, y);
    if (width <= 0 || bytesPerPoint <= 0) return;
    const std::size_t per = static_cast<std::size_t>(bytesPerPoint);
    // 25 digest bytes make a second, so 2000 ms starts at byte 50; the 64-bit product cannot
    // overflow.
    const std::int64_t start = static_cast<std::int64_t>(std::max(0, startMs)) * 25 / 1000;
    const std::vector<std::uint8_t> bytes =
        wave::readDigestBytes(digest, start, static_cast<std::size_t>(width) * per);
    for (int i = 0; i < width; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * per;
        // A last group with fewer than per bytes is not averaged but already counts as the end.
        if (at + per > bytes.size()) {
            // The end of the digest: a red line of its own pen.
            const auto pen = canvas.penColour();
            const int penWidth = canvas.penWidth();
            canvas.setPen(0x0000FF, 1);
            canvas.drawLine(i, 0, i, y);
            // The canvas belongs to the caller, so its own pen is put back before returning.
            canvas.setPen(pen, penWidth);
            return;
        }
        long sum = 0;
        for (std::size_t k = 0; k < per; ++k) sum += bytes[at + k];
        // With height 64 and a mean of 32, h is 16 and the bar runs from 48 down to the base line
        // at 63.
        const int h = static_cast<int>(static_cast<double>(sum / static_cast<long>(per)) / 128.0 * height);
        if (h != 0) canvas.drawLine(i, height - h, i, y);
    }
}

}  // namespace cvn::recording
