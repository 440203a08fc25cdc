/*
 * Converts fill-blank questions between text, a fixed record and its 260 stored bytes, and reads
 * and writes them in an open file. The file object keeps one record in memory together with its
 * index: load fills it, the caller changes it through loaded, and storeLoaded writes it back, so
 * these calls must come in that order. Reading with read and appending leave that record alone.
 */
#include "qbank/fill_blank_file.h"

#include <cstring>

#include "dict/ec_dict_format.h"
#include "platform/codepage.h"

namespace qbank {

FillBlankQtRecord fillBlankRecord(std::string_view text, int degree) {
    FillBlankQtRecord record;
    std::memset(&record, 0, sizeof record);
    // At most 255 bytes are copied into the zeroed 256-byte field, so a NUL always follows the
    // text.
    const std::size_t n = text.size() <= kFillBlankTextLimit
                              ? text.size()
                              : platform::codepage::cutPoint(text, kFillBlankTextLimit);
    std::memcpy(record.text, text.data(), n);
    record.degree = degree;
    return record;
}

std::string fillBlankText(const FillBlankQtRecord& record) {
    // The length is bounded because a record decoded from a file may have no NUL in its text.
    return std::string(record.text, strnlen(record.text, kFillBlankTextLimit));
}

void encodeFillBlankRecord(const FillBlankQtRecord& record, std::uint8_t* bytes) {
    std::memcpy(bytes, record.text, sizeof record.text);
    // The degree is stored at byte 256 in little-endian order, whatever the byte order of the
    // machine.
    cvn::dict::storeLe32(bytes + offsetof(FillBlankQtRecord, degree), record.degree);
}

void decodeFillBlankRecord(const std::uint8_t* bytes, FillBlankQtRecord& record) {
    std::memcpy(record.text, bytes, sizeof record.text);
    record.degree = cvn::dict::loadLe32(bytes + offsetof(FillBlankQtRecord, degree));
}

std::unique_ptr<FillBlankQtFile> FillBlankQtFile::open(std::string_view path, const char* mode) {
    std::unique_ptr<FillBlankQtFile> file(new FillBlankQtFile);
    file->file_.SetFileName(path);
    if (file->file_.Open(mode ? mode : "rb") != 1) return nullptr;
    return file;
}

bool FillBlankQtFile::read(std::int64_t n, FillBlankQtRecord& record) {
    std::uint8_t bytes[kFillBlankRecordSize];
    if (n < 0 || file_.ReadRecordAt(n, bytes, kFillBlankRecordSize) != kFillBlankRecordSize) return false;
    decodeFillBlankRecord(bytes, record);
    return true;
}

bool FillBlankQtFile::load(std::int64_t n) {
    if (n >= 0 && n == loadedIndex_) return true;
    // The index is cleared before reading, so a failed read cannot leave the old index standing
    // for a record that was not loaded.
    loadedIndex_ = -1;
    if (!read(n, record_)) return false;
    loadedIndex_ = n;
    return true;
}

int FillBlankQtFile::storeLoaded() {
    std::uint8_t bytes[kFillBlankRecordSize];
    encodeFillBlankRecord(record_, bytes);
    const int written = loadedIndex_ < 0 ? 0 : file_.WriteRecordAt(loadedIndex_, bytes, kFillBlankRecordSize);
    // After a failed write or flush the memory copy may differ from the file; dropping the index
    // makes the next load read again.
    if (!file_.Flush() || written != kFillBlankRecordSize) loadedIndex_ = -1;
    return written;
}

bool FillBlankQtFile::append(const FillBlankQtRecord& record) {
    std::uint8_t bytes[kFillBlankRecordSize];
    encodeFillBlankRecord(record, bytes);
    return file_.WriteRecord(bytes, kFillBlankRecordSize) == kFillBlankRecordSize;
}

SlotTable<FillBlankQtFile>& fillBlankSlots() {
    static SlotTable<FillBlankQtFile> slots;
    return slots;
}

}  // namespace qbank
