// Pronunciation libraries: the sorted index of 96-byte records that name a
// stretch of a data file holding one sound, the search over it, the extraction
// of one sound into a file, and the unscrambling of learner recordings.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace cvn::sound {

// One index record as it lies in the file (little-endian).
struct CSndIdxRec {
    std::array<char, 64> key{};  // NUL-terminated; the search looks at 63 bytes
    std::int32_t dataOffset = 0;
    std::int32_t dataLength = 0;
    std::array<char, 16> dataFile{};  // empty: the library's data path is the data file
    std::int16_t skipMark = 0;
    std::int16_t reserved = 0;
    std::int32_t format = 0;  // non-zero WAV, 0 MP3

    static constexpr std::size_t kSize = 96;
    static constexpr std::size_t kKeyOffset = 0, kDataOffsetOffset = 64, kDataLengthOffset = 68,
                                 kDataFileOffset = 72, kSkipMarkOffset = 88, kReservedOffset = 90,
                                 kFormatOffset = 92;
    static_assert(kFormatOffset + 4 == kSize);

    static CSndIdxRec decode(const unsigned char* bytes);
    void encode(unsigned char* bytes) const;
    std::string keyText() const;
    std::string dataFileText() const;
};

// Lowered (A-Z only) key cut to width - 1 bytes, as the search compares it.
std::string searchKey(std::string_view key, int width = 64);

// The index file of one library, read through one file position.
class TIndexFile {
public:
    TIndexFile() = default;
    ~TIndexFile() { Close(); }
    TIndexFile(TIndexFile&& other) noexcept;
    TIndexFile& operator=(TIndexFile&& other) noexcept;
    TIndexFile(const TIndexFile&) = delete;
    TIndexFile& operator=(const TIndexFile&) = delete;

    void SetFileName(std::string ansiPath) { fileName_ = std::move(ansiPath); }
    const std::string& fileName() const { return fileName_; }
    // Modes 0 "rb", 1 "wb", 2 "r+b", 3 "ab"; 1 when a file is open afterwards, else -1.
    int Open(int mode);
    void Close();
    bool isOpen() const { return file_ != nullptr; }
    // Byte position of the record whose key equals key (see the search in the
    // .cpp), copied to out; -1 when absent.
    long Find(std::string_view key, int keyWidth, CSndIdxRec& out);

private:
    std::string fileName_;
    std::FILE* file_ = nullptr;
};

// Results of an extraction.
inline constexpr int kWroteWav = 1;
inline constexpr int kWroteMp3 = 2;
inline constexpr int kPresent = 3;
inline constexpr int kAbsent = -1;

// One library added to a sound centre.
class CSndDict {
public:
    int Open(std::string_view indexPath, std::string_view dataPath, int skip);
    void Close() { index_.Close(); }
    // 1 WAV written (an MP3 also converted), 2 MP3 written, 3 only asked and
    // present, -1 absent, skipped, unreadable or not written (nothing is left behind).
    int Extract(std::string_view key, std::string_view outBase, bool toWav, bool scrambled, bool onlyAsk);
    const CSndIdxRec& currentRecord() const { return current_; }

private:
    CSndIdxRec current_;
    TIndexFile index_;
    std::string dataPath_;
    int skip_ = 0;
};

// Writes the unscrambled MP3 of a learner recording; 1, or -1 when either file
// cannot be opened or written (no partial target is left).
int UnscrambleUserSound(std::string_view sourcePath, std::string_view targetPath);

// Copies the bytes [offset, offset + length) of source into target through a
// temporary file; false (and no target) when the source is short or unreadable.
bool copyStretch(std::FILE* source, std::int64_t offset, std::int64_t length, std::string_view targetAnsi);

}  // namespace cvn::sound
