#include "player/waveform/digest_painting.h"

#include "platform/canvas.h"

namespace player {

namespace {
constexpr platform::canvas::Bgr kDigestGreen = 0x00C000;
}

void paintDigest(QPainter& p, const std::function<void(int canvasHandle)>& draw) {
    platform::canvas::PainterCanvas canvas(p);
    canvas.setPen(kDigestGreen, 1);
    platform::canvas::ScopedCanvasHandle handle(canvas);
    draw(handle.handle());
}

void paintTapeHead(QPainter& p, int x, int height) {
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::white);
    p.drawLine(x, 0, x, height - 1);
    p.restore();
}

}  // namespace player
