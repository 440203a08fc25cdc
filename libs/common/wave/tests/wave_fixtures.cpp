/*
 * Builds WAV files in memory from chunk bodies and sample values, and runs shell commands for the
 * tests. Integers go through putLe, so the bytes are little-endian on any host; riffFile then adds
 * ids, sizes and padding around the bodies. Format values are not checked, which lets a test build
 * a malformed file as easily as a good one.
 */
#include "wave_fixtures.h"

#include <array>
#include <cstdio>
#include <memory>

namespace cvn::wave::test {
namespace {
void putLe(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

std::string riffFile(const std::vector<RawChunk>& chunks) {
    std::string body = "WAVE";
    for (const RawChunk& c : chunks) {
        body += c.id;
        // The chunk size leaves out the pad byte, while the RIFF size below includes it.
        putLe(body, static_cast<std::uint32_t>(c.body.size()), 4);
        body += c.body;
        if (c.body.size() & 1) body.push_back('\0');
    }
    std::string out = "RIFF";
    putLe(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

std::string fmtBody(int tag, int channels, int rate, int bits, int extraBytes) {
    std::string s;
    putLe(s, tag, 2);
    putLe(s, channels, 2);
    putLe(s, rate, 4);
    putLe(s, rate * channels * bits / 8, 4);
    putLe(s, channels * bits / 8, 2);
    putLe(s, bits, 2);
    // extraBytes counts the 2-byte extension size itself, so it must be 0 or at least 2: with 2
    // the field holds 0 and the body is 18 bytes.
    if (extraBytes > 0) {
        putLe(s, extraBytes - 2, 2);
        s.append(extraBytes - 2, '\0');
    }
    return s;
}

std::string extensibleFmtBody(int channels, int rate, int bits, int subFormat) {
    std::string s = fmtBody(0xFFFE, channels, rate, bits);
    putLe(s, 22, 2);
    putLe(s, bits, 2);
    // The speaker mask: front centre for mono, front left and right otherwise.
    putLe(s, channels == 1 ? 4 : 3, 4);
    putLe(s, subFormat, 2);
    const unsigned char tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    s.append(reinterpret_cast<const char*>(tail), 14);
    return s;
}

std::string samples16(const std::vector<std::int16_t>& values) {
    std::string s;
    for (std::int16_t v : values) putLe(s, static_cast<std::uint16_t>(v), 2);
    return s;
}

std::string samples8(const std::vector<std::uint8_t>& values) { return std::string(values.begin(), values.end()); }

std::string pcmWav(int channels, int rate, int bits, const std::string& data) {
    return riffFile({{"fmt ", fmtBody(1, channels, rate, bits)}, {"data", data}});
}

std::string countingFrames16(int channels, int frames) {
    std::vector<std::int16_t> v;
    // The modulo keeps values within 16 bits: the largest stereo sample is 7999 * 4 + 1 = 31997.
    // Frame 5 right is 21. Numbers repeat after 8000 frames.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) v.push_back(static_cast<std::int16_t>((i % 8000) * 4 + c));
    return samples16(v);
}

std::string runCommand(const std::string& command) {
    // popen captures standard output alone, so a caller who wants error text must add 2>&1.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    return out;
}

}  // namespace cvn::wave::test
