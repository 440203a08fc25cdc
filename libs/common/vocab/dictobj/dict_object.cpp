// Filling, opening, searching and reading a caller's sectioned dictionary.
#include "vocab/dictobj/dict_object.h"

#include <strings.h>

#include <cstring>
#include <optional>
#include <string>

#include "core/files.h"
#include "core/strings.h"
#include "core/word_forms.h"
#include "dict/ec_dict_format.h"
#include "dict/related_words.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "vocab/dictobj/dict_files.h"
#include "vocab/dictobj/dict_object_internal.h"

namespace {

using cvn::vocab::copyOut;

// One index record is 20 bytes of key, a 4-byte text offset and seven 4-byte lengths: 20 + 4 + 28
// = 52.
constexpr int kRecordSize = 52;
constexpr int kKeyLength = 20;
constexpr int kSections = 7;
// Replaces a stored grade of 0, so that a found record never returns 0, the value that stands for
// a failed exact search.
constexpr int kDefaultGrade = 21;

}  // namespace

namespace cvn::vocab {

// Loads the record at offset into object->current and returns its grade. A failed seek or short
// read gives -1 and leaves current as it was.
int readCurrentRecord(DictObject* object, long offset) {
    std::uint8_t raw[kRecordSize];
    if (std::fseek(object->index, offset, SEEK_SET) != 0 ||
        std::fread(raw, 1, kRecordSize, object->index) != kRecordSize)
        return -1;
    // The key stays plain for the search to compare; only the 32 bytes after it are unscrambled,
    // by their own file position.
    cvn::dict::scrambleText(raw + kKeyLength, kRecordSize - kKeyLength, offset + kKeyLength);
    // The grade is the signed upper half of lengths[1] and must be taken before the loop clears
    // it. The loop zeroes the upper halves at 30, 34 up to 50, which limits lengths[1] to
    // lengths[6] to 65535; lengths[0] keeps all 32 bits.
    const auto grade = static_cast<std::int16_t>(raw[30] | raw[31] << 8);
    for (int field = 30; field < kRecordSize; field += 4) raw[field] = raw[field + 1] = 0;
    DictIndexRecord& r = object->current;
    std::memcpy(r.key, raw, kKeyLength);
    r.key[kKeyLength - 1] = '\0';
    r.textOffset = cvn::dict::loadLe32(raw + 20);
    for (int i = 0; i < kSections; ++i) r.lengths[i] = cvn::dict::loadLe32(raw + 24 + 4 * i);
    return grade == 0 ? kDefaultGrade : grade;
}

// Sections lie back to back from textOffset: with offset 1000 and lengths 40, 25 and 10, section 2
// starts at 1065 and has 10 bytes. The record comes from the last successful search, so one must
// run first.
std::string dictSection(const DictObject* object, int n) {
    if (!object || n < 0 || n >= kSections) return {};
    std::int64_t start = object->current.textOffset;
    for (int i = 0; i < n; ++i) start += object->current.lengths[i];
    return readTextRun(object->text, start, object->current.lengths[n]);
}

}  // namespace cvn::vocab

namespace {

using cvn::vocab::dictSection;
using cvn::vocab::readCurrentRecord;

// The word cut to the key length less one, as the index keys are.
std::string searchKey(const char* word) {
    return std::string(word, strnlen(word, kKeyLength - 1));
}

// The text file is not required: a search needs the index alone, and sections read without a text
// file are empty.
bool usable(const DictObject* object, const char* word) {
    return object && object->index && word;
}

// Section 0 read through the caller's work buffer, as the meaning functions do.
std::string meaningSection(DictObject* object) {
    std::string text = dictSection(object, 0);
    // No size is passed along, so the caller's work buffer must hold the section and its
    // terminator.
    if (object->workBuffer) std::memcpy(object->workBuffer, text.c_str(), text.size() + 1);
    return text;
}

// Searches the word (exactly or the closest record) and splits section 0 into
// phonetic and meaning; the search result, 0 when an exact search fails.
// The closest search: the grade when the word itself is in the index, else minus
// the grade of the record named; nullopt when the object cannot search. Minus
// grade 1 is -1, which the export cannot tell from a failure, so the meaning
// reader asks here.
std::optional<int> searchClosest(DictObject* object, const char* word) {
    if (!usable(object, word)) return std::nullopt;
    int found = 0;
    const long offset = SearchSortedRecordFileClosest(&found, object->index, searchKey(word).c_str(),
                                                      kRecordSize, kKeyLength, 0);
    if (offset < 0) return std::nullopt;
    const int grade = readCurrentRecord(object, offset);
    // A failed read has to be caught here, since the next line would pass -1 on as a grade.
    if (grade == -1) return std::nullopt;
    // A stored grade of 5 gives 5 for the word itself and -5 for a neighbour; a negative grade
    // passes unchanged.
    return grade < 0 || found ? grade : -grade;
}

// Splits section 0 at its first ']': the phonetic runs up to and including it, the meaning
// follows. Without a ']' the search result is still returned and both strings stay as they were.
int meaningAndPhonetic(DictObject* object, const char* word, bool closest, std::string* meaning,
                       std::string* phonetic) {
    std::optional<int> searched;
    if (closest)
        searched = searchClosest(object, word);
    else if (const int grade = vcCmSearchWord(object, word); grade != -1)
        searched = grade;
    // The closest search reports failure as -1, since its results may be negative; the exact one
    // reports 0.
    if (!searched) return closest ? -1 : 0;
    const int result = *searched;
    const std::string text = meaningSection(object);
    const std::size_t close = text.find(']');
    if (close == std::string::npos) return result;
    if (phonetic) *phonetic = text.substr(0, close + 1);
    if (meaning) {
        // Skips one byte after the ']' and then one CR or LF: in "[x]\r\nabc" close is 2, from
        // starts at 4 on the LF and moves to 5, the 'a'.
        std::size_t from = close + 2;
        if (from < text.size() && (text[from] == '\r' || text[from] == '\n')) ++from;
        std::string rest = from < text.size() ? text.substr(from) : std::string();
        // StrongRtrim edits a C string in place, so the text gets a terminator and is read back up
        // to the new end.
        rest.push_back('\0');
        StrongRtrim(rest.data());
        *meaning = rest.c_str();
    }
    return result;
}

int meaningAndPhoneticOut(DictObject* object, const char* word, bool closest, char* meaning, char* phonetic) {
    // Both start empty, so a failed search writes empty strings to the buffers given.
    std::string m, p;
    const int result = meaningAndPhonetic(object, word, closest, meaning ? &m : nullptr, &p);
    copyOut(meaning, m);
    copyOut(phonetic, p);
    return result;
}

void clear(char* out) {
    if (out) out[0] = '\0';
}

}  // namespace

CVN_EXPORT void CVN_STDCALL vcInitDictObject(DictObject* object, const char* indexPath, const char* textPath,
                                             char* workBuffer) {
    // Sets the file pointers to null without closing them, so it belongs before the first open or
    // after a close. Opening relies on it, because it closes any pointer that is not null.
    if (object) cvn::vocab::fillDictObject(object, indexPath, textPath, workBuffer, kRecordSize, kKeyLength);
}

CVN_EXPORT int CVN_STDCALL vcCmOpenDict(DictObject* object) {
    if (!object) return -1;
    return cvn::vocab::openDictFiles(object->index, object->text, object->indexPath, object->textPath) ? 1
                                                                                                       : -1;
}

CVN_EXPORT int CVN_STDCALL vcCmOpenDictDirect(DictObject* object, const char* indexPath, const char* textPath,
                                              char* workBuffer) {
    vcInitDictObject(object, indexPath, textPath, workBuffer);
    return vcCmOpenDict(object);
}

CVN_EXPORT void CVN_STDCALL vcCmCloseDict(DictObject* object) {
    if (object) cvn::vocab::closeDictFiles(object->index, object->text);
}

CVN_EXPORT int CVN_STDCALL vcCmSearchWord(DictObject* object, const char* word) {
    if (!usable(object, word)) return -1;
    const long offset =
        SearchSortedRecordFile(object->index, searchKey(word).c_str(), kRecordSize, kKeyLength);
    // After a miss, object->current still holds the record of an earlier search.
    return offset < 0 ? -1 : readCurrentRecord(object, offset);
}

CVN_EXPORT int CVN_STDCALL vcCmSearchWordClosest(DictObject* object, const char* word) {
    return searchClosest(object, word).value_or(-1);
}

CVN_EXPORT int CVN_STDCALL vcCmGetAllDetails(DictObject* object, char* out) {
    // Cleared before the object is checked, so a null object also leaves an empty string.
    clear(out);
    if (!object) return 0;
    std::int64_t total = 0;
    // The sections are adjacent, so one run of their summed lengths reads them all; the sum is
    // 64-bit to avoid overflow.
    for (int i = 0; i < kSections; ++i) total += object->current.lengths[i];
    return copyOut(out, cvn::vocab::readTextRun(object->text, object->current.textOffset, total));
}

CVN_EXPORT int CVN_STDCALL vcCmGetADetail(DictObject* object, char* out, int n) {
    return copyOut(out, dictSection(object, n));
}

CVN_EXPORT int CVN_STDCALL vcCmGetDictMeanAndPron(DictObject* object, const char* word, char* meaning,
                                                  char* phonetic) {
    return meaningAndPhoneticOut(object, word, false, meaning, phonetic);
}

CVN_EXPORT int CVN_STDCALL vcCmGetDictMeanAndPronClosest(DictObject* object, const char* word, char* meaning,
                                                         char* phonetic) {
    return meaningAndPhoneticOut(object, word, true, meaning, phonetic);
}

CVN_EXPORT int CVN_STDCALL vcCmGetDictPron(DictObject* object, const char* word, char* phonetic) {
    const int result = vcCmGetDictMeanAndPron(object, word, nullptr, phonetic);
    // A 0 can only be a failed exact search here, as a record's zero grade was replaced on
    // reading.
    if (result == 0 && phonetic) std::strcpy(phonetic, "[]");
    return result;
}

CVN_EXPORT int CVN_STDCALL vcFillListWithEnglish(DictObject* object, int listBox) {
    // The list follows the index file's position, which the last search or record read has set.
    return object ? cvn::vocab::fillNeighbourKeys(object->index, kRecordSize, kKeyLength, listBox) : -1;
}

CVN_EXPORT void CVN_STDCALL vcFillRelatedWordList(DictObject* object, int synonymList, int antonymList) {
    if (!object) return;
    const std::string related = dictSection(object, cvn::dict::kRelatedWords);
    if (related.empty()) return;
    if (object->workBuffer) std::memcpy(object->workBuffer, related.c_str(), related.size() + 1);
    cvn::dict::fillRelatedWordLists(related, synonymList, antonymList);
}

// Copies a file of 96-byte records, placing each word's phonetic after the word's terminator. A
// shorter tail is dropped: 200 bytes give two records, 192 bytes. Each successful lookup also
// replaces the object's current record.
CVN_EXPORT void CVN_STDCALL vcAddPron(DictObject* object, const char* source, const char* target) {
    constexpr std::size_t kWordRecord = 96;
    constexpr std::size_t kWordAndPhonetic = 62;
    if (!object || !source || !target) return;
    const auto text = platform::files::readAll(platform::paths::fromAnsi(source));
    if (!text) return;
    std::string out;
    for (std::size_t at = 0; at + kWordRecord <= text->size(); at += kWordRecord) {
        std::string record = text->substr(at, kWordRecord);
        const std::size_t wordLength = strnlen(record.data(), kWordRecord);
        // A word of 95 bytes or more has no room for a second string and is copied unchanged.
        if (wordLength + 1 < kWordRecord) {
            // Empties the phonetic first, so a word without a usable one does not keep its old
            // text.
            record[wordLength + 1] = '\0';
            std::string phonetic;
            meaningAndPhonetic(object, std::string(record.data(), wordLength).c_str(), false, nullptr,
                               &phonetic);
            // A 10-byte word accepts a phonetic of up to 52 bytes, brackets included; with both
            // terminators the two strings end within the first 64 bytes, and the rest of the
            // record is kept.
            if (!phonetic.empty() && strcasecmp(phonetic.c_str(), "[]") != 0 &&
                wordLength + phonetic.size() <= kWordAndPhonetic)
                std::memcpy(record.data() + wordLength + 1, phonetic.c_str(), phonetic.size() + 1);
        }
        out += record;
    }
    // Written only after the whole source was read, so target may name the same file.
    platform::files::writeAtomically(platform::paths::fromAnsi(target), out);
}
