// Drive letters of the CD-ROM look-ups and the media folders behind them
// (the rule lives in platform/removable.h).
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/removable.h"

namespace hxcomm {

inline std::vector<std::filesystem::path> mediaFolders() {
    return platform::removable::mediaFolders();
}
// The folder behind a drive letter that vcIfCDROMReady returned.
inline std::optional<std::filesystem::path> mediaFolderForDrive(int letter) {
    return platform::removable::folderForDrive(static_cast<char>(letter));
}

}  // namespace hxcomm
