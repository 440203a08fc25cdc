// The explanation dictionary: 48-byte index records (plain) and a scrambled
// text file holding each entry's meaning and examples, read through an object
// the caller owns; with its list filler and wildcard scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/export.h"

struct ExpIndexRecord {
    char key[32];
    std::int32_t textOffset;
    std::int32_t lengths[2];  // meaning, examples
    std::uint8_t unused[4];
};
static_assert(sizeof(ExpIndexRecord) == 48);
static_assert(offsetof(ExpIndexRecord, textOffset) == 32);
static_assert(offsetof(ExpIndexRecord, lengths) == 36);

struct ExpDictObject {
    std::FILE* index;
    std::FILE* text;
    std::int32_t recordSize;  // 48
    std::int32_t keyLength;   // 32
    char indexPath[80];
    char textPath[80];
    ExpIndexRecord current;
    char* workBuffer;  // kept, not used
};

CVN_EXPORT void CVN_STDCALL vcInitExpDictObject(ExpDictObject* object, const char* indexPath,
                                                const char* textPath, char* workBuffer);
// 0, or -1 when either file does not open.
CVN_EXPORT int CVN_STDCALL vcCmOpenExpDict(ExpDictObject* object);
CVN_EXPORT void CVN_STDCALL vcCmCloseExpDict(ExpDictObject* object);
// Cuts a word longer than 31 characters in the caller's own string.
CVN_EXPORT int CVN_STDCALL vcCmSearchExp(ExpDictObject* object, char* word);
CVN_EXPORT int CVN_STDCALL vcCmGetAllDetailExp(ExpDictObject* object, char* out);
CVN_EXPORT int CVN_STDCALL vcCmGetADetailExp(ExpDictObject* object, char* out, int part);
CVN_EXPORT int CVN_STDCALL vcCmGetDetailExp(ExpDictObject* object, char* out, const std::int32_t* parts,
                                            int count);
CVN_EXPORT int CVN_STDCALL vcCmGetDictExpMean(ExpDictObject* object, char* word, char* out);
CVN_EXPORT int CVN_STDCALL vcFillListWithExp(ExpDictObject* object, int listBox);
// Lower-cases the caller's pattern in place, as the wildcard match does.
CVN_EXPORT void CVN_STDCALL vcExpNoneExactSearch(ExpDictObject* object, char* pattern, int listBox,
                                                 int progressBar);
