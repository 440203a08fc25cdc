// Capture fed from a file in tests: ALSA's file plugin, in a configuration of
// the test's own (ALSA_CONFIG_PATH), makes the default capture device deliver
// the bytes of an input file, from its first byte at every open, as fast as
// they are read. Past the file's end the device delivers something else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace cvn::test {

struct Pcm;

class CaptureFeed {
public:
    // Writes the configuration and points ALSA_CONFIG_PATH at it; call it
    // before the process first uses ALSA (once per process is enough).
    static CaptureFeed& instance();

    // The raw bytes the device reads ("default" and the device "cvnfeed").
    const std::filesystem::path& input() const { return input_; }
    void setInput(std::string_view bytes) const;
    // The samples of a test sound, 16-bit little-endian as it interleaves them.
    void setInput(const Pcm& pcm) const;
    // A long counting-pattern input (see countingPcm16), written piece by piece.
    void setCountingInput(std::uint64_t frames, int channels) const;

private:
    CaptureFeed();
    ~CaptureFeed();
    std::filesystem::path folder_;
    std::filesystem::path input_;
};

// 16-bit little-endian frames whose samples count up from `first` (every
// channel of a frame carries the frame's number, the second one negated), so
// any lost, doubled or shifted byte shows.
std::string countingPcm16(std::uint64_t frames, int channels, std::uint64_t first = 0);

}  // namespace cvn::test
