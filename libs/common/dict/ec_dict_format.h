// On-disk layout of the English-Chinese dictionary: the 96-byte index record,
// the scramble tables of the index, the text and the word-forms files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cvn::dict {

inline constexpr int kRecordSize = 96;
inline constexpr int kKeyLength = 64;
inline constexpr int kSectionCount = 7;
// Sections of an entry, in file order.
enum Section { kMeaning = 0, kExplanation, kExamples, kPhrases, kWordForms, kWordRoot, kRelatedWords };

// The decoded index record. On disk the key is plain, bytes 64..95 are
// scrambled and the grade sits in the high half of the field at 72.
struct EcDictIndexRecord {
    char key[kKeyLength];
    std::int32_t textOffset;
    std::int32_t lengths[kSectionCount];
};
static_assert(sizeof(EcDictIndexRecord) == kRecordSize);
static_assert(offsetof(EcDictIndexRecord, key) == 0);
static_assert(offsetof(EcDictIndexRecord, textOffset) == 64);
static_assert(offsetof(EcDictIndexRecord, lengths) == 68);

// Grade 0 on disk stands for grade 21.
inline constexpr int kDefaultGrade = 21;

// Scrambling is an exclusive-or with a table entry chosen by the byte's file
// position, so the same call scrambles and unscrambles.
template <std::size_t N>
void scrambleWithTable(const std::array<std::uint8_t, N>& table, std::uint8_t* bytes, std::size_t count,
                       std::int64_t fileOffset) {
    std::size_t entry = static_cast<std::size_t>(fileOffset % static_cast<std::int64_t>(N));
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] ^= table[entry];
        if (++entry == N) entry = 0;
    }
}

void scrambleIndexTail(std::uint8_t* record, std::int64_t recordOffset);  // bytes 64..95 of one record
void scrambleText(std::uint8_t* bytes, std::size_t count, std::int64_t fileOffset);
void scrambleForms(std::uint8_t* bytes, std::size_t count, std::int64_t fileOffset);

// Raw (scrambled) record bytes read at recordOffset -> decoded record and grade.
EcDictIndexRecord decodeIndexRecord(const std::uint8_t* raw, std::int64_t recordOffset, int* grade);
// Decoded record and grade -> the bytes to write at recordOffset.
void encodeIndexRecord(const EcDictIndexRecord& record, int grade, std::int64_t recordOffset,
                       std::uint8_t* raw);

// The key's headword and its optional second string (after the headword's NUL).
std::string_view recordHeadword(const EcDictIndexRecord& record);
std::string_view recordSecondString(const EcDictIndexRecord& record);

// Little-endian helpers for the fixed layouts of this area.
inline std::int32_t loadLe32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                     std::uint32_t(p[3]) << 24);
}
inline void storeLe32(std::uint8_t* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

}  // namespace cvn::dict
