// Splits a record's English into word and text tokens, tracking the key-word
// and new-word marks; word numbers on lesson pages follow its order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CSentenceTokenizer {
public:
    enum Kind { kEnd = -1, kPlain = 0, kNewword = 1, kKeyword = 2, kBoth = 3, kText = 4 };

    explicit CSentenceTokenizer(std::string_view text) : text_(text) {}

    // Returns the kind of the next token; token receives its bytes (empty for
    // markers and the end), start its byte offset.
    int Next(std::string& token, std::size_t* start = nullptr);

    static bool IsWordChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'; }
    static bool IsMarker(char c) { return c >= '\x01' && c <= '\x04'; }
    static bool IsWord(int kind) { return kind >= kPlain && kind <= kBoth; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool inKeyword_ = false;
    bool inNewword_ = false;
};
