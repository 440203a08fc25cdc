#include "platform/ui/drops.h"

#include <QMimeData>
#include <QUrl>

namespace platform::ui {

bool hasDroppedFiles(const QMimeData* data) {
    return firstDroppedFile(data).has_value();
}

std::optional<QString> firstDroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return std::nullopt;
}

}  // namespace platform::ui
