// Fill-blank question files: 260-byte records (a sentence whose gaps carry
// their answers in square brackets, and a degree) and their nine slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/slot_table.h"
#include "vocab/record_file.h"

namespace qbank {

using hxcomm::SlotTable;

inline constexpr int kFillBlankRecordSize = 260;
inline constexpr std::size_t kFillBlankTextLimit = 255;

struct FillBlankQtRecord {
    char text[256];
    std::int32_t degree;
};
static_assert(sizeof(FillBlankQtRecord) == kFillBlankRecordSize);
static_assert(offsetof(FillBlankQtRecord, text) == 0);
static_assert(offsetof(FillBlankQtRecord, degree) == 256);

FillBlankQtRecord fillBlankRecord(std::string_view text, int degree);
std::string fillBlankText(const FillBlankQtRecord& record);
void encodeFillBlankRecord(const FillBlankQtRecord& record, std::uint8_t* bytes);
void decodeFillBlankRecord(const std::uint8_t* bytes, FillBlankQtRecord& record);

class FillBlankQtFile {
public:
    static std::unique_ptr<FillBlankQtFile> open(std::string_view path, const char* mode);

    std::int64_t count() const { return file_.RecordCount(kFillBlankRecordSize); }
    // Loads record n into the slot record (unless it holds it already); false past the end.
    bool load(std::int64_t n);
    // Writes the slot record back at its index; the byte count written.
    int storeLoaded();
    FillBlankQtRecord& loaded() { return record_; }
    // Reads record n without touching the slot record.
    bool read(std::int64_t n, FillBlankQtRecord& record);
    bool append(const FillBlankQtRecord& record);
    // Writes out what the stream still holds; false when the file did not take it.
    bool flush() { return file_.Flush(); }

private:
    FillBlankQtFile() = default;

    TRecordFile file_;
    FillBlankQtRecord record_ = fillBlankRecord("", 0);
    std::int64_t loadedIndex_ = -1;
};

SlotTable<FillBlankQtFile>& fillBlankSlots();

}  // namespace qbank
