// WAV to MP3 through the platform's encoder stream interface.
#pragma once

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcEncodeWavToMp3ShowProgress(const char* wavPath, const char* mp3Path, int bitrate,
                                                        int progressWindow);
CVN_EXPORT int CVN_STDCALL vcEncodeWavToMp3(const char* wavPath, const char* mp3Path, int bitrate);
