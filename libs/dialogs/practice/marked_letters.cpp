/*
 * Counts letters between mark bytes in one pass over a sentence, and compares words byte by byte
 * without regard to case.
 */
#include "marked_letters.h"

#include <cctype>

namespace lexpad {

int CountMarkedLetters(const CSentence& record, int kind) {
    char on1 = 0, off1 = 0, on2 = 0, off2 = 0;
    switch (kind) {
        case kLettersInEitherMark:
            on1 = kKeywordOpen, off1 = kKeywordClose, on2 = kNewwordOpen, off2 = kNewwordClose;
            break;
        case kLettersInKeywords:
            // Both pairs get the same bytes, so the loop below serves one kind of mark or two
            // without a special case.
            on1 = on2 = kKeywordOpen, off1 = off2 = kKeywordClose;
            break;
        case kLettersInNewWords:
            on1 = on2 = kNewwordOpen, off1 = off2 = kNewwordClose;
            break;
        default:
            return 0;
    }
    int letters = 0;
    // One flag serves both kinds, so marks do not nest: the first closing byte ends the counting.
    // With key-word marks around "don't", the result is 4, as the apostrophe is skipped.
    bool counting = false;
    for (unsigned char c : record.GetEnglishText()) {
        if (c == static_cast<unsigned char>(on1) || c == static_cast<unsigned char>(on2))
            counting = true;
        else if (c == static_cast<unsigned char>(off1) || c == static_cast<unsigned char>(off2))
            counting = false;
        else if (counting && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            ++letters;
    }
    return letters;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // tolower needs a value in the unsigned char range; a plain char may be negative for non-ASCII
    // bytes.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace lexpad
