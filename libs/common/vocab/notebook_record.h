// The word record grammar shared by notebooks, word books and word-summary files:
// separator, word "[" phonetic "]" meaning, separator, 01, source, separator,
// extra, separator, FF. Notebooks use 00 as separator, word books FF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace cvn::vocab {

inline constexpr unsigned char kNotebookSeparator = 0x00;
inline constexpr unsigned char kWordBookSeparator = 0xFF;
inline constexpr unsigned char kRecordEnd = 0xFF;
inline constexpr unsigned char kSourceMark = 0x01;

// The texts of one record (code page 936).
struct WordRecordText {
    std::string_view word;
    std::string_view meaning;
    std::string_view phonetic;
    std::string_view source = {};
    std::string_view extra = {};
};

// The bytes of one record with this separator. firstLineOnly keeps the meaning
// up to its first CR or LF. The writer stores no byte the readers would stop
// at: "$" becomes the full-width "＄", FF bytes are dropped, a "[" in the word
// and a "]" inside the phonetic become "［" and "］" (a double-byte character
// whose second byte is such a stop byte becomes "？"). The phonetic keeps its
// own brackets and gets the missing ones ("" is written "[]").
std::string encodeWordRecord(const WordRecordText& text, unsigned char separator, bool firstLineOnly);

// Where a reader puts what it read; every pointer may be null.
struct WordRecordOutputs {
    std::string* word = nullptr;
    std::string* meaning = nullptr;
    std::string* phonetic = nullptr;  // brackets included
    std::string* source = nullptr;
    std::string* extra = nullptr;
    int* number = nullptr;  // the "{dd}" meaning prefix, when there is one
};

// The two readers differ in where a field ends:
// - notebook reader: at its separator, "$" or the end of the file;
// - word-book reader: also at 00 and FF, and line breaks in the meaning become blanks.
// Both keep at most 196 bytes of the word (cut on a character boundary), read the
// phonetic up to "]", end the record after the meaning when no 01 follows, read
// the extra only when asked and end it at a 06 that follows more than 3000 bytes.
// A record cut short by the end of the file ends every field there.
enum class RecordDialect { Notebook, WordBook };

// Reads the record whose leading byte is at offset. Outputs are cleared first;
// nothing is read when the stream is null or the offset cannot be reached.
void readWordRecord(std::FILE* data, std::uint32_t offset, RecordDialect dialect, unsigned char separator,
                    const WordRecordOutputs& out);

// Index files: 32-bit little-endian offsets, one per word.
// Entry n of the index; false when it cannot be read.
bool readIndexEntry(std::FILE* index, int n, std::uint32_t* offset);
// Writes one entry at the stream's position; false on a write error.
bool writeIndexEntry(std::FILE* index, std::uint32_t offset);

}  // namespace cvn::vocab
