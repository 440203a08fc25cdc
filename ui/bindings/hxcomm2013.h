// The exports of the common library libhxcomm2013.so that the programs call,
// bound at run time and typed from the library's export headers. Each returns
// nullopt (or false) when the export cannot be bound.
#pragma once

#include <QString>

#include <optional>

#include "ui/bindings/library.h"

namespace bindings::hxcomm {

Library& library();

std::optional<int> vcLoadHxcommon();
std::optional<int> vcSndCenter_Open(int speech, int bits, int rate, int channels);
std::optional<int> vcSndCenter_IsTtsAvailable(int handle);
std::optional<int> vcSndCenter_SetTtsVoiceName(int handle, const QString& name);
std::optional<int> vcSndCenter_AddSndLib(int handle, const QString& indexPath, const QString& dataPath,
                                         int kind, int skip);
bool vcSndCenter_Close(int handle);
// The start of a web page (at most size - 10 bytes); nullopt when the call failed.
std::optional<QByteArray> vcReadUrlContent(const QString& address, int size);
std::optional<int> vcHtmlHelp(const QString& helpReference);
std::optional<int> vcHttpPage(const QString& address);
// A printable copy of a cloze page (options file empty: none); 1 written, -1 not.
std::optional<int> vcGenPrintableHtml(const QString& source, const QString& target, const QString& options,
                                      int problem, int numbered);
std::optional<int> vcSetMoveWindowProc(int window, int flag);
std::optional<int> vcSetMaxViewedMsg(int number);

// Waveform digests: the worker thread of one job at a time, and digests for drawing.
std::optional<int> vcInitMakingDigestProcess(const QString& source, const QString& digest, int stepMs);
std::optional<int> vcCreateMakingDigestThread();
std::optional<int> vcGetMakeDigestPercentage();
bool vcCancelMakeDigest();
bool vcCancelConvert();
std::optional<int> vcDigestFile_Open(const QString& digestPath);
bool vcDigestFile_Close(int handle);
// Draws the digest onto a canvas handle (platform/canvas.h) with its current pen:
// height and width in pixels, from startMs, digest bytes per two pixels, ms per digest byte.
bool vcDigestFile_Draw(int handle, int canvasHandle, int height, int width, int startMs,
                       int bytesPerTwoPixels, int msPerByte);
// Writes the sentence starts found at silences to path: their number, 0 when
// fewer than two were found, -1 on failure.
std::optional<int> vcDigestFile_MakeAutoSentenceFile(int handle, const QString& path, int level, int steps,
                                                     int msPerByte);
// The length in bytes of the text in the ANSI code page.
std::optional<int> vcStrlen(const QString& text);
// File times of derived files.
std::optional<int> vcIsSameTimeFiles(const QString& first, const QString& second);
std::optional<int> vcSetSameFileTime(const QString& source, const QString& target);
// MPEG audio to a WAV file; 0 on success.
std::optional<int> vcMp3ToWav(const QString& mp3Path, const QString& wavPath);
// The same on the worker thread, polled: 0..100 while it runs, 1000 when it
// ended, 1001 when it failed.
std::optional<int> vcMp3ToWavByThread(const QString& mp3Path, const QString& wavPath);
std::optional<int> vcGetMp3ToWavPercentage();
// A span of an MP3 to a WAV (end < 0: to the end); 0 on success.
std::optional<int> vcExtractMp3ToWav(const QString& mp3Path, const QString& wavPath, int startMs, int endMs,
                                     int small = 0);
// The duration in ms, 0 when the file is no MP3 that decodes.
std::optional<int> vcGetMp3FileLengthInTime(const QString& mp3Path);
// A PCM WAV to an MP3 at kbit/s, the bar (a window handle, or 0) moved in tens; 1 on success.
std::optional<int> vcEncodeWavToMp3ShowProgress(const QString& wavPath, const QString& mp3Path, int kbps,
                                                int progressBar);
std::optional<int> vcEncodeWavToMp3(const QString& wavPath, const QString& mp3Path, int kbps);

// --- The lesson player --------------------------------------------------------
// A word's sound from the sound centre into outBase + ".wav" (own recordings,
// pronunciation libraries, then speech when allowed); -1 when none could be had.
std::optional<int> vcSndCenter_GetSndFile(int handle, const QString& text, const QString& outBase,
                                          bool allowSpeech);
// 0 when the name holds a double quote or one of * / : < > ? \ |, else 1.
std::optional<int> vcIsValidFileName(const QString& name);

}  // namespace bindings::hxcomm
