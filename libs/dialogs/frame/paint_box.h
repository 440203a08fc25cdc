// A paint box: a drawing surface whose picture stays between repaints, with a
// pen and a brush as the dialogs draw with them. Workers of other libraries
// draw on it through a canvas handle.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform::canvas {
class Canvas;
}

namespace lexpad {

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);
    ~PaintBox() override;

    QColor penColor = Qt::black;
    QColor brushColor = Qt::white;
    // A clear brush leaves what lies behind the box visible (text then has no background).
    bool clearBrush = false;

    // The kept picture, as large as the box.
    QImage& picture();
    // Draws a rectangle from (left, top) to (right, bottom), exclusive, with the
    // current pen and brush, as the dialogs' canvas does; the box is repainted.
    void drawRectangle(int left, int top, int right, int bottom);
    // The box's canvas as a handle for the libraries (registered on first use).
    int canvasHandle();
    // Wipes the kept picture.
    void clearPicture();

    // Called at the end of every repaint, after the kept picture is drawn.
    std::function<void(QPainter&)> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class BoxCanvas;
    QImage picture_;
    std::unique_ptr<BoxCanvas> canvas_;
    int handle_ = 0;
};

// draw: a frame of that colour round the box; otherwise the box filled with its brush.
void DrawPaintBoxFrame(PaintBox* box, bool draw, const QColor& colour);
// draw: a frame in the box's pen and brush; the box is repainted in every case.
void FramePaintBox(PaintBox* box, bool draw);

}  // namespace lexpad
