// The word summary: marked words gathered from a generated book into the index
// and data files byte for byte, the marked-word reader, and reading back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marked_words.h"
#include "record_file.h"
#include "summary_builder.h"
#include "summary_exports.h"
#include "summary_file.h"
#include "summary_record.h"
#include "test_env.h"

namespace {

using cvn::test::readFile;
using cvn::test::TempHome;
using lexpad::SummaryBuild;

// Lowest byte first, whatever the machine's own order: 0x0102 gives the bytes 02 01 00 00.
std::string le32(std::uint32_t v) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    return bytes;
}

// A start or end left at -1 means that no time is set. With a sound file it is still written as
// text, which is why the third lesson sentence ends in "-1".
struct Sentence {
    std::string english, chinese, sound;
    int start = -1, end = -1;
    int title = 0;
    bool filler = false;
};

void writeBook(const std::string& path, const std::vector<Sentence>& sentences) {
    TRecordFile<CSentence> book;
    book.SetFileName(path);
    ASSERT_EQ(book.Open(1), 1);
    for (const Sentence& s : sentences) {
        // The record is cleared before it is filled, so fields the test does not set have a fixed
        // content.
        CSentence r;
        r.Clear();
        r.SetEnglish(s.english);
        r.SetChinese(s.chinese);
        r.SetSoundFile(s.sound);
        r.start = s.start;
        r.end = s.end;
        r.titleFlag = s.title;
        if (s.filler) r.fillerMark = kFillerMark;
        book.Append(r);
    }
}

// Builds one record of the data file: a zero byte, the word, "[]", the bytes 00 01 00, the
// sentence blocks, then 00 FF. The lengths are given because a plain literal would end at its
// first zero byte. "Time" without blocks takes 1 + 4 + 2 + 3 + 2 = 12 bytes.
std::string record(const std::string& word, const std::string& extra) {
    return std::string("\0", 1) + word + "[]" + std::string("\0\x01\0", 3) + extra + std::string("\0\xFF", 2);
}

// One sentence inside a record, its three parts led by the bytes 06, 07 and 08. A sentence without
// a sound file has nothing after the 08, not even its times.
std::string block(const std::string& english, const std::string& chinese, const std::string& sound = "") {
    return "\x06" + english + "\x07" + chinese + "\x08" + sound;
}

// A lesson: title, five sentences with marks of every kind, a filler record.
const std::vector<Sentence> kLesson = {
    {"Lesson One", "", "", -1, -1, 1},
    {"\x01Time\x02 flies. Cost $5.", "\xCA\xB1\xBC\xE4", "Lesson\\Unit1.MP3", 1000, 2500},
    {"Take your \x03time\x04 and \x03 look up \x04.", "\xC2\xFD", "", -1, -1},
    {"A \x01\x03nested\x04\x02 mark.", "", "Lesson\\Unit1.MP3", 3000, -1},
    {"No marks here.", "", "", -1, -1},
    {"Lesson Two", "", "", -1, -1, 1},
    {"\x01Skipped\x02", "", "", -1, -1, 0, true},
};

TEST(WordSummary, BuildsTheFilesByteForByte) {
    TempHome home;
    writeBook("book.dat", kLesson);
    // Records 0 .. 9: past the end of the book nothing more is added.
    ASSERT_EQ(bcWordSummary_Init("book.dat", 0, 10, 2, "sum", "sum.lib"), 0);

    // The literal is split after \x01 and \x02 because a hex escape takes in all hex digits that
    // follow, so "\x011000" would be read as a single character.
    const std::string time1 = block("\x01Time\x02 flies. Cost $5.", "\xCA\xB1\xBC\xE4",
                                    "Lesson\\Unit1.MP3\x01"
                                    "1000\x02"
                                    "2500");
    const std::string time2 = block("Take your \x03time\x04 and \x03 look up \x04.", "\xC2\xFD");
    const std::string nested = block("A \x01\x03nested\x04\x02 mark.", "",
                                     "Lesson\\Unit1.MP3\x01"
                                     "3000\x02-1");
    // "time" in the second sentence joins "Time" from the first: case is ignored, the first
    // spelling stays and both blocks go into one record. The blanks around "look up" are cut, the
    // doubly marked "nested" appears once, and the filler's "Skipped" is left out.
    const std::vector<std::string> records = {record("Time", time1 + time2), record("look up", time2),
                                              record("nested", nested)};
    std::string data, index;
    for (const std::string& r : records) {
        // An index entry is the offset at which its record starts in the data file, so it is taken
        // before the record is added: 0 for the first, the first record's length for the second.
        index += le32(static_cast<std::uint32_t>(data.size()));
        data += r;
    }
    EXPECT_EQ(readFile(home.path("sum")), index);
    EXPECT_EQ(readFile(home.path("sum.lib")), data);

    // Read back whole: the "$" inside a sentence cuts nothing.
    lexpad::SummaryFile file;
    ASSERT_TRUE(file.Open("sum", "sum.lib"));
    ASSERT_EQ(file.WordCount(), 3);
    std::string word, extra;
    ASSERT_TRUE(file.ReadRecordByNo(0, &word, &extra));
    EXPECT_EQ(word, "Time");
    EXPECT_EQ(extra, time1 + time2);
    // The blocks are split apart again. The second sentence has no sound, and its start comes back
    // as -1.
    const auto sentences = lexpad::parseSentenceBlocks(extra, 5);
    ASSERT_EQ(sentences.size(), 2u);
    EXPECT_EQ(sentences[0].soundPath, "Lesson\\Unit1.MP3");
    EXPECT_EQ(sentences[0].start, 1000);
    EXPECT_EQ(sentences[0].end, 2500);
    EXPECT_EQ(sentences[1].soundPath, "");
    EXPECT_EQ(sentences[1].start, -1);
    // Three words are numbered 0 to 2, so number 3 must be refused.
    EXPECT_FALSE(file.ReadRecordByNo(3, &word, &extra));
}

TEST(WordSummary, KindsAndRangesThatGiveNoWordsKeepEarlierFiles) {
    TempHome home;
    writeBook("book.dat", kLesson);
    // The numbers are first record, count and kind. Record 1 alone with kind 1 gives the one word
    // "Time", and this file is the one that must survive the calls below.
    ASSERT_EQ(bcWordSummary_Init("book.dat", 1, 1, 1, "sum", "sum.lib"), 0);
    const std::string before = readFile(home.path("sum.lib"));
    EXPECT_EQ(before, record("Time", block("\x01Time\x02 flies. Cost $5.", "\xCA\xB1\xBC\xE4",
                                           "Lesson\\Unit1.MP3\x01"
                                           "1000\x02"
                                           "2500")));
    // Zero and negative counts, a range without usable marks, a record whose marks are of the
    // other kind, and a start past the seven records.
    struct Case {
        int first, count, kind;
    } cases[] = {{1, 0, 2},
                 {1, -3, 2},
                 {4, 3, 2} /* plain, title, filler */,
                 {2, 1, 1} /* new words only */,
                 {50, 5, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(lexpad::buildWordSummary("book.dat", c.first, c.count, c.kind, "sum", "sum.lib"),
                  SummaryBuild::NoWords)
            << c.first << " " << c.count << " " << c.kind;
    }
    EXPECT_EQ(readFile(home.path("sum.lib")), before);
    EXPECT_EQ(lexpad::buildWordSummary("missing.dat", 0, 5, 2, "sum", "sum.lib"),
              SummaryBuild::BookUnreadable);
    // The index path is the bad one while the data path is good, so this shows that a failed index
    // leaves the existing data file untouched.
    EXPECT_EQ(lexpad::buildWordSummary("book.dat", 0, 5, 2, "no/such/sum", "sum.lib"),
              SummaryBuild::WriteFailed);
    EXPECT_EQ(readFile(home.path("sum.lib")), before);
}

TEST(WordSummary, NextMarkedWordWalksTheMarksOfEachKind) {
    CSentence r;
    r.Clear();
    // The literal is broken before "both" because its b is a hex digit and would become part of
    // the \x03 escape.
    r.SetEnglish(
        "a \x01 key \x02 b \x03new\x04 c \x01\x03"
        "both\x04\x02 \x01open");
    // Passing true starts at the beginning of the sentence and false goes on after the previous
    // word. The walk ends when the result is no longer 1, and the word is then empty.
    const auto all = [&](int kind) {
        std::vector<std::string> words;
        std::string w;
        for (bool first = true; lexpad::NextMarkedWord(r, w, kind, first) == 1; first = false)
            words.push_back(w);
        EXPECT_EQ(w, "");
        return words;
    };
    // Kind 1 gives words between 01 and 02, kind 0 those between 03 and 04, kind 2 both, with a
    // doubly marked word given once. The unclosed mark before "open" ends the walk for kinds 1 and
    // 0, but yields one empty word for kind 2, so callers must expect an empty word there.
    EXPECT_EQ(all(1), (std::vector<std::string>{"key", "both"}));
    EXPECT_EQ(all(0), (std::vector<std::string>{"new", "both"}));
    EXPECT_EQ(all(2), (std::vector<std::string>{"key", "new", "both", ""}));

    // A marked run longer than the dialogs' word buffers keeps its first 199 bytes.
    r.SetEnglish("\x01" + std::string(300, 'x') + "\x02");
    std::string w;
    ASSERT_EQ(lexpad::NextMarkedWord(r, w, 1, true), 1);
    EXPECT_EQ(w.size(), lexpad::kMaxMarkedWordBytes);
}

}  // namespace
