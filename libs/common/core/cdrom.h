// Removable and optical media stand in for CD-ROM drives: every folder one or
// two levels below /media, /run/media and /mnt (or the folders listed in
// $CVN_MEDIA_ROOTS, separated by ':') is a "drive", lettered from 'D' in
// sorted order.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace hxcomm {

std::vector<std::filesystem::path> mediaFolders();
// The mount folder behind a drive letter that vcIfCDROMReady returned.
std::optional<std::filesystem::path> mediaFolderForDrive(int letter);

}  // namespace hxcomm
