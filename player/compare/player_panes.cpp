/*
 * Fills the pane's background before the given painter draws, and passes presses on only while
 * enabled.
 */
#include "player/compare/player_panes.h"

#include <QMouseEvent>
#include <QPainter>

void PlayerPaneWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background);
    if (painter) painter(p);
}

void PlayerPaneWidget::mousePressEvent(QMouseEvent* event) {
    if (pressed && isEnabled()) pressed(event);
}
