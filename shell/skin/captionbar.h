// The painted title strip of a borderless window: its title and the window
// buttons (image buttons tagged btWinMin, btWinMax, btWinNormal, btWinClose),
// laid over the strip by which the window is dragged.
#pragma once

#include <QWidget>

class QLabel;

class CaptionBar : public QWidget {
public:
    static constexpr int kHeight = 30;
    // withSizing adds the minimise and maximise buttons.
    CaptionBar(QWidget* window, bool withSizing);
    void setTitle(const QString& title);
    // A window with designed caption-button places puts the buttons itself.
    void setButtonsPlacedByWindow(bool placed) { buttonsPlacedByWindow_ = placed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* title_;
    bool withSizing_;
    bool buttonsPlacedByWindow_ = false;
};
