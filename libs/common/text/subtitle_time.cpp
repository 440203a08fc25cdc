/*
 * Formats millisecond counts as LRC and SRT tags, limiting the range first and then splitting by
 * integer division, so fractions are cut, not rounded.
 */
#include "text/subtitle_time.h"

#include <algorithm>
#include <cstdio>

namespace cvn::text {

std::string lrcTimeTag(std::int64_t ms) {
    const long long t = std::max<std::int64_t>(ms, 0);
    char tag[40];
    // 61239 ms gives "[01:01.23]".
    std::snprintf(tag, sizeof tag, "[%02lld:%02lld.%02lld]", t / 60000, (t % 60000) / 1000, (t % 1000) / 10);
    return tag;
}

std::string srtTime(std::int64_t ms) {
    // The clamped value, at most 359999999, fits an int.
    const auto t = static_cast<int>(std::clamp<std::int64_t>(ms, 0, kLongestSrtMs));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d,%03d", t / 3600000, (t % 3600000) / 60000,
                  (t % 60000) / 1000, t % 1000);
    return text;
}

}  // namespace cvn::text
