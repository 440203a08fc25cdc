// Start-up and dictionary exports of the dialogs library.
#pragma once

#include "platform/export.h"

CVN_EXPORT void CVN_STDCALL bcNoteDictInit(int soundCentre);
CVN_EXPORT void CVN_STDCALL bcNoteDictInitEx(int soundCentre, int dictionarySlot, const char* applicationName,
                                             const char* dataFolder, int userSoundMode);
CVN_EXPORT void CVN_STDCALL bcNoteDict_SetHelpFile(const char* helpFile);

CVN_EXPORT int CVN_STDCALL bcEcDict_Open(const char* indexPath, const char* dataPath);
CVN_EXPORT int CVN_STDCALL bcEcDict_Close(int slot);
// Phonetics receive at most 100 bytes, the result word 64, the meaning 6000.
CVN_EXPORT int CVN_STDCALL bcEcDict_Search(int slot, char* word, char* phonetics, char* meaning, char* resultWord,
                                           int useWordForms);
