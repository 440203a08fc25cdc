// Irregular word forms ("went" -> "go") for the word-frequency counting.
#pragma once

#include <map>
#include <string>
#include <string_view>

class IrregularFormMap {
public:
    // A repeated form keeps its first base word. Forms compare byte by byte, case significant.
    void Add(std::string_view form, std::string_view base);
    bool Empty() const { return forms_.empty(); }
    void Clear() { forms_.clear(); }
    // The base word, or "" when the form is unknown or its base is "be"
    // (forms of "be" are counted as words of their own).
    std::string BaseForm(std::string_view word) const;

private:
    std::map<std::string, std::string, std::less<>> forms_;
};
