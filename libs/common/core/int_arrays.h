// Integer array files (headerless little-endian 32-bit values) and the array
// helpers of the programs: sorting, searching, de-duplicating, shuffling.
#pragma once

#include "platform/export.h"

// 0, or -1 when the file cannot be written (the old file then stays as it was).
CVN_EXPORT int CVN_STDCALL vcWriteIntArrayToFile(const char* path, const int* array, int count);
// Reads up to count values (a count of -1 reads nothing); 0, or -1 when the file does not open.
CVN_EXPORT int CVN_STDCALL vcReadIntArrayFromFile(const char* path, int* array, int count);
CVN_EXPORT int CVN_STDCALL vcGetIntArrayFileElements(const char* path);
CVN_EXPORT int CVN_STDCALL vcSortIntArray(int* array, int count);
CVN_EXPORT int CVN_STDCALL vcBinarySearchIntArray(const int* array, int count, int key);
// Ascending as unsigned 32-bit values (also above 2^31).
CVN_EXPORT int CVN_STDCALL vcSortUINT(unsigned int* array, int count);
CVN_EXPORT int CVN_STDCALL vcRemoveSameUINT(unsigned int* array, int count);
// An unbiased shuffle (Fisher-Yates).
CVN_EXPORT int CVN_STDCALL vcRandomIntArray(int* array, int count);
