/*
 * Walks through a NUL-terminated text using the offset in the caller's record; a successful read
 * starts there and moves it past what was consumed. Line and word reads share that offset and can
 * be mixed. InitMemoryFileObj keeps only the pointer, so the text must outlive the reading.
 */
#include "core/memory_text.h"

#include <algorithm>
#include <cstring>

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

CVN_EXPORT MemoryTextRecord* CVN_STDCALL InitMemoryFileObj(MemoryTextRecord* record, const char* text) {
    if (record) {
        record->text = text;
        record->offset = 0;
    }
    return record;
}

CVN_EXPORT int CVN_STDCALL MemoryFgets(MemoryTextRecord* record, char* output) {
    if (!record || !record->text || record->offset < 0) return -1;
    const char* p = record->text + record->offset;
    if (!*p) return -1;
    std::size_t n = 0;
    while (p[n] && !isLineEnd(p[n])) ++n;
    const std::size_t kept = std::min<std::size_t>(n, kMemoryLineBytes - 1);
    if (output) {
        std::memcpy(output, p, kept);
        output[kept] = '\0';
    }
    std::size_t skip = n;
    // For "ab\r\ncd" n is 2 and skip becomes 4, so the next read starts at 'c'.
    if (p[n]) skip += isLineEnd(p[n + 1]) ? 2 : 1;
    record->offset += static_cast<std::int32_t>(skip);
    return static_cast<int>(kept);
}

CVN_EXPORT int CVN_STDCALL MemoryGetWord(MemoryTextRecord* record, char* output) {
    if (output) output[0] = '\0';
    if (!record || !record->text || record->offset < 0) return 0;
    const char* p = record->text + record->offset;
    std::size_t start = 0;
    while (p[start] && !isLetter(p[start])) ++start;
    // When no word is left, the offset stays where it was.
    if (!p[start]) return 0;
    std::size_t n = 0;
    while (isLetter(p[start + n])) ++n;
    if (output) {
        // The output has to hold the whole word and its NUL. "12 it's" gives "it" and then "s",
        // since the apostrophe ends a word.
        std::memcpy(output, p + start, n);
        output[n] = '\0';
    }
    record->offset += static_cast<std::int32_t>(start + n);
    return static_cast<int>(n);
}
