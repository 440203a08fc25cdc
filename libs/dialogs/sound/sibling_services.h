// The maker's sibling programs: searching a word in one of them and handing a
// word to the vocabulary program's notebook. A missing program gets the
// suite's explanation with an offer to read about the product.
#pragma once

#include <string>

#include "sibling_programs.h"

class QWidget;

namespace lexpad {

// product: reading, phonetic-dictionary, context-dictionary or sentence product.
void SearchInSiblingProduct(SiblingProduct product, const std::string& text, QWidget* owner);

// Writes the hand-off file "<folder>tmpfile/tmppellowdigest.txt" of the
// vocabulary program and starts it on the current user's notebook.
void DigestToTamrik(const std::string& tag, const std::string& word, const std::string& phonetics,
                    const std::string& meaning, const std::string& extra, QWidget* owner);

// The lines of the hand-off file (each field one line, CR LF after each).
std::string digestWordFileText(const std::string& tag, const std::string& word, const std::string& phonetics,
                               const std::string& meaning, const std::string& extra);

}  // namespace lexpad
