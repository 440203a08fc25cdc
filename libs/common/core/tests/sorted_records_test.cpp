#include <gtest/gtest.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/files.h"

namespace {

constexpr int kRecord = 24;
constexpr int kKey = 16;

// A temporary file of n sorted records with keys "k0000", "k0002", ... (even
// numbers, so odd numbers fall between records).
std::FILE* makeFile(int n) {
    std::FILE* f = std::tmpfile();
    for (int i = 0; i < n; ++i) {
        char record[kRecord] = {};
        std::snprintf(record, kKey, "k%04d", 2 * i);
        std::fwrite(record, 1, kRecord, f);
    }
    std::fflush(f);
    return f;
}

TEST(SortedRecords, AgreesWithLinearSearchForEverySize) {
    for (int n = 1; n <= 300; ++n) {
        std::FILE* f = makeFile(n);
        for (int k = -1; k <= 2 * n + 1; ++k) {
            char key[16];
            std::snprintf(key, sizeof key, k < 0 ? "a" : "K%04d", k);  // case is ignored
            long expected = (k >= 0 && k % 2 == 0 && k / 2 < n) ? static_cast<long>(k / 2) * kRecord : -1;
            ASSERT_EQ(SearchSortedRecordFile(f, key, kRecord, kKey), expected) << "n=" << n << " key=" << key;
            int found = -1;
            long closest = SearchSortedRecordFileClosest(&found, f, key, kRecord, kKey, 0);
            ASSERT_EQ(found, expected >= 0 ? 1 : 0);
            if (expected >= 0) {
                ASSERT_EQ(closest, expected);
            } else {
                // A neighbour of where the key would go, always a whole record.
                ASSERT_GE(closest, 0);
                ASSERT_LT(closest, static_cast<long>(n) * kRecord);
                ASSERT_EQ(closest % kRecord, 0);
                long insertAt = k < 0 ? 0 : std::min<long>((k + 1) / 2, n);
                ASSERT_LE(std::labs(closest / kRecord - insertAt), 1) << "n=" << n << " k=" << k;
            }
        }
        std::fclose(f);
    }
}

TEST(SortedRecords, EdgesAndCaseFlag) {
    std::FILE* f = makeFile(10);
    int found = 0;
    // Above the last record: the last record's offset.
    EXPECT_EQ(SearchSortedRecordFileClosest(&found, f, "z", kRecord, kKey, 0), 9 * kRecord);
    EXPECT_EQ(found, 0);
    // With case: "K0004" sorts before every "k..." record.
    EXPECT_EQ(SearchSortedRecordFileClosest(&found, f, "K0004", kRecord, kKey, 1), kRecord);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(SearchSortedRecordFileClosest(&found, f, "k0004", kRecord, kKey, 1), 2 * kRecord);
    EXPECT_EQ(found, 1);
    // A key longer than the key field is cut to the field.
    std::string longKey = "k0006" + std::string(40, 'x');
    EXPECT_EQ(SearchSortedRecordFile(f, longKey.c_str(), kRecord, kKey), -1);
    std::fclose(f);
    std::FILE* empty = std::tmpfile();
    EXPECT_EQ(SearchSortedRecordFile(empty, "a", kRecord, kKey), -1);
    EXPECT_EQ(SearchSortedRecordFile(nullptr, "a", kRecord, kKey), -1);
    std::fclose(empty);
}

}  // namespace
