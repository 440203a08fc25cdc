// History and list files on disk: records and entries read through the record
// file object, in-place record writes that report failure, appends that leave
// nothing half-written, and whole-file rewrites through a temporary file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/record_file.h"
#include "vocab/wizard/history_record.h"

namespace cvn::vocab {

// The user name that history-file objects take as key bytes (it never changes
// the bytes stored).
std::string& wizardUserName();
// A history-file object for the path, keyed with the current user name.
TRecordFile historyFileObject(std::string_view path);

bool readRecord(TRecordFile& file, HistoryRecord* record);
bool readRecordAt(TRecordFile& file, int n, HistoryRecord* record);
// Writes record n of the open file; a failure may show only in finishWrites.
bool writeRecordAt(TRecordFile& file, int n, const HistoryRecord& record);
// Flushes and closes the file; false when any write since the open failed.
bool finishWrites(TRecordFile& file);

// Every whole record of a file; false when the file does not open.
bool readAllRecords(std::string_view path, std::vector<HistoryRecord>* records);
// Every whole entry of a list file; false when the file does not open.
bool readListEntries(std::string_view path, std::vector<std::int32_t>* entries);

// Replace the file by exactly these records or entries (a temporary file beside
// it, renamed into place); false leaves the file as it was.
bool rewriteRecords(std::string_view path, const std::vector<HistoryRecord>& records);
bool rewriteRecords(std::string_view path, std::size_t count,
                    const std::function<HistoryRecord(std::size_t)>& recordAt);
bool rewriteList(std::string_view path, const std::vector<std::int32_t>& entries);

// Writes count records behind the file's last whole record (a missing file is
// created); make receives the position each record will have. On failure the
// file is cut back to its old length. 1, or -1 when the file cannot be opened
// or written.
int appendRecords(std::string_view path, std::size_t count,
                  const std::function<HistoryRecord(int position)>& make);

// Removes a file; true when it is gone.
bool removeFile(std::string_view path);

}  // namespace cvn::vocab
