/*
 * Stores word records in a data file and their offsets, four bytes each, in an index file that
 * decides which records exist and in what order. Appending writes the record before its index
 * entry. Deletion drops index entries, and now and then copies the surviving records into a fresh
 * data file. Reading by number goes through the index to the data, so both files must be open for
 * it, while reading by offset needs only the data file.
 */
#include "notebook_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <random>

#include "platform/files.h"
#include "platform/paths.h"
#include "source_numbers.h"

namespace lexpad {
namespace {

namespace fs = std::filesystem;
using cvn::vocab::kNotebookSeparator;
using cvn::vocab::kRecordEnd;

// Empty unless a test sets it, and shared by all notebooks of the process.
std::optional<NotebookFile::RewriteStep>& failingStep() {
    static std::optional<NotebookFile::RewriteStep> step;
    return step;
}

// An empty optional equals no step, so outside tests this is false for every step.
bool fails(NotebookFile::RewriteStep step) {
    return failingStep() == step;
}

// Leaves the position at the end of the file, which AppendRecord relies on. A null file gives -1,
// so callers need no check of their own.
long fileSize(std::FILE* file) {
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

// Flushes, syncs and closes a written file; false when any of it failed.
bool finish(std::FILE* file) {
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    // Synced before the file takes its target's name, so that a crash cannot leave that name on
    // contents that never reached the disk.
    if (ok) ::fsync(::fileno(file));
    // fclose stands first so that the file is closed even when an earlier step failed.
    return std::fclose(file) == 0 && ok;
}

// A new file beside target, open for writing, with the permissions of target.
std::FILE* createBeside(const fs::path& target, fs::path& path) {
    const platform::files::TemporaryFile scratch = platform::files::openTemporaryBeside(target);
    path = scratch.path;
    if (!scratch.file) return nullptr;
    // The mask drops the file type bits: a mode of 0100640 becomes 0640. A target that does not
    // exist yet gives 0644.
    struct stat st {};
    ::fchmod(::fileno(scratch.file), ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    return scratch.file;
}

// A second name for the old data file, so that it can be put back.
bool keepBeside(const fs::path& data, fs::path& kept) {
    kept = platform::files::temporaryBeside(data);
    if (kept.empty()) return false;
    std::error_code error;
    // link() refuses a name that exists, so the name is cleared first; the copy below serves file
    // systems without hard links.
    fs::remove(kept, error);
    if (::link(data.c_str(), kept.c_str()) == 0) return true;
    return fs::copy_file(data, kept, error);
}

// Copies one record from its leading byte through its end byte (or the end of the file).
std::size_t copyRecord(std::FILE* from, long offset, std::FILE* to) {
    if (std::fseek(from, offset, SEEK_SET) != 0) return 0;
    std::size_t copied = 0;
    int c;
    while ((c = std::fgetc(from)) != EOF) {
        std::fputc(c, to);
        ++copied;
        // The leading byte may itself equal the end byte, so it cannot end the record: FF 41 FF is
        // copied whole and gives 3. Failed writes are not noticed here but by the ferror check in
        // finish().
        if (copied > 1 && c == kRecordEnd) break;
    }
    return copied;
}

}  // namespace

NotebookFile::~NotebookFile() {
    CloseData();
    CloseIndex();
}

void NotebookFile::SetFileNames(std::string_view indexPath, const char* dataPath) {
    indexPath_ = indexPath;
    // Only null selects the derived name, as "words.idx" gives "words.idx.lib"; an empty string is
    // taken as the path itself.
    dataPath_ = dataPath ? std::string(dataPath) : indexPath_ + ".lib";
}

int NotebookFile::WordCount() {
    // Uses the index if it is already open and otherwise opens it just for the count, closing only
    // what it opened.
    std::FILE* index = index_ ? index_ : platform::paths::openFile(indexPath_, "rb");
    if (!index) return -1;
    const long size = fileSize(index);
    if (!index_) std::fclose(index);
    // Whole entries only: a file of 10 bytes counts as 2.
    return size < 0 ? -1 : static_cast<int>(size / 4);
}

bool NotebookFile::OpenData(const char* mode) {
    // Closing first keeps a repeated open from leaking the earlier handle; when the new open
    // fails, no data file is open any more.
    CloseData();
    data_ = platform::paths::openFile(dataPath_, mode);
    return data_ != nullptr;
}

void NotebookFile::CloseData() {
    if (data_) std::fclose(data_);
    data_ = nullptr;
}

bool NotebookFile::OpenIndex(const char* mode) {
    CloseIndex();
    index_ = platform::paths::openFile(indexPath_, mode);
    return index_ != nullptr;
}

void NotebookFile::CloseIndex() {
    if (index_) std::fclose(index_);
    index_ = nullptr;
}

std::int64_t NotebookFile::AppendRecord(std::string_view word, std::string_view meaning,
                                        std::string_view phonetic, std::string_view source,
                                        std::string_view extra, bool firstLineOnly) {
    // A file this append creates goes again when the record is not stored: a failed
    // add leaves no trace.
    const fs::path dataFile = platform::paths::fromAnsi(dataPath_),
                   indexFile = platform::paths::fromAnsi(indexPath_);
    std::error_code error;
    // Has to be asked before the opens below, since mode "ab" creates a missing file.
    const bool dataExisted = fs::exists(dataFile, error), indexExisted = fs::exists(indexFile, error);
    const auto removeCreated = [&] {
        if (!indexExisted) fs::remove(indexFile, error);
        if (!dataExisted) fs::remove(dataFile, error);
    };
    const bool ownData = data_ == nullptr;
    std::FILE* data = ownData ? platform::paths::openFile(dataPath_, "ab") : data_;
    if (!data) return -1;
    std::FILE* index = platform::paths::openFile(indexPath_, "ab");
    const auto closeData = [&] {
        if (ownData) std::fclose(data);
    };
    if (!index) {
        closeData();
        removeCreated();
        return -1;
    }
    // Besides measuring, this moves to the end, so an owner's "r+b" file gets the record there and
    // not at its last reading position. The size is also the new record's offset.
    const long offset = fileSize(data);
    const long indexSize = fileSize(index);
    const std::string bytes = cvn::vocab::encodeWordRecord({word, meaning, phonetic, source, extra},
                                                           kNotebookSeparator, firstLineOnly);
    // The record is flushed before its index entry is written, and a failure skips the entry, so
    // the index does not come to point at a record that was not written.
    bool ok = offset >= 0 && indexSize >= 0 &&
              std::fwrite(bytes.data(), 1, bytes.size(), data) == bytes.size() && std::fflush(data) == 0;
    ok = ok && cvn::vocab::writeIndexEntry(index, static_cast<std::uint32_t>(offset)) &&
         std::fflush(index) == 0;
    if (!ok) {
        // A record that was not completely stored leaves both files as they were.
        if (offset >= 0 && ::ftruncate(::fileno(data), offset) != 0) std::clearerr(data);
        if (indexSize >= 0 && ::ftruncate(::fileno(index), indexSize) != 0) std::clearerr(index);
    }
    ok = std::fclose(index) == 0 && ok;
    closeData();
    // Removal waits until both files are closed, and an owner's data file is left open.
    if (!ok) removeCreated();
    return ok ? offset : -1;
}

void NotebookFile::ReadRecord(std::uint32_t offset, const cvn::vocab::WordRecordOutputs& out) {
    cvn::vocab::readWordRecord(data_, offset, cvn::vocab::RecordDialect::Notebook, kNotebookSeparator, out);
}

void NotebookFile::ReadRecordByNo(int n, const cvn::vocab::WordRecordOutputs& out) {
    std::uint32_t offset = 0;
    const bool found = cvn::vocab::readIndexEntry(index_, n, &offset);
    // Without an entry the outputs are only cleared.
    cvn::vocab::readWordRecord(found ? data_ : nullptr, offset, cvn::vocab::RecordDialect::Notebook,
                               kNotebookSeparator, out);
}

std::vector<std::int32_t> NotebookFile::ReadIndex() {
    std::vector<std::int32_t> offsets;
    const long size = fileSize(index_);
    // Covers an index that is not open, an empty one and one too short for a single entry.
    if (size < 4) return offsets;
    offsets.reserve(static_cast<std::size_t>(size / 4));
    std::uint32_t offset = 0;
    for (int n = 0; n < size / 4 && cvn::vocab::readIndexEntry(index_, n, &offset); ++n)
        offsets.push_back(static_cast<std::int32_t>(offset));
    return offsets;
}

std::vector<std::int32_t> NotebookFile::ReadSources(const std::vector<std::int32_t>& offsets,
                                                    const char* filter) {
    const std::optional<SourceFilter> parsed = filter ? parseSourceFilter(filter) : std::nullopt;
    std::vector<std::int32_t> numbers;
    numbers.reserve(offsets.size());
    // The result keeps one number per offset, deleted ones included, so that the caller can copy
    // it back slot by slot.
    for (std::int32_t offset : offsets)
        numbers.push_back(offset < 0 ? -1
                                     : readSourceNumber(data_, static_cast<std::uint32_t>(offset),
                                                        kNotebookSeparator, parsed));
    return numbers;
}

bool NotebookFile::Rewrite(const std::vector<std::int32_t>& offsets) {
    static std::mt19937 random(static_cast<unsigned>(std::time(nullptr)));
    // One generator serves the whole process, seeded on first use. Compaction copies every
    // surviving record, so most saves avoid that cost.
    return Rewrite(offsets, random() % 5 == 0);
}

bool NotebookFile::Rewrite(const std::vector<std::int32_t>& offsets, bool compactData) {
    // Offsets of -1, 120, -1 and 0 keep 120 and 0 in that order; 0 is a valid offset, the first
    // record of the file.
    std::vector<std::int32_t> kept;
    for (std::int32_t offset : offsets)
        if (offset != -1) kept.push_back(offset);
    if (kept.empty()) {
        std::error_code error;
        fs::remove(platform::paths::fromAnsi(indexPath_), error);
        fs::remove(platform::paths::fromAnsi(dataPath_), error);
        return true;
    }
    return compactData ? compact(kept) : rewriteIndexOnly(kept);
}

// Deleted records stay in the data file as unreferenced bytes until a compaction, and the
// surviving offsets remain valid.
bool NotebookFile::rewriteIndexOnly(const std::vector<std::int32_t>& kept) {
    return platform::files::writeAtomically(platform::paths::fromAnsi(indexPath_), [&](std::FILE* index) {
        if (fails(RewriteStep::WriteIndex)) return false;
        for (std::int32_t offset : kept)
            if (!cvn::vocab::writeIndexEntry(index, static_cast<std::uint32_t>(offset))) return false;
        return true;
    });
}

// Writes new data and index in full, then swaps them in, data first. Records move, so offsets read
// earlier no longer fit and the index must be read again afterwards.
bool NotebookFile::compact(const std::vector<std::int32_t>& kept) {
    const fs::path dataTarget = platform::paths::fromAnsi(dataPath_);
    const fs::path indexTarget = platform::paths::fromAnsi(indexPath_);
    std::FILE* old = std::fopen(dataTarget.c_str(), "rb");
    if (!old) return false;
    const long oldSize = fileSize(old);
    fs::path newData;
    fs::path newIndex;
    std::FILE* data = createBeside(dataTarget, newData);
    std::FILE* index = data ? createBeside(indexTarget, newIndex) : nullptr;
    bool ok = data && index;
    std::uint32_t written = 0;
    for (std::size_t i = 0; ok && i < kept.size(); ++i) {
        // An entry that points past the end of the data file holds no record.
        if (kept[i] >= oldSize) continue;
        // The entry is written before its record because written is where that record will start.
        // Kept offsets 50 and 10 with records of 20 and 30 bytes give entries 0 and 20, so the new
        // data file follows the order of the list.
        ok = cvn::vocab::writeIndexEntry(index, written);
        written += static_cast<std::uint32_t>(copyRecord(old, kept[i], data));
    }
    std::fclose(old);
    // Test failures are raised after the files exist, so the closing and removal below are
    // exercised too.
    ok = ok && !fails(RewriteStep::WriteData) && !fails(RewriteStep::WriteIndex);
    // finish() stands before ok so that both files are closed on failure as well.
    if (data) ok = finish(data) && ok;
    if (index) ok = finish(index) && ok;
    std::error_code error;
    const auto dropNew = [&] {
        if (!newData.empty()) fs::remove(newData, error);
        if (!newIndex.empty()) fs::remove(newIndex, error);
    };
    if (!ok) {
        dropNew();
        return false;
    }
    // The old data stays under a second name until the new index is in place.
    fs::path keptData;
    // Done before anything is replaced, so a failure up to here only needs the new files removed.
    if (fails(RewriteStep::KeepData) || !keepBeside(dataTarget, keptData)) {
        dropNew();
        if (!keptData.empty()) fs::remove(keptData, error);
        return false;
    }
    if (fails(RewriteStep::ReplaceData) || !platform::files::replace(newData, dataTarget)) {
        dropNew();
        fs::remove(keptData, error);
        return false;
    }
    if (fails(RewriteStep::ReplaceIndex) || !platform::files::replace(newIndex, indexTarget)) {
        // The new data is already in place but the old index still holds old offsets, so the old
        // data gets its name back to match them.
        platform::files::replace(keptData, dataTarget);
        dropNew();
        return false;
    }
    // The spare name goes only once both new files are in place, as no way back is needed then.
    fs::remove(keptData, error);
    return true;
}

// The step keeps failing in every later rewrite until an empty value is passed.
void NotebookFile::failRewriteStepForTest(std::optional<RewriteStep> step) {
    failingStep() = step;
}

}  // namespace lexpad
