// Files the word tools read, written for tests: scrambled word-forms and
// irregular-forms files and a small word book.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "test_env.h"

namespace texttest {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// 160-byte records: base word, then its forms joined by "|".
std::string wordFormsFile(const Pairs& baseAndForms);
// 64-byte records: a form, then its base word.
std::string irregularFormsFile(const Pairs& formAndBase);
// "<name>.idx" and "<name>.lib" in the program folder.
void writeWordBook(const cvn::test::TempHome& home, const std::string& name,
                   const std::vector<std::string>& words);

}  // namespace texttest
