// The common library's MP3 exports: conversion to WAV (whole file, with progress,
// on the worker thread, a span), the duration, and the digest job of one source
// at a time on its worker thread.
#pragma once

#include "platform/export.h"

// MPEG audio to a PCM WAV; 0 on success. elapsedSeconds (may be null) receives the time taken.
CVN_EXPORT int CVN_STDCALL vcMp3ToWav(const char* mp3Path, const char* wavPath, int* elapsedSeconds);
// The same, moving the progress bar progressWindow (0: none).
CVN_EXPORT int CVN_STDCALL vcMp3ToWavShowProgress(const char* mp3Path, const char* wavPath,
                                                  int progressWindow, int* elapsedSeconds);
// The conversion on the worker thread (1 started, 0 not), polled with
// vcGetMp3ToWavPercentage: 0..100 while it runs, 1000 when it ended, 1001 when it failed.
CVN_EXPORT int CVN_STDCALL vcMp3ToWavByThread(const char* mp3Path, const char* wavPath);
CVN_EXPORT int CVN_STDCALL vcGetMp3ToWavPercentage();
CVN_EXPORT void CVN_STDCALL vcCancelConvert();
// A span of an MP3 to a WAV (endMs < 0: to the end; reduce non-zero: a smaller format); 0 or -1.
CVN_EXPORT int CVN_STDCALL vcExtractMp3ToWav(const char* mp3Path, const char* wavPath, int startMs, int endMs,
                                             int reduce);
// The duration in ms, 0 when the file is no MP3 that decodes.
CVN_EXPORT int CVN_STDCALL vcGetMp3FileLengthInTime(const char* mp3Path);

// The digest job: set up (1, or -1 for a missing or too long path), optionally
// limited to a span, then run here or on the worker thread and polled as above.
CVN_EXPORT int CVN_STDCALL vcInitMakingDigestProcess(const char* sourcePath, const char* digestPath,
                                                     int intervalMs);
CVN_EXPORT void CVN_STDCALL vcSetDigestInterval(int startMs, int endMs);
CVN_EXPORT int CVN_STDCALL vcMakeWaveDigestThread(void* unused);
CVN_EXPORT int CVN_STDCALL vcMakeMp3DigestThread(void* unused);
CVN_EXPORT int CVN_STDCALL vcCreateMakingDigestThread();
CVN_EXPORT void CVN_STDCALL vcCancelMakeDigest();
CVN_EXPORT int CVN_STDCALL vcGetMakeDigestPercentage();
