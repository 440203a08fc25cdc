// MP3-to-WAV conversion: a whole file or a time span, written to a temporary file beside
// the target and renamed into place only when at least one frame was decoded.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace mpeg {

enum class ConvertStatus {
    Done,
    OpenFailed,    // the decoder could not be made or the MP3 not opened
    NoFrames,      // the file holds no decodable frame: nothing is written
    CreateFailed,  // the WAV could not be created or written
    Cancelled,     // stopped by the progress callback: nothing is written
};

// Called on every 1024th decoded frame with the bytes consumed and the input size;
// returning false cancels the conversion.
using ConvertProgress = std::function<bool(uint64_t consumed, uint64_t size)>;

// Decodes the whole file into a 16-bit WAV with the format of its first frame.
ConvertStatus convertMp3ToWav(std::string_view mp3, std::string_view wav,
                              const ConvertProgress& progress = {});

// Decodes the span [startMs, endMs) (endMs < 0: to the end). The span is counted in sample
// frames and ends at the first frame boundary at or after endMs. With reduce set, a mono
// stream is decimated by halves while its rate is above 11030 Hz.
ConvertStatus extractMp3ToWav(std::string_view mp3, std::string_view wav, int startMs, int endMs,
                              bool reduce);

// The stream's duration in ms after its first frame; 0 when the file does not open.
int mp3DurationMs(std::string_view mp3);

// Integer percentage of consumed out of size without overflow; 0 for size 0.
int percentOf(uint64_t consumed, uint64_t size);

}  // namespace mpeg
