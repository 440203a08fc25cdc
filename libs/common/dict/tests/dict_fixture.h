// A small dictionary written by the real builder into a test's program folder.
#pragma once

#include <string>
#include <vector>

#include "test_env.h"

namespace cvn::test {

struct SmallDictionary {
    std::string indexPath;
    std::string textPath;
};

// Rows in the word list's TSV form (word, phonetic, meaning, english, examples,
// phrases, related, synonyms); the default holds base words without their inflections.
SmallDictionary writeSmallDictionary(const TempHome& home, const std::vector<std::string>& rows = {});

}  // namespace cvn::test
