/*
 * Checks integer arrays stored in files and the in-place sort, search, deduplicate and shuffle
 * helpers. Arrays travel as a pointer with an element count, not a byte count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/int_arrays.h"
#include "test_env.h"

using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

TEST(IntArrays, FileRoundTrip) {
    TempHome home;
    int values[] = {1, -2, 70000};
    EXPECT_EQ(vcWriteIntArrayToFile("arr.bin", values, 3), 0);
    EXPECT_EQ(vcGetIntArrayFileElements("arr.bin"), 3);
    int read[3] = {};
    EXPECT_EQ(vcReadIntArrayFromFile("arr.bin", read, 3), 0);
    EXPECT_EQ(std::vector<int>(read, read + 3), std::vector<int>(values, values + 3));
    int untouched[1] = {9};
    // A negative count succeeds and reads nothing.
    EXPECT_EQ(vcReadIntArrayFromFile("arr.bin", untouched, -1), 0);
    EXPECT_EQ(untouched[0], 9);
    writeFile(home.path("ten.bin"), "0123456789");
    // Ten bytes hold two whole 4-byte integers; the rest is ignored.
    EXPECT_EQ(vcGetIntArrayFileElements("ten.bin"), 2);
    EXPECT_EQ(vcGetIntArrayFileElements("missing"), 0);
    EXPECT_EQ(vcReadIntArrayFromFile("missing", read, 3), -1);
    EXPECT_EQ(vcWriteIntArrayToFile("no/dir/x.bin", values, 3), -1);
}

TEST(IntArrays, SortSearchAndDeduplicate) {
    int a[] = {7, 3, -1, 3};
    vcSortIntArray(a, 4);
    EXPECT_EQ(std::vector<int>(a, a + 4), (std::vector<int>{-1, 3, 3, 7}));
    int b[] = {1, 3, 3, 7};
    // Of the equal values at 1 and 2, the first index is returned.
    EXPECT_EQ(vcBinarySearchIntArray(b, 4, 3), 1);
    EXPECT_EQ(vcBinarySearchIntArray(b, 4, 4), -1);
    EXPECT_EQ(vcBinarySearchIntArray(b, 0, 1), -1);

    // Values above 0x7FFFFFFF would sort first if compared as signed.
    unsigned int u[] = {0x80000001u, 5u, 0xFFFFFFFFu, 0u, 0x7FFFFFFFu};
    vcSortUINT(u, 5);
    EXPECT_EQ(std::vector<unsigned>(u, u + 5),
              (std::vector<unsigned>{0u, 5u, 0x7FFFFFFFu, 0x80000001u, 0xFFFFFFFFu}));
    unsigned int d[] = {2, 2, 5, 5, 5, 9};
    // Only neighbours are compared in this sorted input; the result is the new length.
    EXPECT_EQ(vcRemoveSameUINT(d, 6), 3);
    EXPECT_EQ(std::vector<unsigned>(d, d + 3), (std::vector<unsigned>{2, 5, 9}));
    unsigned int e[] = {1, 2, 3};
    EXPECT_EQ(vcRemoveSameUINT(e, 3), 3);
    EXPECT_EQ(vcRemoveSameUINT(e, 0), 0);
    // Counts below one come back unchanged.
    EXPECT_EQ(vcRemoveSameUINT(e, -4), -4);
}

TEST(IntArrays, ShuffleIsUnbiased) {
    // Every permutation of four values appears about equally often.
    std::map<std::vector<int>, int> seen;
    // 24000 runs over 4! = 24 orders give about 1000 each. The standard deviation is about 31, so
    // the limits of 800 and 1200 leave chance failures very unlikely.
    constexpr int kRuns = 24000;
    for (int i = 0; i < kRuns; ++i) {
        int a[] = {0, 1, 2, 3};
        vcRandomIntArray(a, 4);
        ++seen[std::vector<int>(a, a + 4)];
    }
    ASSERT_EQ(seen.size(), 24u);
    for (const auto& [perm, count] : seen) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
    int one[] = {5};
    vcRandomIntArray(one, 1);
    EXPECT_EQ(one[0], 5);
}

}  // namespace
