/*
 * Keeps a widget's drawing in an image, so that it survives repaints and can be made outside a
 * paint event. Drawing goes through picture(), which first brings the image to the widget's size;
 * update() then schedules a repaint, and paintEvent copies the image to the screen. BoxCanvas
 * offers the same image to libraries through the Canvas interface and is created and registered
 * when canvasHandle is first called. It holds pen, colours and font itself, because each operation
 * opens a new painter that knows nothing of the last one.
 */
#include "paint_box.h"

#include <QPainter>

#include "platform/canvas.h"

namespace lexpad {

// Draws into the kept picture and repaints the box after each operation.
class PaintBox::BoxCanvas : public platform::canvas::Canvas {
public:
    explicit BoxCanvas(PaintBox& box) : box_(box) {}

    void setPen(platform::canvas::Bgr colour, int width) override {
        pen_ = colour;
        penWidth_ = width;
    }
    platform::canvas::Bgr penColour() const override { return pen_; }
    int penWidth() const override { return penWidth_; }
    void drawLine(int x1, int y1, int x2, int y2) override {
        draw([&](platform::canvas::Canvas& c) { c.drawLine(x1, y1, x2, y2); });
    }
    void fillRect(int x, int y, int width, int height, platform::canvas::Bgr colour) override {
        draw([&](platform::canvas::Canvas& c) { c.fillRect(x, y, width, height, colour); });
    }
    void drawText(int x, int y, std::string_view ansiText) override {
        draw([&](platform::canvas::Canvas& c) { c.drawText(x, y, ansiText); });
    }
    void setTextColour(platform::canvas::Bgr colour) override { text_ = colour; }
    void setTransparentBackground(bool transparent) override { transparent_ = transparent; }
    void setFont(std::string_view family, int pixelSize, bool bold) override {
        // The view is copied into a string, since the caller's text may be gone when the font is
        // applied later.
        family_ = family;
        pixelSize_ = pixelSize;
        bold_ = bold;
    }
    int textWidth(std::string_view ansiText) const override {
        return measure([&](platform::canvas::Canvas& c) { return c.textWidth(ansiText); });
    }
    int textHeight(std::string_view ansiText) const override {
        return measure([&](platform::canvas::Canvas& c) { return c.textHeight(ansiText); });
    }

private:
    // A painter over the kept picture carrying this canvas's state.
    template <typename Fn>
    void draw(Fn&& fn) {
        // The painter lives for one operation only: picture() may replace the image after a
        // resize, which must not happen under an open painter.
        QPainter painter(&box_.picture());
        platform::canvas::PainterCanvas canvas(painter);
        apply(canvas);
        fn(canvas);
        painter.end();
        box_.update();
    }
    template <typename Fn>
    int measure(Fn&& fn) const {
        // Measuring needs a painter but no pixels, so a scratch image of one pixel serves; the
        // kept picture stays untouched and no repaint is asked for.
        QImage scratch(1, 1, QImage::Format_ARGB32);
        QPainter painter(&scratch);
        platform::canvas::PainterCanvas canvas(painter);
        apply(canvas);
        return fn(canvas);
    }
    void apply(platform::canvas::Canvas& canvas) const {
        canvas.setPen(pen_, penWidth_);
        canvas.setTextColour(text_);
        // clearBrush is read at each operation, so a change to it also reaches a canvas whose
        // handle was given out earlier.
        canvas.setTransparentBackground(transparent_ || box_.clearBrush);
        // Until setFont is called the painter keeps its default font.
        if (!family_.empty() || pixelSize_ > 0) canvas.setFont(family_, pixelSize_, bold_);
    }

    PaintBox& box_;
    platform::canvas::Bgr pen_ = 0;
    int penWidth_ = 1;
    platform::canvas::Bgr text_ = 0;
    bool transparent_ = false;
    std::string family_;
    int pixelSize_ = 0;
    bool bold_ = false;
};

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

PaintBox::~PaintBox() {
    // Withdrawn before canvas_ is destroyed, so that the handle does not lead to a dead canvas; 0
    // means it was never registered.
    if (handle_) platform::canvas::unregisterCanvas(handle_);
}

QImage& PaintBox::picture() {
    // A new size means a new image with the old one copied to its top left corner: growing adds
    // transparent space, shrinking loses what falls outside for good.
    if (picture_.size() != size()) {
        // At least one pixel each way, because a painter cannot open on an empty image.
        QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        QPainter painter(&grown);
        painter.drawImage(0, 0, picture_);
        picture_ = grown;
    }
    return picture_;
}

void PaintBox::clearPicture() {
    picture().fill(Qt::transparent);
    update();
}

// QPainter's outline reaches one pixel beyond the width it is given, hence the 1 taken off: left 0
// and right 10 ask for a width of 9 and colour columns 0 to 9.
void PaintBox::drawRectangle(int left, int top, int right, int bottom) {
    QPainter painter(&picture());
    painter.setPen(penColor);
    if (clearBrush)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(brushColor);
    // The outline covers the first and the last pixel of the span, as on the dialogs' canvas.
    painter.drawRect(left, top, right - left - 1, bottom - top - 1);
    painter.end();
    update();
}

int PaintBox::canvasHandle() {
    if (!canvas_) canvas_ = std::make_unique<BoxCanvas>(*this);
    if (!handle_) handle_ = platform::canvas::registerCanvas(canvas_.get());
    return handle_;
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture());
    // This draws on the widget and not into the kept picture, so its output has to be drawn again
    // at each repaint.
    if (onPaint) onPaint(painter);
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    picture();
    QWidget::resizeEvent(event);
}

void DrawPaintBoxFrame(PaintBox* box, bool draw, const QColor& colour) {
    if (!box) return;
    if (draw) {
        // drawRectangle takes its colour from the box, so the pen is swapped for one call and put
        // back; the inside is still filled unless clearBrush is set.
        const QColor pen = box->penColor;
        box->penColor = colour;
        box->drawRectangle(0, 0, box->width(), box->height());
        box->penColor = pen;
    } else {
        // Drawn past every edge: the brush covers the box and no outline shows.
        box->drawRectangle(-10, -10, box->width() + 2, box->height() + 2);
    }
}

void FramePaintBox(PaintBox* box, bool draw) {
    if (!box) return;
    if (draw) box->drawRectangle(0, 0, box->width(), box->height());
    box->update();
}

}  // namespace lexpad
