// Where a notebook word came from, as a number the host understands: the
// sentence number of a "#qvt" source, the n of "#vas|name|n" and "#van|name|n",
// 0 for any other source and -1 for an empty one when a notebook is loaded; and
// the lesson filter "#vas|name|first|last" over those numbers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace lexpad {

struct SourceFilter {
    std::string name;
    std::int32_t first = 0;
    std::int32_t last = 0;
};

// The filter of a "#vas|" or "#van|" text (ignoring case); none for another form.
std::optional<SourceFilter> parseSourceFilter(std::string_view filter);

// The source number of a word added while the notebook is open: "#qvt" and ten
// digits, or the n of a "#vas|"/"#van|" source; 0 otherwise (an empty source too).
std::int32_t sourceNumberOfText(std::string_view source);

// The source number of the record whose leading byte is at offset, as a loaded
// notebook reads it: -1 for an empty or short source, or a "#vas"/"#van" source
// outside the filter (when one is given).
std::int32_t readSourceNumber(std::FILE* data, std::uint32_t offset, unsigned char separator,
                              const std::optional<SourceFilter>& filter);

}  // namespace lexpad
