/*
 * Paints a title strip and sets up the window buttons that lie over it. The buttons are children
 * of the window, not of the strip, because the strip lets mouse events through and its own
 * children would get none. They are therefore found again by tag among the window's children.
 * Their places come from resizeEvent until placeButtons or setButtonsPlacedByWindow hands that
 * task to the window.
 */
#include "ui/skin/captionbar.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

#include "platform/ui/skinimage.h"

using platform::ui::SkinImage;

namespace {
SkinImage* windowButton(QWidget* window, const char* tag, QStyle::StandardPixmap icon, const QString& tip) {
    // The tag ties the button to its pictures and to its "<tag>_click" procedure in CInterface.
    auto* button = new SkinImage("btFunction", tag, SkinImage::Kind::Button, window);
    button->setIcon(window->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->resize(26, 22);
    return button;
}
}  // namespace

CaptionBar::CaptionBar(QWidget* window, bool withSizing) : QWidget(window), withSizing_(withSizing) {
    setObjectName("captionBar");
    setAttribute(Qt::WA_TransparentForMouseEvents);  // presses reach the window's drag strip
    title_ = new QLabel(this);
    title_->setStyleSheet("color: white; font-weight: bold;");
    title_->move(12, 6);
    if (withSizing) {
        windowButton(window, "btWinMin", QStyle::SP_TitleBarMinButton, QString::fromUtf8("最小化"));
        windowButton(window, "btWinMax", QStyle::SP_TitleBarMaxButton, QString::fromUtf8("最大化"));
        // Restore starts hidden because it shares its place with maximise;
        // CInterface::showMaximiseOrRestore swaps the two.
        windowButton(window, "btWinNormal", QStyle::SP_TitleBarNormalButton, QString::fromUtf8("还原"))
            ->hide();
    }
    windowButton(window, "btWinClose", QStyle::SP_TitleBarCloseButton, QString::fromUtf8("关闭"));
}

void CaptionBar::setTitle(const QString& title) {
    title_->setText(title);
    title_->adjustSize();
}

void CaptionBar::placeButtons(const std::vector<std::pair<const char*, QRect>>& places) {
    buttonsPlacedByWindow_ = true;
    for (SkinImage* image : parentWidget()->findChildren<SkinImage*>())
        for (const auto& [tag, place] : places)
            if (image->tag() == tag) {
                // A QRect without width or height is not valid, so QRect(10, 5, 0, 0) moves the
                // button and keeps its size.
                if (place.isValid())
                    image->setGeometry(place);
                else
                    image->move(place.topLeft());
                image->raise();
            }
}

void CaptionBar::resizeEvent(QResizeEvent*) {
    if (buttonsPlacedByWindow_) return;
    QWidget* window = parentWidget();
    int x = width() - 6;
    // Places run from the right edge inwards. In a strip 800 wide with buttons of 26 by 22, x
    // starts at 794 and close lands at 766, maximise at 738 and minimise at 710, each at y = (30 -
    // 22) / 2 = 4. A tag without a button takes no room.
    for (const char* tag : {"btWinClose", "btWinMax", "btWinMin"}) {
        for (SkinImage* image : window->findChildren<SkinImage*>()) {
            if (image->tag() != tag) continue;
            // A skin picture may differ in size from the first 26 by 22, so the size is taken anew
            // before x is worked out.
            if (image->hasPicture()) image->resize(image->sizeHint());
            x -= image->width() + 2;
            image->move(x, (kHeight - image->height()) / 2);
            image->raise();
            if (QString(tag) == "btWinMax")
                for (SkinImage* normal : window->findChildren<SkinImage*>())
                    if (normal->tag() == "btWinNormal") {
                        normal->move(image->pos());
                        normal->raise();
                    }
        }
    }
}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor base = palette().color(QPalette::Highlight);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, base.lighter(115));
    gradient.setColorAt(1, base.darker(115));
    painter.fillRect(rect(), gradient);
}
