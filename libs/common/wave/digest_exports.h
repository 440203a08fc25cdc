// The common library's digest exports: digest handles 1 to 9 for drawing and
// for the automatic sentence file, and the synchronous digest makers. An
// unknown or closed handle gives -1 (or does nothing).
#pragma once

#include "platform/export.h"

// A handle for the digest file, -1 when it does not open or all handles are in use.
CVN_EXPORT int CVN_STDCALL vcDigestFile_Open(const char* path);
CVN_EXPORT void CVN_STDCALL vcDigestFile_Close(int handle);
// Draws onto a canvas handle (platform/canvas.h) with its current pen.
CVN_EXPORT void CVN_STDCALL vcDigestFile_Draw(int handle, int hdc, int height, int width, int startMs,
                                              int bytesPerPoint, int msPerByte);
// The sentence starts found at silences, written to outputPath: their number,
// 0 when fewer than two were found, -1 on failure.
CVN_EXPORT int CVN_STDCALL vcDigestFile_MakeAutoSentenceFile(int handle, const char* outputPath,
                                                             int threshold, int minSilence, int msPerByte);

// A digest of a PCM WAV: the ms covered, -1 on failure (progress to a bar when not 0).
CVN_EXPORT int CVN_STDCALL vcMakeWaveDigestFile(const char* wavPath, const char* digestPath, int intervalMs);
CVN_EXPORT int CVN_STDCALL vcMakeWaveDigestFileShowProgress(const char* wavPath, const char* digestPath,
                                                            int intervalMs, int progressWindow);
// Draws a digest file from its start; 0, or -1 when it does not open.
CVN_EXPORT int CVN_STDCALL vcDrawWaveDigestFile(const char* digestPath, int hdc, int height, int width,
                                                int msPerByte);
CVN_EXPORT int CVN_STDCALL vcDrawDigestFile(const char* digestPath, int hdc, int height, int width,
                                            int msPerByte);
