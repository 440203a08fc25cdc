// Exports of the English-Chinese dictionary: open, search, results, sections,
// neighbour and related-word lists. Handles are 1..19; a handle outside that
// range or of a closed dictionary gives the "no handle" result and empty outputs.
#pragma once

#include <cstdint>

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcEcDict_Open(const char* indexPath, const char* textPath, char* workBuffer);
CVN_EXPORT void CVN_STDCALL vcEcDict_Close(int handle);
CVN_EXPORT int CVN_STDCALL vcEcDict_Search(int handle, char* word, int useWordForms, int acceptNearest);
CVN_EXPORT int CVN_STDCALL vcEcDict_GetSeachResult(int handle);
CVN_EXPORT int CVN_STDCALL vcEcDict_GetWordGrade(int handle);
// out receives at most 64 bytes.
CVN_EXPORT void CVN_STDCALL vcEcDict_GetResultWord(int handle, char* out);
// Each output receives at most 6000 bytes; a null output is skipped.
CVN_EXPORT void CVN_STDCALL vcEcDict_GetMeanOrPron(int handle, char* meaning, char* phonetics);
CVN_EXPORT int CVN_STDCALL vcEcDict_GetWordByNo(int handle, int number, char* out);
CVN_EXPORT int CVN_STDCALL vcEcDict_GetDetailLength(int handle, int section);
CVN_EXPORT void CVN_STDCALL vcEcDict_GetDetailLengthArray(int handle, std::int32_t* lengths);
CVN_EXPORT int CVN_STDCALL vcEcDict_GetAllDetails(int handle, char* buffer);
CVN_EXPORT int CVN_STDCALL vcEcDict_GetOneDetail(int handle, char* buffer, int section);
// List boxes are window handles of the platform layer; their strings arrive as LB_ADDSTRING.
CVN_EXPORT int CVN_STDCALL vcEcDict_FillListWithEnglish(int handle, int listBox);
CVN_EXPORT void CVN_STDCALL vcEcDict_FillRelatedWordList(int handle, int synonymList, int antonymList);
