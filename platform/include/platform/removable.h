// Removable and optical media in place of CD-ROM drive letters: every folder
// one or two levels below /media, /run/media and /mnt (or below the folders
// listed in $CVN_MEDIA_ROOTS, separated by ':') is a "drive", lettered from
// 'D' in sorted order, so "F:\snd\x.idx" names <third folder>/snd/x.idx.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace platform::removable {

inline constexpr char kFirstDrive = 'D';

// The media folders in drive order (at most 'D' to 'Z').
PLATFORM_API std::vector<std::filesystem::path> mediaFolders();
// The folder behind a drive letter ('d' and 'D' alike); nullopt when there is none.
PLATFORM_API std::optional<std::filesystem::path> folderForDrive(char letter);
// "F:\snd\x.idx" or "F:/snd/x.idx" to the media path; nullopt for a path
// without a drive letter or a letter without a folder.
PLATFORM_API std::optional<std::filesystem::path> resolveDrivePath(std::string_view ansiPath);

}  // namespace platform::removable
