// The sentence-sound exports of the sentence-book library.
#pragma once

#include <string>

#include "make_sound_file.h"
#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL bcSentence_MakeSndFile(int slot, int recordNo, int soundCentre, char allowSpeech,
                                                  int* usedSpeech, const char* targetBase, int toWav,
                                                  char userSound);
CVN_EXPORT void CVN_STDCALL bcConvertSentenceToFileName(const char* text, char* buffer);
