/*
 * Turns an 8- or 16-bit WAV with one or two channels into an MP3 and reports progress to a window.
 * The exported function checks the arguments and the format, opens a temporary output and hands
 * both files to encode(), which reads chunk by chunk, converts the samples and writes what the
 * encoder returns. The encoder stream belongs to encode(), which closes it on its failure returns
 * as well as at the end. The header is written and the file renamed only once the output has been
 * closed without error.
 */
#include "sound/mp3_encode.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "platform/mp3enc.h"
#include "platform/paths.h"
#include "sound/progress_bar.h"
#include "wave/wave_file.h"

namespace {

namespace enc = platform::mp3enc;

// Encodes the open WAV into out; false after printing the encoder's complaint.
bool encode(cvn::wave::CWaveFile& wav, std::FILE* out, int bitrate, int progressWindow) {
    int bits = 0, rate = 0, channels = 0;
    wav.GetFormatFields(bits, rate, channels);
    enc::EncoderConfig config;
    config.sampleRate = static_cast<std::uint32_t>(rate);
    config.mode = channels == 1 ? enc::kModeMono : enc::kModeJointStereo;
    config.bitrate = static_cast<std::uint32_t>(bitrate);
    enc::ConfigBlock block = enc::packConfig(config);
    unsigned long chunk = 0, bufferSize = 0, stream = 0;
    // The stream is opened before the buffers exist because it supplies their sizes.
    if (unsigned long err = enc::KadMp3EncInitStream(block.data(), &chunk, &bufferSize, &stream)) {
        std::fprintf(stderr, "Error opening encoding stream (%lu)\n", err);
        return false;
    }
    std::vector<unsigned char> mp3(bufferSize);
    // The chunk size counts samples, not bytes: a chunk of 2304 would take 2304 bytes of 8-bit
    // input or 4608 bytes of 16-bit input. Either way samples cannot overflow.
    std::vector<unsigned char> raw(chunk * (bits == 8 ? 1 : 2));
    std::vector<std::int16_t> samples(chunk);
    const std::uint64_t total = wav.dataSize();
    std::uint64_t done = 0;
    int lastPercent = 0;
    cvn::sound::progressRange(progressWindow);
    cvn::sound::progressPosition(progressWindow, 0);
    // Prints the message and closes the stream, and its false result lets callers return it
    // directly. The text is used as a printf format, and one without a placeholder ignores the
    // number.
    auto fail = [&](const char* what, unsigned long err) {
        std::fprintf(stderr, what, err);
        enc::KadMp3CloseStream(stream);
        return false;
    };
    for (;;) {
        int got = wav.Read(raw.data(), static_cast<std::uint32_t>(raw.size()));
        if (got <= 0) break;
        done += static_cast<std::uint64_t>(got);
        // An empty data size counts as 100 percent, which avoids dividing by zero.
        int percent = total ? static_cast<int>(std::min<std::uint64_t>(done * 100 / total, 100)) : 100;
        // Posts only values that land on a multiple of ten, each once: three equal chunks give 33,
        // 66 and 100, so only 100 is sent.
        if (percent % 10 == 0 && percent > lastPercent) {
            cvn::sound::progressPosition(progressWindow, percent);
            lastPercent = percent;
        }
        std::size_t n = 0;
        // One byte is one sample here: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        if (bits == 8) {
            // 8-bit samples are unsigned around 128; the encoder takes signed 16-bit.
            for (; n < static_cast<std::size_t>(got); ++n)
                samples[n] = static_cast<std::int16_t>((raw[n] - 128) * 256);
        } else {
            // Joins two bytes, low byte first, so 0x34 0x12 becomes 0x1234. Halving the byte count
            // drops an odd last byte.
            for (; n < static_cast<std::size_t>(got) / 2; ++n)
                samples[n] = static_cast<std::int16_t>(raw[2 * n] | raw[2 * n + 1] << 8);
        }
        n -= n % static_cast<std::size_t>(channels);  // whole frames only
        unsigned long produced = 0;
        if (unsigned long err = enc::KadMp3EncodeChunk(stream, n, samples.data(), mp3.data(), &produced))
            return fail("KadMp3EncodeChunk() failed (%lu)\n", err);
        if (std::fwrite(mp3.data(), 1, produced, out) != produced)
            return fail("Output file write error\n", 0);
    }
    unsigned long produced = 0;
    // Ending the stream can still produce MP3 data, which has to be written before the stream is
    // closed.
    if (unsigned long err = enc::KadMp3DeinitStream(stream, mp3.data(), &produced))
        return fail("beExitStream failed (%lu)\n", err);
    if (produced && std::fwrite(mp3.data(), 1, produced, out) != produced)
        return fail("Output file write error\n", 0);
    enc::KadMp3CloseStream(stream);
    return true;
}

}  // namespace

// Returns 1 when the finished MP3 is in place and -1 on failure.
CVN_EXPORT int CVN_STDCALL vcEncodeWavToMp3ShowProgress(const char* wavPath, const char* mp3Path, int bitrate,
                                                        int progressWindow) {
    if (!wavPath || !mp3Path || bitrate <= 0) return -1;
    cvn::wave::CWaveFile wav;
    wav.SetFormat(0, 0, 0, wavPath);
    if (wav.OpenToRead() != 1) return -1;
    int bits = 0, rate = 0, channels = 0;
    wav.GetFormatFields(bits, rate, channels);
    // encode() relies on this check: it treats everything but 8-bit as 16-bit and takes a
    // remainder by the channel count, which must not be 0.
    if ((bits != 8 && bits != 16) || (channels != 1 && channels != 2)) return -1;

    enc::VersionInfo version;
    enc::KadMp3Version(&version);
    // The MP3 is written beside its target and renamed into place only when
    // complete, so a failure leaves no partial file (and an older MP3 untouched).
    const std::filesystem::path target = platform::paths::fromAnsi(mp3Path);
    const std::filesystem::path temp = platform::files::temporaryBeside(target);
    std::FILE* out = temp.empty() ? nullptr : std::fopen(temp.c_str(), "wb");
    if (!out) {
        std::error_code ec;
        if (!temp.empty()) std::filesystem::remove(temp, ec);
        return -1;
    }
    bool ok = encode(wav, out, bitrate, progressWindow);
    // fclose stands first so that the file is closed even when encoding failed. It can also report
    // a write error that was held back by buffering.
    ok = std::fclose(out) == 0 && ok;
    // Works on the file by name, so it comes after the close and before the rename.
    if (ok) enc::KadMp3WriteVBRHeader(platform::paths::toAnsi(temp).c_str());
    ok = ok && platform::files::replace(temp, target);
    if (!ok) {
        // The error_code overload keeps a failed removal from throwing, so the caller still gets
        // -1.
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return -1;
    }
    return 1;
}

CVN_EXPORT int CVN_STDCALL vcEncodeWavToMp3(const char* wavPath, const char* mp3Path, int bitrate) {
    return vcEncodeWavToMp3ShowProgress(wavPath, mp3Path, bitrate, 0);
}
