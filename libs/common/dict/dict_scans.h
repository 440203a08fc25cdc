// Scans over an open English-Chinese dictionary (wildcard pattern, similar
// spellings), the converter of the older dictionary files, and word-forms files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/export.h"

// Scrambles or unscrambles bytes of a word-forms file read at a file position.
void EcDictUnscramble(std::int64_t filePosition, std::uint8_t* bytes, std::size_t count);

CVN_EXPORT int CVN_STDCALL vcEcDict_WildSearch(int handle, char* pattern, char* out, int listBox, int progressBar);
CVN_EXPORT int CVN_STDCALL vcEcDict_FindSimilarWords(int handle, char* word, int listBox, int progressBar);
CVN_EXPORT int CVN_STDCALL vcOldDictToNew();
CVN_EXPORT int CVN_STDCALL vcFindVary(const char* formsPath, const char* wordOrPhrase, char* out);
// Two English words written nearly alike (one letter changed, added, dropped or
// two swapped, and a few longer-word cases).
CVN_EXPORT int CVN_STDCALL vcIfSimularWords(const char* first, const char* second);
