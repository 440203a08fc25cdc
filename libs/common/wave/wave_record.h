// WaveFileRecord: the caller-owned record of the flat WAV functions, and the
// operations on it. The record holds a handle number, never a pointer: the
// open files live in a table of the library that opened them, so a stale or
// garbage record is refused instead of crashing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wave/wave_file.h"
#include "wave/wave_format.h"

namespace cvn::wave {

inline constexpr std::size_t kWavePathBytes = 200;

struct WaveFileRecord {
    char path[kWavePathBytes];  // NUL-terminated ANSI path
    ChunkInfo dataChunk;        // the "data" chunk while writing or reading
    ChunkInfo riffChunk;        // the outer "RIFF"/"WAVE" chunk
    WaveFormat format;          // the PCM format block
    std::uint32_t file;         // handle of the open file, 0 when closed
    std::uint32_t dataSize;     // byte size of the "data" chunk (reading)
    std::uint32_t dataOffset;   // file offset of the first sample byte
};
static_assert(sizeof(WaveFileRecord) == 268);
static_assert(offsetof(WaveFileRecord, dataChunk) == 200);
static_assert(offsetof(WaveFileRecord, riffChunk) == 220);
static_assert(offsetof(WaveFileRecord, format) == 240);
static_assert(offsetof(WaveFileRecord, file) == 256);
static_assert(offsetof(WaveFileRecord, dataSize) == 260);
static_assert(offsetof(WaveFileRecord, dataOffset) == 264);

// The flat functions' behaviour, shared by every library that exports them.
namespace record {
int init(WaveFileRecord* r, int rate, int bits, int channels, const char* path);
int create(WaveFileRecord* r);
int openToRead(WaveFileRecord* r);
int read(WaveFileRecord* r, void* buffer, int n);
int write(WaveFileRecord* r, const void* buffer, int n);
int close(WaveFileRecord* r);
int currentTimePos(WaveFileRecord* r);
int seekByTime(WaveFileRecord* r, int ms);
int seekByByte(WaveFileRecord* r, int n);
int betterSeekByBytes(WaveFileRecord* r, int offset, int origin);
int byteLenToTimeLen(const void* format, int bytes);
int timeLenToByteLen(const void* format, int ms);
int timeOffsetToByteOffset(const void* format, int ms);
int getWaveFileFormat(const char* path, void* format);
}  // namespace record

}  // namespace cvn::wave
