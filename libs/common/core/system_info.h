// What the programs ask of the operating system, answered truthfully for Linux.
#pragma once

#include "platform/export.h"

// "/usr/bin", where the system's programs live; the result is its length
// (0 for a null buffer). The buffer holds at least 100 bytes.
CVN_EXPORT int CVN_STDCALL vcGetSystemDir(char* buffer);
// The family code of the original table: Linux is neither the 9x nor the NT
// family, which the table reports as code 2.
inline constexpr int kSystemFamilyNeither9xNorNt = 2;
CVN_EXPORT int CVN_STDCALL vcNtOr95();
// No compatibility layer pretends an older system here: always 0.
CVN_EXPORT int CVN_STDCALL vcIsXpCompitableInVista();
