// Registry values on the registry store (platform/registry.h). Roots are the
// predefined key values the programs pass (HKEY_CLASSES_ROOT 0x80000000,
// HKEY_CURRENT_USER 0x80000001, HKEY_LOCAL_MACHINE 0x80000002). Texts are
// ANSI at the exports. Reads never create a key.
#pragma once

#include <string>

#include "platform/export.h"

// 0 with the value in *value; -1 when the value is missing or not a number.
CVN_EXPORT int CVN_STDCALL vcGetKeyValueInt(int root, const char* subKey, const char* name, int* value);
// 0: *size becomes the stored byte count (terminator included) and a NUL is
// also written at buffer[*size]; the buffer holds *size + 1 bytes. -1 when the
// value is missing or does not fit; the buffer is then untouched.
CVN_EXPORT int CVN_STDCALL vcGetKeyValueString(int root, const char* subKey, const char* name, char* buffer,
                                               int* size);
CVN_EXPORT int CVN_STDCALL vcWriteKeyValueInt(int root, const char* subKey, const char* name, int value);
CVN_EXPORT int CVN_STDCALL vcWriteKeyValueString(int root, const char* subKey, const char* name,
                                                 const char* text);
// Always 0.
CVN_EXPORT int CVN_STDCALL vcDeleteKeyValue(int root, const char* subKey, const char* name);

// The navigation click sound: the saved path goes to output (at least 201
// bytes) and the sound is switched off; vcSetNavigateSnd writes it back.
CVN_EXPORT int CVN_STDCALL vcRemoveNavigateSnd(char* savedPath);
CVN_EXPORT int CVN_STDCALL vcSetNavigateSnd(const char* soundPath);

// The install folders of the sibling sentence and vocabulary products
// ("InstallPath" of their keys, ANSI), "" when they are not installed.
std::string GetPellowInstallPath();
std::string GetTamrikInstallPath();
