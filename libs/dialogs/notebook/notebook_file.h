// A notebook on disk: an index file of 32-bit offsets and a data file of word
// records (separator 00, end byte FF). Appending touches only the ends of both
// files; a rewrite after deletions replaces them whole or not at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/notebook_record.h"

namespace lexpad {

class NotebookFile {
public:
    NotebookFile() = default;
    ~NotebookFile();
    NotebookFile(const NotebookFile&) = delete;
    NotebookFile& operator=(const NotebookFile&) = delete;

    // A null data path means the index path followed by ".lib". Paths are ANSI.
    void SetFileNames(std::string_view indexPath, const char* dataPath);
    const std::string& indexPath() const { return indexPath_; }
    const std::string& dataPath() const { return dataPath_; }

    // Index entries (file size / 4), or -1 when the index does not open.
    int WordCount();

    // The data file held open by its owner ("r+b" for the notebook window).
    bool OpenData(const char* mode);
    void CloseData();
    bool isDataOpen() const { return data_ != nullptr; }
    bool OpenIndex(const char* mode);
    void CloseIndex();

    // Appends one record (texts ANSI; source and extra may be empty) and its index
    // entry; opens and closes the data file unless its owner holds it open.
    // The record's offset, or -1 when a file does not open or cannot be written.
    std::int64_t AppendRecord(std::string_view word, std::string_view meaning, std::string_view phonetic,
                              std::string_view source, std::string_view extra, bool firstLineOnly);
    // Reads the record at offset from the open data file; outputs may be null.
    void ReadRecord(std::uint32_t offset, const cvn::vocab::WordRecordOutputs& out);
    // Index entry n (0-based) of the open index, then its record.
    void ReadRecordByNo(int n, const cvn::vocab::WordRecordOutputs& out);
    // Every offset of the open index.
    std::vector<std::int32_t> ReadIndex();
    // The source number of each record (offset -1 gives -1); filter may be null.
    std::vector<std::int32_t> ReadSources(const std::vector<std::int32_t>& offsets, const char* filter);

    // Saves the notebook after deletions: offsets of -1 are dropped. Four times in
    // five only the index is rewritten; otherwise the data file is compacted as
    // well. Both files are written beside their targets and replace them only when
    // both are complete; on any failure both stay as they were. With no word left
    // both files are deleted. False when nothing could be changed.
    bool Rewrite(const std::vector<std::int32_t>& offsets);
    bool Rewrite(const std::vector<std::int32_t>& offsets, bool compact);

    // Steps a test can make fail.
    enum class RewriteStep { WriteIndex, WriteData, KeepData, ReplaceData, ReplaceIndex };
    static void failRewriteStepForTest(std::optional<RewriteStep> step);

private:
    bool rewriteIndexOnly(const std::vector<std::int32_t>& kept);
    bool compact(const std::vector<std::int32_t>& kept);

    std::string indexPath_;
    std::string dataPath_;
    std::FILE* data_ = nullptr;
    std::FILE* index_ = nullptr;
};

}  // namespace lexpad
