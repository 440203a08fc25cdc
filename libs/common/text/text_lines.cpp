/*
 * Reads lines of any length into strings of their own and trims or cuts them as bytes; the trims
 * return views into the caller's text, which must outlive them, while cutText returns a copy.
 */
#include "text/text_lines.h"

#include <cstdlib>

#include "platform/codepage.h"

namespace hxcomm {

bool readWholeLine(std::FILE* in, std::string& line) {
    line.clear();
    if (!in) return false;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    const ssize_t length = getline(&buffer, &capacity, in);
    if (length > 0) line.assign(buffer, static_cast<std::size_t>(length));
    // getline may allocate the buffer even when it fails, so it is freed before the failure
    // return.
    std::free(buffer);
    if (length < 0) return false;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // The LF has to go first, or the CR before it would not be at the end. Only one CR is removed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::string_view trimLeadingBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

std::string_view trimTrailingSpace(std::string_view text) {
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string_view trimLine(std::string_view text) {
    return trimTrailingSpace(trimLeadingBlanks(text));
}

std::string cutText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, platform::codepage::cutPoint(text, limit)));
}

}  // namespace hxcomm
