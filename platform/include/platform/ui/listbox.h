// A list widget that the libraries fill through a window handle, as they fill
// list boxes: LB_RESETCONTENT empties it, LB_ADDSTRING adds a line of ANSI text
// (lParam) and answers its index, LB_GETCOUNT answers the number of lines.
#pragma once

#include "platform/export.h"
#include "platform/ui/messages.h"

class QListWidget;

namespace platform::ui {

inline constexpr unsigned kLbAddString = 0x0180;
inline constexpr unsigned kLbResetContent = 0x0184;
inline constexpr unsigned kLbGetCount = 0x018B;

// The list's handle; it leaves the table when the list is destroyed.
PLATFORM_API WindowHandle registerListBox(QListWidget* list);

}  // namespace platform::ui
