// The input level of one recorded buffer on the level bar's scale 0..128: the
// mean distance of its samples from silence, every channel counted alike.
#pragma once

#include <cstddef>

namespace cvn::recording::tape {

inline constexpr int kLevelMax = 128;

// 16-bit: mean |sample| / 256; 8-bit: mean |byte - 128|. 0 for other widths.
int bufferLevel(const unsigned char* data, std::size_t bytes, int bits);

}  // namespace cvn::recording::tape
