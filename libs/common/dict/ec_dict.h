// An open English-Chinese dictionary (index + scrambled text file) with its
// search and current result, and the table of handles 1..19 behind the exports.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "dict/ec_dict_format.h"
#include "dict/neighbour_keys.h"

namespace cvn::dict {

class EcDict {
public:
    // The work buffer of a dictionary that owns it; a caller's buffer is assumed to be as large.
    static constexpr std::size_t kWorkBufferSize = 6000;
    // The smallest buffers any caller hands to the meaning-and-phonetics export;
    // longer texts are cut on a character boundary.
    static constexpr std::size_t kPhoneticsBufferSize = 100;
    static constexpr std::size_t kMeaningBufferSize = 600;
    // Caller buffers that receive one headword.
    static constexpr std::size_t kHeadwordBufferSize = kKeyLength;
    // Search codes.
    static constexpr int kFound = 1, kFoundByForm = 2, kNotFound = 3;

    // Null when the index (or a given text file) does not open.
    static std::unique_ptr<EcDict> open(const char* indexPath, const char* textPath, char* callerBuffer);
    ~EcDict();
    EcDict(const EcDict&) = delete;
    EcDict& operator=(const EcDict&) = delete;

    // word may be rewritten (record numbers, listing prefix); see the export.
    int search(char* word, bool useWordForms, bool acceptNearest);
    int searchCode() const { return searchCode_; }
    bool hasResult() const { return resultValid_ == 1; }
    int grade() const { return hasResult() ? grade_ : -1; }
    const EcDictIndexRecord& current() const { return current_; }

    void resultWord(char* out) const;
    void meaningAndPhonetics(char* meaning, char* phonetics);
    int wordByNumber(int number, char* out);
    int detailLength(int section) const;
    void detailLengths(std::int32_t* out) const;
    // Null buffer: the work buffer. Returns the length, 0 without a result.
    int allDetails(char* buffer);
    int oneDetail(char* buffer, int section);

    // Neighbouring headwords of the current result (up to 30); returns the
    // current word's position among them, -1 without a result.
    template <typename AddFn>
    int neighbours(AddFn add);
    // Reads record n (from 0) without touching the current result.
    bool readRecordAt(std::int64_t offset, EcDictIndexRecord* record, int* grade);
    std::int64_t recordCount() const;

    std::FILE* indexFile() const { return index_; }
    char* workBuffer() const { return work_; }

private:
    EcDict() = default;
    bool readCurrent(std::int64_t offset);
    // Reads count bytes of the text file at offset into out (cut to capacity - 1), NUL-ended.
    int readText(std::int64_t offset, std::int64_t count, char* out, std::size_t capacity);
    std::int64_t sectionOffset(int section) const;
    std::int64_t findWordForm(const char* word);

    std::FILE* index_ = nullptr;
    std::FILE* text_ = nullptr;
    std::string indexPath_;
    std::string textPath_;
    EcDictIndexRecord current_{};
    char* work_ = nullptr;
    std::unique_ptr<char[]> ownWork_;
    int searchCode_ = kNotFound;
    int grade_ = 0;
    int resultValid_ = -1;
};

template <typename AddFn>
int EcDict::neighbours(AddFn add) {
    if (!hasResult()) return -1;
    auto headwordAt = [this](std::int64_t offset) -> std::optional<std::string> {
        EcDictIndexRecord record;
        if (!readRecordAt(offset, &record, nullptr)) return std::nullopt;
        return std::string(recordHeadword(record));
    };
    return fillNeighbourRows(std::ftell(index_), kRecordSize, headwordAt, add);
}

// The handle table shared by every dictionary export: null for a handle
// outside 1..19 or a free entry.
EcDict* ecDictFromHandle(int handle);
int ecDictAdopt(std::unique_ptr<EcDict> dict);  // lowest free handle, or -1
bool ecDictFreeHandleExists();
void ecDictRelease(int handle);

}  // namespace cvn::dict
