#include "character_references.h"

#include <array>
#include <cstdint>

#include "platform/codepage.h"
#include "text_rules.h"

namespace pellow {
namespace {

struct NamedReference {
    std::string_view name;  // without '&' and ';'
    std::string_view text;
};

// The names subtitle makers write; HTML's long list of others is not found in them.
constexpr std::array<NamedReference, 6> kNamed{
    {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}}};

// A code point as UTF-8; empty for one that is no character of a sentence: control
// characters are refused too, as the bytes 1 to 4 mark key words and new words.
std::string utf8Of(std::uint32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

DecodedReference numericAt(std::string_view text, std::size_t pos) {
    std::size_t i = pos + 2;  // past "&#"
    int base = 10;
    if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    }
    const std::size_t digits = i;
    std::uint32_t code = 0;
    for (; i < text.size() && digitValue(text[i], base) >= 0; ++i) {
        code = code * base + digitValue(text[i], base);
        if (code > 0x10FFFF) return {};  // no character, and no overflow on long digit runs
    }
    if (i == digits || i >= text.size() || text[i] != ';') return {};
    const std::string utf8 = utf8Of(code);
    if (utf8.empty()) return {};
    // A non-breaking space is a blank in a sentence, as &nbsp; is.
    if (code == 0xA0) return {" ", i + 1 - pos};
    return {platform::codepage::utf8ToAnsi(utf8), i + 1 - pos};
}

}  // namespace

DecodedReference decodeReferenceAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '&') return {};
    if (pos + 1 < text.size() && text[pos + 1] == '#') return numericAt(text, pos);
    const std::string_view rest = text.substr(pos + 1);
    for (const NamedReference& named : kNamed)
        if (rest.size() > named.name.size() && rest[named.name.size()] == ';' &&
            startsWithNoCase(rest, named.name))
            return {std::string(named.text), named.name.size() + 2};
    return {};
}

std::string decodeCharacterReferences(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = platform::codepage::charLength(text, i);
        if (n == 1 && text[i] == '&') {
            DecodedReference decoded = decodeReferenceAt(text, i);
            if (decoded.length > 0) {
                out += decoded.text;
                i += decoded.length;
                continue;
            }
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace pellow
