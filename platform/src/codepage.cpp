// GB18030 <-> UTF-8/UTF-16 over glibc iconv. Invalid bytes are handled here,
// byte by byte, because glibc's //IGNORE still reports failure after converting.
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace platform::codepage {
namespace {

// Converts with iconv; a byte that cannot start a valid sequence becomes `bad`
// in the output encoding and conversion goes on after it.
std::string convert(const char* to, const char* from, std::string_view input, std::string_view bad,
                    std::size_t inputUnit) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    std::string out;
    // Only a starting guess; the string grows if the converted text needs more.
    out.reserve(input.size() * 2 + 16);
    std::vector<char> chunk(4096);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* o = chunk.data();
        std::size_t oLeft = chunk.size();
        // iconv moves `in` and `inLeft` past whatever it converted, even when it then fails. The
        // output is therefore appended before the result is checked, or the good text ahead of a
        // bad byte would be lost.
        std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(chunk.data(), chunk.size() - oLeft);
        if (r == static_cast<std::size_t>(-1)) {
            // The chunk is merely full: go round again with the rest of the input and an empty
            // chunk.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated sequence at the end): replace one unit.
            std::size_t skip = std::min(inputUnit, inLeft);
            in += skip;
            inLeft -= skip;
            out.append(bad);
            // Puts the converter back into its initial state, so the skipped unit cannot affect
            // what follows.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

// Borrows the caller's memory without copying, so the view must not outlive `s`. The bytes keep
// the host's order, which the callers declare to iconv as UTF-16LE.
std::string_view asBytes(std::u16string_view s) {
    return {reinterpret_cast<const char*>(s.data()), s.size() * 2};
}

// Reads the low byte first whatever the host's order: 2D 4E becomes 0x4E2D. An odd last byte would
// be dropped.
std::u16string fromBytes(const std::string& bytes) {
    std::u16string r(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return r;
}

// ASCII bytes are the same in GB18030 and UTF-8, so such text can be copied without opening a
// converter.
bool allAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string ansiToUtf8(std::string_view ansi) {
    if (allAscii(ansi)) return std::string(ansi);
    return convert("UTF-8", "GB18030", ansi, "?", 1);
}

std::string utf8ToAnsi(std::string_view utf8) {
    if (allAscii(utf8)) return std::string(utf8);
    return convert("GB18030", "UTF-8", utf8, "?", 1);
}

// `bad` is already in the output encoding and needs its explicit length, since a plain literal
// would end at the NUL. Two bytes also keep the output even for fromBytes.
std::u16string ansiToUtf16(std::string_view ansi) {
    return fromBytes(convert("UTF-16LE", "GB18030", ansi, std::string_view("?\0", 2), 1));
}

// A unit of 2 skips a lone surrogate whole; skipping one byte would misalign every code unit after
// it.
std::string utf16ToAnsi(std::u16string_view utf16) {
    return convert("GB18030", "UTF-16LE", asBytes(utf16), "?", 2);
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    return convert("UTF-8", "UTF-16LE", asBytes(utf16), "?", 2);
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    return fromBytes(convert("UTF-16LE", "UTF-8", utf8, std::string_view("?\0", 2), 1));
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        std::size_t n;
        char32_t cp;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        // `i + n` is the index of the last continuation byte, so a sequence cut off by the end is
        // rejected before it is read.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            unsigned char f = s[i + k];
            if ((f & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (f & 0x3F);
        }
        // Rejects what the lead byte alone lets through: overlong forms (E0 80 80 gives 0),
        // surrogates (ED A0 80 gives 0xD800) and values past Unicode (F4 90 80 80 gives 0x110000).
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Returns 0 only at or past the end. A lead byte without a fitting trail counts as 1, so loops
// that step by this length always advance.
std::size_t charLength(std::string_view s, std::size_t pos) {
    if (pos >= s.size()) return 0;
    auto c = static_cast<unsigned char>(s[pos]);
    if (!isLeadByte(c) || pos + 1 >= s.size()) return 1;
    auto c2 = static_cast<unsigned char>(s[pos + 1]);
    if (c2 >= 0x40 && c2 <= 0xFE && c2 != 0x7F) return 2;
    // A digit in second place can only belong to a four-byte character; unless all four bytes fit,
    // the lead stands alone and the digit is read next.
    if (c2 >= 0x30 && c2 <= 0x39 && pos + 3 < s.size()) {
        auto c3 = static_cast<unsigned char>(s[pos + 2]);
        auto c4 = static_cast<unsigned char>(s[pos + 3]);
        if (isLeadByte(c3) && c4 >= 0x30 && c4 <= 0x39) return 4;
    }
    return 1;
}

bool isValidAnsi(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == 0x80 || c == 0xFF) return false;
        std::size_t n = charLength(s, i);
        // A high byte of length 1 is a lead whose trail is missing or wrong. Only the byte pattern
        // is checked, not whether a character is assigned to it.
        if (n == 1 && c >= 0x80) return false;
        i += n;
    }
    return true;
}

// Steps by whole characters because a trail byte may lie in the range of A to Z: in 81 41 the 41
// is half a character and must stay.
std::string ansiLower(std::string_view text) {
    std::string r(text);
    for (std::size_t i = 0; i < r.size();) {
        std::size_t n = charLength(r, i);
        if (n == 1 && r[i] >= 'A' && r[i] <= 'Z') r[i] = static_cast<char>(r[i] - 'A' + 'a');
        i += n;
    }
    return r;
}

void ansiLowerInPlace(char* text) {
    if (!text) return;
    std::string_view s(text);
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = charLength(s, i);
        if (n == 1 && text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
        i += n;
    }
}

std::string ansiUpper(std::string_view text) {
    std::string r(text);
    for (std::size_t i = 0; i < r.size();) {
        std::size_t n = charLength(r, i);
        if (n == 1 && r[i] >= 'a' && r[i] <= 'z') r[i] = static_cast<char>(r[i] - 'a' + 'A');
        i += n;
    }
    return r;
}

// Gives the longest prefix within `limit` that splits no character. One ASCII letter and two
// double-byte characters with limit 4 give 3, as the next step would reach 5.
std::size_t cutPoint(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = charLength(text, i);
        if (i + n > limit) break;
        i += n;
    }
    return i;
}

std::size_t copyToBuffer(char* buffer, std::size_t bufferSize, std::string_view text) {
    if (!buffer || bufferSize == 0) return 0;
    std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    // One byte is kept for the terminator, so a buffer of size 1 receives just an empty string.
    // The returned count leaves the terminator out.
    std::size_t n = cutPoint(text, bufferSize - 1);
    if (n) text.copy(buffer, n);
    buffer[n] = '\0';
    return n;
}

}  // namespace platform::codepage
