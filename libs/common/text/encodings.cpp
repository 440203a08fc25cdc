/*
 * Converts text files between encodings and supplies the stream helpers for it. The two ANSI
 * converters share one routine and differ only in whether LRC ID tags are kept out of the phonetic
 * conversion. The UTF-16 converter skips the byte-order mark first and then pulls lines until the
 * reader reports the end. Both routes collect the whole result in memory, so the destination is
 * written only after the source has been read in full.
 */
#include "text/encodings.h"

#include <strings.h>

#include <cctype>
#include <cstring>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/phonetic_code.h"

namespace cp = platform::codepage;

namespace hxcomm {

namespace {

// "[mm:ss]", "[mm:ss.xx]" or "[mm:ss:xx]" repeated over the whole line.
bool allTimeTags(std::string_view line) {
    std::size_t i = 0;
    // Takes up to max digits from i on and moves i past them; false when there is not even one.
    auto digits = [&](std::size_t max) {
        std::size_t start = i;
        while (i < line.size() && i - start < max && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
        return i > start;
    };
    while (i < line.size()) {
        // For "[00:12.34]" this consumes "[00:12", the next step ".34" and the last one "]". The
        // size checks come before each read because a line may stop in the middle of a tag.
        if (line[i++] != '[' || !digits(3) || i >= line.size() || line[i++] != ':' || !digits(2))
            return false;
        if (i < line.size() && (line[i] == '.' || line[i] == ':')) {
            ++i;
            if (!digits(3)) return false;
        }
        if (i >= line.size() || line[i++] != ']') return false;
    }
    return true;
}

bool idTag(std::string_view line) {
    static constexpr const char* kTags[] = {"ti", "ar",     "al", "au", "by",   "offset", "re",
                                            "ve", "length", "la", "id", "tool", "#"};
    std::size_t colon = line.find(':');
    // A colon at index 1 would leave an empty name. For "[ti:x]" the colon is at 3 and the name is
    // the two characters "ti".
    if (colon == std::string_view::npos || colon < 2) return false;
    std::string_view name = line.substr(1, colon - 1);
    for (const char* tag : kTags)
        if (name.size() == std::strlen(tag) && strncasecmp(name.data(), tag, name.size()) == 0) return true;
    return false;
}

}  // namespace

bool isPhoneticLine(std::string_view line, bool lrcTags) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
    // Time tags are ruled out whatever lrcTags says; only the ID tags depend on it.
    if (allTimeTags(line)) return false;
    return !(lrcTags && idTag(line));
}

std::string utf8FromAnsi(std::string_view ansi) {
    for (char c : ansi)
        if (static_cast<unsigned char>(c) >= 0x80) return cp::ansiToUtf8(ansi);
    return std::string(ansi);
}

}  // namespace hxcomm

namespace {

int ansiToUtf8File(const char* sourcePath, const char* destinationPath, bool lrcTags) {
    if (!sourcePath || !destinationPath || !*destinationPath) return -1;
    auto source = platform::files::readAll(platform::paths::fromAnsi(sourcePath));
    if (!source) return -1;
    std::string out = "\xEF\xBB\xBF";
    std::string_view text = *source;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line =
            text.substr(start, (end == std::string_view::npos ? text.size() : end) - start);
        // Dropping the CR lets LF and CRLF sources come out alike, with CRLF after each line, the
        // last one included even if the source had no line end there.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string withEnd = std::string(line) + "\r\n";
        out +=
            hxcomm::isPhoneticLine(line, lrcTags) ? PhoneticToUtf8(withEnd, true) : cp::ansiToUtf8(withEnd);
        start = next;
    }
    return platform::files::writeAtomically(platform::paths::fromAnsi(destinationPath), out) ? 1 : -1;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcAnsiFileToUtf8(const char* sourcePath, const char* destinationPath) {
    return ansiToUtf8File(sourcePath, destinationPath, true);
}

CVN_EXPORT int CVN_STDCALL vcAnsiWordListFileToUtf8(const char* sourcePath, const char* destinationPath) {
    // Word lists hold phonetics such as "[ti:]" (tea), never LRC ID tags.
    return ansiToUtf8File(sourcePath, destinationPath, false);
}

CVN_EXPORT int CVN_STDCALL vcUnicodeFileToAnsi(const char* sourcePath, const char* destinationPath) {
    if (!sourcePath || !destinationPath || !*destinationPath) return -1;
    std::FILE* in = platform::paths::openFile(sourcePath, "rb");
    if (!in) return -1;
    SkipUtf16LeBom(in);
    std::string out;
    std::u16string line;
    while (ReadUtf16LeLine(in, line)) {
        line += u"\r\n";
        out += cp::utf16ToAnsi(line);
    }
    std::fclose(in);
    return platform::files::writeAtomically(platform::paths::fromAnsi(destinationPath), out) ? 1 : -1;
}

CVN_EXPORT void CVN_STDCALL vcPronConvert(char* text) {
    if (!text) return;
    // Reads no further than the 100-byte buffer even without a terminator. The result can be
    // longer than the text, since "[" becomes two characters.
    std::string converted = PronConvert(std::string_view(text, strnlen(text, 100)));
    cp::copyToBuffer(text, 100, converted);
}

void WriteUtf8Bom(std::FILE* out) {
    if (out) std::fwrite("\xEF\xBB\xBF", 1, 3, out);
}

int WriteAnsiAsUtf8(std::string_view ansi, std::FILE* out) {
    if (!out) return 0;
    std::string utf8 = cp::ansiToUtf8(ansi);
    return static_cast<int>(std::fwrite(utf8.data(), 1, utf8.size(), out));
}

void SkipUtf16LeBom(std::FILE* in) {
    unsigned char mark[2] = {0, 0};
    // A matching mark stays consumed. Otherwise rewind goes back to the first byte and also clears
    // the end-of-file state that a file shorter than two bytes leaves behind.
    if (in && (std::fread(mark, 1, 2, in) != 2 || mark[0] != 0xFF || mark[1] != 0xFE)) std::rewind(in);
}

bool ReadUtf16LeLine(std::FILE* in, std::u16string& line) {
    line.clear();
    if (!in) return false;
    // Tells a blank line from the end of the file: both leave line empty, but the blank line has
    // read its LF and returns true.
    bool readAny = false;
    for (;;) {
        int low = std::fgetc(in);
        if (low == EOF) break;
        readAny = true;
        int high = std::fgetc(in);
        if (high == EOF) break;  // a single byte left at the end is not a unit
        // The low byte comes first: 60 4F becomes 0x4F60.
        auto unit = static_cast<char16_t>(low | (high << 8));
        if (unit == u'\n') break;
        if (unit != u'\r') line.push_back(unit);
    }
    return readAny;
}

std::string IntToString(int value) {
    return std::to_string(value);
}

std::string CharToString(char c) {
    // A NUL gives an empty string, not a string holding one NUL.
    return c ? std::string(1, c) : std::string();
}
