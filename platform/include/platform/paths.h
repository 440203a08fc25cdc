// The suite's paths: ANSI relative paths with backslashes ("vtr\x.vtr") become
// native UTF-8 paths; the program folder and the installed resources.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/export.h"

namespace platform::paths {

// ANSI path text (GB18030, '\' or '/' separators) to the path the OS takes.
// Relative paths stay relative: they resolve against the current folder,
// which is the program folder from start-up on.
PLATFORM_API std::filesystem::path fromAnsi(std::string_view ansiPath);

// A native path back to ANSI text with '/' separators (as the suite's own strings carry it).
PLATFORM_API std::string toAnsi(const std::filesystem::path& path);

// Joins a folder and a relative suite path ("alltmpfile\tmplesson.dat").
PLATFORM_API std::filesystem::path join(const std::filesystem::path& folder, std::string_view ansiRelative);

// The user's data folder: $CVN_HOME, else $XDG_DATA_HOME/cvnvtr3, else
// ~/.local/share/cvnvtr3. Created on first use.
PLATFORM_API std::filesystem::path programFolder();
// Makes the program folder if need be: the error when it cannot be made, when
// something other than a folder stands there, or when it cannot be written.
PLATFORM_API std::error_code makeProgramFolder();

// A path under the program folder.
PLATFORM_API std::filesystem::path programPath(std::string_view ansiRelative);

// Read-only resources: the program folder first, then the installed
// resources/ folder beside the programs (or the source tree's during development).
PLATFORM_API std::filesystem::path resourcePath(std::string_view ansiRelative);
// The installed resources/ folders that exist, in the order resourcePath tries them.
PLATFORM_API std::vector<std::filesystem::path> installedResourceFolders();

// The folder of the running executable.
PLATFORM_API std::filesystem::path executableFolder();

// The path as written when it exists; else the same path with every component
// matched without regard to ASCII case (for books that stored lower-cased paths).
// Returns the original path when nothing matches.
PLATFORM_API std::filesystem::path findCaseInsensitive(const std::filesystem::path& path);

// Opens an ANSI path with a C stdio mode ("rb", "wb", "r+b", "ab").
PLATFORM_API std::FILE* openFile(std::string_view ansiPath, const char* mode);

// Case-insensitive ASCII comparison of two ANSI paths, treating '\' and '/' alike.
PLATFORM_API bool samePathText(std::string_view a, std::string_view b);

}  // namespace platform::paths
