/*
 * Turns a range of sentence-book records into an index of offsets and a data file of word records.
 * One pass over the book collects each marked word with its record numbers and encodes the block
 * of each sentence that gave a word. After the book is closed, a second pass over the word set
 * joins those blocks and notes where each word's record begins. Nothing reaches the disk until
 * both byte strings are complete in memory.
 */
#include "summary_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <unordered_map>

#include "marked_words.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "record_file.h"
#include "summary_record.h"
#include "word_summary_set.h"

namespace lexpad {
namespace {

namespace fs = std::filesystem;

// Low byte first, whatever the byte order of the machine: 300 (0x12C) becomes 2C 01 00 00.
void putLittleEndian32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool writeWhole(const fs::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close comes first in the test so that it runs even after a short write; a failing close
    // counts as a failed write, because buffered bytes may be lost there.
    return std::fclose(file) == 0 && written;
}

// Writes both files beside their targets and moves them in only when both are
// whole. (The summary is made afresh for every run: it is not synced to disk.)
bool replaceBoth(const fs::path& index, const std::string& indexBytes, const fs::path& data,
                 const std::string& dataBytes) {
    const fs::path indexTemp = platform::files::temporaryBeside(index);
    const fs::path dataTemp = platform::files::temporaryBeside(data);
    const bool written = !indexTemp.empty() && !dataTemp.empty() && writeWhole(indexTemp, indexBytes) &&
                         writeWhole(dataTemp, dataBytes) && platform::files::replace(dataTemp, data) &&
                         platform::files::replace(indexTemp, index);
    std::error_code error;
    // After a successful move the temporary names no longer exist, and the error code swallows
    // that; after a failure this clears what was left behind.
    fs::remove(indexTemp, error);
    fs::remove(dataTemp, error);
    return written;
}

}  // namespace

SummaryBuild buildWordSummary(const std::string& bookPath, int first, int count, int kind,
                              const std::string& indexPath, const std::string& dataPath) {
    TCSentenceFile book;
    book.SetFileName(bookPath);
    const int records = book.Open(0);
    if (records < 0) return SummaryBuild::BookUnreadable;

    // Records past the end of the book hold no marks: the scan stops there.
    const std::int64_t begin = std::max<std::int64_t>(first, 0);
    // The sum is made in 64 bits so that a large first plus count cannot overflow. With first -2
    // and count 5 the scan covers records 0 to 2; a negative count gives an empty range.
    const std::int64_t end =
        std::min<std::int64_t>(static_cast<std::int64_t>(first) + std::max(count, 0), records);
    CWordSummarySet set;
    std::unordered_map<std::int32_t, std::string> blocks;  // each sentence's block, made once
    CSentence record;
    std::string word;
    for (std::int64_t n = begin; n < end; ++n) {
        const auto number = static_cast<std::int32_t>(n);
        record.Clear();
        if (!book.ReadRecord(number, record) || record.isFiller() || record.isTitle()) continue;
        bool added = false;
        for (bool firstWord = true; NextMarkedWord(record, word, kind, firstWord) == 1; firstWord = false) {
            if (word.empty()) continue;
            set.Add(word, number);
            added = true;
        }
        // One block per sentence, however many marked words it holds. Each number given to the set
        // gets its block here, so the lookup by sentence number below finds one.
        if (added) blocks.emplace(number, encodeSentenceBlock(record));
    }
    book.Close();
    if (set.empty()) return SummaryBuild::NoWords;

    std::string indexBytes, dataBytes;
    CSummaryWord entry;
    for (bool firstEntry = true; set.Next(entry, firstEntry); firstEntry = false) {
        // The offset is taken before the record is appended: if the first record is 40 bytes long,
        // the index holds 0, then 40. Each word adds exactly four index bytes, which lets the
        // reader get the word count from the file size.
        putLittleEndian32(indexBytes, static_cast<std::uint32_t>(dataBytes.size()));
        std::string extra;
        for (const std::int32_t sentence : entry.sentences) extra += blocks[sentence];
        dataBytes += encodeSummaryRecord(entry.word, extra);
    }
    return replaceBoth(platform::paths::fromAnsi(indexPath), indexBytes, platform::paths::fromAnsi(dataPath),
                       dataBytes)
               ? SummaryBuild::Written
               : SummaryBuild::WriteFailed;
}

}  // namespace lexpad
