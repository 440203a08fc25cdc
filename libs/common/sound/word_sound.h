// One word's sound taken straight out of a pronunciation library (offsets as
// stored), and the click sounds of the skinned buttons.
#pragma once

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcMakeWordSndFile(const char* word, const char* libraryFolder,
                                             const char* indexName, const char* targetBase);
