/*
 * Answers system queries with fixed values; only the folder text is copied, through copyToBuffer
 * with a size of 100.
 */
#include "core/system_info.h"

#include "platform/codepage.h"

CVN_EXPORT int CVN_STDCALL vcGetSystemDir(char* buffer) {
    if (!buffer) return 0;
    return static_cast<int>(platform::codepage::copyToBuffer(buffer, 100, "/usr/bin"));
}

CVN_EXPORT int CVN_STDCALL vcNtOr95() {
    return kSystemFamilyNeither9xNorNt;
}

CVN_EXPORT int CVN_STDCALL vcIsXpCompitableInVista() {
    return 0;
}
