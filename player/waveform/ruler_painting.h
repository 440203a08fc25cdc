// How a time ruler draws: each label's caption centred at the top of its box and
// a tick below it, in the ruler's pen. The players' ruler and the alignment
// editor's lay their labels out differently and draw them both so.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

namespace player {

struct RulerLabel {
    QRect box;  // the caption's box, centred at its top
    QString caption;
    int tickX = 0;
};

struct RulerLook {
    QColor pen;
    // The tick's first and last row.
    int tickTop = 0;
    int tickBottom = 0;
};

void paintRuler(QPainter& p, const RulerLook& look, const std::vector<RulerLabel>& labels);

}  // namespace player
