/*
 * Turns a pattern into a sorted list of paths. findEntries checks a pattern without wildcards as
 * one path; otherwise it splits off the folder, lists it and matches the entry names with fnmatch.
 */
#include "core/patterns.h"

#include <fnmatch.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/codepage.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace hxcomm {

PatternParts splitPattern(std::string_view pattern) {
    std::size_t cut = pattern.find_last_of("\\/");
    if (cut == std::string_view::npos) return {{}, pattern};
    // "a\*.mp3" gives "a\" and "*.mp3". Both parts are views into the pattern and are valid only
    // as long as its text.
    return {pattern.substr(0, cut + 1), pattern.substr(cut + 1)};
}

bool hasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

std::vector<fs::path> findEntries(std::string_view ansiPattern) {
    std::vector<fs::path> found;
    if (ansiPattern.empty()) return found;
    std::error_code ec;
    if (!hasWildcard(ansiPattern)) {
        fs::path p = platform::paths::fromAnsi(ansiPattern);
        // symlink_status does not follow links, so a link whose target is gone is still found.
        if (fs::exists(fs::symlink_status(p, ec)) || fs::exists(p, ec)) found.push_back(p);
        return found;
    }
    PatternParts parts = splitPattern(ansiPattern);
    // Wildcards work only in the name; the folder part is taken literally.
    fs::path folder = parts.folder.empty() ? fs::path(".") : platform::paths::fromAnsi(parts.folder);
    // "*.*" meant every entry, with or without a dot.
    std::string name = parts.name == "*.*" ? "*" : platform::codepage::ansiToUtf8(parts.name);
    // An error ends the listing without an exception, so a missing folder gives an empty result.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (fnmatch(name.c_str(), entry.c_str(), FNM_CASEFOLD) == 0)
            found.push_back(parts.folder.empty() ? fs::path(entry) : it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace hxcomm
