// The tape: a PCM WAV file that is created new or opened for appending,
// written at a tape position while recording and completed when it closes.
// A new tape has an 18-byte "fmt " chunk (extension size 0).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "wave/wave_format.h"

namespace cvn::recording::tape {

// What went wrong, numbered as the messages number it.
enum class TapeError {
    None = 0,
    CannotOpen = 18,      // the file does not open for reading
    CreateFile = 19,      // a new tape cannot be created
    NotWritable = 20,     // the file does not open for reading and writing
    ReadFirstChunk = 21,  // the first chunk cannot be read
    NotWave = 22,         // the first chunk is no "RIFF"/"WAVE"
    NoFormat = 23,        // no "fmt " chunk
    ShortFormat = 24,     // "fmt " shorter than 16 bytes
    BadFormat = 25,       // "fmt " unreadable, not PCM, or no format we can record
    LeaveFormat = 26,     // the chunk after "fmt " cannot be reached
    NoData = 27,          // no "data" chunk
    CreateRiff = 28,      // writing the parts of a new tape's header
    CreateFmt = 29,
    WriteFormat = 30,
    LeaveFmt = 31,
    CreateData = 32,
};

class TapeFile {
public:
    TapeFile() = default;
    ~TapeFile();
    TapeFile(const TapeFile&) = delete;
    TapeFile& operator=(const TapeFile&) = delete;

    // Creates (replacing) a tape in this format; positioned at the first sample byte.
    TapeError create(std::string_view ansiPath, const wave::WaveFormat& format);
    // Opens an existing PCM WAV for appending: the data runs to the end of its
    // "data" chunk when the chunk's size is consistent (it ends at the end of
    // the file, or a well-formed chunk follows it), else to the end of the file.
    TapeError openForAppend(std::string_view ansiPath);

    bool isOpen() const { return file_ != nullptr; }
    bool isNew() const { return created_; }
    const wave::WaveFormat& format() const { return format_; }
    std::uint32_t dataOffset() const { return dataOffset_; }
    std::uint32_t dataLength() const { return dataLength_; }

    // Makes the data end at a file offset (what lay after it is no longer data)
    // and moves there for writing. The offset is kept inside the file's data area.
    bool beginWritingAt(std::uint32_t offset);
    // Writes at the current place; returns the bytes written (all of them or fewer on failure).
    std::size_t write(const void* bytes, std::size_t n);
    // Moves the file to an offset (no change to the data).
    bool seek(std::uint32_t offset);

    // Closes the tape. Mode 3 (a new tape) and mode 2 (an appended tape)
    // complete it when it was created or written on: the file is cut at the end
    // of its data (and a pad byte when the data is odd), the "data" size and the
    // "RIFF" size (file size - 8) are written. A tape appended to but not
    // written on, and any other mode, closes unchanged. 0, or -1 when the file
    // could not be completed.
    int close(int mode);
    // Closes without completing (the tape is abandoned).
    void abandon();

private:
    std::FILE* file_ = nullptr;
    bool created_ = false;
    bool writtenOn_ = false;
    wave::WaveFormat format_{};
    std::uint32_t dataOffset_ = 0;
    std::uint32_t dataLength_ = 0;
    std::uint32_t position_ = 0;
};

}  // namespace cvn::recording::tape
