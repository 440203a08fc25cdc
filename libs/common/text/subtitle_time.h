// The time tags of the lyric and subtitle files the suite writes: "[mm:ss.xx]"
// for LRC, with as many minute digits as the time needs (the suite's LRC reader
// takes any number), and "hh:mm:ss,mmm" for SRT, whose time outside what the tag
// can show is brought to its nearest end. A negative time is written as 0.
#pragma once

#include <cstdint>
#include <string>

namespace cvn::text {

inline constexpr std::int64_t kLongestSrtMs = 99LL * 3600000 + 59 * 60000 + 59999;  // 99:59:59,999

std::string lrcTimeTag(std::int64_t ms);
std::string srtTime(std::int64_t ms);

}  // namespace cvn::text
