// Windows-style wildcard patterns ("folder\*.mp3", "*.*") over a folder's entries.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace hxcomm {

struct PatternParts {
    std::string_view folder;  // ANSI text up to and including the last separator ("" when none)
    std::string_view name;    // the name pattern after it
};

PatternParts splitPattern(std::string_view ansiPattern);
bool hasWildcard(std::string_view text);

// Entries (files and folders, never "." and "..") that the pattern finds, sorted
// by name; a pattern without wildcards finds the one path when it exists.
// Names compare without regard to ASCII case, as they did on the original system.
std::vector<std::filesystem::path> findEntries(std::string_view ansiPattern);

}  // namespace hxcomm
