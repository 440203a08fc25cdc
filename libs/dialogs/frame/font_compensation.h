// Dialogs are laid out for the standard system font (16 pixels high). On a
// screen with large system fonts each dialog and its controls shrink once, when
// the dialog is built, so that its layout still fits.
#pragma once

class QWidget;

namespace lexpad {

// The height of the system font in pixels: 16 at the standard 96 dots per inch,
// growing with the screen's logical resolution; 16 without a screen.
int systemCharacterHeight();
// True when the system font is higher than 16 pixels.
bool IsLargeFontSystem();
// The system font height divided by 16.
double FontScale();

// A font size divided by the scale and truncated; one point less when that is the old size.
int compensatedFontSize(int size, double scale);

// Shrinks a control's children (and, with resizeItself, the control) by the
// screen's scale times 0.984 on a large-font screen; nothing otherwise.
void SetControlFonts(QWidget* control, bool resizeItself);
// The same with a given scale (the screen's comes from FontScale()).
void scaleControls(QWidget* control, bool resizeItself, double scale);

}  // namespace lexpad
