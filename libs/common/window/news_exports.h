// The news channel's exports: the first channel and the partner's ("ForVoskel"),
// each a list file of numbered news lines and the number of the newest one seen.
#pragma once

#include "platform/export.h"

CVN_EXPORT void* CVN_STDCALL vcInitZuvAdv();
CVN_EXPORT void* CVN_STDCALL vcInitZuvAdvForVoskel();
CVN_EXPORT int CVN_STDCALL vcEndZuvAdv();
CVN_EXPORT int CVN_STDCALL vcEndZuvAdvForVoskel();
// The list path goes to pathOut when given (at most 260 bytes with its NUL).
CVN_EXPORT int CVN_STDCALL vcIfNewMsgExist(char* pathOut);
CVN_EXPORT int CVN_STDCALL vcIfNewMsgExistForVoskel(char* pathOut);
CVN_EXPORT int CVN_STDCALL vcSetMaxViewedMsg(int number);
CVN_EXPORT int CVN_STDCALL vcSetMaxViewedMsgForVoskel(int number);
