// Test fixtures for the sound functions: tone WAVs, small pronunciation
// libraries written the way their producer writes them, and WAV facts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cvn::sound::test {

// A sine tone as a PCM WAV.
void writeToneWav(const std::filesystem::path& path, int rate, int bits, int channels, int ms,
                  double hz = 440);

struct WavFacts {
    bool ok = false;
    int bits = 0, rate = 0, channels = 0;
    long long ms = 0;
    std::uint32_t dataBytes = 0;
};
WavFacts wavFacts(const std::filesystem::path& path);

// One sound of a library.
struct LibraryEntry {
    std::string key;
    std::string bytes;     // the complete sound file
    bool wav = true;       // format field
    std::string dataFile;  // empty: the library's data path is the data file
    short skipMark = 0;
};

// Writes a sorted index and its data (each entry appended to its data file in
// dataFolder, or to dataFile when entries name none). scrambled stores offsets
// and lengths as word and sentence libraries do.
void writeLibrary(const std::filesystem::path& index, const std::filesystem::path& dataFolderOrFile,
                  std::vector<LibraryEntry> entries, bool scrambled);

// A learner's scrambled recording from MP3 bytes.
void writeUserRecording(const std::filesystem::path& path, const std::string& mp3Bytes);

std::string readBytes(const std::filesystem::path& path);

}  // namespace cvn::sound::test
