// The words of the English sentences as a written lesson page shows them, read
// from the page file itself (much faster than asking the loaded page).
#pragma once

#include <QString>

#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace panes {

// A word of an English sentence as the page shows it: a key word has a colour
// of its own, a new word a text decoration.
struct WordLook {
    QString colour;
    QString decoration;
    QString text;
};

using SentenceWords = std::map<int, std::vector<WordLook>>;

// The word anchors "wrd<k>" of every sentence label "ste<n>" in page (code page
// 936 text), each at its index k; a sentence without words has an empty list.
SentenceWords sentenceWordsOf(std::string_view page);
// The same of a page file; empty when it cannot be read.
SentenceWords readSentenceWords(const std::filesystem::path& file);

}  // namespace panes
