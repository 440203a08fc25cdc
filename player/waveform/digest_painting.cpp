/*
 * Paints a digest through a canvas handle that lives only for the call to draw, and a tape head as
 * an inverting line.
 */
#include "player/waveform/digest_painting.h"

#include "libs/common/wave/strip_palette.h"
#include "platform/canvas.h"

namespace player {

using namespace cvn::wave::strip;

void paintDigest(QPainter& p, const std::function<void(int canvasHandle)>& draw) {
    platform::canvas::PainterCanvas canvas(p);
    canvas.setPen(canvasColour(kDigestPen), 1);
    platform::canvas::ScopedCanvasHandle handle(canvas);
    draw(handle.handle());
}

void paintTapeHead(QPainter& p, int x, int height) {
    p.save();
    // Under XOR, drawing the same line again restores the pixels.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(kTapeHead);
    p.drawLine(x, 0, x, height - 1);
    p.restore();
}

}  // namespace player
