/*
 * Draws each label's caption and tick in one pass; the painter keeps the ruler's pen afterwards,
 * as nothing restores it.
 */
#include "player/waveform/ruler_painting.h"

namespace player {

void paintRuler(QPainter& p, const RulerLook& look, const std::vector<RulerLabel>& labels) {
    p.setPen(look.pen);
    for (const RulerLabel& label : labels) {
        p.drawText(label.box, Qt::AlignHCenter | Qt::AlignTop, label.caption);
        p.drawLine(label.tickX, look.tickTop, label.tickX, look.tickBottom);
    }
}

}  // namespace player
