// An open choice-question file: 1532-byte records at n * 1532, plain or
// scrambled by file offset, and the nine slots that lend such files to callers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/slot_table.h"
#include "qbank/choice_record.h"
#include "vocab/record_file.h"

namespace qbank {

using hxcomm::SlotTable;

class ChoiceQtFile {
public:
    // Null when the file does not open with the mode.
    static std::unique_ptr<ChoiceQtFile> open(std::string_view path, const char* mode, bool scrambled);

    std::int64_t count() const { return file_.RecordCount(kChoiceRecordSize); }
    bool scrambled() const { return scrambled_; }
    const std::string& path() const { return file_.FileName(); }

    // Record n, unscrambled; false past the last whole record.
    bool read(std::int64_t n, ChoiceQtRecord& record);
    // Writes record n (scrambled for its offset when the file is); false when
    // not every byte could be written.
    bool write(std::int64_t n, const ChoiceQtRecord& record);
    // Every record, unscrambled, read through a stream of its own (the slot's
    // stream may be open for writing only).
    std::vector<ChoiceQtRecord> readAll();

    // Rewrites the bank without the records whose index is listed: the new
    // file is written beside it and renamed over it; the slot then reads the
    // new file. False (and the bank as it was) when that cannot be done.
    bool removeRecords(const std::vector<std::int64_t>& indexes);

    // The record the single-field operations load and change.
    ChoiceQtRecord& slotRecord() { return slotRecord_; }

private:
    ChoiceQtFile() = default;
    bool readRecords(std::vector<ChoiceQtRecord>& records);

    TRecordFile file_;
    std::string mode_;
    bool scrambled_ = false;
    ChoiceQtRecord slotRecord_ = freshChoiceRecord();
};

// Bytes of record n as stored in a file of the given kind.
void storedBytes(const ChoiceQtRecord& record, std::int64_t n, bool scrambled, std::uint8_t* bytes);

SlotTable<ChoiceQtFile>& choiceSlots();

}  // namespace qbank
