/*
 * Sets up an ALSA configuration in a temporary folder and fills the file its capture device reads.
 * The constructor writes the input and the configuration before it sets ALSA_CONFIG_PATH; later
 * calls only replace the input's contents. The folder goes when the single instance is destroyed
 * at exit.
 */
#include "capture_feed.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "media_fixtures.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace cvn::test {

CaptureFeed& CaptureFeed::instance() {
    static CaptureFeed feed;
    return feed;
}

CaptureFeed::CaptureFeed() {
    std::string pattern = (fs::temp_directory_path() / "cvnalsa-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so pattern must be a writable string and holds
    // the folder's path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    input_ = folder_ / "input.raw";
    writeFile(input_, "");
    const std::string device =
        "{\n    type file\n    slave.pcm \"null\"\n    file \"/dev/null\"\n    infile \"" + input_.string() +
        "\"\n    format \"raw\"\n}\n";
    // The system's alsa.conf is loaded first; the "!" makes this definition replace its default
    // device instead of merging with it.
    writeFile(folder_ / "asound.conf", "pcm.!default " + device + "pcm.cvnfeed " + device);
    ::setenv("ALSA_CONFIG_PATH", ("/usr/share/alsa/alsa.conf:" + (folder_ / "asound.conf").string()).c_str(),
             1);
}

CaptureFeed::~CaptureFeed() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void CaptureFeed::setInput(std::string_view bytes) const {
    writeFile(input_, bytes);
}

void CaptureFeed::setInput(const Pcm& pcm) const {
    std::string bytes;
    bytes.reserve(pcm.samples.size() * 2);
    for (const std::int16_t v : pcm.samples) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        // Low byte first: -2 is 0xFFFE and goes out as FE FF.
        bytes.push_back(static_cast<char>((static_cast<std::uint16_t>(v) >> 8) & 0xFF));
    }
    setInput(bytes);
}

void CaptureFeed::setCountingInput(std::uint64_t frames, int channels) const {
    std::ofstream out(input_, std::ios::binary | std::ios::trunc);
    constexpr std::uint64_t kPiece = 1 << 16;
    for (std::uint64_t first = 0; first < frames; first += kPiece) {
        // Passing first keeps the count running across pieces: 100000 frames make one piece of
        // 65536 and one of 34464 starting at 65536.
        const std::string piece = countingPcm16(std::min(kPiece, frames - first), channels, first);
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
}

std::string countingPcm16(std::uint64_t frames, int channels, std::uint64_t first) {
    std::string out;
    out.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) * 2);
    for (std::uint64_t f = first; f < first + frames; ++f)
        for (int c = 0; c < channels; ++c) {
            // Numbers wrap at 16 bits, so frame 65537 counts as 1. Channels after the first carry
            // the bitwise complement: frame 1 gives 0x0001 and 0xFFFE.
            const auto v = static_cast<std::uint16_t>(c == 0 ? f : ~f);
            out.push_back(static_cast<char>(v & 0xFF));
            out.push_back(static_cast<char>(v >> 8));
        }
    return out;
}

}  // namespace cvn::test
