/*
 * Tests punctuation replacement, the irregular form map, the record file and the word book through
 * their public calls. The file tests first create a TempHome, then use relative names that resolve
 * inside it, and compare stored bytes through home.path. They fix the file layouts as well as the
 * results: 48-byte history records, 4-byte list and index entries with the low byte first, and
 * book records with either separator.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_env.h"
#include "vocab/gbk_punctuation.h"
#include "vocab/irregular_forms.h"
#include "vocab/record_file.h"
#include "vocab/tamrik_book.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// The text is a copy that is changed in place. Going through c_str() cuts the result at the new
// terminator; the string itself would keep its old length, for example 2 after A3 AC has become a
// comma.
std::string normalized(std::string text) {
    NormalizeGbkPunctuation(text.data());
    return text.c_str();
}

TEST(GbkPunctuation, TableAndUntouchedCharacters) {
    // 你好，世界。 -> 你好,世界.
    EXPECT_EQ(normalized("\xC4\xE3\xBA\xC3\xA3\xAC\xCA\xC0\xBD\xE7\xA1\xA3"),
              "\xC4\xE3\xBA\xC3,\xCA\xC0\xBD\xE7.");
    EXPECT_EQ(normalized("\xA3\xA8x\xA3\xA9"), "\xA3\xA8x)");  // （ stays, ） becomes ')'
    // This pair becomes two underscores and so keeps its width, unlike the pairs that shrink to
    // one byte.
    EXPECT_EQ(normalized("a\xA3\xDF"
                         "b"),
              "a__b");
    EXPECT_EQ(normalized("\xA1\xA1\xAA\xA4\xA1\xAF\xA3\xA1\xA3\xA3\xA3\xAE\xA3\xBA\xA3\xBB\xA3\xBF"),
              "  '!#.:;?");
    // A trailing byte that looks like a lead byte of a table pair is not re-read:
    // B0 A3 is one character, followed by AC.
    EXPECT_EQ(normalized("\xB0\xA3\xAC\xB0"), "\xB0\xA3\xAC\xB0");
    // GBK characters with a trailing byte below 0x80 stay whole.
    EXPECT_EQ(normalized("\x81\x40\xA3\xAC"), "\x81\x40,");
    // A lead byte at the very end has no second byte and stays as it is.
    EXPECT_EQ(normalized("\xA3"), "\xA3");
}

// An empty answer stands for no base form. The lookup is exact in case, and "was" gives an empty
// answer even though it was added, so empty does not prove that a word is absent from the map.
TEST(IrregularForms, BaseForm) {
    IrregularFormMap map;
    EXPECT_EQ(map.BaseForm("went"), "");
    map.Add("went", "go");
    map.Add("went", "wend");  // the first base word stays
    map.Add("was", "be");
    EXPECT_EQ(map.BaseForm("went"), "go");
    EXPECT_EQ(map.BaseForm("Went"), "");
    EXPECT_EQ(map.BaseForm("was"), "");
    EXPECT_EQ(map.BaseForm("gone"), "");
}

TEST(RecordFile, HistoryRecordsAndListEntries) {
    TempHome home;
    TRecordFile file = TRecordFile::CopyWithKey("history.dat", "user");
    EXPECT_EQ(file.KeyBytes(), "user");
    // A length of 0 adds nothing to the key, whatever the text.
    file.AppendKeyBytes("x", 0);
    EXPECT_EQ(file.KeyBytes(), "user");
    EXPECT_EQ(file.CountHistoryRecords(), -1);
    ASSERT_EQ(file.Open("wb"), 1);
    unsigned char record[48];
    for (int i = 0; i < 3; ++i) {
        // The records are filled with a, b and c, so the first byte tells which one a read
        // returned.
        std::fill(std::begin(record), std::end(record), static_cast<unsigned char>('a' + i));
        EXPECT_EQ(file.WriteHistoryRecord(record), 48);
    }
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.CountHistoryRecords(), 3);
    // The mode "wb" would empty the file; "r+b" keeps the three records and allows one to be
    // overwritten.
    ASSERT_EQ(file.Open("r+b"), 1);
    EXPECT_EQ(file.HistoryRecordCount(), 3);
    std::fill(std::begin(record), std::end(record), 'z');
    EXPECT_EQ(file.WriteHistoryRecordAt(1, record), 48);
    EXPECT_EQ(file.ReadHistoryRecordAt(2, record), 48);
    EXPECT_EQ(record[0], 'c');
    file.Rewind();
    EXPECT_EQ(file.ReadHistoryRecord(record), 48);
    EXPECT_EQ(record[0], 'a');
    // Records count from 0, so number 3 of three lies past the end and reads 0 bytes.
    EXPECT_EQ(file.ReadHistoryRecordAt(3, record), 0);
    file.Close();
    // Record 1 starts at byte 48. The stored bytes are the plain ones, although the object has a
    // key.
    EXPECT_EQ(readFile(home.path("history.dat")).substr(48, 48), std::string(48, 'z'));

    TRecordFile list;
    list.SetFileName("list.dat");
    ASSERT_EQ(list.Open("wb"), 1);
    EXPECT_EQ(list.WriteListEntry(-2), 4);
    EXPECT_EQ(list.WriteListEntry(70000), 4);
    list.Close();
    EXPECT_EQ(list.CountListEntries(), 2);
    // 70000 is 0x00011170, stored as 70 11 01 00. The explicit length of 8 keeps the zero byte at
    // the end of the literal.
    EXPECT_EQ(readFile(home.path("list.dat")), std::string("\xFE\xFF\xFF\xFF\x70\x11\x01\x00", 8));
    ASSERT_EQ(list.Open("rb"), 1);
    std::int32_t v = 0;
    EXPECT_EQ(list.ReadListEntry(&v), 4);
    EXPECT_EQ(v, -2);
    // Destroy clears the file name, so the next open fails.
    list.Destroy();
    EXPECT_EQ(list.FileName(), "");
    EXPECT_EQ(list.Open("rb"), -1);
}

// One record in the book grammar with the given separator byte.
std::string record(char sep, const std::string& word, const std::string& rest) {
    return std::string(1, sep) + word + rest;
}

TEST(TamrikBook, ReadsNotebookAndWordBookRecordsAlike) {
    TempHome home;
    const std::string zero(1, '\0'), ff(1, '\xFF'), one(1, '\x01');
    std::string data = record(
        '\0', "apple",
        "[9pl]{07}fruit\r\nred" + zero + one + "#qvt0000000012" + zero + "An apple a day." + zero + ff);
    auto second = static_cast<std::uint32_t>(data.size());
    data += record('\xFF', "pear", "[p/2]pear tree" + ff + one + "src" + ff + "extra" + ff + ff);
    auto third = static_cast<std::uint32_t>(data.size());
    // This record stops after the meaning, without a source mark or a closing FF.
    data += record('\0', "short", "[]meaning only" + zero);
    writeFile(home.path("book.lib"), data);
    std::string index;
    // Writes each offset with the low byte first: 0x0102 becomes 02 01 00 00.
    for (std::uint32_t off : {0u, second, third})
        for (int i = 0; i < 4; ++i) index.push_back(static_cast<char>(off >> (8 * i)));
    writeFile(home.path("book"), index);

    CTamrikBook book;
    book.SetFileNames("book", nullptr);
    EXPECT_EQ(book.DataPath(), "book.lib");
    EXPECT_EQ(book.OpenIdxWithMode("rb"), 3);
    EXPECT_EQ(book.OpenLibWithMode("rb"), static_cast<int>(data.size()));
    std::string word, meaning, phonetic, source, extra;
    int number = -1;
    std::uint32_t offset = 0;
    ASSERT_TRUE(book.ReadIndexEntry(0, &offset));
    book.ReadWordRecord(offset, &word, &meaning, &phonetic, &source, &extra, &number);
    EXPECT_EQ(word, "apple");
    EXPECT_EQ(phonetic, "[9pl]");
    EXPECT_EQ(meaning, "fruit  red");
    EXPECT_EQ(number, 7);
    EXPECT_EQ(source, "#qvt0000000012");
    EXPECT_EQ(extra, "An apple a day.");

    ASSERT_TRUE(book.ReadIndexEntry(1, &offset));
    book.ReadWordRecord(offset, &word, &meaning, &phonetic, &source, &extra, nullptr);
    EXPECT_EQ(word, "pear");
    EXPECT_EQ(meaning, "pear tree");
    EXPECT_EQ(source, "src");
    EXPECT_EQ(extra, "extra");

    ASSERT_TRUE(book.ReadIndexEntry(2, &offset));
    // Source and extra still hold "src" and "extra" from the second record, so the empty results
    // below show that the reader clears them.
    book.ReadWordRecord(offset, &word, &meaning, nullptr, &source, &extra, nullptr);
    EXPECT_EQ(word, "short");
    EXPECT_EQ(meaning, "meaning only");
    EXPECT_EQ(source, "");
    EXPECT_EQ(extra, "");
    EXPECT_FALSE(book.ReadIndexEntry(3, &offset));
    book.CloseLibFile();
    book.ReadWordRecord(0, &word, nullptr, nullptr, nullptr, nullptr, nullptr);  // no data file: empty
    EXPECT_EQ(word, "");
}

// The data file has 1 + 300 + 4 = 305 bytes. The record is read at offset 0 directly, so no index
// is needed.
TEST(TamrikBook, LongWordsAreCutAndMissingFilesFail) {
    TempHome home;
    writeFile(home.path("long.lib"), std::string(1, '\0') + std::string(300, 'w') + "[x]m");
    CTamrikBook book;
    book.SetFileNames("long", "long.lib");
    EXPECT_EQ(book.OpenLibWithMode("rb"), 305);
    std::string word;
    book.ReadWordRecord(0, &word, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(word.size(), 196u);
    CTamrikBook missing;
    missing.SetFileNames("none", nullptr);
    EXPECT_EQ(missing.OpenIdxWithMode("rb"), -1);
    EXPECT_EQ(missing.OpenLibWithMode("rb"), -1);
}

}  // namespace
