// The near-spelling test behind the similar-word scan: a fixed cascade of
// cheap comparisons rather than an edit distance.
#include <algorithm>
#include <cctype>
#include <string>

#include "dict/dict_scans.h"

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Walks the shorter word along the longer one and forgives one difference, stepping over it in
// both words when the lengths match, else in the longer only. The lengths may differ by one at
// most, or l[j] would run past the end.
bool isOneEditApart(const std::string& a, const std::string& b) {
    const std::string& s = a.size() <= b.size() ? a : b;
    const std::string& l = a.size() <= b.size() ? b : a;
    const bool sameLength = a.size() == b.size();
    std::size_t i = 0, j = 0, steps = 0, common = 0;
    bool differed = false;
    while (i < s.size()) {
        ++steps;
        if (s[i] == l[j]) {
            ++i;
            ++j;
            if (!differed) ++common;
        } else if (!differed) {
            differed = true;
            ++j;
            if (sameLength) ++i;
        } else {
            // A second difference is forgiven after six common letters, or after five when at most
            // one letter of the longer word is left: abcdexgh and abcdeyzh stop at step 7 of 8.
            if (common >= 6) return true;
            return common == 5 && l.size() - steps <= 1;
        }
    }
    return true;
}

bool isOneAdjacentSwap(const std::string& a, const std::string& b) {
    bool swapped = false;
    for (std::size_t i = 0; i < a.size();) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        // For form and from, positions 1 and 2 hold o r against r o, so both are skipped; a second
        // swap fails. Indexing b by a's length needs words of equal length.
        if (swapped || i + 1 >= a.size() || a[i] != b[i + 1] || a[i + 1] != b[i]) return false;
        swapped = true;
        i += 2;
    }
    return true;
}

std::size_t commonBeginning(const std::string& a, const std::string& b, std::size_t bound) {
    std::size_t p = 0;
    while (p < bound && a[p] == b[p]) ++p;
    return p;
}

// Counts equal and unequal pairs a[j] / b[j + shift] for j in [from, to].
bool shiftedTailMatches(const std::string& a, const std::string& b, std::size_t from, std::size_t to, int shift) {
    int equal = 0, unequal = 0;
    for (std::size_t j = from; j <= to; ++j) (a[j] == b[j + shift] ? equal : unequal)++;
    return equal > unequal && unequal < 3;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcIfSimularWords(const char* first, const char* second) {
    if (!first || !second) return 0;
    const std::string a = first, b = second;
    const std::size_t la = a.size(), lb = b.size();
    // Lengths 3 and 4 add up to 7, so cat and cats are refused.
    if (la < 3 || lb < 3 || (la > lb ? la - lb : lb - la) > 1 || la + lb == 7 || a == b) return 0;
    // A different first letter is settled here alone: the rest must match (cat, bat), or one word
    // must be the other with a letter put in front (xstop, stop).
    if (a[0] != b[0])
        return equalIgnoringCase(a.substr(1), b.substr(1)) || equalIgnoringCase(a.substr(1), b) ||
               equalIgnoringCase(a, b.substr(1));
    if (isOneEditApart(a, b)) return 1;
    if (la == lb && isOneAdjacentSwap(a, b)) return 1;
    if (la > 5 && lb > 5 && la != lb && a.compare(0, std::min(la, lb) - 1, b, 0, std::min(la, lb) - 1) == 0) return 1;
    if (la < 6 || lb < 6) return 0;
    if (la > lb) {
        const std::size_t p = commonBeginning(a, b, lb);
        // For abxcdefz and abcdefg p is 2; skipping the x pairs cdefz with cdefg, four equal and
        // one unequal, which passes.
        return p >= 2 && a[p + 1] == b[p] && shiftedTailMatches(a, b, p + 1, lb, -1);
    }
    if (la < lb) {
        const std::size_t p = commonBeginning(a, b, la);
        return p >= 2 && p < la && a[p] == b[p + 1] && shiftedTailMatches(a, b, p, la - 1, 1);
    }
    const std::size_t p = commonBeginning(a, b, lb);
    if (p >= 2 && p + 1 < la && a[p + 1] == b[p] && shiftedTailMatches(a, b, p + 1, la - 1, -1)) return 1;
    // From eight letters on, two differing positions are allowed: abxdefgh and abydefgz pass,
    // while the seven-letter abxdefg and abydefh do not.
    if (la < 8) return 0;
    int mismatches = 0;
    for (std::size_t i = 0; i < la; ++i) mismatches += a[i] != b[i];
    return mismatches <= 2;
}
