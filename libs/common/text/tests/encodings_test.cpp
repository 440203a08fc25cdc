/*
 * Checks the converters between ANSI and Unicode files byte for byte: each file test writes its
 * input into a temporary home, converts it under a relative name and compares the whole output.
 * Line ends, byte order marks and unfinished last lines are therefore part of what is expected.
 * The last two tests cover the in-place phonetic conversion and the small stream helpers.
 */
#include "text/encodings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_env.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

TEST(AnsiToUtf8, PhoneticLinesBecomeSymbolsAndTextIsConverted) {
    TempHome home;
    // The four escaped bytes are 你好 in code page 936. Bare line feeds and the unterminated last
    // line must come out ending in CR LF. A bracket that is never closed, or that holds nothing,
    // is not converted.
    writeFile(home.path("words.txt"), "hello\r\n[h2'l2u]\r\n\xC4\xE3\xBA\xC3\n[abc\n[]");
    EXPECT_EQ(vcAnsiWordListFileToUtf8("words.txt", "words.utf8"), 1);
    EXPECT_EQ(readFile(home.path("words.utf8")), kBom + "hello\r\n[hə'ləʊ]\r\n你好\r\n[abc\r\n[]\r\n");
    EXPECT_EQ(vcAnsiFileToUtf8("words.txt", "words2.utf8"), 1);
    EXPECT_EQ(readFile(home.path("words2.utf8")), readFile(home.path("words.utf8")));
}

// Digits are phonetic codes, so a time tag such as "[00:12.34]" taken for a phonetic line would
// come out with its digits turned into symbols.
TEST(AnsiToUtf8, LrcTagsAreCopiedUnchanged) {
    TempHome home;
    writeFile(home.path("song.lrc"),
              "[ti:Title]\r\n[ar:Singer]\r\n[offset:500]\r\n[00:12.34]\r\n[00:01.00][00:05.50]\r\n"
              "[00:12.34]Hi \xC4\xE3\r\n[bi:]\r\n");
    EXPECT_EQ(vcAnsiFileToUtf8("song.lrc", "song.android"), 1);
    EXPECT_EQ(readFile(home.path("song.android")),
              kBom +
                  "[ti:Title]\r\n[ar:Singer]\r\n[offset:500]\r\n[00:12.34]\r\n[00:01.00][00:05.50]\r\n"
                  "[00:12.34]Hi 你\r\n[bi:]\r\n");
    // A word list keeps reading a bracketed line with a colon as phonetics.
    writeFile(home.path("list.txt"), "[ti:]\r\n");
    EXPECT_EQ(vcAnsiWordListFileToUtf8("list.txt", "list.utf8"), 1);
    EXPECT_EQ(readFile(home.path("list.utf8")), kBom + "[ti:]\r\n");
}

TEST(AnsiToUtf8, Failures) {
    TempHome home;
    EXPECT_EQ(vcAnsiFileToUtf8("missing.txt", "out.txt"), -1);
    // The source is opened before the destination is created, so a failed call leaves no empty
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(home.path("out.txt")));
    writeFile(home.path("in.txt"), "x");
    EXPECT_EQ(vcAnsiFileToUtf8("in.txt", "no/such/folder/out.txt"), -1);
    writeFile(home.path("empty.txt"), "");
    // Empty input is a success and still gets the byte order mark.
    EXPECT_EQ(vcAnsiFileToUtf8("empty.txt", "empty.utf8"), 1);
    EXPECT_EQ(readFile(home.path("empty.utf8")), kBom);
}

TEST(UnicodeToAnsi, LinesAndByteOrderMark) {
    TempHome home;
    // The length is passed because the text contains zero bytes. The literal is split because "A"
    // is a hex digit and would otherwise be read as part of the \xFE escape.
    writeFile(home.path("one.txt"), std::string("\xFF\xFE"
                                                "A\0",
                                                4));
    EXPECT_EQ(vcUnicodeFileToAnsi("one.txt", "one.ansi"), 1);
    EXPECT_EQ(readFile(home.path("one.ansi")), "A\r\n");

    writeFile(home.path("mark.txt"), "\xFF\xFE");
    // A file holding just the mark has no line, so no line end is added either.
    EXPECT_EQ(vcUnicodeFileToAnsi("mark.txt", "mark.ansi"), 1);
    EXPECT_EQ(readFile(home.path("mark.ansi")), "");

    // Without a mark the first unit is text, not skipped.
    writeFile(home.path("nomark.txt"), std::string("a\0\r\0\n\0`O\0", 8) + std::string("}Y", 2));
    // "`O" and "}Y" are the little-endian units 4F60 and 597D, that is 你好.
    EXPECT_EQ(vcUnicodeFileToAnsi("nomark.txt", "nomark.ansi"), 1);
    EXPECT_EQ(readFile(home.path("nomark.ansi")), "a\r\n\xC4\xE3\xBA\xC3\r\n");

    // Seven bytes: the mark, two whole units and half of a third. The half unit still counts as
    // the start of a line, hence the second, empty line in the result.
    writeFile(home.path("odd.txt"), std::string("\xFF\xFE"
                                                "b\0\n\0"
                                                "c",
                                                7));
    EXPECT_EQ(vcUnicodeFileToAnsi("odd.txt", "odd.ansi"), 1);
    EXPECT_EQ(readFile(home.path("odd.ansi")), "b\r\n\r\n");  // the lone last byte is read, not stored
    EXPECT_EQ(vcUnicodeFileToAnsi("missing.txt", "x.ansi"), -1);
}

TEST(PronConvert, InPlaceWithinItsBuffer) {
    // The opening bracket becomes two characters, "/ ", so these 8 characters grow to 9 in place.
    char text[100] = "[h2'l2u]";
    vcPronConvert(text);
    EXPECT_STREQ(text, "/ hE5lEu/");
    char full[100];
    // 99 brackets would need 198 characters. The call takes no size, so the result has to be cut
    // to what a 100-byte buffer holds with its terminator.
    std::memset(full, '[', 99);
    full[99] = '\0';
    vcPronConvert(full);
    EXPECT_EQ(std::strlen(full), 99u);
}

TEST(StreamHelpers, SmallConversions) {
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(CharToString('x'), "x");
    EXPECT_EQ(CharToString('\0'), "");
    std::FILE* f = std::tmpfile();
    WriteUtf8Bom(f);
    EXPECT_EQ(WriteAnsiAsUtf8("\xC4\xE3", f), 3);
    // A stream must be repositioned between writing and reading. The 6 bytes read are three of the
    // mark and three of the character.
    std::rewind(f);
    char buffer[16] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, f), 6u);
    EXPECT_EQ(std::string(buffer), kBom + "你");
    std::fclose(f);
}

}  // namespace
