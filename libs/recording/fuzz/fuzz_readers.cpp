// libFuzzer target: the readers of WAV, digest and sentence (".vtr") files. The
// first input byte picks the reader and its parameters; the rest is the file,
// written to a private folder and read from there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "digest_tools.h"
#include "fuzz_folder.h"
#include "platform/canvas.h"
#include "sentence_file.h"
#include "wave/digest_file.h"
#include "wave/wave_file.h"

namespace {

// Bit 0x10 of pick asks for a seek before reading and bit 0x20 chooses its target: 80 (0x50) seeks
// to 3, 50 (0x32) seeks to 2^31, and 5 does not seek.
void readWave(const std::string& path, uint8_t pick) {
    cvn::wave::CWaveFile wave;
    wave.SetFormat(0, 0, 0, path);
    if (wave.OpenToRead() == 1) {
        std::vector<char> buffer(4096);
        if (pick & 0x10) wave.seekData((pick & 0x20) ? 1u << 31 : 3);
        while (wave.Read(buffer.data(), static_cast<std::uint32_t>(buffer.size())) > 0) {
        }
        int bits, rate, channels;
        wave.GetFormatFields(bits, rate, channels);
    }
    int para[5];
    cvn::wave::ReadWaveFilePara(path, para);
}

// One byte feeds all the parameters, so their bit fields overlap. With pick 42 the height is 2,
// the width 601, the start byte -3, bytesPerPoint 0 and bottom true.
void readDigest(const std::string& path, const std::string& output, uint8_t pick) {
    cvn::wave::CWaveDigestFile digest;
    if (!digest.Open(path)) return;
    const std::vector<std::uint8_t> bytes = digest.readAll();
    cvn::wave::findSentenceStarts(bytes, pick & 0x7f, (pick >> 3) - 4, 40);
    cvn::wave::writeAutoSentenceFile(bytes, output, (pick & 0x40) ? 20 : 0, (pick >> 4) - 2, 40);
    // Sizes and offsets as callers pass them, including odd and hostile ones.
    static constexpr int kSizes[] = {0, 1, 2, 3, 100, 601, -5, 1 << 20};
    static constexpr std::int64_t kStarts[] = {0, 1, 7, 999, -3, std::int64_t(1) << 40};
    platform::canvas::RecordingCanvas canvas;
    cvn::wave::DigestPaint paint;
    paint.height = kSizes[pick & 7];
    // The remainder keeps the sign and changes only large widths: -5 stays -5, while 1 << 20
    // becomes 0.
    paint.width = kSizes[(pick >> 3) & 7] % 4096;
    paint.startByte = kStarts[(pick >> 2) % 6];
    paint.bytesPerPoint = (pick >> 5) - 1;
    paint.bottom = pick & 0x08;
    cvn::wave::paintDigestColumns(digest.file(), canvas, paint);
    // The start is an int in milliseconds here, so the byte offset is reduced before it is
    // multiplied by 40: 2^40 leaves 27776, which gives 1111040.
    cvn::recording::drawHalfDigest(digest.file(), canvas, paint.height, paint.width,
                                   static_cast<int>(paint.startByte % 100000) * 40, (pick >> 5) - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path& folder = cvn::fuzz::privateFolder("wave_fuzz");
    static const std::string input = (folder / "input.bin").string();
    static const std::string output = (folder / "output.bin").string();
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    {
        // The inner block closes the stream, and so flushes it, before a reader opens the same
        // path. An input of one byte makes an empty file.
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    switch (pick % 5) {
        case 0:
            readWave(input, pick);
            break;
        case 1:
            cvn::recording::readSentenceFile(input);
            break;
        case 2:
            readDigest(input, output, pick);
            break;
        case 3: {
            cvn::recording::Envelope envelope;
            cvn::recording::buildEnvelope(input, envelope);
            cvn::wave::makeWaveDigest(input, output, (pick >> 3) * 10 - 20);
            break;
        }
        case 4:
            // Runs from -80 ms (pick 4) to 1160 ms (pick 254) in whole 40 ms steps. The next run
            // writes the input file afresh.
            cvn::recording::thinDigest(input, (pick >> 3) * 40 - 80);
            break;
    }
    // Keeps one run's output from being there when the next run starts.
    std::remove(output.c_str());
    return 0;
}
