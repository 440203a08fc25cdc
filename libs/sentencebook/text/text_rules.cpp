/*
 * Stateless helpers that classify, repair and trim single lines of code-page-936 text. Some judge
 * a line by counting bytes below and above 0x80, others rewrite punctuation or misread letters,
 * and the rest cut or compare its ends. Functions taking a string reference change it in place
 * without altering its length; the trimming ones return views into the caller's text, which must
 * outlive them.
 */
#include "text_rules.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"

namespace pellow {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isHighByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

bool IsDigitLine(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsMostlyEnglish(std::string_view s) {
    const auto high = std::count_if(s.begin(), s.end(), isHighByte);
    const auto low = static_cast<long>(s.size()) - high;
    // Counts are bytes, not characters: three Chinese characters with two high bytes each reach
    // the limit of 6 and still need at least six low bytes beside them.
    return high <= 6 && low >= high;
}

bool IsPunctChar(char c) {
    // strchr also finds the terminating zero of its list, so a zero byte has to be ruled out
    // first.
    return c != '\0' && std::strchr("\"',.:?!-+=%$#@&*\\{}[]", c) != nullptr;
}

int ClassifyLine(std::string_view s) {
    double ascii = 0, high = 0;
    for (char c : s) {
        if (IsPunctChar(c)) continue;
        if (isHighByte(c))
            ++high;
        else
            ++ascii;
    }
    // The extra 1 prevents a division by zero and keeps very short lines under the 0.7 limits. Two
    // letters give 2/3 and are settled by the tests below, as is an empty line, which ends as 0.
    // Four letters with four high bytes give 4/9 each and end as 2.
    const double total = 1 + ascii + high;
    if (high / total > 0.7) return 0;
    if (ascii / total > 0.7) return 1;
    if (IsDigitLine(s)) return 3;
    if (ascii == 0) return 0;
    if (high > 0) return 2;
    return 1;
}

void ConvertGbPunctuation(std::string& s) {
    struct Pair {
        unsigned char a, b;
        char ascii;
    };
    static const Pair kPairs[] = {{0xA1, 0xA3, '.'}, {0xA1, 0xA1, ' '}, {0xA1, 0xAF, '\''},
                                  {0xA3, 0xA1, '!'}, {0xA3, 0xAC, ','}, {0xA3, 0xAE, '.'},
                                  {0xA3, 0xBA, ':'}, {0xA3, 0xBB, ';'}, {0xA3, 0xBF, '?'}};
    for (std::size_t i = 0; i < s.size();) {
        if (!isHighByte(s[i])) {
            ++i;
            continue;
        }
        if (i + 1 < s.size()) {
            const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
            for (const Pair& p : kPairs) {
                if (p.a == a && p.b == b) {
                    s[i] = p.ascii;
                    s[i + 1] = ' ';
                    break;
                }
            }
        }
        // A high byte is taken as the first of a pair, so its partner is skipped whatever its
        // value; stepping by one could match the second half of one character with the first half
        // of the next.
        i += 2;
    }
}

std::string ReplaceChinesePunctuation(std::string_view s) {
    struct Pair {
        unsigned char a, b;
        char ascii;
    };
    static const Pair kPairs[] = {{0xA3, 0xAC, ','}, {0xA3, 0xBB, ';'},  {0xA1, 0xAE, '\''},
                                  {0xA3, 0xA0, ' '}, {0xA3, 0xA7, '\''}, {0xA3, 0xBA, ':'},
                                  {0xA3, 0xA1, '!'}, {0xA3, 0xBF, '?'},  {0xA1, 0xB0, '"'},
                                  {0xA1, 0xB1, '"'}, {0xA1, 0xA3, '.'},  {0xA1, 0xAF, '\''}};
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = platform::codepage::charLength(s, i);
        // Only two-byte characters can match the table; the others are copied whole, so the pairs
        // are compared at true character starts.
        if (n == 2) {
            const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
            const Pair* hit = nullptr;
            for (const Pair& p : kPairs)
                if (p.a == a && p.b == b) hit = &p;
            if (hit) {
                out += hit->ascii;
                i += 2;
                continue;
            }
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

void FixOcrLetters(std::string& s) {
    const std::size_t n = s.size();
    auto at = [&](std::size_t i) { return i < n ? s[i] : '\0'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i];
        // Corrections are made in place from left to right, so before is the already corrected
        // character. In "he11o" the first 1 becomes l, and the second then has a letter on both
        // sides.
        const char before = i > 0 ? s[i - 1] : '\0';
        const char after = at(i + 1);
        const bool capitalI =
            (i == 0 && (after == ' ' || after == '\'')) ||
            (before == ' ' && (after == ' ' || after == '\'' || (!IsAsciiLetter(after) && !isDigit(after))));
        if (c == '1') {
            if (IsAsciiLetter(before) || IsAsciiLetter(after))
                s[i] = 'l';
            else if (capitalI)
                s[i] = 'I';
        } else if (c == 'l') {
            if (capitalI) s[i] = 'I';
        } else if (c == 'I') {
            if (IsAsciiLetter(before)) s[i] = 'l';
        }
    }
}

// The blank after the number is kept: "1. Hello" gives " Hello". A text of digits and dots alone
// gives an empty one.
std::string StripLeadingNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) ++i;
    return std::string(s.substr(i));
}

// Tabs are left as they are, and one leading blank survives.
std::string SqueezeSpaces(std::string_view s) {
    std::string out;
    for (char c : s)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
}

std::string_view TrimLeadingBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    return platform::codepage::ansiLower(s.substr(0, prefix.size())) == platform::codepage::ansiLower(prefix);
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    // Checked first because the subtraction below would wrap around for a text shorter than the
    // suffix.
    if (s.size() < suffix.size()) return false;
    return platform::codepage::ansiLower(s.substr(s.size() - suffix.size())) ==
           platform::codepage::ansiLower(suffix);
}

}  // namespace pellow
