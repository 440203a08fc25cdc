// The input cells of the practice dialogs: one cell over every chosen word of a
// sentence drawn by CLongText, where the learner types the word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "long_text.h"

namespace lexpad {

// The place where the word was drawn (right = left + its width, bottom = top +
// the word height - 1) and the word itself.
struct CFillUnit {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::string word;
    bool operator==(const CFillUnit&) const = default;
};
using TCFillUnit = std::vector<CFillUnit>;

// The cells of the last collecting walk of a text, pair by pair, in order.
TCFillUnit fillUnitsOf(const CLongText& text);

}  // namespace lexpad
