// Exports of the pop-up dictionary: open it on a clicked word (modal), show or
// hide its buttons while it is open, and hand the host what it last saved.
#pragma once

#include <cstdint>

#include "platform/export.h"

// The screen rectangle of the clicked word; ownMeaning may be null. The search
// result: 1 found, -1 not found (the window opens all the same).
CVN_EXPORT int CVN_STDCALL bcEcDict_PopSearchWnd(std::int32_t hostWindow, int slot, const char* word,
                                                 int left, int top, int width, int height,
                                                 const char* ownMeaning, int showSaveWord,
                                                 int showSaveMeaning);
// As bcEcDict_PopSearchWnd, and before the window opens the look-up's word (at most
// 100 bytes), meaning (600) and phonetics (200) go into the buffers given. 1.
CVN_EXPORT int CVN_STDCALL bcEcDict_PopSearchWndEx(std::int32_t hostWindow, int slot, const char* word,
                                                   int left, int top, int width, int height,
                                                   const char* ownMeaning, int showSaveWord,
                                                   int showSaveMeaning, char* wordOut, char* meaningOut,
                                                   char* phoneticsOut);
CVN_EXPORT void CVN_STDCALL bcEcDict_ShowButton(const char* buttonName, int visible);
// The word (at most 100 bytes), meaning (400) and phonetics (100) the open pop-up
// last saved; each buffer may be null; empty texts while no pop-up is open.
CVN_EXPORT void CVN_STDCALL bcDictDll_GetSavedWord(char* word, char* meaning, char* phonetics);
