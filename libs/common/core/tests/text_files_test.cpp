/*
 * Exercises the exported file calls, the in-memory text reader and the CLineFile class, comparing
 * exact bytes, including line ends, with what was written. The tests that touch the disk create a
 * TempHome first, because relative names such as "lines.txt" given to the library must reach the
 * same files as home.path. Records and buffers are carried from step to step, so an expectation
 * often depends on the calls before it, and reordering them changes the results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/line_file.h"
#include "core/memory_text.h"
#include "core/text_files.h"
#include "test_env.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

TEST(VbFile, OpenReadTrimAndClose) {
    TempHome home;
    VbFileHandle h{};
    EXPECT_EQ(vcOpenFileForVb(&h, "missing.txt", "rb"), -1);
    EXPECT_EQ(h.stream, 0);
    EXPECT_STREQ(h.path, "missing.txt");

    writeFile(home.path("lines.txt"), "  abc \r\nnext\r\n");
    ASSERT_EQ(vcOpenFileForVb(&h, "lines.txt", "rb"), 1);
    char buffer[100];
    // A trim flag counts as set when it is nonzero, so -1 works like 1. The length is taken after
    // trimming: the 8 bytes of the line become 3.
    EXPECT_EQ(vcReadFileForVb(&h, buffer, 99, -1, -1), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(vcReadFileForVb(&h, buffer, 3, 0, 0), 2);  // size - 1 bytes at most
    EXPECT_STREQ(buffer, "ne");
    EXPECT_EQ(vcCloseFileForVb(&h), 0);
    // The first close set the stream field to 0, so the second close and the read below find no
    // stream and return -1.
    EXPECT_EQ(vcCloseFileForVb(&h), -1);
    EXPECT_EQ(vcReadFileForVb(&h, buffer, 99, 0, 0), -1);

    ASSERT_EQ(vcOpenFileForVb(&h, "lines.txt", "rb"), 1);
    EXPECT_EQ(vcReadFileForVb(&h, buffer, 990, 0, 0), 8);
    // With both flags at 0 the spaces and the CR LF stay: 2 + 3 + 1 + 2 = 8 bytes.
    EXPECT_STREQ(buffer, "  abc \r\n");
    vcCloseFileForVb(&h);
}

TEST(VbFile, WritesAndUnsafeRequests) {
    TempHome home;
    VbFileHandle h{};
    ASSERT_EQ(vcOpenFileForVb(&h, "out.txt", "wb"), 1);
    EXPECT_EQ(vcWriteFileForVbALine(&h, ""), 0);
    EXPECT_GE(vcWriteFileForVb(&h, "x"), 0);
    EXPECT_EQ(vcWriteFileForVbALine(&h, "y"), 0);
    vcCloseFileForVb(&h);
    // The empty line gives a bare CR LF, and the plain write adds no line end, so "x" and "y"
    // share a line.
    EXPECT_EQ(readFile(home.path("out.txt")), "\r\nxy\r\n");

    // A path that does not fit the record's 256-byte field.
    std::string longPath(300, 'p');
    // The fill makes the checks below meaningful: the zero stream and the empty path can only come
    // from the failed call itself.
    std::memset(&h, 'Z', sizeof h);
    EXPECT_EQ(vcOpenFileForVb(&h, longPath.c_str(), "wb"), -1);
    EXPECT_EQ(h.stream, 0);
    EXPECT_EQ(h.path[0], '\0');
    // The semicolon is not among the characters allowed after the first, so the mode is refused
    // before the file is touched.
    EXPECT_EQ(vcOpenFileForVb(&h, "out.txt", "w; rm"), -1);
    // A forged handle is not a stream.
    VbFileHandle forged{};
    forged.stream = 987654;
    EXPECT_EQ(vcWriteFileForVb(&forged, "x"), -1);
    EXPECT_EQ(vcCloseFileForVb(&forged), -1);
}

TEST(VbFile, ANewFileReplacesTheOldOneOnlyWhenClosed) {
    TempHome home;
    writeFile(home.path("page.htm"), "old page");
    VbFileHandle h{};
    ASSERT_EQ(vcOpenFileForVb(&h, "page.htm", "wb"), 1);
    vcWriteFileForVbALine(&h, "new page");
    EXPECT_EQ(readFile(home.path("page.htm")), "old page");  // still whole while being written
    EXPECT_EQ(vcCloseFileForVb(&h), 0);
    EXPECT_EQ(readFile(home.path("page.htm")), "new page\r\n");
    int files = 0;
    // The bool adds 1 for a regular file and 0 for a directory.
    for (const auto& e : std::filesystem::directory_iterator(home.home())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // no temporary file left behind
    // Append mode keeps the present content, so "+" lands after the CR LF of the earlier write.
    ASSERT_EQ(vcOpenFileForVb(&h, "page.htm", "ab"), 1);
    vcWriteFileForVb(&h, "+");
    vcCloseFileForVb(&h);
    EXPECT_EQ(readFile(home.path("page.htm")), "new page\r\n+");
    // A missing directory has to show up when the file is opened, not later when it is closed.
    EXPECT_EQ(vcOpenFileForVb(&h, "no/such/dir/x.htm", "wb"), -1);
}

TEST(TmpFile, ReopeningClosesThePreviousStream) {
    TempHome home;
    ASSERT_EQ(vcOpenTmpFile("a.tmp"), 1);
    // Despite its name this call adds no line end, as the comparison with "first" shows.
    vcWriteTmpFileLine("first");
    ASSERT_EQ(vcOpenTmpFile("b.tmp"), 1);  // a.tmp is closed and flushed
    EXPECT_EQ(readFile(home.path("a.tmp")), "first");
    vcWriteTmpFileLine("no line end");
    EXPECT_EQ(vcCloseTmpFile(), 0);
    EXPECT_EQ(readFile(home.path("b.tmp")), "no line end");
    EXPECT_EQ(vcWriteTmpFileLine("x"), -1);
    EXPECT_EQ(vcOpenTmpFile("no/such/dir/c.tmp"), -1);
}

TEST(WordFile, WordAndMeaningLines) {
    TempHome home;
    // The lines lead mode 0 through its cases: "apple" takes the non-word line as its meaning,
    // "pear" finds "plum" and puts it back, and "plum" puts the blank line back. The blank line
    // and the non-word line after it then give a 0 each, and "last" counts although the file ends
    // there.
    writeFile(home.path("w.txt"), "apple\r\n\xC6\xBB\xB9\xFB\r\npear\r\nplum\r\n\r\n\xC0\xE6\r\nlast\r\n");
    char buffer[100];
    WordFileRecord r{};
    ASSERT_EQ(vcInitWordFileObj(&r, "w.txt", buffer, sizeof buffer, 0), 1);
    char word[100], meaning[100];
    struct Step {
        int result;
        const char* word;
        const char* meaning;
    } steps[] = {
        {5, "apple", "\xC6\xBB\xB9\xFB"},
        {4, "pear", ""},
        {4, "plum", ""},
        {0, "", ""},
        {0, "", ""},
        {4, "last", ""},
        {-1, "", ""},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(vcGetNextWordFromWordFile(&r, word, meaning, nullptr), s.result);
        // The outputs are emptied before the read, so steps that return 0 or -1 show empty strings
        // and not the previous word.
        EXPECT_STREQ(word, s.word);
        EXPECT_STREQ(meaning, s.meaning);
    }
    EXPECT_EQ(vcCloseWordFileObj(&r), 0);
    EXPECT_EQ(vcInitWordFileObj(&r, "missing", buffer, sizeof buffer, 0), -1);
}

TEST(WordFile, GroupsOfThree) {
    TempHome home;
    // The second group lacks its third line, to show that a group cut short is still returned.
    writeFile(home.path("g.txt"), "go\r\nm1\r\nx1\r\ncome\r\nm2\r\n");
    char buffer[50], word[50], meaning[50], extra[50];
    WordFileRecord r{};
    ASSERT_EQ(vcInitWordFileObj(&r, "g.txt", buffer, sizeof buffer, 1), 1);
    EXPECT_EQ(vcGetNextWordFromWordFile(&r, word, meaning, extra), 2);
    EXPECT_STREQ(extra, "x1");
    EXPECT_EQ(vcGetNextWordFromWordFile(&r, word, meaning, extra), 4);
    EXPECT_STREQ(meaning, "m2");
    // Emptied at the start of the call, so the "x1" of the first group does not linger.
    EXPECT_STREQ(extra, "");
    EXPECT_EQ(vcGetNextWordFromWordFile(&r, word, meaning, extra), -1);
    vcCloseWordFileObj(&r);
}

TEST(MemoryText, LinesAndWords) {
    MemoryTextRecord r{};
    // CR LF, a lone LF and a lone CR all end a line, and the empty line between the two LFs is
    // skipped, not returned.
    const char* text = "a\r\nb\n\nc\rd";
    InitMemoryFileObj(&r, text);
    char out[16];
    for (const char* expected : {"a", "b", "c", "d"}) {
        EXPECT_EQ(MemoryFgets(&r, out), static_cast<int>(std::strlen(expected)));
        EXPECT_STREQ(out, expected);
    }
    EXPECT_EQ(MemoryFgets(&r, out), -1);

    // The apostrophe splits "it's" into "it" and "s", and the digits are passed over, so the third
    // word is "ok".
    InitMemoryFileObj(&r, "  it's 42 ok!");
    EXPECT_EQ(MemoryGetWord(&r, out), 2);
    EXPECT_STREQ(out, "it");
    EXPECT_EQ(MemoryGetWord(&r, out), 1);
    EXPECT_EQ(MemoryGetWord(&r, out), 2);
    EXPECT_STREQ(out, "ok");
    // No letters remain after "ok"; a search that finds nothing must leave the offset where it
    // was.
    int offset = r.offset;
    EXPECT_EQ(MemoryGetWord(&r, out), 0);
    EXPECT_EQ(r.offset, offset);
}

TEST(LineFile, ReadTrimAndLrcLines) {
    TempHome home;
    {
        CLineFile f("lrc.txt");
        ASSERT_EQ(f.Open(1), 1);
        struct Case {
            int ms;
            const char* text;
        } cases[] = {{83456, "a"}, {59999, "b"}, {-1, "c"}, {3600000, "d"}, {2147483647, "e"}};
        for (const Case& c : cases) EXPECT_EQ(f.WriteLrcLine(c.ms, c.text), 0);
        EXPECT_EQ(f.WriteLine(""), 0);
        f.Close();
    }
    EXPECT_EQ(readFile(home.path("lrc.txt")),
              "[01:23.45]a\r\n[00:59.99]b\r\nc\r\n[60:00.00]d\r\n[35791:23.64]e\r\n\r\n");

    writeFile(home.path("in.txt"), "\t  hello \t\r\nsecond\r\n");
    CLineFile f("in.txt", 1000);
    // An unknown mode fails on a closed file, but on one that is already open the same call
    // reports 1.
    EXPECT_EQ(f.Open(7), -1);
    ASSERT_EQ(f.Open(0), 1);
    EXPECT_EQ(f.Open(7), 1);
    std::string line;
    // The result counts the raw line, 3 + 5 + 2 characters and the CR LF, while the string comes
    // back trimmed.
    EXPECT_EQ(f.ReadLineString(line), 12);
    EXPECT_EQ(line, "hello");
    char out[4];
    // Four bytes hold three characters and the NUL, so "second" is cut.
    EXPECT_EQ(f.ReadLine(out, sizeof out), 3);
    EXPECT_STREQ(out, "sec");
    f.Close();
    EXPECT_EQ(f.ReadLine(out, sizeof out), -1);
}

// A line longer than the documented output is cut there; the next line follows.
TEST(MemoryText, ALineLongerThanTheOutputIsCut) {
    const std::string text = std::string(kMemoryLineBytes + 10, 'x') + "\r\nnext";
    MemoryTextRecord r{};
    InitMemoryFileObj(&r, text.c_str());
    // One byte more than the documented size; its '#' must survive, which proves that nothing is
    // written past the limit.
    std::vector<char> out(kMemoryLineBytes + 1, '#');
    EXPECT_EQ(MemoryFgets(&r, out.data()), kMemoryLineBytes - 1);
    EXPECT_EQ(out[kMemoryLineBytes - 1], '\0');
    EXPECT_EQ(out[kMemoryLineBytes], '#');
    // The 11 characters that did not fit are dropped, not returned as a line of their own.
    EXPECT_EQ(MemoryFgets(&r, out.data()), 4);
    EXPECT_STREQ(out.data(), "next");
}

}  // namespace
