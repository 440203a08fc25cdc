// A pane that shows one part of a sentence record (its English with the
// dialog's display flags, its Chinese or its comment) and finds the word under
// the mouse by the same layout.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>

#include "fill_unit.h"
#include "sentence.h"

namespace lexpad {

class SentencePane : public QWidget {
public:
    enum Part { English, Chinese, Comment };

    SentencePane(Part part, QWidget* parent, const char* name);

    const CSentence* record = nullptr;
    int flags = 0;
    std::uint32_t keywordColour = 0;  // blue-green-red
    int startX = 2;
    int startY = 2;
    int lineHeight = 0;
    int difficulty = 1;
    // Drawn only while this holds (a dialog still starting, the Chinese switched off).
    std::function<bool()> shown;
    // Lines under the random cells (the layout underlines only the hidden words).
    const TCFillUnit* underlinedCells = nullptr;

    void setTextFont(const QString& family, int pointSize, QColor colour = Qt::black);
    // Lays the record out without showing it: the height the part takes, and
    // with cells, the input cells of its hidden words.
    int measure(TCFillUnit* cells = nullptr, int measureFlags = -1);
    // The word under a point: the hit (offset × 65536 + length, or -1) and its rectangle.
    int hitTest(QPoint at, int testFlags, QRect* word = nullptr);
    // The right edge of the layout: the width less the width of "M".
    int rightEdge() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int draw(QPainter& painter, int drawFlags, TCFillUnit* cells);

    Part part_;
    QString family_ = "Arial";
    int pixelSize_ = 17;
    QColor colour_ = Qt::black;
};

// Points to pixels at 96 dots per inch (the forms' font sizes are points).
int pointsToPixels(int points);

}  // namespace lexpad
