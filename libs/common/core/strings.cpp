/*
 * Works on the caller's NUL-terminated buffers byte by byte, and calls platform::codepage where a
 * character may take several bytes or where case is changed. The functions keep no state between
 * calls. The trimming functions shorten the text where it stands, while BreakLine and vcStrcat can
 * lengthen it, so their callers must supply the extra room.
 */
#include "core/strings.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace cp = platform::codepage;

namespace {

bool isTrailingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

int length(const char* text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcStrlen(const char* text) {
    return length(text);
}

CVN_EXPORT int CVN_STDCALL vcMystrlen(const char* text) {
    // Two high bytes in a row are one character; a stray high byte (a lead
    // byte without its trailing byte) is one character of its own.
    std::string_view s = cp::fromC(text);
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        // Three high bytes in a row count as 2: one pair and one stray.
        bool pair = static_cast<unsigned char>(s[i]) >= 0x80 && i + 1 < s.size() &&
                    static_cast<unsigned char>(s[i + 1]) >= 0x80;
        i += pair ? 2 : 1;
    }
    return count;
}

CVN_EXPORT int CVN_STDCALL vcVbStrlen(const char* text) {
    return vcMystrlen(text);
}
CVN_EXPORT int CVN_STDCALL vcVBStringLen(const char* text) {
    return vcMystrlen(text);
}

CVN_EXPORT int CVN_STDCALL vcSetCharInString(char* text, int index, int code) {
    // The caller keeps index inside the buffer; a code whose low 8 bits are 0 ends the text there.
    if (text && index >= 0) text[index] = static_cast<char>(code & 0xFF);
    return 0;
}

CVN_EXPORT int CVN_STDCALL Ltrim(char* text) {
    if (!text) return 0;
    std::size_t skip = 0;
    while (text[skip] == ' ' || text[skip] == '\t') ++skip;
    // The two ranges overlap, hence memmove; the + 1 takes the terminator along.
    if (skip) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
    return 0;
}

CVN_EXPORT int CVN_STDCALL StrongRtrim(char* text) {
    if (!text) return 0;
    int i = length(text) - 1;
    while (i > 0 && isTrailingSpace(text[i])) --i;
    // The scan stops at index 0 without testing that character, so the branches below decide on
    // it: "a \n" becomes "a", and a text of blanks becomes empty.
    if (i > 0) {
        text[i + 1] = '\0';
    } else if (text[0] == '\0' || isTrailingSpace(text[0])) {
        text[0] = '\0';
    } else {
        text[1] = '\0';
    }
    return 0;
}

// Strips spaces only and keeps the first character whatever it is, so three spaces leave one and
// return 0. An empty text returns -1, as null does.
CVN_EXPORT int CVN_STDCALL Rtrim(char* text) {
    if (!text) return -1;
    int i = length(text) - 1;
    while (i > 0 && text[i] == ' ') --i;
    if (i >= 0) text[i + 1] = '\0';
    return i;
}

// Drops leading spaces, though not leading tabs, then trailing spaces, tabs and line ends. A text
// of spaces is empty after the first step, so i is -1 and nothing more is written.
CVN_EXPORT int CVN_STDCALL NoBlankAndReturnChar(char* text) {
    if (!text) return 0;
    std::size_t skip = 0;
    while (text[skip] == ' ') ++skip;
    if (skip) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
    int i = length(text) - 1;
    while (i > 0 && isTrailingSpace(text[i])) --i;
    if (i >= 0) text[i + 1] = '\0';
    return 0;
}

CVN_EXPORT int CVN_STDCALL CStrRtrim(char* text, int maxBytes) {
    if (!text) return 0;
    std::string_view s(text);
    // A negative limit counts as 0.
    std::size_t limit = maxBytes > 0 ? static_cast<std::size_t>(maxBytes) : 0;
    if (s.size() <= limit) return 0;
    text[cp::cutPoint(s, limit)] = '\0';
    return 0;
}

// Repairs line ends without changing the length, by turning a neighbouring blank into half of the
// CR LF: "a\r b" and "a \rb" both become "a\r\nb". A CR between two other characters stays alone.
CVN_EXPORT int CVN_STDCALL AdjustCrLf(char* text) {
    if (!text) return 0;
    int n = length(text);
    for (int i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '\r') {
            char next = text[i + 1];
            if (next == '\n' || next == '\r' || next == ' ' || next == '\t') {
                text[i + 1] = '\n';
                // Steps over the LF just written, which the branch for LF would otherwise turn
                // into a space.
                ++i;
            } else if (i > 0 && (text[i - 1] == '\r' || text[i - 1] == ' ' || text[i - 1] == '\t')) {
                text[i - 1] = '\r';
                text[i] = '\n';
            }
        } else if (c == '\n') {
            text[i] = ' ';
        }
    }
    return n;
}

// Breaks at a space or after a multi-byte character, so a long ASCII word runs past the width.
// With width 10, full is 8: in "abcdefgh ij" the space is met at column 8 and replaced by CR LF,
// which gives 12 bytes.
CVN_EXPORT int CVN_STDCALL BreakLine(char* text, int width) {
    if (!text || !text[0]) return 0;
    std::string_view s(text);
    std::string out;
    out.reserve(2 * s.size());
    int column = 0;
    const int full = width - 2;
    for (std::size_t i = 0; i < s.size();) {
        char c = s[i];
        std::size_t n = cp::charLength(s, i);
        if (n > 1) {
            // Lead byte counts a column, and so does the rest of the character.
            ++column;
            out.append(s.substr(i, n));
            // A CR that follows ends the line by itself; a break here as well would leave an empty
            // line.
            bool beforeCr = i + n < s.size() && s[i + n] == '\r';
            if (column < full || beforeCr) {
                ++column;
            } else {
                out.append("\r\n");
                column = 0;
            }
        } else if (c == '\r' || c == '\n') {
            out.push_back(c);
            column = 0;
        } else if (c == ' ') {
            if (column < full) {
                out.push_back(c);
            } else {
                out.append("\r\n");
                column = 0;
            }
        } else {
            out.push_back(c);
            ++column;
        }
        i += n;
    }
    // The caller's buffer holds twice the old length; the wrapped text never
    // needs more, but cut on a character boundary rather than trust that.
    std::size_t room = 2 * s.size();
    if (out.size() > room) out.resize(cp::cutPoint(out, room));
    std::memcpy(text, out.data(), out.size());
    text[out.size()] = '\0';
    return static_cast<int>(out.size());
}

CVN_EXPORT int CVN_STDCALL IsEnglishWord(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return 0;
    return 1;
}

// The loop ends before the terminator, which strchr would otherwise find in its list. An empty or
// null name gives 1.
CVN_EXPORT int CVN_STDCALL vcIsValidFileName(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (std::strchr("\\/:?|<>\"*", *p)) return 0;
    return 1;
}

// A sign, point or space gives 0. An empty or null text gives 1, so a caller that needs a number
// must test for that first.
CVN_EXPORT int CVN_STDCALL vcIsAllDigit(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (*p < '0' || *p > '9') return 0;
    return 1;
}

// Tries the hits in turn until one has no ASCII letter on either side: "cat" in "concat cat" is
// refused at 3 and accepted at 7. Digits and high bytes count as word ends. The offset is in bytes
// and stays untouched when the result is 0.
CVN_EXPORT int CVN_STDCALL vcIsWordInSentence(const char* sentence, const char* word, int* offset) {
    std::string s = cp::ansiLower(cp::fromC(sentence));
    std::string w = cp::ansiLower(cp::fromC(word));
    if (w.empty()) return 0;
    for (std::size_t pos = s.find(w); pos != std::string::npos; pos = s.find(w, pos + 1)) {
        std::size_t end = pos + w.size();
        bool letterAfter = end < s.size() && isAsciiLetter(s[end]);
        bool letterBefore = pos > 0 && isAsciiLetter(s[pos - 1]);
        if (!letterAfter && !letterBefore) {
            if (offset) *offset = static_cast<int>(pos);
            return 1;
        }
    }
    return 0;
}

// Both texts must be equally long, which lets the new one go over the old in place. The search
// resumes behind it, so "aaa" with "aa" to "bb" gives "bba" and a count of 1.
CVN_EXPORT int CVN_STDCALL vcStrEqualReplace(char* text, const char* oldText, const char* newText) {
    std::size_t n = oldText ? std::strlen(oldText) : 0;
    if (!text || n == 0 || !newText || std::strlen(newText) != n) return 0;
    int count = 0;
    for (char* p = std::strstr(text, oldText); p; p = std::strstr(p + n, oldText)) {
        std::memcpy(p, newText, n);
        ++count;
    }
    return count;
}

// Copies what follows the last separator, terminator included: "a/b.txt" gives "b.txt" and 5. When
// the loop finds no separator, name is left unwritten.
CVN_EXPORT int CVN_STDCALL vcExtractFileNameFromPath(const char* path, char* name) {
    int n = length(path);
    for (int i = n - 1; i >= 1; --i) {
        if (isSeparator(path[i])) {
            int len = n - i - 1;
            if (name) std::memcpy(name, path + i + 1, static_cast<std::size_t>(len) + 1);
            return len;
        }
    }
    return 0;
}

// The dot belongs to the result: "a.tar.gz" gives ".gz" and 3. The scan stops at a separator, so
// the dot in "a.d/b" is not taken.
CVN_EXPORT int CVN_STDCALL vcGetFileExtName(const char* fileName, char* extension) {
    int n = length(fileName);
    for (int i = n - 1; i >= 0 && !isSeparator(fileName[i]); --i) {
        if (fileName[i] == '.') {
            int len = n - i;
            if (extension) std::memcpy(extension, fileName + i, static_cast<std::size_t>(len) + 1);
            return len;
        }
    }
    if (extension) extension[0] = '\0';
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcStrcpy(char* target, const char* source) {
    if (target) std::strcpy(target, source ? source : "");
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcStrcat(char* target, const char* source) {
    if (target && source) std::strcat(target, source);
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcStrcmp(const char* first, const char* second) {
    return strcasecmp(first ? first : "", second ? second : "");
}

CVN_EXPORT int CVN_STDCALL vcStrupr(char* text) {
    if (!text) return 0;
    std::string upper = cp::ansiUpper(text);
    // The terminator already in text is left in place, so this relies on ansiUpper keeping the
    // byte count.
    std::memcpy(text, upper.data(), upper.size());
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcStrlwr(char* text) {
    cp::ansiLowerInPlace(text);
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcBitAnd(int a, int b) {
    return a & b;
}
CVN_EXPORT int CVN_STDCALL vcBitOr(int a, int b) {
    return a | b;
}
CVN_EXPORT int CVN_STDCALL vcBitXor(int a, int b) {
    return a ^ b;
}
// Keeps the low 16 bits: -1 gives 65535 and -32768 gives 32768.
CVN_EXPORT int CVN_STDCALL vcVbIntegerToUnsigned(int value) {
    return value & 0xFFFF;
}
