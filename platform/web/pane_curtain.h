// What a web pane shows while its page is not on the screen: the last picture
// the pane showed, or its ground (a colour under a tiled picture, as a page's
// background is drawn) where it has none, so that the learner never sees an
// empty or black frame between two pages.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace platform::web {

class PaneCurtain final : public QWidget {
public:
    explicit PaneCurtain(QWidget* pane);

    // The ground; an invalid colour leaves the window's own ground showing through.
    void setGround(const QColor& colour, const QPixmap& tile);
    // Covers the pane with picture (the page that was there), the ground around it.
    void coverWith(const QPixmap& picture);
    // Covers the pane with the ground alone.
    void coverWithGround();
    void lift();
    // True from a cover to the lift, on the screen or not.
    bool covers() const { return covering_; }
    // Whether picture (of the page under the curtain) shows the ground's tile where
    // the tile covers the colour: a page whose ground picture has not been drawn yet
    // shows the bare colour there, which the learner would see as a flash.
    bool showsTheTile(const QImage& picture) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cover();

    QColor colour_;
    QPixmap tile_;
    QImage tileImage_;  // the tile over the colour, as the page draws its ground
    QPixmap picture_;
    bool covering_ = false;
};

}  // namespace platform::web
