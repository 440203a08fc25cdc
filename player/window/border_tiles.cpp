/*
 * Works out by integer division how many tiles an edge repeats.
 */
#include "player/window/border_tiles.h"

#include <algorithm>

namespace border_tiles {

std::optional<int> extraTiles(int tileStart, int tileLength, int total) {
    if (tileLength <= 0) return std::nullopt;
    const int remainder = total - tileStart - tileLength;
    const int n = remainder / tileLength;  // truncated toward zero
    // An n of -1 still gives 0 extra tiles.
    if (n + 2 < 1) return std::nullopt;
    // Start 10, length 20, total 100: remainder 70, n 3, result 4.
    return std::min(n + 1, kMaxTiles);
}

}  // namespace border_tiles
