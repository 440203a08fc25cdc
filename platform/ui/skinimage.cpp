/*
 * Draws a small widget as a captioned button, a number field or a radio or check indicator. The
 * setters store a value and ask for a repaint; paintEvent later reads the stored state and passes
 * the painter to the routine for the kind. A loaded picture takes precedence over that drawing and
 * also decides the size hint. Hover and pressed looks come from the stored look, while the
 * disabled appearance can come from the look or from the widget itself.
 */
#include "platform/ui/skinimage.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace platform::ui {

SkinImage::SkinImage(const QString& arrayName, const QString& tag, Kind kind, QWidget* parent, int index)
    : QWidget(parent), tag_(tag), kind_(kind), index_(index) {
    setObjectName(arrayName);
    setProperty("Tag", tag);
    setProperty("Index", index);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // No caption or picture is set yet, so a button starts at 28 x 28 and the other kinds at 16 x
    // 16. Later setters do not resize the widget.
    resize(sizeHint());
}

void SkinImage::setCaption(const QString& caption) {
    caption_ = caption;
    // Only buttons draw their caption, so only they repeat it as a tooltip; the empty string
    // clears it for the other kinds.
    setToolTip(kind_ == Kind::Button ? caption : QString());
    update();
}

void SkinImage::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void SkinImage::setNumber(int number) {
    number_ = number;
    update();
}

bool SkinImage::loadPicture(const QString& path) {
    if (path.isEmpty()) return false;
    // Loading into a local first means that a failed load leaves the previous picture and path as
    // they were.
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
    // Device pixels become logical ones: a 64 x 64 picture with ratio 2 asks for 32 x 32, the size
    // at which paintEvent draws it.
    if (!picture_.isNull()) return picture_.size() / picture_.devicePixelRatio();
    if (kind_ != Kind::Button) return {16, 16};
    // A caption 40 pixels wide gives 48 here and a button 76 wide.
    const int text = caption_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption_) + 8;
    return {qMax(28, 28 + text), 28};
}

void SkinImage::changeEvent(QEvent* event) {
    // The painting reads isEnabled() and the palette directly, so a change in either needs a
    // repaint.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}

void SkinImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.drawPixmap(0, 0, picture_);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind_ == Kind::Button)
        paintButton(painter);
    else if (kind_ == Kind::Number)
        paintNumber(painter);
    else
        paintIndicator(painter);
}

void SkinImage::paintButton(QPainter& painter) {
    const QPalette& pal = palette();
    const bool disabled = !isEnabled() || look_ == Look::Disabled;
    const QColor accent = pal.color(QPalette::Highlight);
    QColor fill = pal.color(QPalette::Button);
    QColor border = pal.color(QPalette::Mid);
    // The half pixel inset puts a one pixel pen on pixel centres: at width 28 the box runs from
    // 0.5 to 27.5 and the line stays inside the widget.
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
    // A selected button keeps the darker pressed fill while it is pressed, but takes the selected
    // border in either case.
    if (selected_ && !disabled) {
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
    const int shift = look_ == Look::Pressed ? 1 : 0;  // pressed content sinks a little
    // A height of 28 gives a 16 pixel icon, 20 gives 12, and 8 or less leaves no icon.
    const int iconSize = qMin(16, height() - 8);
    const bool withIcon = !icon_.isNull() && iconSize > 0;
    const int available = width() - (withIcon ? iconSize + 4 : 0) - 6;
    // A caption wider than the button is drawn smaller, down to a readable size,
    // and wraps onto a second line when the button is tall enough.
    QFont font = painter.font();
    // A font set in points reports a pixel size of -1, so the resolved size is written in before
    // the loop below counts down from it.
    font.setPixelSize(QFontInfo(font).pixelSize());
    // Asked again for each font size, since a smaller font can make room for the second line.
    const auto lines = [&](const QFontMetrics& m) { return height() >= 2 * m.height() ? 2 : 1; };
    const auto fits = [&](const QFont& f) {
        const QFontMetrics m(f);
        return m.horizontalAdvance(caption_) <= available * lines(m);
    };
    while (!caption_.isEmpty() && font.pixelSize() > 9 && !fits(font))
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int fullWidth = caption_.isEmpty() ? 0 : metrics.horizontalAdvance(caption_);
    // For two lines, half the caption plus one widest character leaves slack for an uneven break:
    // 120 wide with 74 available and a widest character of 12 gives 72.
    const int textWidth =
        qMin(available, fullWidth > available ? (fullWidth + 1) / 2 + metrics.maxWidth() : fullWidth);
    const int contentWidth = (withIcon ? iconSize : 0) + (withIcon && textWidth ? 4 : 0) + textWidth;
    int x = qMax(3, (width() - contentWidth) / 2);
    if (withIcon) {
        icon_.paint(&painter, QRect(x + shift, (height() - iconSize) / 2 + shift, iconSize, iconSize),
                    Qt::AlignCenter, disabled ? QIcon::Disabled : QIcon::Normal);
        x += iconSize + 4;
    }
    if (textWidth) {
        painter.setPen(text);
        painter.drawText(QRect(x + shift, shift, textWidth + 2, height()),
                         Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextWrapAnywhere, caption_);
    }
}

void SkinImage::paintNumber(QPainter& painter) {
    const QPalette& pal = palette();
    painter.setPen(pal.color(QPalette::Mid));
    painter.setBrush(pal.color(QPalette::Base));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qMax(8, height() * 2 / 3));
    painter.setFont(font);
    painter.setPen(pal.color(QPalette::Text));
    painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
}

void SkinImage::paintIndicator(QPainter& painter) {
    QStyleOptionButton option;
    // initFrom overwrites state and rectangle, so it has to come before the adjustments below.
    option.initFrom(this);
    option.rect = rect();
    option.state |= selected_ ? QStyle::State_On : QStyle::State_Off;
    if (look_ == Look::Hover) option.state |= QStyle::State_MouseOver;
    if (look_ == Look::Pressed) option.state |= QStyle::State_Sunken;
    // initFrom sets the enabled bit from the widget alone; a disabled look has to take it out
    // again.
    if (!isEnabled() || look_ == Look::Disabled) option.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(
        kind_ == Kind::Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &option,
        &painter, this);
}

}  // namespace platform::ui
