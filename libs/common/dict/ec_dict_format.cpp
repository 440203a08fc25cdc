/*
 * Converts the dictionary's index records between their scrambled 96-byte disk form and a plain
 * struct, and applies the scramble tables to index, text and word-forms bytes. Decoding
 * unscrambles a copy first and then splits the grade from the length field it shares; encoding
 * packs both and scrambles last. The table entry depends on a byte's file position, so callers
 * must pass the offset at which the bytes stand in the file.
 */
#include "ec_dict_format.h"

#include <cstring>

namespace cvn::dict {
namespace {

// The suite's own table values; the shipped dictionary is written with them,
// so they must never change without rebuilding every dictionary file.
constexpr std::array<std::uint8_t, 26> kIndexTable = {0x5A, 0xC3, 0x17, 0x8E, 0x31, 0xF4, 0x6B, 0x92, 0x0D,
                                                      0xA7, 0x4C, 0xE1, 0x38, 0x7F, 0xB6, 0x25, 0xD9, 0x60,
                                                      0x13, 0x9A, 0xCE, 0x47, 0x81, 0x2F, 0xEB, 0x54};
constexpr std::array<std::uint8_t, 26> kTextTable = {0xA3, 0x1E, 0x76, 0xD2, 0x49, 0x8B, 0x35, 0xF0, 0x67,
                                                     0xBC, 0x02, 0xDE, 0x58, 0x93, 0x2A, 0xC5, 0x7D, 0x14,
                                                     0xE9, 0x40, 0xB1, 0x6E, 0x0F, 0x87, 0x3C, 0xFA};
constexpr std::array<std::uint8_t, 52> kFormsTable = {
    0x4D, 0xB2, 0x19, 0xE6, 0x73, 0x08, 0xAF, 0x5C, 0x91, 0x2E, 0xC7, 0x64, 0x3B, 0xD0, 0x85, 0x1A, 0xF9, 0x42,
    0x6D, 0xA8, 0x37, 0xCE, 0x05, 0x9B, 0x70, 0xE3, 0x2C, 0x57, 0xBA, 0x11, 0x8F, 0x66, 0xD4, 0x3F, 0xA1, 0x7A,
    0x0C, 0xE8, 0x53, 0x96, 0x29, 0xC2, 0x6F, 0xB5, 0x04, 0xDB, 0x48, 0x9E, 0x31, 0xF7, 0x62, 0xAC};

// Offsets of the fields whose high 16 bits are not part of the length.
constexpr int kLengthFieldsFrom = 72;

}  // namespace

void scrambleIndexTail(std::uint8_t* record, std::int64_t recordOffset) {
    // The table position counts from the start of the file: record 1 at 96 has its tail at byte
    // 160, which takes entry 160 % 26 = 4.
    scrambleWithTable(kIndexTable, record + kKeyLength, kRecordSize - kKeyLength, recordOffset + kKeyLength);
}

void scrambleText(std::uint8_t* bytes, std::size_t count, std::int64_t fileOffset) {
    scrambleWithTable(kTextTable, bytes, count, fileOffset);
}

void scrambleForms(std::uint8_t* bytes, std::size_t count, std::int64_t fileOffset) {
    scrambleWithTable(kFormsTable, bytes, count, fileOffset);
}

EcDictIndexRecord decodeIndexRecord(const std::uint8_t* raw, std::int64_t recordOffset, int* grade) {
    std::uint8_t bytes[kRecordSize];
    std::memcpy(bytes, raw, kRecordSize);
    scrambleIndexTail(bytes, recordOffset);
    // The grade must be read here, before the loop below clears bytes 74 and 75 to leave a plain
    // 16-bit length at 72.
    const auto rawGrade = static_cast<std::int16_t>(bytes[74] | bytes[75] << 8);
    if (grade) *grade = rawGrade == 0 ? kDefaultGrade : rawGrade;
    for (int field = kLengthFieldsFrom; field < kRecordSize; field += 4) bytes[field + 2] = bytes[field + 3] = 0;

    EcDictIndexRecord record{};
    std::memcpy(record.key, bytes, kKeyLength);
    record.textOffset = loadLe32(bytes + 64);
    for (int i = 0; i < kSectionCount; ++i) record.lengths[i] = loadLe32(bytes + 68 + 4 * i);
    return record;
}

void encodeIndexRecord(const EcDictIndexRecord& record, int grade, std::int64_t recordOffset, std::uint8_t* raw) {
    std::memset(raw, 0, kRecordSize);
    std::memcpy(raw, record.key, kKeyLength);
    storeLe32(raw + 64, record.textOffset);
    storeLe32(raw + 68, record.lengths[0]);
    // The first length keeps all 32 bits; the others keep 16, which leaves bytes 74 and 75 free
    // for the grade.
    for (int i = 1; i < kSectionCount; ++i) storeLe32(raw + 68 + 4 * i, record.lengths[i] & 0xFFFF);
    // Grades 21 and 0 both go to disk as 0, and both come back as 21.
    const auto storedGrade = static_cast<std::uint16_t>(grade == kDefaultGrade ? 0 : grade);
    raw[74] = std::uint8_t(storedGrade);
    raw[75] = std::uint8_t(storedGrade >> 8);
    scrambleIndexTail(raw, recordOffset);
}

std::string_view recordHeadword(const EcDictIndexRecord& record) {
    // The view points into the record, so the record must outlive it.
    return {record.key, strnlen(record.key, kKeyLength - 1)};
}

std::string_view recordSecondString(const EcDictIndexRecord& record) {
    const std::size_t first = strnlen(record.key, kKeyLength);
    // A headword of 63 or more bytes leaves no room for a second string. After a 3-byte headword
    // the second starts at byte 4 and may run to byte 62.
    if (first + 1 >= kKeyLength) return {};
    const char* second = record.key + first + 1;
    return {second, strnlen(second, kKeyLength - 1 - first - 1)};
}

}  // namespace cvn::dict
