// The related-words section of a dictionary entry split into its two lists:
// an 8-byte heading, synonyms separated by commas, then the antonyms after a
// heading of their own whose first byte is 0xB7.
#pragma once

#include <string_view>

namespace cvn::dict {

// Sends each word, trimmed, to the synonym or antonym list box (platform window handles).
void fillRelatedWordLists(std::string_view section, int synonymList, int antonymList);

}  // namespace cvn::dict
