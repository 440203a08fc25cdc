// The common library's doors to the outside: help topics, the web browser and
// mail program (one address, one argument), reading the start of a web page
// with a time-out, and the companion and speech-installer calls.
#pragma once

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcHtmlHelp(const char* helpReference);
CVN_EXPORT int CVN_STDCALL vcHttpPage(const char* address);
CVN_EXPORT int CVN_STDCALL vcSendMailTo(const char* address, const char* subject);
CVN_EXPORT int CVN_STDCALL vcReadUrlContent(const char* address, char* buffer, int size);
CVN_EXPORT int CVN_STDCALL vcStartSp(const char* programPath);
CVN_EXPORT int CVN_STDCALL vcMakeSureGenieCharacterExist();
