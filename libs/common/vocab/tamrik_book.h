// A word book of the vocabulary product: an index file of 32-bit offsets and a
// data file of word records in the shared record grammar (notebook_record.h).
// Reads books written with 00 separators (notebooks) and with FF separators
// (word books) alike.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class CTamrikBook {
public:
    // Fields also end at this byte (besides "$", 00 and FF).
    explicit CTamrikBook(unsigned char readSeparator = 0) : separator_(readSeparator) {}
    ~CTamrikBook();
    CTamrikBook(const CTamrikBook&) = delete;
    CTamrikBook& operator=(const CTamrikBook&) = delete;

    // Without a data path the data file is the index path followed by ".lib".
    void SetFileNames(std::string_view indexPath, const char* dataPath);
    const std::string& IndexPath() const { return indexPath_; }
    const std::string& DataPath() const { return dataPath_; }

    // Word count (index size / 4), or -1 when the index does not open.
    int OpenIdxWithMode(const char* mode);
    // Data file size, or -1 when it does not open.
    int OpenLibWithMode(const char* mode);
    void CloseIdxFile();
    void CloseLibFile();
    std::FILE* IdxFile() const { return index_; }
    std::FILE* LibFile() const { return data_; }
    // The byte at which the reader also ends fields.
    unsigned char Separator() const { return separator_; }

    // Index entry n of the open index; false when it cannot be read.
    bool ReadIndexEntry(int n, std::uint32_t* offset);

    // Reads the record whose leading byte is at offset from the open data file.
    // Every output may be null. The word keeps at most 196 bytes; the phonetic
    // keeps its brackets; a "{dd}" meaning prefix goes to number; line breaks
    // in the meaning become blanks.
    void ReadWordRecord(std::uint32_t offset, std::string* word, std::string* meaning, std::string* phonetic,
                        std::string* source, std::string* extra, int* number);

private:
    unsigned char separator_;
    std::string indexPath_;
    std::string dataPath_;
    std::FILE* index_ = nullptr;
    std::FILE* data_ = nullptr;
};
