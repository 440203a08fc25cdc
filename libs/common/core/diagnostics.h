// Exports kept for the programs' bindings: the start-up binding call, no-ops
// and two diagnostics that report to standard error.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/export.h"

struct DiagnosticRecord {
    std::int32_t numbers[4];
    char firstText[80];
    char secondText[80];
    char digits[20];
    std::int32_t count;
    std::int32_t series[7];
    const char* pointer;
};
static_assert(offsetof(DiagnosticRecord, firstText) == 16);
static_assert(offsetof(DiagnosticRecord, secondText) == 96);
static_assert(offsetof(DiagnosticRecord, digits) == 176);
static_assert(offsetof(DiagnosticRecord, count) == 196);
static_assert(offsetof(DiagnosticRecord, series) == 200);

CVN_EXPORT int CVN_STDCALL vcLoadHxcommon();
CVN_EXPORT int CVN_STDCALL vcVersionInfo();
CVN_EXPORT int CVN_STDCALL vcTestDebug();
CVN_EXPORT int CVN_STDCALL vcTmpTest();
CVN_EXPORT int CVN_STDCALL vcLoadPocketWords();
// Reports the record's texts, then fills it with sample values.
CVN_EXPORT int CVN_STDCALL vcTest(DiagnosticRecord* record);
// Reports one line (at most 97 bytes) of a stream of the programs' file records.
CVN_EXPORT int CVN_STDCALL vcTest2(std::int32_t stream);
