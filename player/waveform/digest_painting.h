// Painting shared by every pane that shows a waveform digest: the digest in its
// green pen, and a tape head or cursor that inverts what lies under it.
#pragma once

#include <QPainter>

#include <functional>

namespace player {

// Sets the digest pen on a canvas over the painter and hands its handle to draw
// (which calls the library's digest drawing with it).
void paintDigest(QPainter& p, const std::function<void(int canvasHandle)>& draw);

// A vertical line at x over the whole height, inverting the pixels under it.
void paintTapeHead(QPainter& p, int x, int height);

}  // namespace player
