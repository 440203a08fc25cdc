// The waveform pane of a sound strip: the digest of the window (drawn by the
// window's digest drawer onto a canvas), the hint texts, the red centre marks
// and end line, the repeat lines and the tape head. The drawing is kept in an
// image, so a head or line that moves repaints only its old and new columns.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace player {

class WaveformStrip;

class WaveGraphPane : public QWidget {
public:
    WaveGraphPane(QWidget* parent, WaveformStrip& strip);

    // The drawing changed (window start, zoom, medium, digest, hint): drawn anew at the next paint.
    void invalidate();
    // The tape head, the repeat lines: moved only when their pixel column changes.
    void moveHead(int x);
    void moveRepeatLines(int startX, int endX);
    void showRepeatLine(bool end, bool visible);
    int headX() const { return headX_; }
    int repeatLineX(bool end) const { return lineX_[end ? 1 : 0]; }
    bool repeatLineShown(bool end) const { return lineShown_[end ? 1 : 0]; }
    // White when enabled, light grey when not; false when the ground already had that colour.
    bool setGround(bool enabled);
    QColor ground() const { return ground_; }

    // Draws the whole pane into the image (what a full paint costs).
    void render();
    // Pixel columns covered by the last paint, for the benchmark of head moves.
    int lastPaintedColumns() const { return lastPaintedColumns_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updateColumn(int x);

    WaveformStrip& strip_;
    QImage image_;
    bool dirty_ = true;
    QColor ground_ = Qt::white;
    int headX_ = 0;
    int lineX_[2] = {0, 0};
    bool lineShown_[2] = {false, false};
    int lastPaintedColumns_ = 0;
};

}  // namespace player
