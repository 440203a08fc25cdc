/*
 * Paints a skin element as a picture, a button or a radio or check indicator. The setters store
 * state and ask for a repaint, and paintEvent then chooses: a loaded picture wins, otherwise the
 * kind decides. Look and selection are set from outside through setLook and setSelected; the
 * painting only reads them, together with the widget's enabled state and palette.
 */
#include "skin/skinimage.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

SkinImage::SkinImage(const QString& arrayName, const QString& tag, Kind kind, QWidget* parent, int index)
    : QWidget(parent), tag_(tag), kind_(kind), index_(index) {
    setObjectName(arrayName);
    setProperty("Tag", tag);
    setProperty("Index", index);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // The setters for caption, icon and picture only repaint, so this size stays until something
    // else resizes the widget.
    resize(sizeHint());
}

void SkinImage::setCaption(const QString& caption) {
    caption_ = caption;
    // Radio and check elements get an empty tooltip, and paintIndicator does not draw their
    // caption either.
    setToolTip(kind_ == Kind::Button ? caption : QString());
    update();
}

void SkinImage::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

// On an empty path or a failed load the former picture and its path stay as they were.
bool SkinImage::loadPicture(const QString& path) {
    if (path.isEmpty()) return false;
    QPixmap pixmap(path);
    if (pixmap.isNull()) return false;
    picture_ = pixmap;
    picturePath_ = path;
    update();
    return true;
}

void SkinImage::clearPicture() {
    picture_ = QPixmap();
    picturePath_.clear();
    update();
}

void SkinImage::setLook(Look look) {
    // An unchanged look returns early and so costs no repaint.
    if (look_ == look) return;
    look_ = look;
    update();
}

void SkinImage::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

QSize SkinImage::sizeHint() const {
    // Dividing by the pixel ratio gives logical size: a picture 64 pixels wide at ratio 2 asks for
    // 32.
    if (!picture_.isNull()) return picture_.size() / picture_.devicePixelRatio();
    if (kind_ != Kind::Button) return {16, 16};
    // The 8 is room beside the text; a caption 40 wide makes the button 28 + 48 = 76 wide, and
    // none leaves it at 28.
    const int text = caption_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption_) + 8;
    return {qMax(28, 28 + text), 28};
}

void SkinImage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}

void SkinImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        // Drawn at its own size from the top left, without scaling; caption, look and selection do
        // not show over it.
        painter.drawPixmap(0, 0, picture_);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind_ == Kind::Button)
        paintButton(painter);
    else
        paintIndicator(painter);
}

void SkinImage::paintButton(QPainter& painter) {
    const QPalette& pal = palette();
    // Either the widget's own state or the look is enough to paint it as disabled.
    const bool disabled = !isEnabled() || look_ == Look::Disabled;
    const QColor accent = pal.color(QPalette::Highlight);
    QColor fill = pal.color(QPalette::Button);
    QColor border = pal.color(QPalette::Mid);
    // The half-pixel inset centres a one-pixel border on whole pixels and keeps it inside the
    // widget.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (disabled) {
        fill = pal.color(QPalette::Window);
    } else if (look_ == Look::Pressed) {
        fill = QColor::fromHsv(accent.hue(), 110, 205);
        border = accent.darker(130);
    } else if (look_ == Look::Hover) {
        fill = QColor::fromHsv(accent.hue(), 40, 250);
        border = accent;
    }
    if (selected_ && !disabled) {
        // A selected button that is pressed keeps the pressed fill, so the press still shows.
        fill = look_ == Look::Pressed ? fill : QColor::fromHsv(accent.hue(), 70, 235);
        border = accent.darker(120);
    }
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    painter.fillPath(path, fill);
    painter.setPen(QPen(border, selected_ ? 2 : 1));
    painter.drawPath(path);

    const QColor text =
        disabled ? pal.color(QPalette::Disabled, QPalette::ButtonText) : pal.color(QPalette::ButtonText);
    // At height 28 the icon is 16; at height 8 or less nothing is left and the icon is dropped.
    const int iconSize = qMin(16, height() - 8);
    const int textWidth = caption_.isEmpty() ? 0 : painter.fontMetrics().horizontalAdvance(caption_);
    const bool withIcon = !icon_.isNull() && iconSize > 0;
    const int contentWidth = (withIcon ? iconSize : 0) + (withIcon && textWidth ? 4 : 0) + textWidth;
    // In a width of 100, a 16 icon, a gap of 4 and 40 of text make 60, so the icon starts at 20
    // and the text at 40. Content too wide for the button starts at 4 and runs off to the right.
    int x = qMax(4, (width() - contentWidth) / 2);
    const int shift = look_ == Look::Pressed ? 1 : 0;  // pressed content sinks a little
    if (withIcon) {
        icon_.paint(&painter, QRect(x + shift, (height() - iconSize) / 2 + shift, iconSize, iconSize),
                    Qt::AlignCenter, disabled ? QIcon::Disabled : QIcon::Normal);
        x += iconSize + 4;
    }
    if (textWidth) {
        painter.setPen(text);
        painter.drawText(QRect(x + shift, shift, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         caption_);
    }
}

void SkinImage::paintIndicator(QPainter& painter) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect();
    option.state |= selected_ ? QStyle::State_On : QStyle::State_Off;
    if (look_ == Look::Hover) option.state |= QStyle::State_MouseOver;
    if (look_ == Look::Pressed) option.state |= QStyle::State_Sunken;
    // initFrom knows only the widget's own enabled state, so the disabled look has to clear the
    // flag here.
    if (!isEnabled() || look_ == Look::Disabled) option.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(
        kind_ == Kind::Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &option,
        &painter, this);
}
