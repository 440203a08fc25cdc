/*
 * Works out label places from sizes alone and touches no widget, so callers apply the returned
 * rectangles themselves.
 */
#include "player/window/status_row.h"

#include <algorithm>

namespace player {

std::vector<QRect> flowStatusLine(const std::vector<StatusLabelPlace>& labels, int gap) {
    std::vector<QRect> places;
    places.reserve(labels.size());
    int textEnd = 0;  // where the text of the label before ends
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QRect place = labels[i].designed;
        // With gap 6, a first text from 0 to 90 moves a label designed at 80 to 96; one designed
        // at 120 stays.
        if (i > 0) place.moveLeft(std::max(place.left(), textEnd + gap));
        place.setWidth(std::max(place.width(), labels[i].textWidth));
        textEnd = place.left() + labels[i].textWidth;
        places.push_back(place);
    }
    return places;
}

QRect repeatStatusInWave(const QSize& waveSize, const QSize& textSize) {
    constexpr int kMargin = 2;
    // For text 18 high, a waveform of 40 gives 2, one of 20 gives 1 and one of 10 gives 0.
    const int top = std::clamp((waveSize.height() - textSize.height()) / 2, 0, kMargin);
    return QRect(QPoint(waveSize.width() - textSize.width() - kMargin, top), textSize);
}

}  // namespace player
