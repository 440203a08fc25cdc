// What is wrong with a player window's skinned frame as the learner sees it: the
// stretches of an edge that no shown border piece covers, and shown pieces that lie
// away from every edge (a stale frame line across the window).
#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace player::test {

enum FrameEdge { kFrameLeft = 1, kFrameTop = 2, kFrameRight = 4, kFrameBottom = 8, kFrameAll = 15 };

inline QStringList frameFaults(QWidget& window, int edges = kFrameAll) {
    static const char* const kPieces[] = {"ImgLeft",     "ImgRight",     "ImgTop",     "ImgDown",
                                          "ImgDownLeft", "ImgDownRight", "imgTopRight"};
    const int w = window.width(), h = window.height();
    std::vector<std::pair<int, int>> spans[4];  // left, top, right, bottom: covered [from, to)
    QStringList faults;
    for (QLabel* piece : window.findChildren<QLabel*>()) {
        if (!piece->isVisible() ||
            std::none_of(std::begin(kPieces), std::end(kPieces),
                         [&](const char* name) { return piece->objectName() == name; }))
            continue;
        const QRect r = piece->geometry();
        bool onEdge = false;
        if (r.left() <= 0) spans[0].push_back({r.top(), r.bottom() + 1}), onEdge = true;
        if (r.top() <= 0) spans[1].push_back({r.left(), r.right() + 1}), onEdge = true;
        if (r.right() >= w - 1) spans[2].push_back({r.top(), r.bottom() + 1}), onEdge = true;
        if (r.bottom() >= h - 1) spans[3].push_back({r.left(), r.right() + 1}), onEdge = true;
        if (!onEdge)
            faults
                << QString("%1 at %2,%3 lies off the edges").arg(piece->objectName()).arg(r.x()).arg(r.y());
    }
    const char* names[] = {"left", "top", "right", "bottom"};
    for (int e = 0; e < 4; ++e) {
        if (!(edges & (1 << e))) continue;
        const int length = e % 2 == 0 ? h : w;
        std::sort(spans[e].begin(), spans[e].end());
        int reached = 0;
        for (const auto& [from, to] : spans[e]) {
            if (from > reached)
                faults << QString("the %1 edge is open from %2 to %3").arg(names[e]).arg(reached).arg(from);
            reached = std::max(reached, to);
        }
        if (reached < length)
            faults << QString("the %1 edge is open from %2 to %3").arg(names[e]).arg(reached).arg(length);
    }
    return faults;
}

}  // namespace player::test
