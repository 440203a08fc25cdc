// Word books by handle: reading notebooks and word books alike, adding and
// appending words, searching, deleting, tags, and failures that keep the book.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_env.h"
#include "vocab/books/tamrik_book_exports.h"
#include "vocab/notebook_record.h"
#include "write_failures.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

std::string le32(std::initializer_list<std::uint32_t> values) {
    std::string bytes;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    return bytes;
}

// A book on "book" / "book.lib" for the test's lifetime.
class Book {
public:
    Book() : handle(vcCTamrikBook_New()) { vcCTamrikBook_SetBookFileName(handle, "book", nullptr); }
    ~Book() { vcCTamrikBook_Delete(handle); }
    struct Word {
        std::string word, meaning, phonetic, source, extra;
        int number = -1;
    };
    Word byNo(int n) {
        char word[200], meaning[600], phonetic[200], source[1000], extra[8000];
        Word w;
        vcCTamrikBook_OpenIdx(handle, "rb");
        vcCTamrikBook_OpenLib(handle, "rb");
        vcCTamrikBook_GetWordByNo(handle, n, word, meaning, phonetic, source, extra, &w.number);
        vcCTamrikBook_CloseIdx(handle);
        vcCTamrikBook_CloseLib(handle);
        w.word = word, w.meaning = meaning, w.phonetic = phonetic, w.source = source, w.extra = extra;
        return w;
    }
    std::vector<std::string> words() {
        std::vector<std::string> list;
        const int count = vcCTamrikBook_GetBookWordNum(handle);
        for (int i = 0; i < count; ++i) list.push_back(byNo(i).word);
        return list;
    }
    int append(const char* word, const char* meaning = "m") {
        return vcCTamrikBook_AppendWord(handle, 0, word, meaning, "", "src", "ex", 1);
    }
    int handle;
};

TEST(WordBook, HandlesRunFromOneTo29) {
    std::vector<int> handles;
    for (int i = 0; i < 30; ++i) handles.push_back(vcCTamrikBook_NewEx(i));
    EXPECT_EQ(handles[0], 1);
    EXPECT_EQ(handles[28], 29);
    EXPECT_EQ(handles[29], 0);
    for (int h = 1; h <= 29; ++h) vcCTamrikBook_Delete(h);
    for (int h : {0, 30, -2, 5}) {
        EXPECT_EQ(vcCTamrikBook_OpenIdx(h, "rb"), -1);
        EXPECT_EQ(vcCTamrikBook_AppendWord(h, 0, "w", "m", "", "", "", 0), -1);
        EXPECT_EQ(vcCTamrikBook_IfWordInBook(h, "w"), -1);
        EXPECT_EQ(vcCTamrikBook_GetBookWordNum(h), -1);
        char word[200] = "keep";
        vcCTamrikBook_GetWordByNo(h, 0, word, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_STREQ(word, "");
    }
}

TEST(WordBook, ReadsNotebooksAndItsOwnRecordsAlike) {
    TempHome home;
    // A notebook record (00 separators) written by the shared grammar, then the book's own.
    const std::string notebook = cvn::vocab::encodeWordRecord(
        {"apple", "{07}fruit", "9pl", "#qvt0000000012", "An apple."}, 0x00, false);
    writeFile(home.path("book.lib"), notebook);
    writeFile(home.path("book"), le32({0}));
    Book book;
    EXPECT_EQ(vcCTamrikBook_AppendWord(book.handle, 0, "pear", "pear tree\r\nsecond line", "[p/2]", "src",
                                       "extra", 0),
              1);
    EXPECT_EQ(vcCTamrikBook_AppendWord(book.handle, 0, "cost", "cheap $5", "", "", "", 1), 1);
    const std::string data = readFile(home.path("book.lib"));
    EXPECT_EQ(data.substr(notebook.size()),
              "\xFFpear[p/2]pear tree\r\nsecond line\xFF\x01src\xFF"
              "extra\xFF\xFF\xFF"
              "cost[]cheap " +
                  std::string("\xA3\xA4") + "5\xFF\x01\xFF\xFF\xFF");
    EXPECT_EQ(vcCTamrikBook_GetBookWordNum(book.handle), 3);

    const Book::Word apple = book.byNo(0);
    EXPECT_EQ(apple.word, "apple");
    EXPECT_EQ(apple.phonetic, "[9pl]");
    EXPECT_EQ(apple.meaning, "fruit");
    EXPECT_EQ(apple.number, 7);
    EXPECT_EQ(apple.source, "#qvt0000000012");
    EXPECT_EQ(apple.extra, "An apple.");
    const Book::Word pear = book.byNo(1);
    EXPECT_EQ(pear.meaning, "pear tree  second line") << "line breaks read back as blanks";
    EXPECT_EQ(pear.source, "src");
    EXPECT_EQ(pear.extra, "extra");
    EXPECT_EQ(book.byNo(2).meaning,
              "cheap \xA3\xA4"
              "5")
        << "a \"$\" is never stored as it is";
    EXPECT_EQ(book.byNo(3).word, "") << "beyond the book: empty outputs";

    // The offset form of the reader.
    vcCTamrikBook_OpenLib(book.handle, "rb");
    const std::uint32_t offset = static_cast<std::uint32_t>(notebook.size());
    char word[200], meaning[600];
    vcCTamrikBook_GetWord(book.handle, &offset, word, meaning, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(word, "pear");
    vcCTamrikBook_CloseLib(book.handle);
}

TEST(WordBook, AddingAtAPosition) {
    TempHome home;
    Book book;
    for (const char* w : {"one", "two", "three"}) ASSERT_EQ(book.append(w), 1);
    const int offset = vcCTamrikBook_AddWord(book.handle, 0, 0, "zero", "m", "", "", "", 0, 1);
    EXPECT_GT(offset, 0);
    EXPECT_EQ(book.words(), (std::vector<std::string>{"zero", "one", "two", "three"}));
    const auto length = static_cast<int>(readFile(home.path("book.lib")).size());
    EXPECT_EQ(vcCTamrikBook_AddWord(book.handle, 0, 4, "four", "m", "", "", "", 0, 1), length);
    EXPECT_EQ(book.words().back(), "four") << "at the word count: as appending";
    const std::string index = readFile(home.path("book")), data = readFile(home.path("book.lib"));
    EXPECT_EQ(vcCTamrikBook_AddWord(book.handle, 0, 9, "nine", "m", "", "", "", 0, 1), -1);
    EXPECT_EQ(readFile(home.path("book")), index);
    EXPECT_EQ(readFile(home.path("book.lib")), data) << "a position beyond the book writes nothing";

    // With the data file held open by the caller the record goes through it.
    ASSERT_GT(vcCTamrikBook_OpenLib(book.handle, "r+b"), 0);
    EXPECT_EQ(vcCTamrikBook_AddWord(book.handle, 1, 1, "half", "m", "", "", "", 0, 1),
              static_cast<int>(data.size()));
    vcCTamrikBook_CloseLib(book.handle);
    EXPECT_EQ(book.words()[1], "half");
    ASSERT_GT(vcCTamrikBook_OpenLib(book.handle, "rb"), 0);
    EXPECT_EQ(vcCTamrikBook_AppendWord(book.handle, 1, "nope", "m", "", "", "", 1), -1)
        << "a read-only data file";
    vcCTamrikBook_CloseLib(book.handle);
}

TEST(WordBook, SearchDeleteAndWholeIndex) {
    TempHome home;
    Book book;
    EXPECT_EQ(vcCTamrikBook_IfWordInBook(book.handle, "one"), 0) << "no index";
    for (const char* w : {"one", "two", "three", "four", "five"}) ASSERT_EQ(book.append(w), 1);
    EXPECT_EQ(vcCTamrikBook_IfWordInBook(book.handle, "three"), 1);
    EXPECT_EQ(vcCTamrikBook_IfWordInBook(book.handle, "Three"), 0);
    EXPECT_EQ(vcCTamrikBook_IfWordInBook(book.handle, "thre"), 0);
    EXPECT_EQ(vcCTamrikBook_DeleteWord(book.handle, 2), 1);
    EXPECT_EQ(book.words(), (std::vector<std::string>{"one", "two", "four", "five"}));
    const std::string index = readFile(home.path("book"));
    EXPECT_EQ(vcCTamrikBook_DeleteWord(book.handle, 4), -1);
    EXPECT_EQ(vcCTamrikBook_DeleteWord(book.handle, -1), -1);
    EXPECT_EQ(readFile(home.path("book")), index);

    ASSERT_EQ(vcCTamrikBook_OpenIdx(book.handle, "r+b"), 4);
    std::uint32_t offsets[8] = {};
    EXPECT_EQ(vcCTamrikBook_ReadWholeIdx(book.handle, offsets), 4);
    vcCTamrikBook_CloseIdx(book.handle);
    ASSERT_EQ(vcCTamrikBook_OpenIdx(book.handle, "wb"), 0);
    const std::uint32_t reversed[2] = {offsets[1], offsets[0]};
    EXPECT_EQ(vcCTamrikBook_WriteWholeIdx(book.handle, reversed, 2), 2);
    vcCTamrikBook_CloseIdx(book.handle);
    EXPECT_EQ(book.words(), (std::vector<std::string>{"two", "one"}));

    std::filesystem::remove(home.path("book.lib"));
    EXPECT_EQ(vcCTamrikBook_IfWordInBook(book.handle, "one"), -1) << "no data file";
}

TEST(WordBook, Tags) {
    TempHome home;
    writeFile(home.path("t.tag"), std::string(400, '\0') + le32({1, 2, 3, 4, 5}));
    EXPECT_EQ(vcCTamrikBook_InsertTag("t.tag", 3), 1);
    EXPECT_EQ(readFile(home.path("t.tag")), std::string(400, '\0') + le32({1, 2, 3, 0, 4, 5}));
    EXPECT_EQ(vcCTamrikBook_DeleteTag("t.tag", 0), 1);
    EXPECT_EQ(readFile(home.path("t.tag")), std::string(400, '\0') + le32({2, 3, 0, 4, 5}));
    EXPECT_EQ(vcCTamrikBook_InsertTag("t.tag", -1), 1);
    EXPECT_EQ(readFile(home.path("t.tag")).size(), 106u * 4);
    const std::string tags = readFile(home.path("t.tag"));
    EXPECT_EQ(vcCTamrikBook_InsertTag("t.tag", 7), -1);
    EXPECT_EQ(vcCTamrikBook_DeleteTag("t.tag", 6), -1);
    EXPECT_EQ(readFile(home.path("t.tag")), tags) << "numbers beyond the book change nothing";
    EXPECT_EQ(vcCTamrikBook_InsertTag("new.tag", -1), 1);
    EXPECT_EQ(readFile(home.path("new.tag")), le32({0}));
    EXPECT_EQ(vcCTamrikBook_DeleteTag("missing.tag", 0), -1);
}

TEST(WordBook, FailedWritesKeepTheBook) {
    TempHome home;
    Book book;
    for (const char* w : {"one", "two"}) ASSERT_EQ(book.append(w), 1);
    writeFile(home.path("book.tag"), std::string(400, '\0') + le32({1, 2}));
    const std::string index = readFile(home.path("book")), data = readFile(home.path("book.lib")),
                      tags = readFile(home.path("book.tag"));
    {
        vocabtest::FileSizeLimit noWrites(0);
        EXPECT_EQ(vcCTamrikBook_AddWord(book.handle, 0, 0, "zero", "m", "", "", "", 0, 1), -1);
        EXPECT_EQ(book.append("three"), -1);
        EXPECT_EQ(vcCTamrikBook_DeleteWord(book.handle, 0), -1);
        EXPECT_EQ(vcCTamrikBook_InsertTag("book.tag", 1), -1);
        EXPECT_EQ(vcCTamrikBook_DeleteTag("book.tag", 1), -1);
    }
    EXPECT_EQ(readFile(home.path("book")), index);
    EXPECT_EQ(readFile(home.path("book.lib")), data);
    EXPECT_EQ(readFile(home.path("book.tag")), tags);
}

TEST(WordBook, DeleteClosesItsFiles) {
    TempHome home;
    auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    {
        Book writer;
        ASSERT_EQ(writer.append("one"), 1);
    }
    const auto before = openFiles();
    const int h = vcCTamrikBook_New();
    vcCTamrikBook_SetBookFileName(h, "book", "book.lib");
    ASSERT_EQ(vcCTamrikBook_OpenIdx(h, "rb"), 1);
    ASSERT_GT(vcCTamrikBook_OpenLib(h, "rb"), 0);
    EXPECT_EQ(openFiles(), before + 2);
    vcCTamrikBook_Delete(h);
    EXPECT_EQ(openFiles(), before);
}

}  // namespace
