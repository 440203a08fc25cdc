// The recorder's tape: a bar (piFile) with the head marker (imgArrow) inside a
// holder (piSlider) that paints the ruler's ticks, and the eleven ruler labels
// (lbWindowRule) under the bar. Positions are kept in twips (15 a pixel) as the
// window's figures are computed.
#pragma once

#include <QLabel>
#include <QWidget>

#include <array>
#include <functional>

#include "ui/core/twips.h"

namespace recorder {

using cvn::kTwipsPerPixel;

class TapeBar : public QWidget {
public:
    explicit TapeBar(QWidget* parent);
    std::function<void(int xTwips)> onMouseDown;
    std::function<void()> onDoubleClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TapeView : public QWidget {
public:
    explicit TapeView(QWidget* parent);

    TapeBar* piFile() const { return piFile_; }
    QWidget* imgArrow() const { return imgArrow_; }
    QLabel* lbWindowRule(int i) const { return lbWindowRule_[static_cast<std::size_t>(i)]; }
    // piFile's width in twips.
    int fileWidth() const { return piFile_->width() * kTwipsPerPixel; }

    // White for a file on the tape, grey E0E0E0 otherwise.
    void setWhite(bool white);
    // The head's left edge in twips.
    void setHeadLeft(int leftTwips);
    int headLeft() const { return headLeft_; }
    void setRulerTexts(const QStringList& texts);
    void ArrangeLbRule();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TapeBar* piFile_;
    QWidget* imgArrow_;
    std::array<QLabel*, 11> lbWindowRule_{};
    int headLeft_ = 0;
};

}  // namespace recorder
