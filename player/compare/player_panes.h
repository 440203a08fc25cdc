// The compare window's two waveform panes (the segment's and the recording's):
// each paints through a function the window gives it and reports mouse presses,
// so the window keeps the drawing rules.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QPainter;

class PlayerPaneWidget : public QWidget {
public:
    explicit PlayerPaneWidget(QWidget* parent, const QString& name) : QWidget(parent) {
        setObjectName(name);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    std::function<void(QPainter&)> painter;
    std::function<void(QMouseEvent*)> pressed;
    QColor background = Qt::white;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
