/*
 * Builds test sounds by running ffmpeg, moves whole files in and out of memory, and polls
 * background work until it ends. The helpers share no state; files at the given paths link them,
 * so a test encodes a sound, runs the library on it and reads the result back.
 */
#include "mpeg_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "wave/wave_file.h"

namespace cvn::mpegtest {

std::filesystem::path makeMp3(const std::filesystem::path& path, const Mp3Spec& spec) {
    std::ostringstream cmd;
    // The rate and duration are appended with colons, so the source must already carry an option,
    // as in "sine=frequency=440:sample_rate=44100:duration=5".
    cmd << "ffmpeg -v error -y -f lavfi -i \"" << spec.source << ":sample_rate=" << spec.rate
        << ":duration=" << spec.seconds << "\" -ac " << spec.channels << " -c:a libmp3lame " << spec.quality
        << (spec.tag ? "" : " -write_xing 0") << " -id3v2_version 0 -f mp3 \"" << path.string() << "\"";
    EXPECT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
    return path;
}

Wav readWav(const std::filesystem::path& path) {
    Wav w;
    cvn::wave::CWaveFile f;
    f.SetFormat(0, 0, 0, path.string());
    if (f.OpenToRead() != 1) return w;
    int bits = 0;
    f.GetFormatFields(bits, w.rate, w.channels);
    w.samples.resize(f.dataSize() / 2);
    const int n = f.Read(w.samples.data(), static_cast<uint32_t>(w.samples.size() * 2));
    // Keeps only what was really read, should the file be shorter than its header says.
    w.samples.resize(static_cast<size_t>(n) / 2);
    return w;
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool waitForEnd(int (*poll)(), std::vector<int>& seen, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        const int v = poll();
        // Repeated values are stored once, so the list shows changes rather than polls.
        if (seen.empty() || seen.back() != v) seen.push_back(v);
        if (v >= 1000) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace cvn::mpegtest
