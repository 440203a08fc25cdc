/*
 * Checks the record writer against exact bytes and the reader against both written and handmade
 * records. A full record is a separator, the word, the phonetic in brackets, the meaning, a
 * separator, the byte 01, the source, a separator, the extra text, a separator and a closing FF.
 * Most reads go through readBack, which puts the bytes into a temporary stream and collects the
 * fields. The tests together fix what the writer replaces, where the two reader dialects differ
 * and what a damaged record yields.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_env.h"
#include "vocab/notebook_record.h"

using namespace cvn::vocab;

namespace {

// Built from a count, because a zero byte in a plain literal would end the string. As std::string
// objects they also join with literals through +.
const std::string kZero(1, '\0');
const std::string kFF(1, '\xFF');
const std::string kOne(1, '\x01');

// The number starts at -1, so a -1 after a read means that no number was taken from the meaning.
struct ReadBack {
    std::string word, meaning, phonetic, source, extra;
    int number = -1;
};

// Writes bytes to a temporary stream and reads the record at offset back.
ReadBack readBack(const std::string& bytes, RecordDialect dialect, unsigned char separator,
                  std::uint32_t offset = 0) {
    // The write leaves the stream at its end; the read works because readWordRecord goes to the
    // offset itself. The temporary file disappears when it is closed.
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    ReadBack r;
    readWordRecord(f, offset, dialect, separator,
                   {&r.word, &r.meaning, &r.phonetic, &r.source, &r.extra, &r.number});
    std::fclose(f);
    return r;
}

// The two formats differ only in the separator, 00 or FF. The last byte is FF in both, so a word
// book record ends in FF FF. The writer adds the brackets around the phonetic, and the 06 and 07
// bytes in the extra text pass through unchanged.
TEST(NotebookRecord, BytesOfNotebookAndWordBookRecords) {
    const WordRecordText text{"stop", "v. \xCD\xA3\xD6\xB9", "st0p", "#qvt0000012345", "\x06Stop here.\x07"};
    EXPECT_EQ(encodeWordRecord(text, kNotebookSeparator, true), kZero + "stop[st0p]v. \xCD\xA3\xD6\xB9" +
                                                                    kZero + kOne + "#qvt0000012345" + kZero +
                                                                    "\x06Stop here.\x07" + kZero + kFF);
    EXPECT_EQ(encodeWordRecord(text, kWordBookSeparator, true), kFF + "stop[st0p]v. \xCD\xA3\xD6\xB9" + kFF +
                                                                    kOne + "#qvt0000012345" + kFF +
                                                                    "\x06Stop here.\x07" + kFF + kFF);
}

// A byte that would end a field must not reach the file inside a text. The writer therefore turns
// "$", "[" and "]" into the double-byte forms A3 A4, A3 DB and A3 DD, and drops FF. Outer brackets
// of the phonetic are removed before its own pair is added: "[x]y]" leaves x]y, whose inner
// bracket becomes A3 DD. A double-byte character whose second byte is a bracket, such as 81 5B, is
// replaced as a whole by A3 BF.
TEST(NotebookRecord, WriterKeepsTheGrammar) {
    struct Case {
        const char* name;
        WordRecordText text;
        std::string bytes;  // between the leading separator and the separator after the meaning
    };
    // Some literals are split after a hex escape because the next character is itself a hex digit:
    // in "\xA3\xDBb" the b would be read as part of the escape.
    const Case cases[] = {
        {"empty phonetic", {"a", "m", ""}, "a[]m"},
        {"phonetic without brackets", {"a", "m", "9"}, "a[9]m"},
        {"phonetic with both brackets", {"a", "m", "[9]"}, "a[9]m"},
        {"phonetic with one bracket", {"a", "m", "[9"}, "a[9]m"},
        {"bracket inside the phonetic", {"a", "m", "[x]y]"}, "a[x\xA3\xDDy]m"},
        {"bracket in the word",
         {"a[b", "m", "9"},
         "a\xA3\xDB"
         "b[9]m"},
        {"dollar in every field",
         {"$a", "1$2", "$"},
         "\xA3\xA4"
         "a[\xA3\xA4]1\xA3\xA4"
         "2"},
        {"FF dropped", {"a\xFF", "m\xFF", "9"}, "a[9]m"},
        {"two lines, first kept", {"a", "one\r\ntwo", ""}, "a[]one"},
        {"double-byte character ending in a stop byte", {"\x81[", "m", "\x81]"}, "\xA3\xBF[\xA3\xBF]m"},
        {"double-byte meaning untouched", {"a", "\xD6\xB9$", ""}, "a[]\xD6\xB9\xA3\xA4"},
    };
    for (const Case& c : cases) {
        const std::string bytes = encodeWordRecord(c.text, kNotebookSeparator, true);
        // For "a[]m" the separators stand at 0 and 5, so four bytes from position 1 are compared.
        // This needs texts without a zero byte.
        EXPECT_EQ(bytes.substr(1, bytes.find('\0', 1) - 1), c.bytes) << c.name;
    }
    // Without the first-line option the meaning keeps its lines.
    const std::string lines = encodeWordRecord({"a", "one\ntwo", ""}, kNotebookSeparator, false);
    // Twelve bytes are the leading separator, the ten bytes of the text and the separator after
    // it.
    EXPECT_EQ(lines.substr(0, 12), kZero + "a[]one\ntwo" + kZero);
}

// The writer's replacement is what protects the later fields. A raw "$" ends the meaning at "5",
// no 01 mark follows it, and source and extra come back empty.
TEST(NotebookRecord, DollarKeepsSourceAndExtraWhenWrittenButCutsStoredRecords) {
    // Written through the writer: everything reads back.
    const std::string written =
        encodeWordRecord({"cost", "$5 each", "k0st", "#vas|l1|3", "It is $5."}, kNotebookSeparator, true);
    ReadBack r = readBack(written, RecordDialect::Notebook, kNotebookSeparator);
    EXPECT_EQ(r.meaning,
              "\xA3\xA4"
              "5 each");
    EXPECT_EQ(r.source, "#vas|l1|3");
    EXPECT_EQ(r.extra,
              "It is \xA3\xA4"
              "5.");
    // A stored record holding "$" still reads cut, with empty source and extra.
    r = readBack(kZero + "cost[k0st]5$ each" + kZero + kOne + "src" + kZero + "x" + kZero + kFF,
                 RecordDialect::Notebook, kNotebookSeparator);
    EXPECT_EQ(r.meaning, "5");
    EXPECT_EQ(r.source, "");
    EXPECT_EQ(r.extra, "");
}

// The same bytes go through both dialects, so the differences come from the reader alone.
TEST(NotebookRecord, ReadersDifferInFieldEndsAndLineBreaks) {
    const std::string notebook = kZero +
                                 "w[p]{12}a\r\nb\xFF"
                                 "c" +
                                 kZero + kOne + "s" + kZero + "e" + kZero + kFF;
    ReadBack r = readBack(notebook, RecordDialect::Notebook, kNotebookSeparator);
    EXPECT_EQ(r.word, "w");
    EXPECT_EQ(r.phonetic, "[p]");
    EXPECT_EQ(r.number, 12);
    EXPECT_EQ(r.meaning,
              "a\r\nb\xFF"
              "c");  // FF is no field end for the notebook reader
    EXPECT_EQ(r.source, "s");
    EXPECT_EQ(r.extra, "e");

    // CR and LF each become one blank, hence two between a and b. After the FF comes "c" and not
    // the 01 mark, so the source is empty.
    r = readBack(notebook, RecordDialect::WordBook, kNotebookSeparator);
    EXPECT_EQ(r.meaning, "a  b");  // the word-book reader ends at FF and blanks line breaks
    EXPECT_EQ(r.source, "");

    // FF ends fields here although the separator passed is the notebook one. "{1x}" is not two
    // digits, so it stays in the meaning and the number remains -1.
    const std::string wordBook = kFF + "w[p]{1x}m" + kFF + kOne + "s" + kFF + "e" + kFF + kFF;
    r = readBack(wordBook, RecordDialect::WordBook, kNotebookSeparator);
    EXPECT_EQ(r.meaning, "{1x}m");
    EXPECT_EQ(r.number, -1);
    EXPECT_EQ(r.source, "s");
    EXPECT_EQ(r.extra, "e");
}

// A field that is cut keeps the bytes read so far, and the fields after it are empty. The phonetic
// comes back with both brackets even when its closing one is missing or nothing was read, as
// "[pho]" and "[]" show.
TEST(NotebookRecord, DamagedRecordsEndAtTheEndOfTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t offset;
        ReadBack expected;
    };
    const Case cases[] = {
        {"cut in the word", kZero + "wor", 0, {"wor", "", "[]", "", ""}},
        {"cut in the phonetic", kZero + "w[pho", 0, {"w", "", "[pho]", "", ""}},
        {"cut in the meaning", kZero + "w[p]mea", 0, {"w", "mea", "[p]", "", ""}},
        {"cut in the source", kZero + "w[p]m" + kZero + kOne + "#q", 0, {"w", "m", "[p]", "#q", ""}},
        {"no source mark", kZero + "w[p]m" + kZero + "x" + kZero, 0, {"w", "m", "[p]", "", ""}},
        {"offset past the end", kZero + "w[p]m", 400, {"", "", "[]", "", ""}},
    };
    for (const Case& c : cases) {
        const ReadBack r = readBack(c.bytes, RecordDialect::Notebook, kNotebookSeparator, c.offset);
        EXPECT_EQ(r.word, c.expected.word) << c.name;
        EXPECT_EQ(r.meaning, c.expected.meaning) << c.name;
        EXPECT_EQ(r.phonetic, c.expected.phonetic) << c.name;
        EXPECT_EQ(r.source, c.expected.source) << c.name;
        EXPECT_EQ(r.extra, c.expected.extra) << c.name;
    }
    // A null stream reads nothing.
    std::string word = "x";
    // The outputs not named here are null and are skipped. The word starts as "x" to show that the
    // reader clears it.
    readWordRecord(nullptr, 0, RecordDialect::Notebook, 0, {&word});
    EXPECT_EQ(word, "");
}

// Each round adds 12 bytes, so the text grows to 4008 bytes with a 06 at every multiple of 12. The
// 06 at 3000 does not end the field; the search from 3001 finds the one at 3012, and 251 whole
// rounds are kept.
TEST(NotebookRecord, ExtraEndsAtA06AfterThreeThousandBytes) {
    std::string extra;
    while (extra.size() < 4000) extra += "\x06sentence\x07\xBE\xE4";
    const ReadBack r = readBack(encodeWordRecord({"w", "m", "", "", extra}, kNotebookSeparator, true),
                                RecordDialect::Notebook, kNotebookSeparator);
    const std::size_t stop = extra.find('\x06', 3001);
    EXPECT_EQ(r.extra, extra.substr(0, stop));
}

// Two entries fill bytes 0 to 7. Entry 2 would start at byte 8, where a single byte is left, so
// reading it fails, as does a negative number.
TEST(NotebookRecord, IndexEntries) {
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(writeIndexEntry(f, 0));
    EXPECT_TRUE(writeIndexEntry(f, 0x01020304));
    std::fwrite("\x05", 1, 1, f);  // a trailing partial entry
    std::uint32_t offset = 7;
    EXPECT_TRUE(readIndexEntry(f, 1, &offset));
    EXPECT_EQ(offset, 0x01020304u);
    EXPECT_FALSE(readIndexEntry(f, 2, &offset));
    EXPECT_FALSE(readIndexEntry(f, -1, &offset));
    std::fclose(f);
}

}  // namespace
