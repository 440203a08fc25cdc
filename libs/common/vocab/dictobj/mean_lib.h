// The meaning library (96-byte records pairing a word with a short meaning and
// a phonetic, scrambled after the word) and the tool that gives every word of a
// word-list file a meaning line.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/export.h"

struct MeanLib {
    std::FILE* file;
    char path[256];
    std::uint8_t record[96];  // the last record looked up, unscrambled
};

CVN_EXPORT int CVN_STDCALL vcCmOpenMeanLib(MeanLib* library, const char* path);
// -1 when the word is absent; else the meaning's length, or 1 without a meaning output.
CVN_EXPORT int CVN_STDCALL vcCmGetMeanLibMeanAndPron(MeanLib* library, const char* word, char* meaning,
                                                     char* phonetic);
CVN_EXPORT int CVN_STDCALL vcCmGetMeanLibMean(MeanLib* library, const char* word, char* meaning);
CVN_EXPORT void CVN_STDCALL vcCmCloseMeanLib(MeanLib* library);
// Rewrites target (which may be the source) with each English line of the source
// followed by its meaning line; 0, or -1 when the source does not open or the
// target cannot be written (it is then left as it was).
CVN_EXPORT int CVN_STDCALL vcCmAppendMean(MeanLib* library, int wordSlot, int expressionSlot,
                                          const char* source, const char* target);
