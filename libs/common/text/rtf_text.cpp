/*
 * Builds RTF word lists by appending pieces to a caller's string. The prologue opens a group that
 * the epilogue's brace closes, so entries are valid only between one call of each, in that order.
 * Texts placed between them go through one of the two escapers first, since a raw brace would
 * shift that nesting.
 */
#include "text/rtf_text.h"

#include <cstdio>

namespace hxcomm::rtf {

namespace {

// The font table names the Chinese font by its code page 936 name, escaped.
constexpr std::string_view kPrologue[] = {
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans "
    "Serif;}{\\f1\\froman\\fcharset2 "
    "Symbol;}{\\f2\\fnil\\fprq2\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f3\\fnil\\fcharset134 "
    "\\'cb\\'ce\\'cc\\'e5;}{\\f4\\fnil \\'cb\\'ce\\'cc\\'e5;}{\\f5\\fnil\\fprq2\\fcharset2 CvnEsoft Phonetic "
    "Plain;}{\\f6\\fswiss\\fprq2\\fcharset0 Lucida Sans Unicode;}}",
    "{\\colortbl\\red0\\green0\\blue0;}",
    "\\deflang1033\\horzdoc{\\*\\fchars "
    "!),.:\\'3b?\\}]\\'a1\\'a2\\'a1\\'a3\\'a1\\'a4\\'a1\\'a5\\'a1\\'a6\\'a1\\'a7\\'a1\\'a8\\'a1\\'a9\\'a1\\'"
    "aa\\'a1\\'"
    "ab\\'a1\\'ac\\'a1\\'ad\\'a1\\'af\\'a1\\'b1\\'a1\\'b3\\'a1\\'b5\\'a1\\'b7\\'a1\\'b9\\'a1\\'bb\\'a1\\'"
    "bd\\'a1\\'bf\\'"
    "a1\\'c3\\'a3\\'a1\\'a3\\'a2\\'a3\\'a7\\'a3\\'a9\\'a3\\'ac\\'a3\\'ae\\'a3\\'ba\\'a3\\'bb\\'a3\\'bf\\'"
    "a3\\'dd\\'a3\\'"
    "e0}{\\*\\lchars "
    "([\\{\\'a1\\'ae\\'a1\\'b0\\'a1\\'b2\\'a1\\'b4\\'a1\\'b6\\'a1\\'b8\\'a1\\'ba\\'a1\\'bc\\'a1\\'be\\'a3\\'"
    "a8\\'a3\\'"
    "db\\'a3\\'fb\\'a3\\'ae\\'a1\\'a4}\\pard\\nowwrap\\nooverflow\\plain\\lang2052\\f3\\fs24 ",
};

}  // namespace

void appendPrologue(std::string& out) {
    for (std::string_view part : kPrologue) {
        out += part;
        // RTF readers ignore a bare line feed, so this splits the prologue in the file without
        // adding a paragraph.
        out += '\n';
    }
}

void appendEpilogue(std::string& out) {
    out += "\\par }";
}

std::string escapeText(std::string_view text, std::size_t capacity) {
    std::string out;
    // The subtraction is unsigned, so a capacity of 5 or less is caught here and gives an empty
    // result instead of wrapping to a huge limit.
    const std::size_t stop = capacity > 5 ? capacity - 5 : 0;
    for (char c : text) {
        // Tested before each byte, so an escape is written whole or not at all. With 2400 the loop
        // still accepts a byte at 2394, and the longest piece, "\tab ", then ends at 2399, below
        // the capacity.
        if (out.size() >= stop) break;
        // Where char is signed, 0xC6 would otherwise be negative: it would miss the 0x80 test and
        // print as eight hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            out += kTab;
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (byte >= 0x80) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string escapeSyntax(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}

std::string tabsAfter(std::size_t length, std::size_t first, std::size_t second, std::size_t third) {
    // The bounds must ascend, as the first match wins. With the defaults, length 5 gives three
    // tabs, 6 gives two, 14 gives one and 22 none.
    const int tabs = length < first ? 3 : length < second ? 2 : length < third ? 1 : 0;
    if (tabs == 0) return " ";
    std::string out;
    for (int i = 0; i < tabs; ++i) out += kTab;
    return out;
}

}  // namespace hxcomm::rtf
