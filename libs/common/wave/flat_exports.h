// The flat WAV functions on a caller-owned WaveFileRecord (wave/wave_record.h).
// Both the common library and the recording library export them, each with its
// own table of open files: a record opened by one is unknown to the other.
#pragma once

#include "platform/export.h"

namespace cvn::wave {
struct WaveFileRecord;
}

CVN_EXPORT int CVN_STDCALL InitWaveFileObj(cvn::wave::WaveFileRecord* record, int rate, int bits,
                                           int channels, const char* path);
CVN_EXPORT int CVN_STDCALL CreateWaveFile(cvn::wave::WaveFileRecord* record);
CVN_EXPORT int CVN_STDCALL OpenWaveFileToRead(cvn::wave::WaveFileRecord* record);
CVN_EXPORT int CVN_STDCALL ReadFromWaveFile(cvn::wave::WaveFileRecord* record, void* buffer, int n);
CVN_EXPORT int CVN_STDCALL WriteWaveFile(cvn::wave::WaveFileRecord* record, const void* buffer, int n);
CVN_EXPORT int CVN_STDCALL CloseWaveFile(cvn::wave::WaveFileRecord* record);
CVN_EXPORT int CVN_STDCALL GetCurrentTimePos(cvn::wave::WaveFileRecord* record);
CVN_EXPORT int CVN_STDCALL SeekWaveFileByTime(cvn::wave::WaveFileRecord* record, int ms);
CVN_EXPORT int CVN_STDCALL SeekWaveFileByByte(cvn::wave::WaveFileRecord* record, int n);
CVN_EXPORT int CVN_STDCALL BetterSeekWaveFileByBytes(cvn::wave::WaveFileRecord* record, int offset,
                                                     int origin);
// format: the 16-byte PCM format block of a WAV.
CVN_EXPORT int CVN_STDCALL WaveByteLenToTimeLen(const void* format, int bytes);
CVN_EXPORT int CVN_STDCALL WaveTimeLenToByteLen(const void* format, int ms);
CVN_EXPORT int CVN_STDCALL WaveTimeOffsetToByteOffset(const void* format, int ms);
CVN_EXPORT int CVN_STDCALL GetWaveFileFormat(const char* path, void* format);
