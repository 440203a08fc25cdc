// The sound centre's exports: handles 1 to 19, each a searcher that turns a
// word, a word with its meaning, a sentence or a sentence pair into a sound
// file. An unknown or closed handle gives the failure result.
#pragma once

#include "platform/export.h"

// A new sound centre (speech non-zero: with speech when it is available), -1 when all are in use.
CVN_EXPORT int CVN_STDCALL vcSndCenter_OpenEx(int speech, int bits, int rate, int channels, int voiceRate);
CVN_EXPORT int CVN_STDCALL vcSndCenter_Open(int speech, int bits, int rate, int channels);
CVN_EXPORT int CVN_STDCALL vcSndCenter_IsTtsAvailable(int h);
CVN_EXPORT int CVN_STDCALL vcSndCenter_SetTtsVoiceRate(int h, int rate);
CVN_EXPORT int CVN_STDCALL vcSndCenter_SetTtsVoiceName(int h, const char* name);
CVN_EXPORT int CVN_STDCALL vcSndCenter_SetChineseTtsVoiceName(int h, const char* name);
CVN_EXPORT int CVN_STDCALL vcSndCenter_AddSndLib(int h, const char* indexPath, const char* dataPath, int kind,
                                                 int skip);
// The sound of a text (kind 0 word, 1 word with meaning, 2 sentence, 3 English
// NUL Chinese) into outBase + ".wav" or ".mp3"; -1 when none could be had.
// CanSpeak answers the same without writing.
CVN_EXPORT int CVN_STDCALL vcSndCenter_GetSndFile(int h, const char* text, int kind, const char* outBase,
                                                  int toWav, int allowSpeech, int* usedSpeech,
                                                  const char* userFolder);
CVN_EXPORT int CVN_STDCALL vcSndCenter_CanSpeak(int h, const char* text, int kind, const char* outBase,
                                                int toWav, int allowSpeech, int* usedSpeech,
                                                const char* userFolder);
CVN_EXPORT void CVN_STDCALL vcSndCenter_Close(int h);
// One sentence looked up in one sentence library (folder with its trailing backslash, index file name).
CVN_EXPORT int CVN_STDCALL vcMakeSentenceSndFile(const char* sentence, const char* libraryFolder,
                                                 const char* indexName, const char* outBase, int toWav);
