// Exports of the common library's other areas that the sound functions call.
#pragma once

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcMp3ToWav(const char* mp3Path, const char* wavPath, int* elapsedSeconds);
CVN_EXPORT int CVN_STDCALL vcExtractMp3ToWav(const char* mp3Path, const char* wavPath, int startMs, int endMs,
                                             int reduce);
CVN_EXPORT int CVN_STDCALL vcGetMp3FileLengthInTime(const char* mp3Path);
CVN_EXPORT int CVN_STDCALL vcExtractWaveSeg(const char* sourcePath, const char* targetPath, int startMs,
                                            int endMs, char* buffer, int bufferSize);
