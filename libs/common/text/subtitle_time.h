// The time tags of the lyric and subtitle files the suite writes: "[mm:ss.xx]"
// for LRC and "hh:mm:ss,mmm" for SRT. A time outside what a tag can show is
// brought to its nearest end (0, or the largest time the tag holds), so a
// damaged or huge time never gives a wrong or overlong tag.
#pragma once

#include <cstdint>
#include <string>

namespace cvn::text {

inline constexpr std::int64_t kLongestLrcMs = 99LL * 60000 + 59 * 1000 + 990;       // [99:59.99]
inline constexpr std::int64_t kLongestSrtMs = 99LL * 3600000 + 59 * 60000 + 59999;  // 99:59:59,999

std::string lrcTimeTag(std::int64_t ms);
std::string srtTime(std::int64_t ms);

}  // namespace cvn::text
