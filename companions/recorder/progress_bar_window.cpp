/*
 * Turns window messages sent to a registered handle into range and value changes on a Qt progress
 * bar, answering with the setting it replaced, and any other message with 0.
 */
#include "progress_bar_window.h"

#include <QPointer>
#include <QProgressBar>

namespace recorder {

platform::ui::WindowHandle attachProgressBarWindow(QProgressBar* bar) {
    QPointer<QProgressBar> guarded(bar);
    return platform::ui::registerWindow(
        [guarded](unsigned message, platform::ui::MessageParam wParam,
                  platform::ui::MessageParam lParam) -> platform::ui::MessageResult {
            // The guarded pointer turns null once the bar is deleted, so a late message does
            // nothing.
            if (!guarded) return 0;
            if (message == kPbmSetRange) {
                // Packed as in lParam: a range of 0 to 100 gives 100 << 16 = 6553600.
                const int previous = guarded->minimum() | guarded->maximum() << 16;
                guarded->setRange(static_cast<int>(lParam & 0xFFFF),
                                  static_cast<int>((lParam >> 16) & 0xFFFF));
                return previous;
            }
            if (message == kPbmSetPos) {
                const int previous = guarded->value();
                guarded->setValue(static_cast<int>(wParam));
                return previous;
            }
            return 0;
        },
        bar);
}

}  // namespace recorder
