// The keys a list box shows around the current record of a sorted key file, as
// both dictionaries fill their word lists: the one window rule, with each file's
// own way of reading a key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace cvn::dict {

inline constexpr int kNeighbourRows = 30;
inline constexpr int kNeighboursBefore = 15;

// position: the byte offset just past the current record. readKey(offset) gives
// the key of the record at offset, nullopt past the end; add(key) lists it.
// Up to 30 records from 15 before the current one are listed; the result is the
// current record's row in the list, or -1 when there is no position.
template <typename ReadKey, typename Add>
int fillNeighbourRows(std::int64_t position, int recordSize, ReadKey readKey, Add add) {
    if (position < 0) return -1;
    const std::int64_t start =
        std::max<std::int64_t>(0, position - std::int64_t(kNeighboursBefore) * recordSize);
    for (int i = 0; i < kNeighbourRows; ++i) {
        const std::optional<std::string> key = readKey(start + std::int64_t(i) * recordSize);
        if (!key) break;
        add(*key);
    }
    return static_cast<int>((position - start) / recordSize - 1);
}

}  // namespace cvn::dict
