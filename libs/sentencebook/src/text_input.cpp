/*
 * Turns the bytes of a text file into lines in the ANSI code page and hands them out one by one.
 * Loading comes first, then the choice of encoding, then the split, so the whole file is in memory
 * before the first line is read. Reading moves a cursor over the stored lines, which rewinding
 * sets back for a second pass.
 */
#include "text_input.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text_rules.h"

namespace pellow {
namespace {

// Cuts at LF only; a CR before it stays on the line until nextTrimmed removes it. "a\nb\n" gives
// two lines, since a final LF opens no third one.
std::vector<std::string> splitAnsiLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

std::vector<std::string> splitUtf16Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::u16string line;
    // An odd last byte is half a unit and is dropped by the division.
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t i) {
        // Low byte first. The unsigned casts keep bytes from 0x80 up from being sign-extended into
        // the other half.
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    bool pending = false;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = unitAt(i);
        if (u == u'\r' || u == u'\n') {
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (u == u'\r' && i + 1 < units && unitAt(i + 1) == u'\n') ++i;
            lines.push_back(platform::codepage::utf16ToAnsi(line));
            line.clear();
            pending = false;
        } else {
            line += u;
            pending = true;
        }
    }
    // Keeps a last line that has no line end.
    if (pending) lines.push_back(platform::codepage::utf16ToAnsi(line));
    return lines;
}

}  // namespace

bool InputLines::next(std::string& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
}

bool InputLines::nextTrimmed(std::string& line) {
    if (!next(line)) return false;
    line = std::string(TrimTrailingBlanks(TrimLeadingBlanks(line)));
    return true;
}

std::vector<std::string> decodeLines(std::string_view bytes) {
    using namespace platform::codepage;
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return splitUtf16Lines(bytes.substr(2));
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return splitAnsiLines(utf8ToAnsi(bytes.substr(3)));
    // Plain ASCII is valid in both encodings and needs no conversion, so bytes valid as both are
    // taken as ANSI.
    if (isValidUtf8(bytes) && !isValidAnsi(bytes)) return splitAnsiLines(utf8ToAnsi(bytes));
    return splitAnsiLines(bytes);
}

std::optional<InputLines> readInputLines(std::string_view ansiPath) {
    if (ansiPath.empty()) return std::nullopt;
    const auto bytes = platform::files::readAll(platform::paths::fromAnsi(ansiPath));
    if (!bytes) return std::nullopt;
    return InputLines(decodeLines(*bytes));
}

}  // namespace pellow
