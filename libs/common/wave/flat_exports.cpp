// The flat WAV functions on a caller-owned WaveFileRecord. Compiled into each
// library that exports them, so every library keeps its own table of open files.
#include "wave/flat_exports.h"

#include "platform/export.h"
#include "wave/wave_record.h"

using cvn::wave::WaveFileRecord;
namespace rec = cvn::wave::record;

// The caller owns the record. Each function here that takes one passes the pointer on unchecked
// and returns the record function's result unchanged, so a null check or a new result code belongs
// in cvn::wave::record.
CVN_EXPORT int CVN_STDCALL InitWaveFileObj(WaveFileRecord* record, int rate, int bits, int channels, const char* path) {
    return rec::init(record, rate, bits, channels, path);
}
CVN_EXPORT int CVN_STDCALL CreateWaveFile(WaveFileRecord* record) { return rec::create(record); }
CVN_EXPORT int CVN_STDCALL OpenWaveFileToRead(WaveFileRecord* record) { return rec::openToRead(record); }
CVN_EXPORT int CVN_STDCALL ReadFromWaveFile(WaveFileRecord* record, void* buffer, int n) {
    return rec::read(record, buffer, n);
}
CVN_EXPORT int CVN_STDCALL WriteWaveFile(WaveFileRecord* record, const void* buffer, int n) {
    return rec::write(record, buffer, n);
}
CVN_EXPORT int CVN_STDCALL CloseWaveFile(WaveFileRecord* record) { return rec::close(record); }
CVN_EXPORT int CVN_STDCALL GetCurrentTimePos(WaveFileRecord* record) { return rec::currentTimePos(record); }
CVN_EXPORT int CVN_STDCALL SeekWaveFileByTime(WaveFileRecord* record, int ms) { return rec::seekByTime(record, ms); }
CVN_EXPORT int CVN_STDCALL SeekWaveFileByByte(WaveFileRecord* record, int n) { return rec::seekByByte(record, n); }
// Takes an origin besides the offset, where SeekWaveFileByByte takes a single number.
CVN_EXPORT int CVN_STDCALL BetterSeekWaveFileByBytes(WaveFileRecord* record, int offset, int origin) {
    return rec::betterSeekByBytes(record, offset, origin);
}
// This function and the next two need only a format block, not a record, so they can be called
// with no file open.
CVN_EXPORT int CVN_STDCALL WaveByteLenToTimeLen(const void* format, int bytes) {
    return rec::byteLenToTimeLen(format, bytes);
}
CVN_EXPORT int CVN_STDCALL WaveTimeLenToByteLen(const void* format, int ms) { return rec::timeLenToByteLen(format, ms); }
// Has the same parameters as WaveTimeLenToByteLen but goes to a different record function, so the
// two must not be merged on their signatures alone.
CVN_EXPORT int CVN_STDCALL WaveTimeOffsetToByteOffset(const void* format, int ms) {
    return rec::timeOffsetToByteOffset(format, ms);
}
// Works from a path and takes no record. The untyped format pointer carries no size, so the caller
// must provide room for the format block.
CVN_EXPORT int CVN_STDCALL GetWaveFileFormat(const char* path, void* format) {
    return rec::getWaveFileFormat(path, format);
}
