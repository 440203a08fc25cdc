// The sectioned dictionary that a caller reads through an object of its own:
// index records of 52 bytes (plain key, scrambled tail) and a scrambled text
// file of up to seven sections per entry, with the exports that fill, open,
// search and read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/export.h"

// The decoded index record: the key and, after the reader cleared the upper
// halves of the 16-bit fields, seven 32-bit section lengths.
struct DictIndexRecord {
    char key[20];
    std::int32_t textOffset;
    std::int32_t lengths[7];
};
static_assert(sizeof(DictIndexRecord) == 52);
static_assert(offsetof(DictIndexRecord, textOffset) == 20);
static_assert(offsetof(DictIndexRecord, lengths) == 24);

// The caller's object; the exports never allocate or free it.
struct DictObject {
    std::FILE* index;
    std::FILE* text;
    std::int32_t recordSize;  // 52
    std::int32_t keyLength;   // 20
    char indexPath[80];
    char textPath[80];
    DictIndexRecord current;  // the record of the last successful search
    char* workBuffer;         // receives section 0 (meanings) and section 6 (related words)
};

CVN_EXPORT void CVN_STDCALL vcInitDictObject(DictObject* object, const char* indexPath, const char* textPath,
                                             char* workBuffer);
CVN_EXPORT int CVN_STDCALL vcCmOpenDictDirect(DictObject* object, const char* indexPath, const char* textPath,
                                              char* workBuffer);
CVN_EXPORT int CVN_STDCALL vcCmOpenDict(DictObject* object);
CVN_EXPORT void CVN_STDCALL vcCmCloseDict(DictObject* object);
CVN_EXPORT int CVN_STDCALL vcCmSearchWord(DictObject* object, const char* word);
CVN_EXPORT int CVN_STDCALL vcCmSearchWordClosest(DictObject* object, const char* word);
CVN_EXPORT int CVN_STDCALL vcCmGetAllDetails(DictObject* object, char* out);
// A section outside 0..6 gives 0 and an empty out.
CVN_EXPORT int CVN_STDCALL vcCmGetADetail(DictObject* object, char* out, int section);
CVN_EXPORT int CVN_STDCALL vcCmGetDetail(DictObject* object, char* out, const std::int32_t* sections,
                                         int count);
CVN_EXPORT int CVN_STDCALL vcCmGetDictMeanAndPron(DictObject* object, const char* word, char* meaning,
                                                  char* phonetic);
CVN_EXPORT int CVN_STDCALL vcCmGetDictMeanAndPronClosest(DictObject* object, const char* word, char* meaning,
                                                         char* phonetic);
CVN_EXPORT int CVN_STDCALL vcCmGetDictPron(DictObject* object, const char* word, char* phonetic);
CVN_EXPORT int CVN_STDCALL vcCmSearchOrignalWord(DictObject* object, const char* word, char* out);
// List boxes are platform window handles.
CVN_EXPORT int CVN_STDCALL vcFillListWithEnglish(DictObject* object, int listBox);
CVN_EXPORT void CVN_STDCALL vcFillRelatedWordList(DictObject* object, int synonymList, int antonymList);
CVN_EXPORT void CVN_STDCALL vcAddPron(DictObject* object, const char* source, const char* target);
