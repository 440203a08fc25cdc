// The common library's file-level WAV exports (parameters, length, cutting a
// span, the sound-output test and the event pass) and its PCM buffer conversions.
#pragma once

#include "platform/export.h"

// para receives channels, bits, rate, data bytes and length in ms; 1 on success.
CVN_EXPORT int CVN_STDCALL vcGetWaveFilePara(const char* path, int* para);
// The length in ms, -1 when the file is no WAV that reads.
CVN_EXPORT int CVN_STDCALL vcGetWaveFileLenInTime(const char* path);
// Copies start..end ms of the source into a new WAV; an end below 0 copies to
// the end of the data; without a buffer the copy goes in 2048-byte blocks.
CVN_EXPORT int CVN_STDCALL ExtractWaveSeg(const char* source, const char* target, int startMs, int endMs,
                                          char* buffer, int bufferSize);
CVN_EXPORT int CVN_STDCALL vcExtractWaveSeg(const char* source, const char* target, int startMs, int endMs,
                                            char* buffer, int bufferSize);
// The number of sound output devices.
CVN_EXPORT int CVN_STDCALL vcIfAudioReady();
// One pass over the events queued for the application's thread.
CVN_EXPORT int CVN_STDCALL DoEvents();

// PCM buffers from one format to another; the interface's scratch size is not needed.
CVN_EXPORT int CVN_STDCALL vcWaveBufConvert(int srcBits, int srcChannels, int srcRate, int dstBits,
                                            int dstChannels, int dstRate, const void* input, void* output,
                                            int frames, int scratchSize);
CVN_EXPORT int CVN_STDCALL WaveBuf8To16(const void* input, void* output, int samples);
CVN_EXPORT int CVN_STDCALL WaveBufMonoToStero(int bits, const void* input, void* output, int frames);
CVN_EXPORT int CVN_STDCALL WaveBufAmplifyBitrate(int bits, int channels, int factor, const void* input,
                                                 void* output, int frames);
// 2 when the source is mono (copied to the target), 0 after a conversion, -1 on failure.
CVN_EXPORT int CVN_STDCALL vcWaveSteroToMono(const char* source, const char* target);
