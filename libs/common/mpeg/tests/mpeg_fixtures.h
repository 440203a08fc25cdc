// Test fixtures of the MPEG decoder: MP3 files made with the LAME encoder through ffmpeg,
// WAV reading, and the library's exported functions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
int vcMp3ToWav(const char* mp3Path, const char* wavPath, int* elapsedSeconds);
int vcMp3ToWavShowProgress(const char* mp3Path, const char* wavPath, int progressWindow, int* elapsedSeconds);
int vcMp3ToWavByThread(const char* mp3Path, const char* wavPath);
int vcGetMp3ToWavPercentage();
void vcCancelConvert();
int vcExtractMp3ToWav(const char* mp3Path, const char* wavPath, int startMs, int endMs, int reduce);
int vcGetMp3FileLengthInTime(const char* mp3Path);
int vcInitMakingDigestProcess(const char* sourcePath, const char* digestPath, int intervalMs);
void vcSetDigestInterval(int startMs, int endMs);
int vcCreateMakingDigestThread();
void vcCancelMakeDigest();
int vcGetMakeDigestPercentage();
}

namespace cvn::mpegtest {

struct Mp3Spec {
    double seconds = 5;
    int rate = 44100;
    int channels = 2;
    std::string quality = "-b:a 128k";  // ffmpeg options of the LAME encoder
    bool tag = true;                    // the LAME "Xing"/"Info" frame
    std::string source = "sine=frequency=440";
};

// Encodes a tone (or another ffmpeg source) to an MP3; fails the test when ffmpeg fails.
std::filesystem::path makeMp3(const std::filesystem::path& path, const Mp3Spec& spec);

struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;
    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};
// Reads a 16-bit PCM WAV; channels 0 when it does not open.
Wav readWav(const std::filesystem::path& path);

std::vector<uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Waits until poll() reads at least 1000, collecting the values seen; false on time-out.
bool waitForEnd(int (*poll)(), std::vector<int>& seen, int timeoutMs = 60000);

}  // namespace cvn::mpegtest
