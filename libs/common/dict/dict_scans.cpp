/*
 * Scans the fixed-size index records of an open dictionary, rebuilds old index files in the
 * current record format, and looks up a word's forms in a separate sorted file. Both scans resolve
 * a handle to an EcDict, strip an optional "@@" from the caller's text and send matches to a list
 * box while moving a progress bar. They leave the dictionary's current result alone but move its
 * index file position. The converter and the forms lookup need no handle and work from file paths.
 */
#include "dict/dict_scans.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/files.h"
#include "dict/ec_dict.h"
#include "dict/list_controls.h"
#include "dict/wildcard_scan.h"
#include "dict/word_tools.h"
#include "platform/files.h"
#include "platform/paths.h"

using namespace cvn::dict;

namespace {

constexpr int kProgressEvery = 100;
constexpr int kFormsRecordSize = 160;
constexpr int kFormsKeyLength = 32;
constexpr std::size_t kFormsTextLength = 32;
constexpr int kOldRecordSize = 52;
constexpr int kOldExpRecordSize = 48;

// "@@" asks for the entries' second strings and exact case; it is removed from the caller's text.
bool takeListingPrefix(char* text) {
    // Testing the first character before the second keeps an empty string from being read past its
    // terminator. The move overlaps and carries the NUL along, so "@@cat" becomes "cat" in place.
    if (!text || text[0] != '@' || text[1] != '@') return false;
    std::memmove(text, text + 2, std::strlen(text + 2) + 1);
    return true;
}

std::string listedText(const EcDictIndexRecord& record, bool listing) {
    return std::string(listing ? recordSecondString(record) : recordHeadword(record));
}

}  // namespace

void EcDictUnscramble(std::int64_t filePosition, std::uint8_t* bytes, std::size_t count) {
    scrambleForms(bytes, count, filePosition);
}

CVN_EXPORT int CVN_STDCALL vcEcDict_WildSearch(int handle, char* pattern, char* out, int listBox, int progressBar) {
    EcDict* dict = ecDictFromHandle(handle);
    if (!dict || !pattern) return -1;
    setProgressRange(progressBar, 0, 100);
    const bool listing = takeListingPrefix(pattern);
    const int caseFlag = listing ? 1 : 0;

    const ScanRange range = wildcardScanRange(dict->indexFile(), pattern, kRecordSize, kKeyLength, caseFlag,
                                              (dict->recordCount() - 1) * kRecordSize);
    const std::int64_t first = range.first, last = range.last;
    if (first < 0 || last < 0) return 0;

    int written = 0;
    const std::int64_t span = last - first;
    int count = 0;
    for (std::int64_t at = first; at <= last; at += kRecordSize) {
        EcDictIndexRecord record;
        if (!dict->readRecordAt(at, &record, nullptr)) break;
        const std::string headword(recordHeadword(record));
        // The matcher lower-cases the pattern in place, as callers expect of it.
        if (MatchWildcardWord(headword.c_str(), pattern, caseFlag)) {
            addListString(listBox, listedText(record, listing));
            if (out) {
                std::memcpy(out + written, headword.c_str(), headword.size() + 1);
            }
            // Counted even when out is null, so such a call measures the bytes needed: "cat" and
            // "cot" give 8. A "@@" prefix is already gone from pattern when the call returns.
            written += static_cast<int>(headword.size()) + 1;
        }
        if (++count % kProgressEvery == 0 && span > 0)
            setProgressPosition(progressBar, static_cast<int>((at - first) * 100 / span));
    }
    return written;
}

CVN_EXPORT int CVN_STDCALL vcEcDict_FindSimilarWords(int handle, char* word, int listBox, int progressBar) {
    EcDict* dict = ecDictFromHandle(handle);
    if (!dict || !word) return -1;
    const bool listing = takeListingPrefix(word);
    setProgressRange(progressBar, 0, 100);
    const std::int64_t records = dict->recordCount();
    int added = 0;
    // The scan starts at the first record rather than bisecting, because a changed or added first
    // letter can place a similar word anywhere in the sorted index. The result counts words,
    // whereas the wildcard search returns bytes.
    for (std::int64_t n = 0; n < records; ++n) {
        EcDictIndexRecord record;
        if (!dict->readRecordAt(n * kRecordSize, &record, nullptr)) break;
        if (vcIfSimularWords(word, std::string(recordHeadword(record)).c_str())) {
            addListString(listBox, listedText(record, listing));
            ++added;
        }
        if ((n + 1) % kProgressEvery == 0) setProgressPosition(progressBar, static_cast<int>((n + 1) * 100 / records));
    }
    return added;
}

namespace {

// Converts one old index (records of recordSize bytes, lengths at 24.. with
// 16-bit fields) into the 96-byte format. Returns false when a file does not open.
bool convertIndex(const char* oldPath, const char* newPath, bool dictionaryRecords) {
    const auto old = platform::files::readAll(platform::paths::fromAnsi(oldPath));
    if (!old) return false;
    const int oldSize = dictionaryRecords ? kOldRecordSize : kOldExpRecordSize;
    std::string converted;
    // A partial record at the end is dropped: 130 bytes of 52-byte records give records at 0 and
    // 52, and the last 26 bytes are ignored.
    for (std::size_t r = 0; r + static_cast<std::size_t>(oldSize) <= old->size(); r += static_cast<std::size_t>(oldSize)) {
        std::uint8_t bytes[kOldRecordSize] = {};
        std::memcpy(bytes, old->data() + r, static_cast<std::size_t>(oldSize));
        EcDictIndexRecord record{};
        int grade = kDefaultGrade;
        if (dictionaryRecords) {
            // The old dictionary scrambled bytes 20..51 with the text table.
            scrambleText(bytes + 20, 32, static_cast<std::int64_t>(r) + 20);
            // Must follow the unscrambling, which covers these bytes. The grade sits in the upper
            // half of the four-byte slot at 28, whose lower half is the length of section 1; a
            // stored 0 becomes the default grade.
            const auto rawGrade = static_cast<std::int16_t>(bytes[30] | bytes[31] << 8);
            grade = rawGrade == 0 ? kDefaultGrade : rawGrade;
            std::memcpy(record.key, bytes, strnlen(reinterpret_cast<char*>(bytes), 19));
            record.textOffset = loadLe32(bytes + 20);
            record.lengths[0] = loadLe32(bytes + 24);
            for (int i = 1; i < kSectionCount; ++i) record.lengths[i] = bytes[24 + 4 * i] | bytes[25 + 4 * i] << 8;
        } else {
            // Explanation records: key[32], offset, two part lengths; stored plain.
            std::memcpy(record.key, bytes, strnlen(reinterpret_cast<char*>(bytes), 31));
            record.textOffset = loadLe32(bytes + 32);
            record.lengths[0] = loadLe32(bytes + 36);
            // The second part becomes section 2 and section 1 stays empty, so an offset summed
            // from the earlier lengths puts it straight after section 0.
            record.lengths[2] = loadLe32(bytes + 40) & 0xFFFF;
        }
        std::uint8_t raw[kRecordSize];
        // The record is encoded for the offset it will have in the new file, since reading passes
        // that same offset to the decoder.
        encodeIndexRecord(record, grade, static_cast<std::int64_t>(converted.size()), raw);
        converted.append(reinterpret_cast<const char*>(raw), kRecordSize);
    }
    return platform::files::writeAtomically(platform::paths::fromAnsi(newPath), converted);
}

// The text is copied byte for byte, because the converted index carries the old text offsets over
// unchanged.
bool copyText(const char* oldPath, const char* newPath) {
    const auto text = platform::files::readAll(platform::paths::fromAnsi(oldPath));
    return text && platform::files::writeAtomically(platform::paths::fromAnsi(newPath), *text);
}

}  // namespace

// Gives -1 as soon as an index cannot be converted; a dictionary index already written stays in
// place when the explanation index fails.
CVN_EXPORT int CVN_STDCALL vcOldDictToNew() {
    if (!convertIndex("dictlib\\nemcec.idx", "dictlib\\cvndictec.idx", true)) return -1;
    copyText("dictlib\\nemcec.lib", "dictlib\\cvndictec.lib");
    if (!convertIndex("dictlib\\nemcexp.idx", "dictlib\\cvndictexp.idx", false)) return -1;
    copyText("dictlib\\nemcexp.lib", "dictlib\\cvndictexp.lib");
    return 1;
}

CVN_EXPORT int CVN_STDCALL vcFindVary(const char* formsPath, const char* wordOrPhrase, char* out) {
    if (out) out[0] = '\0';
    if (!formsPath || !wordOrPhrase || !out) return -1;
    const std::string_view text(wordOrPhrase);
    const std::size_t blank = text.find(' ');
    std::string word(text.substr(0, blank));
    if (word.size() > 98) word.resize(98);
    // The tail keeps its leading blank: "look up" splits into "look" and " up", ready to be
    // appended to each form.
    const std::string tail = blank == std::string_view::npos ? std::string() : std::string(text.substr(blank));
    if (word.size() > kFormsKeyLength) word.resize(kFormsKeyLength - 1);

    std::FILE* file = platform::paths::openFile(formsPath, "rb");
    if (!file) return -1;
    std::fseek(file, 0, SEEK_END);
    const long total = std::ftell(file) / kFormsRecordSize * kFormsRecordSize;
    // The sorted-record search, on records that are unscrambled as they are probed.
    std::uint8_t record[kFormsRecordSize];
    // The record buffer is declared outside the search because the forms are read from it
    // afterwards; this relies on the matching record being the last one probed.
    const hxcomm::RecordBisection stop =
        hxcomm::bisectSortedRecords(total, kFormsRecordSize, [&](long p) -> std::optional<int> {
            if (std::fseek(file, p, SEEK_SET) != 0 ||
                std::fread(record, 1, kFormsRecordSize, file) != kFormsRecordSize)
                return std::nullopt;
            EcDictUnscramble(p, record, kFormsRecordSize);
            // The terminator goes in after unscrambling, which would otherwise alter it. The
            // comparison is by byte and case-sensitive, so the file must be sorted that way.
            record[kFormsKeyLength - 1] = 0;
            return std::strcmp(word.c_str(), reinterpret_cast<char*>(record));
        });
    std::fclose(file);
    if (!stop.found) return -1;

    char forms[kFormsTextLength + 1] = {};
    std::memcpy(forms, record + kFormsKeyLength, kFormsTextLength);
    forms[kFormsTextLength - 1] = '\0';
    std::string result;
    if (tail.empty()) {
        result = forms;
    } else {
        const std::string_view list(forms);
        // Each non-empty form gets the tail: "went|gone" with " up" gives "went up|gone up". After
        // the last form, start passes the list's size and the loop ends.
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t end = list.find('|', start);
            if (end == std::string_view::npos) end = list.size();
            if (end > start) {
                if (!result.empty()) result += '|';
                result.append(list.substr(start, end - start)).append(tail);
            }
            start = end + 1;
        }
    }
    std::memcpy(out, result.c_str(), result.size() + 1);
    return static_cast<int>(result.size());
}
