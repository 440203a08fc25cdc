/*
 * Gives a window its caption, position and drag registration, and does the scaling arithmetic. The
 * titles live in shared globals, so SetTitleStrings has to run before a window takes its caption;
 * later changes don't reach windows already captioned.
 */
#include "ui/skin/cominterface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

#include <cmath>

#include "platform/ui/dragstrip.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"

namespace comInterface {

void SetTitleStrings(const QString& appTitle, const QString& dialogTitle) {
    vtrmain::g_szAppTitle = appTitle;
    vtrmain::g_szDialogTitle = dialogTitle;
}

void SetAppCaption(QWidget* window) {
    if (window) window->setWindowTitle(vtrmain::g_szAppTitle);
}

void SetDialogCaption(QWidget* window) {
    if (window) window->setWindowTitle(vtrmain::g_szDialogTitle);
}

void InitSkinnedForm(QWidget* window, bool isDialog) {
    if (!window) return;
    if (isDialog)
        SetDialogCaption(window);
    else
        SetAppCaption(window);
    // Sizes and fonts follow the screen through Qt's device-independent pixels.
    comFunctions::CenterForm(window);
    platform::ui::registerDragWindow(window);
}

void ReleaseSkinnedForm(QWidget* window) {
    platform::ui::unregisterDragWindow(window);
}

double GetSystemFontScale() {
    // Font metrics need a GUI application, so a console or absent instance gives 1.0.
    if (!qobject_cast<QGuiApplication*>(QGuiApplication::instance())) return 1.0;
    return QFontMetrics(QGuiApplication::font()).height() / 16.0;
}

double ScaleFactor(double twipsPerPixel) {
    return twipsPerPixel > 0 ? 15.0 / twipsPerPixel : 1.0;
}

double ScaledFontSize(double size, double fontFactor) {
    if (fontFactor <= 0) return size;
    const double whole = std::round(size);
    const double scaled = size / fontFactor;
    // Size 8 with factor 1 gives 8 again, so 7 is returned; size 12 with 1.25 gives 9.6.
    return scaled == whole ? whole - 1 : scaled;
}

double ScaledWindowHeight(double height, double r, double designHeight) {
    if (height <= 0 || r <= 0) return height;
    // With r 1.25 and height 600, a design height of 750 keeps 600, while 600 gives 480.
    return std::fabs(r - designHeight / height) <= 0.1 ? height : height / r;
}

}  // namespace comInterface
