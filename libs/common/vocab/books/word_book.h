// Writing and searching word books (the shared record grammar with FF
// separators) through a CTamrikBook, and their tag files. Every rewrite of an
// index or tag file replaces it whole or leaves it as it was.
#pragma once

#include <cstdint>
#include <string_view>

#include "vocab/notebook_record.h"

class CTamrikBook;

namespace cvn::vocab {

// Appends a record to the data file (through the book's open data file when
// dataOpen, else opening it for the call) and enters its offset in the index:
// at the end (position < 0) or before entry position. The record's offset, or -1
// (a position beyond the word count changes nothing).
long addWordRecord(CTamrikBook& book, bool dataOpen, int position, const WordRecordText& text,
                   bool firstLineOnly);
// 1 when a record's word equals the word exactly, 0 when none does or the index
// is missing, -1 when the data file is missing.
int wordInBook(CTamrikBook& book, std::string_view word);
// Removes index entry n (the record stays in the data file); -1 for n outside the book.
int deleteIndexEntry(CTamrikBook& book, int n);

// A blank tag (0) inserted at word n (n = -1: appended), or the tag of word n removed.
int insertTag(std::string_view tagPath, int n);
int deleteTag(std::string_view tagPath, int n);

}  // namespace cvn::vocab
