// Path comparisons of the local page rules: a path with its links resolved where
// they can be, and whether a file lies inside a folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform::web {

inline std::filesystem::path canonicalOr(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

inline bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const auto [inFolder, inFile] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return inFolder == folder.end() || (inFolder->empty() && std::next(inFolder) == folder.end());
}

}  // namespace platform::web
