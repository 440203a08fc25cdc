// Turns the word list (UTF-8 TSV: word, phonetic, meaning, english, examples,
// phrases, related, synonyms) into the dictionary's index and text files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cvn::dictbuild {

// One entry ready to be written: the ANSI headword and its seven ANSI sections.
struct Entry {
    std::string key;
    std::vector<std::string> sections;
};

// The entry of one TSV row; false for comments, blank lines and unusable rows.
bool entryFromRow(std::string_view row, Entry* entry);
// "[" + the phonetics in the suite's notation + "]" from IPA text.
std::string phoneticsFromIpa(std::string_view ipa);

// Sorts the entries in the order the searches rely on and writes both files
// (each replaced atomically). Returns the number of entries, or -1.
long writeDictionary(std::vector<Entry> entries, const std::string& indexPath, const std::string& textPath);

}  // namespace cvn::dictbuild
