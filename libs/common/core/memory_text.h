// Reading lines and words from a text in memory through a caller-owned record.
#pragma once

#include <cstdint>

#include "platform/export.h"

struct MemoryTextRecord {
    const char* text;
    std::int32_t offset;
};

CVN_EXPORT MemoryTextRecord* CVN_STDCALL InitMemoryFileObj(MemoryTextRecord* record, const char* text);
// The next line (CR LF, LF LF and CR CR are one line end); the length written, or
// -1 at the end. output receives at most kMemoryLineBytes bytes with the NUL: a
// longer line is cut there (the record still moves past the whole line).
inline constexpr int kMemoryLineBytes = 65536;
CVN_EXPORT int CVN_STDCALL MemoryFgets(MemoryTextRecord* record, char* output);
// The next run of ASCII letters; its length, or 0 when none is left.
CVN_EXPORT int CVN_STDCALL MemoryGetWord(MemoryTextRecord* record, char* output);
