// How many border tiles each edge of a player window shows for the window's size:
// the rule the skin's border pictures are tiled by along the edges.
#pragma once

#include <optional>

namespace border_tiles {

// Border tiles beyond the designed one on an edge: the edge's designed tile
// starts at tileStart and is tileLength long; total is the window's extent.
// nullopt leaves the edge's tiles as they are (a window far too small).
inline constexpr int kMaxTiles = 39;
std::optional<int> extraTiles(int tileStart, int tileLength, int total);

}  // namespace border_tiles
