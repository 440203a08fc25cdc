/*
 * Divides the positions, sizes and fonts of a widget tree by one scale. SetControlFonts works out
 * the scale and leaves at once on a standard screen; scaleControls then walks the direct children
 * and goes deeper only through containers. Nothing records that a tree has been scaled, so a
 * second call shrinks it again.
 */
#include "font_compensation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTreeWidget>
#include <QWidget>
#include <cmath>

#include "paint_box.h"

namespace lexpad {
namespace {

constexpr int kStandardHeight = 16;
constexpr double kStandardDpi = 96.0;
constexpr double kScaleFactor = 0.984;

int shrink(int value, double scale) {
    return static_cast<int>(value / scale);
}

// Panels and group boxes pass the compensation on to their children.
bool isContainer(const QWidget* widget) {
    // The class name is compared exactly, because labels and list widgets also derive from QFrame
    // and would pass a qobject_cast to it.
    const char* name = widget->metaObject()->className();
    return qobject_cast<const QGroupBox*>(widget) || qstrcmp(name, "QFrame") == 0;
}

// The controls whose text is drawn in their own font.
bool hasOwnFont(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QListWidget*>(widget) ||
           qobject_cast<const QTreeWidget*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const PaintBox*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

void shrinkFont(QWidget* widget, double scale) {
    QFont font = widget->font();
    // A QFont holds its size either in points or in pixels and reports -1 for the other, so only
    // the unit in use is changed.
    if (font.pointSize() > 0) {
        const int size = compensatedFontSize(font.pointSize(), scale);
        if (size > 0) font.setPointSize(size);
    } else if (font.pixelSize() > 0) {
        const int size = compensatedFontSize(font.pixelSize(), scale);
        if (size > 0) font.setPixelSize(size);
    }
    widget->setFont(font);
}

}  // namespace

int systemCharacterHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return kStandardHeight;
    return static_cast<int>(std::lround(kStandardHeight * screen->logicalDotsPerInchY() / kStandardDpi));
}

bool IsLargeFontSystem() {
    return systemCharacterHeight() > kStandardHeight;
}

double FontScale() {
    return systemCharacterHeight() / static_cast<double>(kStandardHeight);
}

int compensatedFontSize(int size, double scale) {
    const int shrunk = shrink(size, scale);
    // Above scale 1 the truncation alone lowers a positive size, 12 at 1.23 to 9; the subtraction
    // matters at scale 1, where 12 becomes 11.
    return shrunk == size ? size - 1 : shrunk;
}

void SetControlFonts(QWidget* control, bool resizeItself) {
    if (!IsLargeFontSystem()) return;
    // At 120 dots per inch the character height is 20, FontScale() is 1.25 and the scale passed on
    // is 1.23, so a width of 100 becomes 81.
    scaleControls(control, resizeItself, FontScale() * kScaleFactor);
}

void scaleControls(QWidget* control, bool resizeItself, double scale) {
    if (!control || scale <= 0) return;
    if (resizeItself) control->resize(shrink(control->width(), scale), shrink(control->height(), scale));
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        child->setGeometry(shrink(child->x(), scale), shrink(child->y(), scale),
                           shrink(child->width(), scale), shrink(child->height(), scale));
        // The container itself was resized just above, so the recursion passes false; true would
        // shrink it twice.
        if (isContainer(child))
            scaleControls(child, false, scale);
        else if (hasOwnFont(child))
            shrinkFont(child, scale);
    }
}

}  // namespace lexpad
