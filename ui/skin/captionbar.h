// The painted title strip of a borderless window: its title and the window
// buttons (image buttons tagged btWinMin, btWinMax, btWinNormal, btWinClose),
// laid over the strip by which the window is dragged.
#pragma once

#include <QRect>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;

class CaptionBar : public QWidget {
public:
    static constexpr int kHeight = 30;
    // withSizing adds the minimise and maximise buttons.
    CaptionBar(QWidget* window, bool withSizing);
    void setTitle(const QString& title);
    // A window with designed caption-button places puts the buttons itself.
    void setButtonsPlacedByWindow(bool placed) { buttonsPlacedByWindow_ = placed; }
    // Puts the window's buttons of these tags at their designed places (the window's
    // coordinates; an empty size keeps the button's), over the strip; the strip no
    // longer places them.
    void placeButtons(const std::vector<std::pair<const char*, QRect>>& places);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* title_;
    bool withSizing_;
    bool buttonsPlacedByWindow_ = false;
};
