/*
 * Scans a profile file from the top and returns the first value whose key matches inside a
 * matching section. The file is read again on each call and nothing is kept, so a changed file
 * counts from the next call. Sections that repeat a name act as one, and a key with nothing after
 * its '=' gives an empty string, not the default.
 */
#include "question/profile_file.h"

#include <strings.h>

#include <optional>

#include "platform/files.h"
#include "platform/paths.h"

namespace cvn::recording::question {
namespace {

std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because strncasecmp alone would accept a longer name that
    // merely begins with the other.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string readProfileString(std::string_view ansiFile, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
    const std::optional<std::string> text = platform::files::readAll(platform::paths::fromAnsi(ansiFile));
    if (!text) return std::string(defaultValue);
    bool inSection = false;
    std::string_view rest(*text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without ']' matches no section, so the keys below it are ignored until the
            // next header.
            inSection = close != std::string_view::npos && sameName(trim(line.substr(1, close - 1)), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos || !sameName(trim(line.substr(0, equals)), key))
            continue;
        std::string_view value = trim(line.substr(equals + 1));
        // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes
        // survive, as trimming came earlier.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return std::string(defaultValue);
}

}  // namespace cvn::recording::question
