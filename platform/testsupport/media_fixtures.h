// Test media made in the test: tones, clicks and espeak-ng speech as 16-bit PCM,
// written as WAV or encoded to MP3 with LAME (with its Info tag), and short videos.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace cvn::test {

struct Pcm {
    int rate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    int durationMs() const {
        return rate ? static_cast<int>(frames() * 1000 / static_cast<std::size_t>(rate)) : 0;
    }
    // Appends silence or a sine tone of the given length.
    Pcm& silence(int ms);
    Pcm& tone(int ms, double frequency = 440, double amplitude = 0.4);
    // Sets one full-scale sample (all channels) at a frame: a click to find again.
    Pcm& click(std::size_t frame);
    // Appends another PCM of the same format.
    Pcm& append(const Pcm& other);
};

// espeak-ng speech of the text (22,050 Hz mono).
Pcm speech(const std::string& text);

// Sentences spoken one after another with silence between, and the span of
// each in ms: [start, end) of the speech. leadMs of silence comes first.
struct SpokenText {
    Pcm pcm;
    std::vector<std::pair<int, int>> spansMs;
};
SpokenText speakSentences(const std::vector<std::string>& sentences, int gapMs = 600, int leadMs = 300);

void writeWav(const std::filesystem::path& path, const Pcm& pcm);
// Encodes with LAME at a constant bit rate with the Info tag frame; false when
// LAME could write none (its frames are too small for the tag below 64 kbit/s).
bool writeMp3(const std::filesystem::path& path, const Pcm& pcm, int kbps = 64);
// Reads a 16-bit PCM WAV (channels 0 when it does not read).
Pcm readWav(const std::filesystem::path& path);

// The frame of the largest absolute sample (first channel) at or after `from`.
std::size_t loudestFrame(const Pcm& pcm, std::size_t from = 0);

// A short video (moving test pattern and a tone) made with ffmpeg.
void writeVideo(const std::filesystem::path& path, double seconds = 2, int width = 160, int height = 120);

}  // namespace cvn::test
