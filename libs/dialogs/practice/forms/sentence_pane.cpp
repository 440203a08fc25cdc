/*
 * Lays out one part of a sentence and uses the same layout to paint it, to learn its height and to
 * find a word under a point. paintEvent and measure share draw, while hitTest repeats its font,
 * edges and start position. The owner must set record first and give hitTest the flags used for
 * painting, or the word found may not be the one seen.
 */
#include "sentence_pane.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/canvas.h"
#include "sentence_display.h"

namespace lexpad {

// Adding 36, half of 72, rounds to the nearest pixel: 14 points give (1344 + 36) / 72 = 19, where
// plain division gives 18.
int pointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

SentencePane::SentencePane(Part part, QWidget* parent, const char* name) : QWidget(parent), part_(part) {
    setObjectName(name);
    setAutoFillBackground(true);
    // Laid out across its parent from the start: measuring uses the width.
    if (parent) resize(parent->width(), height());
}

void SentencePane::setTextFont(const QString& family, int pointSize, QColor colour) {
    family_ = family;
    pixelSize_ = pointsToPixels(pointSize);
    colour_ = colour;
    // The widget's own font is set too, because rightEdge measures "M" with font() while the
    // canvas takes family_ and pixelSize_.
    QFont f(family);
    f.setPixelSize(pixelSize_);
    setFont(f);
    update();
}

int SentencePane::rightEdge() const {
    return width() - QFontMetrics(font()).horizontalAdvance('M');
}

int SentencePane::draw(QPainter& painter, int drawFlags, TCFillUnit* cells) {
    platform::canvas::PainterCanvas canvas(painter);
    canvas.setFont(family_.toStdString(), pixelSize_, false);
    canvas.setTextColour(static_cast<Bgr>(colour_.red() | colour_.green() << 8 | colour_.blue() << 16));
    canvas.setTransparentBackground(true);
    const QColor bg = palette().color(backgroundRole());
    const Bgr background = static_cast<Bgr>(bg.red() | bg.green() << 8 | bg.blue() << 16);
    switch (part_) {
        case English:
            return DrawSentenceEnglish(*record, canvas, drawFlags, keywordColour, 0, rightEdge(), cells,
                                       startX, startY, lineHeight, difficulty, background);
        case Chinese:
            return DrawSentenceChinese(*record, canvas, rightEdge(), startX, startY);
        case Comment:
            return DrawSentenceComment(*record, canvas, 0, rightEdge(), startX, startY, lineHeight);
    }
    return 0;
}

int SentencePane::measure(TCFillUnit* cells, int measureFlags) {
    if (!record) return 0;
    // At least one pixel wide, since a QImage of width 0 is null and cannot be painted on. The
    // drawing is thrown away and just the height is kept.
    QImage scratch(std::max(1, width()), 4, QImage::Format_RGB32);
    QPainter painter(&scratch);
    return draw(painter, measureFlags < 0 ? flags : measureFlags, cells);
}

int SentencePane::hitTest(QPoint at, int testFlags, QRect* word) {
    if (!record || part_ != English) return -1;
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    platform::canvas::PainterCanvas canvas(painter);
    canvas.setFont(family_.toStdString(), pixelSize_, false);
    int left = 0, top = 0, w = 0, h = 0;
    const int hit = HitTestSentenceWord(*record, canvas, at.x(), at.y(), testFlags, 0, rightEdge(), startX,
                                        startY, lineHeight, &left, &top, &w, &h);
    if (word) *word = QRect(left, top, w, h);
    return hit;
}

void SentencePane::paintEvent(QPaintEvent*) {
    if (!record || (shown && !shown())) return;
    QPainter painter(this);
    draw(painter, flags, nullptr);
    if (!underlinedCells) return;
    painter.setPen(Qt::black);
    for (const CFillUnit& c : *underlinedCells) {
        // This comes to bottom + 2: a cell from 10 to 25 gets its line at 10 + 16 + 1 = 27.
        const int y = c.top + (c.bottom - c.top + 1) + 1;
        painter.drawLine(c.left, y, c.right - 1, y);
    }
}

}  // namespace lexpad
