// The English text reader: pairs English lines with the Chinese lines that
// follow them, or splits mixed "word pos. meaning" lines. Handles 1 to 19.
#pragma once

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcCEnglishTxtFile_Open(const char* path);
CVN_EXPORT int CVN_STDCALL vcCEnglishTxtFile_OpenEx(const char* path, int mixed);
// Both outputs hold 4000 bytes. 1 for an item, -1 at the end or for a handle that is not open.
CVN_EXPORT int CVN_STDCALL vcCEnglishTxtFile_GetNextItem(int handle, char* english, char* chinese);
CVN_EXPORT int CVN_STDCALL vcCEnglishTxtFile_Close(int handle);
