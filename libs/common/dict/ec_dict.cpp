#include "dict/ec_dict.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "core/files.h"
#include "core/slot_table.h"
#include "core/strings.h"
#include "core/word_forms.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace cvn::dict {
namespace {

// The listing search writes the second strings of matching entries into the
// caller's word buffer, which is known to hold one key (64 bytes) as the
// record-number search writes it.
constexpr std::size_t kListingBufferSize = 64;
// Records read before the one found when collecting a listing.
constexpr std::int64_t kListingLookBack = 10;
constexpr std::size_t kWordBuffer = 200;

bool keysEqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() > kKeyLength - 1) a = a.substr(0, kKeyLength - 1);
    if (b.size() > kKeyLength - 1) b = b.substr(0, kKeyLength - 1);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Dictionary files are read-only resources: a relative path is looked for in
// the program folder first and then among the installed resources.
std::FILE* openDictionaryFile(std::string_view ansiPath) {
    const std::filesystem::path path = platform::paths::fromAnsi(ansiPath);
    if (path.is_absolute()) return std::fopen(path.c_str(), "rb");
    return std::fopen(platform::paths::resourcePath(ansiPath).c_str(), "rb");
}

hxcomm::SlotTable<EcDict, 19>& table() {
    static hxcomm::SlotTable<EcDict, 19> dictionaries;
    return dictionaries;
}

}  // namespace

std::unique_ptr<EcDict> EcDict::open(const char* indexPath, const char* textPath, char* callerBuffer) {
    const std::string_view index = platform::codepage::fromC(indexPath);
    const std::string_view text = platform::codepage::fromC(textPath);
    // Paths of any length are kept whole: a path cut to a fixed field would name another file.
    if (index.empty()) return nullptr;
    std::unique_ptr<EcDict> dict(new EcDict);
    dict->index_ = openDictionaryFile(index);
    if (!dict->index_) return nullptr;
    if (!text.empty()) {
        dict->text_ = openDictionaryFile(text);
        if (!dict->text_) return nullptr;  // the destructor closes the index again
    }
    dict->indexPath_ = index;
    dict->textPath_ = text;
    if (callerBuffer) {
        dict->work_ = callerBuffer;
    } else {
        dict->ownWork_ = std::make_unique<char[]>(kWorkBufferSize);
        dict->work_ = dict->ownWork_.get();
    }
    dict->work_[0] = '\0';
    return dict;
}

EcDict::~EcDict() {
    if (index_) std::fclose(index_);
    if (text_) std::fclose(text_);
}

bool EcDict::readRecordAt(std::int64_t offset, EcDictIndexRecord* record, int* grade) {
    std::uint8_t raw[kRecordSize];
    if (offset < 0 || std::fseek(index_, static_cast<long>(offset), SEEK_SET) != 0) return false;
    if (std::fread(raw, 1, kRecordSize, index_) != kRecordSize) return false;
    *record = decodeIndexRecord(raw, offset, grade);
    return true;
}

std::int64_t EcDict::recordCount() const {
    const long here = std::ftell(index_);
    std::fseek(index_, 0, SEEK_END);
    const long size = std::ftell(index_);
    std::fseek(index_, here, SEEK_SET);
    return size < 0 ? 0 : size / kRecordSize;
}

bool EcDict::readCurrent(std::int64_t offset) {
    EcDictIndexRecord record;
    int grade = 0;
    if (!readRecordAt(offset, &record, &grade)) return false;
    current_ = record;
    grade_ = grade;
    resultValid_ = 1;
    return true;
}

// The ending-removal steps, tried in order on copies of the word; the first
// form the index holds wins. Returns its offset or -1.
std::int64_t EcDict::findWordForm(const char* word) {
    char base[kWordBuffer];
    char candidate[kWordBuffer];
    platform::codepage::copyToBuffer(base, sizeof base, word);
    auto lookUp = [&]() -> std::int64_t {
        return SearchSortedRecordFile(index_, candidate, kRecordSize, kKeyLength);
    };
    auto fresh = [&] { std::memcpy(candidate, base, sizeof base); };

    static constexpr const char* kPlainEndings[] = {"s", "ed", "es", "ing", "ied", "er", "est", "ies"};
    for (const char* ending : kPlainEndings) {
        fresh();
        if (StripSuffix(candidate, ending))
            if (const auto found = lookUp(); found >= 0) return found;
    }
    for (const char* ending : {"ed", "ing"}) {
        fresh();
        if (StripDoubledSuffix(candidate, ending))
            if (const auto found = lookUp(); found >= 0) return found;
    }
    // "larger" -> "large".
    fresh();
    if (StripSuffix(candidate, "r"))
        if (const auto found = lookUp(); found >= 0) return found;
    char afterR[kWordBuffer];
    std::memcpy(afterR, candidate, sizeof afterR);
    // "bigger" -> "big". This step looks at the word as given: after the "r"
    // step above a lower-case "...er" no longer ends in "er", and the doubled
    // comparative would never be found.
    fresh();
    if (StripDoubledSuffix(candidate, "er"))
        if (const auto found = lookUp(); found >= 0) return found;
    // "liked" -> "like", "making" -> "make".
    std::memcpy(candidate, afterR, sizeof candidate);
    if (StripFinalDOfEd(candidate))
        if (const auto found = lookUp(); found >= 0) return found;
    std::memcpy(candidate, afterR, sizeof candidate);
    if (ReplaceIngWithE(candidate))
        if (const auto found = lookUp(); found >= 0) return found;
    return -1;
}

int EcDict::search(char* word, bool useWordForms, bool acceptNearest) {
    if (!word) {
        resultValid_ = -1;
        return -1;
    }
    bool isNumber = false;
    bool listing = false;
    std::int64_t offset = -1;
    if (std::isdigit(static_cast<unsigned char>(word[0]))) {
        std::int64_t number = 0;
        // Digits stop counting once the record's offset could no longer be held; such a
        // record lies far past the end of any index and is not found.
        for (const char* p = word;
             std::isdigit(static_cast<unsigned char>(*p)) && number < INT64_MAX / (10 * kRecordSize); ++p)
            number = number * 10 + (*p - '0');
        offset = number * kRecordSize;
        isNumber = true;
        searchCode_ = kFound;
    } else {
        if (word[0] == '@' && word[1] == '@') {
            listing = true;
            std::memmove(word, word + 2, std::strlen(word + 2) + 1);
        }
        // The index is sorted without regard to case, so the bisection compares
        // that way in listing mode too: a byte-exact bisection over that order
        // can step past the entry and list nothing. The listing itself then
        // collects every entry of the word's spelling in any case.
        int found = 0;
        const std::int64_t closest = SearchSortedRecordFileClosest(&found, index_, word, kRecordSize, kKeyLength, 0);
        if (found == 1) {
            offset = closest;
            searchCode_ = kFound;
        } else {
            offset = closest;
            searchCode_ = kNotFound;
            if (useWordForms) {
                if (const std::int64_t form = findWordForm(word); form >= 0) {
                    offset = form;
                    searchCode_ = kFoundByForm;
                }
            }
        }
    }
    if ((searchCode_ == kNotFound && !acceptNearest) || offset < 0 || !readCurrent(offset)) {
        resultValid_ = -1;
        return -1;
    }
    if (isNumber) {
        platform::codepage::copyToBuffer(word, kHeadwordBufferSize, recordHeadword(current_));
        return 1;
    }
    if (!listing) return 1;

    // Listing: the second strings of every entry spelled like the word, in any case.
    const std::string searched = word;
    std::string listed;
    std::int64_t at = offset - kListingLookBack * kRecordSize;
    if (at < 0) at = 0;
    bool matched = false;
    for (;; at += kRecordSize) {
        EcDictIndexRecord record;
        int grade = 0;
        if (!readRecordAt(at, &record, &grade)) break;
        current_ = record;
        grade_ = grade;
        if (keysEqualIgnoringCase(recordHeadword(record), searched)) {
            matched = true;
            listed += recordSecondString(record);
            listed += '@';
        } else if (matched) {
            break;
        }
    }
    platform::codepage::copyToBuffer(word, kListingBufferSize, listed);
    return 1;
}

void EcDict::resultWord(char* out) const {
    if (!out) return;
    out[0] = '\0';
    if (hasResult()) platform::codepage::copyToBuffer(out, kHeadwordBufferSize, recordHeadword(current_));
}

std::int64_t EcDict::sectionOffset(int section) const {
    std::int64_t offset = current_.textOffset;
    for (int i = 0; i < section; ++i) offset += current_.lengths[i];
    return offset;
}

int EcDict::readText(std::int64_t offset, std::int64_t count, char* out, std::size_t capacity) {
    out[0] = '\0';
    if (!text_ || count <= 0 || offset < 0) return 0;
    std::size_t wanted = static_cast<std::size_t>(count);
    if (wanted > capacity - 1) wanted = capacity - 1;
    if (std::fseek(text_, static_cast<long>(offset), SEEK_SET) != 0) return 0;
    const std::size_t got = std::fread(out, 1, wanted, text_);
    scrambleText(reinterpret_cast<std::uint8_t*>(out), got, offset);
    // A text cut to the buffer ends on a whole character.
    const std::size_t keep = got < static_cast<std::size_t>(count)
                                 ? platform::codepage::cutPoint(std::string_view(out, got), got)
                                 : got;
    out[keep] = '\0';
    return static_cast<int>(keep);
}

void EcDict::meaningAndPhonetics(char* meaning, char* phonetics) {
    if (meaning) meaning[0] = '\0';
    if (phonetics) phonetics[0] = '\0';
    if (!hasResult()) return;
    const int length = readText(sectionOffset(kMeaning), current_.lengths[kMeaning], work_, kWorkBufferSize);
    const std::string_view section(work_, static_cast<std::size_t>(length));
    const std::size_t close = section.find(']');
    if (close == std::string_view::npos) return;

    std::string pron(section.substr(0, close + 1));
    // Syllabic consonants are written with a schwa before the n.
    for (const char* ending : {"dn]", "sn]", "fn]", "kn]", "tn]", "vn]", "6n]", "zn]"}) {
        const std::size_t at = pron.find(ending);
        if (at != std::string::npos) {
            pron.insert(at + 1, 1, '2');
            pron.resize(at + 4);
            break;
        }
    }
    if (phonetics) platform::codepage::copyToBuffer(phonetics, kPhoneticsBufferSize, pron);
    if (meaning) {
        std::string text(close + 3 < section.size() ? section.substr(close + 3) : std::string_view());
        while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.pop_back();
        platform::codepage::copyToBuffer(meaning, kMeaningBufferSize, text);
    }
}

int EcDict::wordByNumber(int number, char* out) {
    EcDictIndexRecord record;
    if (out) out[0] = '\0';
    if (number < 0 || !readRecordAt(std::int64_t(number) * kRecordSize, &record, nullptr)) return -1;
    const std::string_view headword = recordHeadword(record);
    if (out) platform::codepage::copyToBuffer(out, kHeadwordBufferSize, headword);
    return static_cast<int>(headword.size());
}

int EcDict::detailLength(int section) const {
    if (!hasResult() || section < 0 || section >= kSectionCount) return 0;
    return current_.lengths[section];
}

void EcDict::detailLengths(std::int32_t* out) const {
    if (!out) return;
    for (int i = 0; i < kSectionCount; ++i) out[i] = hasResult() ? current_.lengths[i] : 0;
}

int EcDict::allDetails(char* buffer) {
    if (!hasResult()) return 0;
    std::int64_t total = 0;
    for (int length : current_.lengths) total += length;
    // A caller's own buffer is sized from the lengths it asked for; the work buffer has its fixed size.
    const std::size_t capacity = buffer ? static_cast<std::size_t>(total) + 1 : kWorkBufferSize;
    return readText(current_.textOffset, total, buffer ? buffer : work_, capacity);
}

int EcDict::oneDetail(char* buffer, int section) {
    if (!hasResult() || section < 0 || section >= kSectionCount) return 0;
    const std::int64_t length = current_.lengths[section];
    const std::size_t capacity = buffer ? static_cast<std::size_t>(length) + 1 : kWorkBufferSize;
    return readText(sectionOffset(section), length, buffer ? buffer : work_, capacity);
}

EcDict* ecDictFromHandle(int handle) {
    return table().get(handle);
}

int ecDictAdopt(std::unique_ptr<EcDict> dict) {
    return table().adopt(std::move(dict));
}

bool ecDictFreeHandleExists() {
    return table().hasFree();
}

void ecDictRelease(int handle) {
    table().release(handle);
}

}  // namespace cvn::dict
