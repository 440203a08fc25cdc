/*
 * Turns a stored sound path into one that exists on a case-sensitive file system, searching
 * without regard to case only when the path as written is not there.
 */
#include "sound_path.h"

#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace pellow {

std::string resolveSoundPath(std::string_view stored) {
    if (stored.empty()) return {};
    const std::filesystem::path path = platform::paths::fromAnsi(stored);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return std::string(stored);
    const std::filesystem::path found = platform::paths::findCaseInsensitive(path);
    return found == path ? std::string(stored) : platform::paths::toAnsi(found);
}

}  // namespace pellow
