// The nine book slots that the library lends to its callers, each with its
// open book and one cached record; every export looks a slot up here first.
#pragma once

#include <cstddef>
#include <string_view>

#include "record_file.h"
#include "sentence.h"

namespace pellow {

inline constexpr int kSlotCount = 9;

struct BookSlot {
    TCSentenceFile file;
    CSentence cache{};
    int cachedNo = -1;
};

// The open slot of that number, or null for an unknown or free slot.
BookSlot* openSlot(int slot);

// The access rule of the per-record functions: the record is read into the
// slot's cache unless it is the cached one. Null for a bad slot or a record
// number outside the book.
CSentence* cachedRecord(int slot, int recordNo);

// Writes the slot's cached record back at its number. 2048, or -1 when the
// write failed.
int writeBackCache(int slot);

// Caller buffer sizes the library honours (the sizes its callers pass).
inline constexpr std::size_t kFieldBufferSize = 2000;
inline constexpr std::size_t kBookTextBufferSize = 1000;
inline constexpr std::size_t kWordSampleBufferSize = 1000;
inline constexpr std::size_t kFragmentBufferSize = 5000;

// Copies text into a caller buffer (cut on a character boundary); returns the length written.
int copyOut(char* buffer, std::size_t size, std::string_view text);

}  // namespace pellow
