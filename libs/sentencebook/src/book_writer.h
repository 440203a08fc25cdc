// Collects the records of a new book and puts the file in place at once, so a
// failed conversion never leaves a half-written book behind.
#pragma once

#include <string>
#include <string_view>

#include "sentence.h"

namespace pellow {

class BookWriter {
public:
    void append(const CSentence& record);
    int count() const { return static_cast<int>(bytes_.size() / CSentence::kSize); }
    // Replaces (or creates) the book through a temporary file beside it.
    bool commit(std::string_view bookPath) const;

private:
    std::string bytes_;
};

// A record with every byte 0 and an empty text area.
CSentence zeroRecord();
CSentence fillerRecord();

}  // namespace pellow
