// Reading lines and words from a text in memory through a caller-owned record.
#pragma once

#include <cstdint>

#include "platform/export.h"

struct MemoryTextRecord {
    const char* text;
    std::int32_t offset;
};

CVN_EXPORT MemoryTextRecord* CVN_STDCALL InitMemoryFileObj(MemoryTextRecord* record, const char* text);
// The next line (CR LF, LF LF and CR CR are one line end); its length, or -1
// at the end. The output must hold the longest line of the text.
CVN_EXPORT int CVN_STDCALL MemoryFgets(MemoryTextRecord* record, char* output);
// The next run of ASCII letters; its length, or 0 when none is left.
CVN_EXPORT int CVN_STDCALL MemoryGetWord(MemoryTextRecord* record, char* output);
