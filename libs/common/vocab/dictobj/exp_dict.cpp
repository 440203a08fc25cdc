// Filling, opening, searching and reading a caller's explanation dictionary.
#include "vocab/dictobj/exp_dict.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/files.h"
#include "core/strings.h"
#include "dict/list_controls.h"
#include "dict/wildcard_scan.h"
#include "dict/word_tools.h"
#include "platform/codepage.h"
#include "vocab/dictobj/dict_files.h"

namespace {

using cvn::vocab::copyOut;

constexpr int kRecordSize = 48;
constexpr int kKeyLength = 32;
constexpr int kProgressEvery = 100;

// Gives one part of the current record's text: 0 is the meaning and every other number the
// examples, which begin where the meaning ends. With lengths 26 and 11, part 0 is bytes 0 to 25
// from textOffset and part 1 the next 11. The sum is done in 64 bits because two 32-bit values
// from the file could overflow.
std::string part(const ExpDictObject* object, int n) {
    const ExpIndexRecord& r = object->current;
    const std::int64_t start = n == 0 ? r.textOffset : std::int64_t{r.textOffset} + r.lengths[0];
    return cvn::vocab::readTextRun(object->text, start, r.lengths[n == 0 ? 0 : 1]);
}

std::string keyOf(const char* record) {
    // A key may fill all 32 bytes without a NUL, so the length is bounded by the field.
    return std::string(record, strnlen(record, kKeyLength));
}

}  // namespace

CVN_EXPORT void CVN_STDCALL vcInitExpDictObject(ExpDictObject* object, const char* indexPath,
                                                const char* textPath, char* workBuffer) {
    if (object) cvn::vocab::fillDictObject(object, indexPath, textPath, workBuffer, kRecordSize, kKeyLength);
}

CVN_EXPORT int CVN_STDCALL vcCmOpenExpDict(ExpDictObject* object) {
    if (!object) return -1;
    return cvn::vocab::openDictFiles(object->index, object->text, object->indexPath, object->textPath) ? 0
                                                                                                       : -1;
}

CVN_EXPORT void CVN_STDCALL vcCmCloseExpDict(ExpDictObject* object) {
    if (object) cvn::vocab::closeDictFiles(object->index, object->text);
}

CVN_EXPORT int CVN_STDCALL vcCmSearchExp(ExpDictObject* object, char* word) {
    if (!object || !object->index || !word) return -1;
    // The word must be writable: a word of 40 characters gets its NUL at position 31, which leaves
    // it room in the 32-byte key field.
    if (std::strlen(word) > kKeyLength - 1) word[kKeyLength - 1] = '\0';
    const long offset = SearchSortedRecordFile(object->index, word, kRecordSize, kKeyLength);
    char raw[kRecordSize];
    if (offset < 0 || std::fseek(object->index, offset, SEEK_SET) != 0 ||
        std::fread(raw, 1, kRecordSize, object->index) != kRecordSize)
        return -1;
    // The record is copied only after a complete read, so a failed search leaves the previous
    // current record in place for the detail functions.
    std::memcpy(&object->current, raw, kRecordSize);
    // Ends the key within its field, so that current.key can be used as a C string whatever the
    // file held.
    object->current.key[kKeyLength - 1] = '\0';
    return 1;
}

CVN_EXPORT int CVN_STDCALL vcCmGetAllDetailExp(ExpDictObject* object, char* out) {
    if (!object) return copyOut(out, {});
    const ExpIndexRecord& r = object->current;
    // The examples follow the meaning directly in the text file, so one run of both lengths
    // fetches the whole entry.
    return copyOut(
        out, cvn::vocab::readTextRun(object->text, r.textOffset, std::int64_t{r.lengths[0]} + r.lengths[1]));
}

CVN_EXPORT int CVN_STDCALL vcCmGetADetailExp(ExpDictObject* object, char* out, int n) {
    return copyOut(out, object ? part(object, n) : std::string());
}

CVN_EXPORT int CVN_STDCALL vcCmGetDetailExp(ExpDictObject* object, char* out, const std::int32_t* parts,
                                            int count) {
    std::string text;
    for (int i = 0; object && parts && i < count; ++i) {
        // The caller's numbers differ from those of part(): 0 is the meaning, 2 the examples, and
        // anything else is skipped. A part of length 0 is skipped as well, so its label never
        // stands alone.
        const int n = parts[i] == 0 ? 0 : parts[i] == 2 ? 1 : -1;
        if (n < 0 || object->current.lengths[n] == 0) continue;
        text += platform::codepage::utf8ToAnsi(n == 0 ? "<<<词义>>>\r\n" : "<<<例句>>>\r\n") +
                part(object, n) + "\r\n";
    }
    copyOut(out, text);
    // The result is the vcMystrlen count and not the byte length copyOut works with: the two
    // Chinese characters of a label count as two, though they take four bytes.
    return vcMystrlen(text.c_str());
}

CVN_EXPORT int CVN_STDCALL vcCmGetDictExpMean(ExpDictObject* object, char* word, char* out) {
    // A null object or word also ends here, since the search answers -1 for both; part() below can
    // therefore rely on the object.
    if (vcCmSearchExp(object, word) < 0) return copyOut(out, {});
    std::string meaning = part(object, 0);
    const std::size_t lineEnd = meaning.find('\n');
    // The first line is the phonetic's place and is dropped with its line break. "[ap]\r\nn.
    // apple\r\nn. fruit\r\n" becomes "n. apple\r\nn. fruit", 18 characters, after the trim. A text
    // without any line break is kept whole.
    if (lineEnd != std::string::npos) meaning.erase(0, lineEnd + 1);
    meaning.push_back('\0');
    StrongRtrim(meaning.data());
    // StrongRtrim shortens the characters in place and the string's own size does not follow, so
    // the result is taken up to its NUL through c_str().
    copyOut(out, meaning.c_str());
    return vcMystrlen(meaning.c_str());
}

CVN_EXPORT int CVN_STDCALL vcFillListWithExp(ExpDictObject* object, int listBox) {
    // Neither the key nor the offset of the current record is passed, just the index file, so a
    // search should come right before this call to leave the file at the wanted record.
    return object ? cvn::vocab::fillNeighbourKeys(object->index, kRecordSize, kKeyLength, listBox) : -1;
}

CVN_EXPORT void CVN_STDCALL vcExpNoneExactSearch(ExpDictObject* object, char* pattern, int listBox,
                                                 int progressBar) {
    // The range is set before the checks, so the bar is reset even when nothing can be scanned.
    cvn::dict::setProgressRange(progressBar, 0, 100);
    if (!object || !object->index || !pattern || std::fseek(object->index, 0, SEEK_END) != 0) return;
    // Rounds down to whole records: 100 bytes give 96, and the last record then starts at 48.
    const long size = std::ftell(object->index) / kRecordSize * kRecordSize;
    if (size <= 0) return;
    const cvn::dict::ScanRange range =
        cvn::dict::wildcardScanRange(object->index, pattern, kRecordSize, kKeyLength, 0, size - kRecordSize);
    const long start = static_cast<long>(range.first), end = static_cast<long>(range.last);
    if (start < 0 || end < 0) return;
    char record[kRecordSize];
    if (std::fseek(object->index, start, SEEK_SET) != 0) return;
    // Both ends of the range are offsets of records to be read, hence the <=. The reads follow one
    // another, so one seek before the loop is enough.
    for (long at = start, scanned = 0; at <= end; at += kRecordSize, ++scanned) {
        // With 129 records scanned from the first, the bar moves once, at record 100: 100 * 4800 /
        // 6144 gives 78.
        if (scanned > 0 && scanned % kProgressEvery == 0 && end != start)
            cvn::dict::setProgressPosition(progressBar, static_cast<int>(100 * (at - start) / (end - start)));
        if (std::fread(record, 1, kRecordSize, object->index) != kRecordSize) break;
        const std::string key = keyOf(record);
        if (MatchWildcardWord(key.c_str(), pattern, 0)) cvn::dict::addListString(listBox, key);
    }
}
