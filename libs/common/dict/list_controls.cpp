/*
 * Turns calls on a list box, progress bar or edit control into window messages of the platform
 * layer. A zero handle is filtered out here, and text and buffers are passed as raw pointers.
 */
#include "dict/list_controls.h"

#include "platform/ui/messages.h"

namespace cvn::dict {

void addListString(int listBox, const std::string& item) {
    if (listBox == 0) return;
    platform::ui::sendMessage(listBox, kLbAddString, 0, reinterpret_cast<platform::ui::MessageParam>(item.c_str()));
}

void setProgressRange(int progressBar, int minimum, int maximum) {
    if (progressBar == 0) return;
    // Both limits share one value, 16 bits each: 1 and 300 give 0x012C0001.
    platform::ui::sendMessage(progressBar, kPbmSetRange, 0, (maximum & 0xFFFF) << 16 | (minimum & 0xFFFF));
}

void setProgressPosition(int progressBar, int position) {
    if (progressBar == 0) return;
    platform::ui::sendMessage(progressBar, kPbmSetPos, position, 0);
}

long getEditLine(int editControl, int line, char* buffer) {
    if (editControl == 0 || !platform::ui::isWindow(editControl)) return 0;
    return static_cast<long>(
        platform::ui::sendMessage(editControl, kEmGetLine, line, reinterpret_cast<platform::ui::MessageParam>(buffer)));
}

}  // namespace cvn::dict
