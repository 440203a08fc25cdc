// User comments in 512-byte slots, and the question index with its selection.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qbank/qbank_exports.h"
#include "test_env.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

TEST(UserComments, SlotsByTheLow24Bits) {
    TempHome home;
    EXPECT_EQ(vcCreateBlankUserCommentFile("comments.dat", 8), 1);
    EXPECT_EQ(readFile(home.path("comments.dat")), std::string(8 * 512, '\0'));
    EXPECT_EQ(vcWriteUserComment("comments.dat", 3, ("\x9C" + std::string(599, 'c')).c_str()), 1);
    std::string file = readFile(home.path("comments.dat"));
    EXPECT_EQ(file.substr(3 * 512, 511), "\x9C" + std::string(509, 'c') + '\0');
    char buffer[512];
    EXPECT_EQ(vcGetUserComment("comments.dat", 3, buffer), static_cast<signed char>('\x9C'));
    EXPECT_EQ(std::string(buffer), "\x9C" + std::string(509, 'c'));
    EXPECT_EQ(vcGetUserComment("comments.dat", 3 + (1 << 24), buffer), static_cast<signed char>('\x9C'));

    // A shorter comment keeps the rest of the slot as it was.
    EXPECT_EQ(vcWriteUserComment("comments.dat", 3 + (1 << 24), "ok"), 1);
    file = readFile(home.path("comments.dat"));
    EXPECT_EQ(file.substr(3 * 512, 4), std::string("ok\0c", 4));
    EXPECT_EQ(vcGetUserComment("comments.dat", 4, buffer), 0);
    // Only the comment and its NUL reach the caller's buffer.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(vcGetUserComment("comments.dat", 3, buffer), 'o');
    EXPECT_EQ(std::string(buffer, 5), std::string("ok\0xx", 5));
    EXPECT_EQ(buffer[511], 'x');

    // Past the end of the file: no comment, whatever the buffer held.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(vcGetUserComment("comments.dat", 100, buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
    EXPECT_EQ(vcGetUserComment("missing.dat", 0, buffer), -1);
    EXPECT_EQ(vcWriteUserComment("missing.dat", 0, "x"), -1);
    EXPECT_EQ(vcCreateBlankUserCommentFile("no/folder/c.dat", 1), -1);
}

std::string indexRecord(std::int32_t first, std::int32_t second, std::uint32_t code) {
    std::string bytes;
    for (std::uint32_t v : {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second), code})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    return bytes;
}

TEST(QuestionIndex, ReadAndChoose) {
    TempHome home;
    writeFile(home.path("qt.idx"), indexRecord(1, 10, 3015 | 0x80000000u) + indexRecord(2, 20, 3015) +
                                       indexRecord(5, 30, 4001) + indexRecord(3, 40, 0x80000000u) +
                                       indexRecord(9, 50, 12));
    std::vector<int> all(15, -1);
    EXPECT_EQ(vcReadAllQtIdx("qt.idx", all.data()), 5);
    EXPECT_EQ(all[0], 1);
    EXPECT_EQ(all[1], 10);
    EXPECT_EQ(static_cast<std::uint32_t>(all[2]), 3015u | 0x80000000u);
    EXPECT_EQ(all[14], 12);

    struct Case {
        int low1, high1, low2, high2;
        std::vector<int> codes;
        std::vector<int> allowed;  // empty: no list
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, 3, -1, -1, {}, {}, {0, 1, 2, 3, 4}},  // low 2 of -1 leaves the first key alone
        {1, 3, 10, 40, {}, {}, {0, 1, 3}},
        {-1, -1, 20, 30, {}, {}, {1, 2}},
        {-1, -1, -1, -1, {3015}, {}, {0, 1}},
        {-1, -1, -2, -1, {}, {}, {0, 3}},  // the mark
        {-1, -1, -2, -1, {3015}, {}, {0}},
        {-1, -1, -2, 35, {}, {}, {0}},  // with a high bound the range test runs from -2
        {-1, -1, -1, -1, {}, {3, 1, 3, 4}, {1, 3, 4}},
        {-1, -1, -1, -1, {}, {0}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> allowed = c.allowed;
        std::vector<int> selected(8, -1);
        const int n =
            vcChoseQts("qt.idx", 0, c.low1, c.high1, static_cast<int>(c.codes.size()), c.codes.data(), 0,
                       c.low2, c.high2, allowed.empty() ? nullptr : allowed.data(), selected.data());
        ASSERT_GE(n, 0);
        EXPECT_EQ(std::vector<int>(selected.begin(), selected.begin() + n), c.expected)
            << c.low1 << " " << c.high1 << " " << c.low2 << " " << c.high2;
    }
    EXPECT_EQ(vcChoseQts("qt.idx", 0, -1, -1, 0, nullptr, 0, -1, -1, nullptr, nullptr), 5);
    EXPECT_EQ(vcChoseQts("missing.idx", 0, -1, -1, 0, nullptr, 0, -1, -1, nullptr, nullptr), -1);

    // A shorter last piece counts, and only its bytes reach the buffer.
    writeFile(home.path("short.idx"), indexRecord(7, 8, 9) + std::string("\x05\0\0\0\x06", 5));
    std::vector<int> values(6, -1);
    EXPECT_EQ(vcReadAllQtIdx("short.idx", values.data()), 2);
    EXPECT_EQ(values[3], 5);
    EXPECT_EQ(values[4] & 0xFF, 6);
    EXPECT_EQ(values[5], -1);
    EXPECT_EQ(vcReadAllQtIdx("missing.idx", values.data()), -1);
}

// An index longer than its readers write: the caller's array of the documented
// number of entries is filled, and nothing past it.
TEST(QuestionIndex, ReadersWriteAtMostTheDocumentedEntries) {
    TempHome home;
    writeFile(home.path("long.idx"), std::string(12u * (kQbankIndexEntries + 5), '\1'));
    std::vector<int> records(3u * kQbankIndexEntries + 3, -7);
    EXPECT_EQ(vcReadAllQtIdx("long.idx", records.data()), kQbankIndexEntries);
    EXPECT_EQ(records[3u * kQbankIndexEntries - 1], 0x01010101);
    EXPECT_EQ(records[3u * kQbankIndexEntries], -7);
    std::vector<int> selected(kQbankIndexEntries + 1u, -7);
    EXPECT_EQ(vcChoseQts("long.idx", 0, -1, -1, 0, nullptr, 0, -1, -1, nullptr, selected.data()),
              kQbankIndexEntries);
    EXPECT_EQ(selected[kQbankIndexEntries - 1u], kQbankIndexEntries - 1);
    EXPECT_EQ(selected[kQbankIndexEntries], -7);
}

}  // namespace
