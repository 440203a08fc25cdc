// CWaveFile: reads and writes uncompressed PCM WAV files ("RIFF"/"WAVE" with a
// "fmt " and a "data" chunk), one object per open file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "wave/wave_format.h"

namespace cvn::wave {

class CWaveFile {
public:
    CWaveFile() = default;
    ~CWaveFile() { Close(); }
    CWaveFile(const CWaveFile&) = delete;
    CWaveFile& operator=(const CWaveFile&) = delete;

    // Stores the path (ANSI text) and a PCM format for Create.
    void SetFormat(int rate, int bits, int channels, std::string_view ansiPath);
    // Stores a path and a whole format block (for copying another file's format).
    void SetFormatBlock(const WaveFormat& format, std::string_view ansiPath);

    // Creates the file: RIFF/WAVE, a 16-byte "fmt " chunk and an empty "data"
    // chunk, positioned at the first sample byte. 1 on success, 0 on failure.
    int Create();
    // Opens an accepted PCM WAV for reading, positioned at the first sample byte.
    // 1 on success, -1 on failure (nothing stays open).
    int OpenToRead();
    // Reads up to n sample bytes, never past the end of the "data" chunk.
    // Returns the bytes read, 0 at the end (or when not open for reading).
    int Read(void* buffer, std::uint32_t n);
    // Appends n bytes of samples; returns the count written.
    int Write(const void* buffer, std::uint32_t n);
    // Writes the final chunk sizes of a created file and closes it.
    // 0 on success (and when not open), non-zero when the file could not be completed.
    int Close();
    void GetFormatFields(int& bits, int& rate, int& channels) const;

    bool isOpen() const { return file_ != nullptr; }
    bool isWriting() const { return writing_; }
    const std::string& path() const { return path_; }
    const WaveFormat& format() const { return format_; }
    const ChunkInfo& dataChunk() const { return data_; }
    const ChunkInfo& riffChunk() const { return riff_; }
    // Byte size and file offset of the sample data (for a file being written:
    // the bytes written so far and the offset of the first sample).
    std::uint32_t dataSize() const;
    std::uint32_t dataOffset() const { return dataOffset_; }
    // Current file offset.
    std::int64_t position() const { return pos_; }
    // Moves to a file offset (whence as for fseek); returns the new offset or -1.
    std::int64_t seekFile(std::int64_t offset, int whence);
    // Moves to a byte offset within the sample data, clamped to its end.
    bool seekData(std::uint64_t byteInData);

private:
    bool writeHeader();
    void resetState();

    std::string path_;
    ChunkInfo data_{};
    ChunkInfo riff_{};
    WaveFormat format_{};
    std::uint32_t dataSize_ = 0;
    std::uint32_t dataOffset_ = 0;
    std::FILE* file_ = nullptr;
    bool writing_ = false;
    bool writeFailed_ = false;
    std::int64_t pos_ = 0;
    std::int64_t highWater_ = 0;  // furthest offset written
};

// The five values of a WAV: channels, bits, rate, data size in bytes, length in ms.
struct WaveParams {
    int channels;
    int bits;
    int rate;
    int dataSize;
    int lengthMs;
};
static_assert(sizeof(WaveParams) == 20);

// Fills the five values of an accepted WAV; 1, or -1 when it does not open.
int ReadWaveFilePara(std::string_view ansiPath, int para[5]);

}  // namespace cvn::wave
