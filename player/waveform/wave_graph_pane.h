// The waveform pane of a sound strip: the digest of the window (drawn by the
// window's digest drawer onto a canvas), the hint texts, the red centre marks
// and end line, the span lines and the tape head. The drawing is kept in an
// image, so a head or line that moves repaints only its old and new columns.
// A player window's strip and the alignment editor each give the pane what it
// shows and take its presses (WavePaneSource).
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "wave_mouse.h"

namespace player {

// What the pane draws on its ground, asked for at each full drawing.
struct WavePicture {
    // False: the ground alone.
    bool drawn = false;
    // Drawn at (4, 4) instead of everything else (no medium).
    QString placeholder;
    // Draws the digest onto the canvas handle, height and width in pixels; empty: none.
    std::function<void(int canvasHandle, int height, int width)> digest;
    QString hint;
    QPoint hintAt;
    // The sound ends inside the window, at this column.
    std::optional<int> endX;
};

class WavePaneSource {
public:
    virtual ~WavePaneSource() = default;
    virtual WavePicture picture() const = 0;
    virtual void pressed(MouseButton button, bool ctrl, int x) = 0;
    virtual void doubleClicked(MouseButton button) = 0;
};

// How long the two centre marks are: rows from the top edge down and from the bottom edge up.
struct WavePaneLook {
    int topMark = 4;
    int bottomMark = 7;
};

class WaveGraphPane : public QWidget {
public:
    WaveGraphPane(QWidget* parent, WavePaneSource& source, WavePaneLook look = {});

    // The drawing changed (window start, zoom, medium, digest, hint): drawn anew at the next paint.
    void invalidate();
    // The tape head, the span lines: moved only when their pixel column changes.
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

    WavePaneSource& source_;
    WavePaneLook look_;
    QImage image_;
    bool dirty_ = true;
    QColor ground_;
    int headX_ = 0;
    int lineX_[2] = {0, 0};
    bool lineShown_[2] = {false, false};
    int lastPaintedColumns_ = 0;
};

}  // namespace player
