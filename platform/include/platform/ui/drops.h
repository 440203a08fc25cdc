// Files dropped on a window: the first local file of a drop, whole.
#pragma once

#include <QString>

#include <optional>

#include "platform/export.h"

class QMimeData;

namespace platform::ui {

// True when the drop carries at least one local file.
PLATFORM_API bool hasDroppedFiles(const QMimeData* data);
// The full path of the first local file of the drop; further files are ignored.
PLATFORM_API std::optional<QString> firstDroppedFile(const QMimeData* data);

}  // namespace platform::ui
