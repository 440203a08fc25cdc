// Files dropped on a window: the first local file of a drop, whole; and drops
// delivered to a registered window as WM_DROPFILES with every path whole.
#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/export.h"
#include "platform/ui/messages.h"

class QMimeData;

namespace platform::ui {

// True when the drop carries at least one local file.
PLATFORM_API bool hasDroppedFiles(const QMimeData* data);
// The full path of the first local file of the drop; further files are ignored.
PLATFORM_API std::optional<QString> firstDroppedFile(const QMimeData* data);

inline constexpr unsigned kWmDropFiles = 0x0233;
// wParam of WM_DROPFILES: the local files of one drop in drop order, never cut.
// It lives only while the message is being delivered.
struct DroppedFiles {
    std::vector<std::filesystem::path> paths;
};

// Lets a registered window take file drops (or stops it): each drop of local
// files is sent to the window, through its message filters, as WM_DROPFILES.
// False for an unknown handle or one that is no widget.
PLATFORM_API bool acceptFileDrops(WindowHandle window, bool accept);

}  // namespace platform::ui
