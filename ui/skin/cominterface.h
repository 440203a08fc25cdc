// Set-up of a skinned window when it loads (caption, centring, drag strip) and
// its release when it unloads; the form-scaling rules as pure functions (Qt's
// own high-DPI handling does the layout, these give the suite's numbers).
#pragma once

#include <QString>

class QWidget;

namespace comInterface {

void SetTitleStrings(const QString& appTitle, const QString& dialogTitle);
void SetAppCaption(QWidget* window);
void SetDialogCaption(QWidget* window);
void InitSkinnedForm(QWidget* window, bool isDialog);
void ReleaseSkinnedForm(QWidget* window);
// The system font's line height / 16 (1 without a screen).
double GetSystemFontScale();

// Scale factor r for a screen with this many twips per pixel (15 is the design grid).
double ScaleFactor(double twipsPerPixel);
// A control font size after rescaling with font factor f: size / f, one point
// smaller when that reads back as the old whole size.
double ScaledFontSize(double size, double fontFactor);
// A window's new height: unchanged when r is within 0.1 of h0 / current height.
double ScaledWindowHeight(double height, double r, double designHeight);

}  // namespace comInterface
