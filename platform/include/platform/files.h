// File times with nanosecond precision and atomic replacement of files.
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace platform::files {

struct FileTimes {
    timespec access{};
    timespec modification{};
};

PLATFORM_API std::optional<FileTimes> readTimes(const std::filesystem::path& path);
PLATFORM_API bool writeTimes(const std::filesystem::path& path, const FileTimes& times);
// Gives target the access and modification times of source.
PLATFORM_API bool copyTimes(const std::filesystem::path& source, const std::filesystem::path& target);
// True only when both times can be read and the modification times are equal.
PLATFORM_API bool sameModificationTime(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes a file through a temporary file beside it: the writer fills the stream,
// the data is flushed and synced, then renamed over the target and the folder
// synced. A replaced file keeps its permissions; a new file gets 0666 less the
// umask. On any failure (the writer returns false, a write error) the target
// is left as it was and the temporary file is removed.
PLATFORM_API bool writeAtomically(const std::filesystem::path& target,
                                  const std::function<bool(std::FILE*)>& writer);
PLATFORM_API bool writeAtomically(const std::filesystem::path& target, std::string_view bytes);

// Appends bytes to a file (created when missing), all of them or none: on failure
// the file is cut back to its old length, and a file the call created is removed.
// The old length (0 for a new file), or -1.
PLATFORM_API long long appendWhole(const std::filesystem::path& target, std::string_view bytes);

// A unique temporary file beside target ("<name>.tmp-XXXXXX"), created empty and
// handed back open for writing (mode "wb", or another "w" mode) on the descriptor that created it, so that
// no other file can take its name between creating and writing. The caller closes
// it. An empty path and no file when it cannot be made.
struct TemporaryFile {
    std::filesystem::path path;
    std::FILE* file = nullptr;
};
PLATFORM_API TemporaryFile openTemporaryBeside(const std::filesystem::path& target, const char* mode = "wb");
// The same, closed at once: for a writer that opens files by name itself.
PLATFORM_API std::filesystem::path temporaryBeside(const std::filesystem::path& target);

// Renames source (a temporary beside target) over target and syncs the folder.
// The result keeps target's permissions, or gets a new file's (0666 less the
// umask) when there was none. False on failure.
PLATFORM_API bool replace(const std::filesystem::path& source, const std::filesystem::path& target);

// Whole-file read; nullopt when the file cannot be read.
PLATFORM_API std::optional<std::string> readAll(const std::filesystem::path& path);

}  // namespace platform::files
