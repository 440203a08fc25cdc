// The 96-byte index record and the scramble round trips, pinned byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dict/ec_dict_format.h"

namespace cvn::dict {
namespace {

// Both strings fit inside one zeroed key, so the zero bytes behind "Stop" also serve as its
// terminator.
EcDictIndexRecord sampleRecord() {
    EcDictIndexRecord record{};
    std::memcpy(record.key, "stop\0Stop", 9);
    record.textOffset = 0x01020304;
    // 70000 needs more than 16 bits and so sits in section 0; 65535 is the largest length a 16-bit
    // field can hold.
    const std::int32_t lengths[kSectionCount] = {70000, 200, 3, 0, 65535, 7, 12};
    std::memcpy(record.lengths, lengths, sizeof lengths);
    return record;
}

TEST(EcDictFormat, RecordLayoutAndRoundTripAtTwoOffsets) {
    // The scramble depends on the file position, so the round trip runs at the start of the file
    // and at 96 * 37 = 3552, a later record boundary.
    for (const std::int64_t offset : {std::int64_t{0}, std::int64_t{96 * 37}}) {
        std::uint8_t raw[kRecordSize];
        encodeIndexRecord(sampleRecord(), 5, offset, raw);
        // The key stays plain; the rest is scrambled.
        EXPECT_EQ(std::memcmp(raw, "stop\0Stop\0", 10), 0);
        std::uint8_t plain[kRecordSize];
        std::memcpy(plain, raw, kRecordSize);
        // Applying the scramble again at the same offset undoes it, which exposes the plain stored
        // fields.
        scrambleIndexTail(plain, offset);
        EXPECT_NE(std::memcmp(plain + 64, raw + 64, 32), 0);
        EXPECT_EQ(loadLe32(plain + 64), 0x01020304);
        EXPECT_EQ(loadLe32(plain + 68), 70000);  // section 0 keeps all 32 bits
        EXPECT_EQ(plain[72] | plain[73] << 8, 200);
        EXPECT_EQ(plain[74] | plain[75] << 8, 5);  // the grade in the high half
        // The seven length fields start at byte 68, so section 6 lies at 68 + 6 * 4 = 92.
        EXPECT_EQ(loadLe32(plain + 92), 12);

        int grade = 0;
        const EcDictIndexRecord back = decodeIndexRecord(raw, offset, &grade);
        EXPECT_EQ(grade, 5);
        const EcDictIndexRecord expected = sampleRecord();
        // Comparing whole records also proves that the grade was taken out of section 1: with
        // grade 5 left in the high half, 200 would read as 327880.
        EXPECT_EQ(std::memcmp(&back, &expected, sizeof back), 0) << "offset " << offset;
        EXPECT_EQ(recordHeadword(back), "stop");
        EXPECT_EQ(recordSecondString(back), "Stop");
    }
}

TEST(EcDictFormat, GradeZeroReadsAsTwentyOneAndHighBitsAreCleared) {
    std::uint8_t raw[kRecordSize] = {};
    std::memcpy(raw, "x", 1);
    // Fields 76 to 92 hold sections 2 to 6. A length left uncleared would read as 0x7F0000 instead
    // of 0.
    for (int field = 76; field < kRecordSize; field += 4) raw[field + 2] = 0x7F;  // stray high bits
    raw[68] = 9;
    // The bytes were laid out plain, so they are scrambled here for the position that
    // decodeIndexRecord is given below.
    scrambleIndexTail(raw, 960);
    int grade = -1;
    const EcDictIndexRecord record = decodeIndexRecord(raw, 960, &grade);
    EXPECT_EQ(grade, kDefaultGrade);
    EXPECT_EQ(record.lengths[0], 9);
    for (int i = 1; i < kSectionCount; ++i) EXPECT_EQ(record.lengths[i], 0) << i;
}

TEST(EcDictFormat, TextAndFormsScrambleRoundTripByFilePosition) {
    const std::string text = "[h2'l2u]\r\nint. 你好";
    for (auto* scrambleFn : {&scrambleText, &scrambleForms}) {
        for (const std::int64_t offset : {std::int64_t{0}, std::int64_t{123457}}) {
            std::string bytes = text;
            auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
            scrambleFn(p, bytes.size(), offset);
            EXPECT_NE(bytes, text);
            // Scrambling in two pieces at their own positions is the same as in one.
            std::string split = text;
            auto* q = reinterpret_cast<std::uint8_t*>(split.data());
            scrambleFn(q, 5, offset);
            // The second piece must pass offset + 5; restarting at offset would scramble it as if
            // it stood at the beginning.
            scrambleFn(q + 5, split.size() - 5, offset + 5);
            EXPECT_EQ(split, bytes);
            scrambleFn(p, bytes.size(), offset);
            EXPECT_EQ(bytes, text);
        }
    }
}

}  // namespace
}  // namespace cvn::dict
