// Word-summary exports of the dialogs library: building the summary of a run of
// lesson sentences and showing it in the linked playback window.
#pragma once

#include <cstdint>

#include "platform/export.h"

// 0 when both files were written, -1 otherwise (a message says why unless the book does not open).
CVN_EXPORT int CVN_STDCALL bcWordSummary_Init(const char* bookPath, int firstSentence, int count, int kind,
                                              const char* indexPath, const char* dataPath);
// Kept for the host; nothing reads them.
CVN_EXPORT void CVN_STDCALL bcWordSummary_SetUserSndPath(const char* first, const char* second);

// Show the linked playback window (modal) on the two summary files; -1 when they
// do not open. The dictionary: "dictmp3small" (LoadAndShow), the vocabulary
// product's when installed (Ex), the one given (Ex2).
CVN_EXPORT int CVN_STDCALL bcWordSummary_LoadAndShow(const char* indexPath, const char* dataPath,
                                                     const char* applicationName);
CVN_EXPORT int CVN_STDCALL bcWordSummary_LoadAndShowEx(const char* indexPath, const char* dataPath,
                                                       const char* applicationName, std::int32_t scriptMode);
CVN_EXPORT int CVN_STDCALL bcWordSummary_LoadAndShowEx2(const char* indexPath, const char* dataPath,
                                                        const char* applicationName, std::int32_t scriptMode,
                                                        const char* dictIndexPath, const char* dictDataPath,
                                                        const char* unusedText, double unusedNumber);
