/*
 * Builds folder paths from the skin root in the library state and probes the disk for pictures.
 * Nothing is cached, so a changed root counts from the next lookup.
 */
#include "skin_pictures.h"

#include <QFileInfo>

#include "library_state.h"
#include "platform/paths.h"

namespace lexpad {

QString skinRootFolder() {
    const std::string& root = libraryState().skinRoot;
    if (root.empty()) return {};
    QString folder = QString::fromStdString(platform::paths::fromAnsi(root).string());
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}

QString skinFolder(const QString& name) {
    return skinRootFolder() + name;
}

QString commonSkinFolder() {
    return skinRootFolder() + "common/";
}

QString findPicture(const QString& folder, const QString& name) {
    for (const char* extension : {".gif", ".jpg", ".bmp"}) {
        const QString path = folder + name + extension;
        // isFile() passes over a folder that bears the picture's name.
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

}  // namespace lexpad
