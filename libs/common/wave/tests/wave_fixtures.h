// Small WAV fixtures written byte by byte, so the tests do not depend on the
// writer they test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cvn::wave::test {

struct RawChunk {
    std::string id;
    std::string body;
};

// A RIFF/WAVE file of the given chunks, pad bytes added after odd bodies.
std::string riffFile(const std::vector<RawChunk>& chunks);
// A plain PCM "fmt " chunk body.
std::string fmtBody(int tag, int channels, int rate, int bits, int extraBytes = 0);
// A WAVE_FORMAT_EXTENSIBLE "fmt " body with the given sub-format tag.
std::string extensibleFmtBody(int channels, int rate, int bits, int subFormat);
// Sample data helpers.
std::string samples16(const std::vector<std::int16_t>& values);
std::string samples8(const std::vector<std::uint8_t>& values);
// A standard 44-byte-header PCM WAV.
std::string pcmWav(int channels, int rate, int bits, const std::string& data);
// Interleaved 16-bit frames whose left/right samples encode the frame number,
// so a wrong cut shows which frame and channel it started from.
std::string countingFrames16(int channels, int frames);

// Runs a command and returns its standard output ("" on failure).
std::string runCommand(const std::string& command);

}  // namespace cvn::wave::test
