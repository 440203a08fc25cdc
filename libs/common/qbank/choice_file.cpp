/*
 * Keeps question records in a file where record n starts at byte n * 1532. Writing encodes a
 * record and then scrambles it for its offset; reading undoes the two steps in reverse order.
 * Single records go through the open stream, while whole-bank reads flush it and use a second one.
 * Removal builds on the whole-bank read: it writes the kept records to a new file, then opens the
 * stream again on the result.
 */
#include "qbank/choice_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "platform/paths.h"
#include "text/scramble_keys.h"

namespace qbank {

namespace {

std::int64_t offsetOf(std::int64_t n) {
    return n * kChoiceRecordSize;
}

// A file opened to be written from scratch is reopened without being emptied again.
std::string reopenMode(const std::string& mode) {
    // "wb" and "wb+" both become "r+b": the w is cut off, any plus is erased, and "r+" goes in
    // front. Other modes are reused as they are.
    if (mode.empty() || mode[0] != 'w') return mode;
    std::string rest = mode.substr(1);
    std::erase(rest, '+');
    return "r+" + rest;
}

// Unscrambles in place, so the caller's buffer holds plain bytes afterwards.
void decodeStored(std::uint8_t* bytes, std::int64_t n, bool scrambled, ChoiceQtRecord& record) {
    if (scrambled) hxcomm::scrambleBankBytes(bytes, kChoiceRecordSize, offsetOf(n));
    decodeChoiceRecord(bytes, record);
}

}  // namespace

void storedBytes(const ChoiceQtRecord& record, std::int64_t n, bool scrambled, std::uint8_t* bytes) {
    encodeChoiceRecord(record, bytes);
    if (scrambled) hxcomm::scrambleBankBytes(bytes, kChoiceRecordSize, offsetOf(n));
}

std::unique_ptr<ChoiceQtFile> ChoiceQtFile::open(std::string_view path, const char* mode, bool scrambled) {
    std::unique_ptr<ChoiceQtFile> file(new ChoiceQtFile);
    // The mode is kept because removeRecords needs it to open the file again; a null mode means
    // reading only.
    file->mode_ = mode ? mode : "rb";
    file->scrambled_ = scrambled;
    file->file_.SetFileName(path);
    if (file->file_.Open(file->mode_.c_str()) != 1) return nullptr;
    return file;
}

bool ChoiceQtFile::read(std::int64_t n, ChoiceQtRecord& record) {
    std::uint8_t bytes[kChoiceRecordSize];
    if (n < 0 || file_.ReadRecordAt(n, bytes, kChoiceRecordSize) != kChoiceRecordSize) return false;
    decodeStored(bytes, n, scrambled_, record);
    return true;
}

bool ChoiceQtFile::write(std::int64_t n, const ChoiceQtRecord& record) {
    std::uint8_t bytes[kChoiceRecordSize];
    storedBytes(record, n, scrambled_, bytes);
    const bool written = n >= 0 && file_.WriteRecordAt(n, bytes, kChoiceRecordSize) == kChoiceRecordSize;
    // Flush stands on the left of && so that it runs after a failed write too.
    return file_.Flush() && written;
}

bool ChoiceQtFile::readRecords(std::vector<ChoiceQtRecord>& records) {
    records.clear();
    // Writes still buffered in the slot's stream would be missing from what the second stream
    // reads.
    file_.Flush();
    TRecordFile reader;
    reader.SetFileName(path());
    if (reader.Open("rb") != 1) return false;
    std::uint8_t bytes[kChoiceRecordSize];
    // A short read ends the loop, so an incomplete record at the end of the file is left out, and
    // removeRecords does not carry it over.
    for (std::int64_t n = 0; reader.ReadRecord(bytes, kChoiceRecordSize) == kChoiceRecordSize; ++n) {
        decodeStored(bytes, n, scrambled_, records.emplace_back());
    }
    return true;
}

std::vector<ChoiceQtRecord> ChoiceQtFile::readAll() {
    std::vector<ChoiceQtRecord> records;
    readRecords(records);
    return records;
}

bool ChoiceQtFile::removeRecords(const std::vector<std::int64_t>& indexes) {
    std::vector<ChoiceQtRecord> records;
    if (!readRecords(records)) return false;
    std::vector<std::int64_t> dropped = indexes;
    // Sorted for the binary search below; duplicates and indexes past the end do no harm.
    std::sort(dropped.begin(), dropped.end());
    const std::filesystem::path target = platform::paths::fromAnsi(path());
    const bool replaced = platform::files::writeAtomically(target, [&](std::FILE* out) {
        std::uint8_t bytes[kChoiceRecordSize];
        std::int64_t kept = 0;
        for (std::size_t j = 0; j < records.size(); ++j) {
            if (std::binary_search(dropped.begin(), dropped.end(), static_cast<std::int64_t>(j))) continue;
            // The kept records close the gap: without record 1, old records 2 and 3 become 1 and
            // 2. Scrambling depends on the offset, so each is encoded again for its new place and
            // not copied as stored bytes.
            storedBytes(records[j], kept++, scrambled_, bytes);
            if (std::fwrite(bytes, 1, kChoiceRecordSize, out) != kChoiceRecordSize) return false;
        }
        return true;
    });
    if (!replaced) return false;
    // The stream was opened on the file that has just been replaced, so it is opened again by
    // name. A "w" mode must not be used as it stands, since it would empty the new file.
    file_.Open(reopenMode(mode_).c_str());
    return true;
}

SlotTable<ChoiceQtFile>& choiceSlots() {
    static SlotTable<ChoiceQtFile> slots;
    return slots;
}

}  // namespace qbank
