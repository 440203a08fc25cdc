// Word sets kept in memory behind slot numbers 1..29: a caller collects words
// and asks whether a word is among them (bytes compared exactly).
#pragma once

#include "platform/export.h"

// The first free slot, or 0 when all 29 hold sets.
CVN_EXPORT int CVN_STDCALL vcCWordMSet_New();
// Slot 0, a slot above 29 or one without a set: nothing.
CVN_EXPORT void CVN_STDCALL vcCWordMSet_AddWord(int slot, const char* word);
// 1 when the word is in the set, else 0 (also for a slot without a set).
CVN_EXPORT int CVN_STDCALL vcCWordMSet_IsWordExists(int slot, const char* word);
CVN_EXPORT void CVN_STDCALL vcCWordMSet_Delete(int slot);
