/*
 * Translates the ASCII phonetic notation in both directions. Going out, phoneticSymbol decides one
 * character at a time with a look at the next one; PhoneticToUnicode and PhoneticToRtf loop over
 * it, and the UTF-8 form is made from the Unicode one. PronConvert is a separate character table
 * that needs no lookahead. Coming back, PhoneticFromUtf8 turns the text into code points and
 * codeFor picks the code for each from the symbol and its successor. The two directions have to
 * agree, so a change in one table usually needs its counterpart in the other.
 */
#include "text/phonetic_code.h"

#include <cstdio>

#include "platform/codepage.h"

namespace cp = platform::codepage;

char32_t phoneticSymbol(char c, char next, bool newStyle) {
    switch (c) {
        case '/':
            // In the new style "/2" shows as eə, while "/" before anything else is ɛ.
            return newStyle && next == '2' ? U'e' : U'\u025B';
        case '0':
            // The new style keeps ɔ for the long vowel "0:" and the diphthong "0i"; a "0"
            // elsewhere is ɒ.
            return newStyle && next != ':' && next != 'i' ? U'\u0252' : U'\u0254';
        case '1':
        case 'a':
            return next == ':' ? U'\u0251' : U'a';
        case '2':
            return newStyle && next == ':' ? U'\u025C' : U'\u0259';
        case '3':
            return U'\u028C';
        case '4':
            return U'\u03B8';
        case '5':
            return U'\u00F0';
        case '6':
            return U'\u0283';
        case '7':
            return U'\u0292';
        case '8':
            return U'\u014B';
        case '9':
            return U'\u00E6';
        case 'X':
            return U'\u02CC';
        case 'i':
            return newStyle && next != ':' ? U'\u026A' : U'i';
        case 'u':
            return newStyle && next != ':' ? U'\u028A' : U'u';
        default:
            // The cast keeps a byte of 0x80 or above from turning negative and widening into a
            // huge value. PhoneticToRtf relies on this, as such a byte must come back as 0x80 or
            // more to reach its pass-through branch.
            return static_cast<unsigned char>(c);
    }
}

std::u16string PhoneticToUnicode(std::string_view code, bool newStyle) {
    std::u16string out;
    out.reserve(code.size());
    for (std::size_t i = 0; i < code.size();) {
        if (static_cast<unsigned char>(code[i]) >= 0x80) {
            // An ANSI character is taken whole, because its later bytes can lie in the ASCII range
            // and would otherwise be read as phonetic codes.
            std::size_t n = cp::charLength(code, i);
            out += cp::ansiToUtf16(code.substr(i, n));
            i += n;
            continue;
        }
        char next = i + 1 < code.size() ? code[i + 1] : '\0';
        // The cast loses nothing: the symbols returned here all fit in one UTF-16 unit.
        out.push_back(static_cast<char16_t>(phoneticSymbol(code[i], next, newStyle)));
        ++i;
    }
    return out;
}

std::string PhoneticToUtf8(std::string_view code, bool newStyle) {
    return cp::utf16ToUtf8(PhoneticToUnicode(code, newStyle));
}

std::string PhoneticToRtf(std::string_view code, bool newStyle) {
    std::string out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        char next = i + 1 < code.size() ? code[i + 1] : '\0';
        char32_t symbol = phoneticSymbol(code[i], next, newStyle);
        if (symbol < 0x80) {
            out.push_back(static_cast<char>(symbol));
        } else if (static_cast<unsigned char>(code[i]) >= 0x80) {
            out.push_back(
                code[i]);  // ANSI text passes through; RTF readers take it in the document's code page
        } else {
            char escape[16];
            // The number is decimal, and the "?" is the substitute shown by readers that do not
            // know the control word.
            std::snprintf(escape, sizeof escape, "\\u%u?", static_cast<unsigned>(symbol));
            out += escape;
        }
    }
    return out;
}

std::string PronConvert(std::string_view code) {
    std::string out;
    out.reserve(code.size() + 8);
    // One pass over the input matters because outputs are codes too: "'" becomes "5", which a
    // second replacement would turn into "T". "['2]" gives "/ 5E/".
    for (char c : code) {
        switch (c) {
            case '\'':
                out.push_back('5');
                break;
            case '/':
                out.push_back('Z');
                break;
            case '0':
                out.push_back('R');
                break;
            case '1':
                out.push_back('B');
                break;
            case '2':
                out.push_back('E');
                break;
            case '3':
                out.push_back('Q');
                break;
            case '4':
                out.push_back('W');
                break;
            case '5':
                out.push_back('T');
                break;
            case '6':
                out.push_back('F');
                break;
            case '7':
                out.push_back('V');
                break;
            case '8':
                out.push_back('N');
                break;
            case '9':
                out.push_back('A');
                break;
            case '[':
                out += "/ ";
                break;
            case ']':
                out.push_back('/');
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

namespace {

// The code for one IPA symbol; next is the symbol after it. Empty: dropped.
std::string codeFor(char32_t c, char32_t next) {
    switch (c) {
        case U'e':
            // Plain "e" has its own letter, but eə needs "/" so that, with the "2" made from ə,
            // the new style shows it again.
            return next == U'\u0259' ? "/" : "e";
        case U'\u025B':
            return "/";
        case U'\u0252':
        case U'\u0254':
            return "0";
        case U'\u0251':
            return "1";
        case U'\u025C':
        case U'\u0259':
        case U'\u025A':
            return "2";
        case U'\u025D':
            // The colon is part of the code, since only "2:" shows as ɜ in the new style.
            return "2:";
        case U'\u028C':
        case U'\u0250':
            return "3";
        case U'\u03B8':
            return "4";
        case U'\u00F0':
            return "5";
        case U'\u0283':
            return "6";
        case U'\u0292':
            return "7";
        case U'\u014B':
            return "8";
        case U'\u00E6':
            return "9";
        case U'\u02CC':
            return "X";
        case U'\u026A':
        case U'\u1D7B':
            return "i";
        case U'\u028A':
        case U'\u1D7F':
            return "u";
        case U'\u02C8':
        case U'\'':
            return "'";
        case U'\u02D0':
        case U':':
            return ":";
        case U'\u0261':
            return "g";
        case U'\u0279':
        case U'\u027E':
            return "r";
        case U'\u026B':
            return "l";
        case U'\u02A7':
            return "t6";
        case U'\u02A4':
            return "d7";
        case U' ':
        case U',':
        case U';':
        case U'(':
        case U')':
        case U'-':
            return std::string(1, static_cast<char>(c));
        default:
            // Plain letters stand for themselves, except "X" which is a code.
            if (c >= U'a' && c <= U'z') return std::string(1, static_cast<char>(c));
            // Upper-case letters and square brackets end here as well, so a caller that wants
            // brackets around the code has to add them.
            return {};
    }
}

}  // namespace

std::string PhoneticFromUnicode(std::u32string_view ipa) {
    std::string out;
    for (std::size_t i = 0; i < ipa.size(); ++i)
        out += codeFor(ipa[i], i + 1 < ipa.size() ? ipa[i + 1] : U'\0');
    return out;
}

std::string PhoneticFromUtf8(std::string_view ipa) {
    std::u16string units = cp::utf8ToUtf16(ipa);
    std::u32string points;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            // Joins a surrogate pair into one code point: D835 DD1E gives 0x10000 + 0xD400 + 0x11E
            // = 0x1D51E. It counts on the unit after a high surrogate being its low half, as in
            // well-formed UTF-16.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        points.push_back(c);
    }
    return PhoneticFromUnicode(points);
}
