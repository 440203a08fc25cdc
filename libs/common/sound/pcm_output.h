// Writing PCM of one format into a WAV of another through the common library's
// converter; used by speech (espeak-ng's 22050 Hz mono 16-bit) and the MP3 maker.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "wave/wave_file.h"

namespace cvn::sound {

struct PcmFormat {
    int bits = 16;
    int rate = 22050;
    int channels = 1;
    bool operator==(const PcmFormat&) const = default;
    int frameBytes() const { return bits / 8 * channels; }
};

// Converts frames of source-format samples into target format (identical formats
// are copied). Empty for unusable formats.
std::vector<unsigned char> convertPcm(const PcmFormat& source, const PcmFormat& target, const void* samples,
                                      std::size_t frames);

// Writes samples as a new WAV of the target format through a temporary file;
// false (and no file) on failure.
bool writeWav(std::string_view ansiPath, const PcmFormat& target, const PcmFormat& source,
              const void* samples, std::size_t frames);

}  // namespace cvn::sound
