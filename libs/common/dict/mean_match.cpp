// Whether two dictionary meanings share a matching part (used to tell a
// learner's own meaning from the dictionary's).
#include <cstring>
#include <string>
#include <vector>

#include "dict/word_tools.h"
#include "vocab/gbk_punctuation.h"

namespace {

std::vector<std::string> meaningParts(const char* meaning) {
    std::string copy = meaning;
    copy.push_back('\0');
    StripMeanBrackets(copy.data());
    NormalizeGbkPunctuation(copy.data());
    std::vector<std::string> parts;
    std::string part;
    // The separators are all below 0x40, so they never stand inside a GBK character.
    for (const char* p = copy.c_str(); *p; ++p) {
        if (std::strchr(";,.-?:'\" ", *p)) {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part.push_back(*p);
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcMeanMatch(const char* first, const char* second) {
    if (!first || !second || !*first || !*second) return 0;
    static const std::string kDe = "\xB5\xC4";    // 的
    static const std::string kDi = "\xB5\xD8";    // 地
    const std::vector<std::string> firstParts = meaningParts(first);
    for (const std::string& b : meaningParts(second)) {
        for (const std::string& a : firstParts) {
            if (a.size() == 2) {
                if (a == b) return 1;
                continue;
            }
            if (b != kDe && b != kDi && a.find(b) != std::string::npos) return 1;
            if (b.find(a) != std::string::npos) return 1;
        }
    }
    return 0;
}
