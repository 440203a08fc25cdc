// The sentence file, the bookmark block, "tmp.sen" and deleting sentences.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/paths.h"
#include "platform/ui/messages.h"
#include "recording_api.h"
#include "test_env.h"
#include "wave_fixtures.h"

namespace fs = std::filesystem;
using namespace cvn::recording::test;
using namespace cvn::wave::test;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// Spells v as four bytes, lowest first, whatever the byte order of the host. The cast to unsigned
// keeps the shifts well defined for negative values: 1500 (0x5DC) gives DC 05 00 00 and -5 gives
// FB FF FF FF.
std::string le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// Builds the fixed block of 20 slots of 16 bytes, 320 in all: a 4-byte time and 12 bytes of text.
// Slots without a mark are zero, and marks after the twentieth are left out.
std::string block(const std::vector<std::pair<int, std::string>>& marks) {
    std::string b;
    for (int i = 0; i < 20; ++i) {
        if (i < static_cast<int>(marks.size())) {
            b += le32(marks[i].first);
            std::string text = marks[i].second;
            // resize both pads and cuts. A short name gets trailing zeros, but a name of 12 bytes
            // or more fills the field with no terminator, which ReadingTidiesTheBookmarkBlock
            // depends on.
            text.resize(12, '\0');
            b += text;
        } else {
            b += std::string(16, '\0');
        }
    }
    return b;
}

// No sentence count is stored, so it has to follow from the length: three starts make 320 + 3 * 4
// = 332 bytes.
std::string sentenceFile(const std::string& bookmarks, const std::vector<std::int32_t>& starts) {
    std::string s = bookmarks;
    for (std::int32_t t : starts) s += le32(t);
    return s;
}

}  // namespace

TEST(SentenceFile, LayoutIsBookmarksThenStarts) {
    TempHome home;
    RecordingApi api;
    // Zeroed so that the bytes behind each name are known; the memcmp at the end compares whole
    // slots, not just times and names.
    Bookmark marks[20] = {};
    ASSERT_EQ(api.addBookMark(1500, "intro", marks), 0);
    ASSERT_EQ(api.addBookMark(4200, "chorus", marks), 0);
    const std::int32_t starts[] = {0, 2000, 5000};
    api.writeSentenceFile("a.vtr", starts, 3, marks);
    EXPECT_EQ(readFile(home.path("a.vtr")), sentenceFile(block({{1500, "intro"}, {4200, "chorus"}}), {0, 2000, 5000}));
    EXPECT_EQ(api.numBySentenceFile("a.vtr"), 3);
    // Left uninitialised on purpose of the check: the comparison with marks holds only if the read
    // fills all 20 slots, the empty ones included.
    Bookmark back[20];
    // The -7 filler shows where the read stops. Element 3 must still be -7 after three starts have
    // been stored.
    std::vector<std::int32_t> read(3 + 200, -7);
    EXPECT_EQ(api.readSentenceFile("a.vtr", back, read.data()), 3);
    EXPECT_EQ(std::vector<std::int32_t>(read.begin(), read.begin() + 4), (std::vector<std::int32_t>{0, 2000, 5000, -7}));
    EXPECT_EQ(std::memcmp(back, marks, sizeof marks), 0);
}

TEST(SentenceFile, CountsAndDamagedFiles) {
    TempHome home;
    RecordingApi api;
    // Each case goes through both the counting and the reading call, which must agree. A bare
    // block of 320 bytes is valid with 0 sentences, while 319 bytes or an empty file is damaged.
    // Two extra bytes make 330, and (330 - 320) / 4 is still 2. Starts must rise strictly, so a
    // repeated 900 is refused as well as a falling 300.
    struct Case {
        const char* name;
        std::string bytes;
        // The expected result of both calls; -1 means the file is refused.
        int count;
    } cases[] = {
        {"block only", block({}), 0},
        {"two starts", sentenceFile(block({}), {0, 900}), 2},
        {"trailing bytes ignored", sentenceFile(block({}), {0, 900}) + "xy", 2},
        {"short", std::string(319, '\0'), -1},
        {"empty", "", -1},
        {"negative start", sentenceFile(block({}), {-40, 900}), -1},
        {"starts not rising", sentenceFile(block({}), {0, 900, 900}), -1},
        {"starts falling", sentenceFile(block({}), {0, 900, 300}), -1},
    };
    for (const Case& c : cases) {
        writeFile(home.path("c.vtr"), c.bytes);
        EXPECT_EQ(api.numBySentenceFile("c.vtr"), c.count) << c.name;
        // Eight slots are more than the largest case fills, and the value 11 occurs in no case, so
        // an untouched array can be recognised.
        std::int32_t starts[8] = {11, 11, 11, 11, 11, 11, 11, 11};
        Bookmark marks[20];
        EXPECT_EQ(api.readSentenceFile("c.vtr", marks, starts), c.count) << c.name;
        if (c.count < 0) {
            EXPECT_EQ(starts[0], 11) << c.name;  // nothing handed out
        }
    }
    // A file that does not exist gives the same -1 as a damaged one.
    EXPECT_EQ(api.numBySentenceFile("missing.vtr"), -1);
}

TEST(SentenceFile, OneSentenceIsWrittenNoneIsNot) {
    TempHome home;
    RecordingApi api;
    Bookmark marks[20] = {};
    api.addBookMark(700, "only", marks);
    const std::int32_t one[] = {0};
    api.writeSentenceFile("one.vtr", one, 1, marks);
    EXPECT_EQ(api.numBySentenceFile("one.vtr"), 1);
    Bookmark back[20];
    // One integer is room enough, because the read stores just as many starts as it reports.
    std::int32_t start = -1;
    EXPECT_EQ(api.readSentenceFile("one.vtr", back, &start), 1);
    EXPECT_EQ(back[0].time, 700);
    EXPECT_STREQ(back[0].text, "only");

    api.writeSentenceFile("one.vtr", one, 0, marks);  // nothing to write: the file stays
    // Had the call with count 0 written a bare block, this would be 0 instead of 1.
    EXPECT_EQ(api.numBySentenceFile("one.vtr"), 1);
}

TEST(SentenceFile, ReadingTidiesTheBookmarkBlock) {
    TempHome home;
    RecordingApi api;
    // The 16-letter name is cut to 12 letters by block(), so it stands in the file without a
    // terminator. The negative time sits between two good marks to show that what follows it
    // survives.
    std::string b = block({{1000, "abcdefghijklmnop"}, {-5, "neg"}, {3000, "ok"}});
    writeFile(home.path("b.vtr"), sentenceFile(b, {0, 500}));
    Bookmark marks[20];
    std::int32_t starts[2];
    // The reader keeps 11 letters and a terminator, and moves the mark at 3000 from slot 2 to slot
    // 1 when it drops the one at -5. The sentence count is unaffected.
    ASSERT_EQ(api.readSentenceFile("b.vtr", marks, starts), 2);
    EXPECT_STREQ(marks[0].text, "abcdefghijk");  // always terminated
    EXPECT_EQ(marks[1].time, 3000);              // a negative time is dropped on its own
    EXPECT_EQ(api.totalBookMarks(marks), 2);
}

TEST(Bookmarks, AddDeleteAndCount) {
    RecordingApi api;
    Bookmark marks[20] = {};
    // Fills all 20 slots with the times 1000 to 20000, so slot i holds 1000 * (i + 1).
    for (int i = 0; i < 20; ++i) ASSERT_EQ(api.addBookMark(1000 * (i + 1), "m", marks), 0);
    // A snapshot of the full block; the refused twenty-first mark must leave every byte as it was.
    Bookmark before[20];
    std::memcpy(before, marks, sizeof marks);
    EXPECT_EQ(api.addBookMark(99000, "x", marks), -1);
    EXPECT_EQ(std::memcmp(before, marks, sizeof marks), 0);
    EXPECT_EQ(api.totalBookMarks(marks), 20);

    // Deleting the last slot has nothing to move up: 19 marks remain and slot 18 still holds
    // 19000.
    EXPECT_EQ(api.deleteBookMark(marks, 19), 19);
    EXPECT_EQ(api.totalBookMarks(marks), 19);
    EXPECT_EQ(marks[18].time, 19000);
    // Deleting the first slot moves the others down by one. 2000 comes to slot 0 and 19000 goes
    // from slot 18 to slot 17.
    EXPECT_EQ(api.deleteBookMark(marks, 0), 0);
    EXPECT_EQ(marks[0].time, 2000);
    EXPECT_EQ(api.totalBookMarks(marks), 18);
    EXPECT_EQ(api.bookMarkTime(17, marks), 19000);
    // The result is the index passed in, valid or not, so a caller cannot tell from it whether a
    // mark was removed; only the total shows that.
    EXPECT_EQ(api.deleteBookMark(marks, 25), 25);  // out of range: nothing moves
    EXPECT_EQ(api.deleteBookMark(marks, -1), -1);
    EXPECT_EQ(api.totalBookMarks(marks), 18);
    // An index outside the block reads as time 0, the same value a mark at the very start would
    // give.
    EXPECT_EQ(api.bookMarkTime(40, marks), 0);

    // A long name is cut to 11 bytes on a character boundary.
    Bookmark cut[20] = {};
    // Twelve bytes make six two-byte characters. Eleven bytes would split the sixth, so five
    // characters, 10 bytes, are kept.
    api.addBookMark(10, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4", cut);
    EXPECT_STREQ(cut[0].text, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0");
    api.deleteAllBookMark(marks);
    EXPECT_EQ(api.totalBookMarks(marks), 0);
}

TEST(Bookmarks, ListLinesAndMarksPastTheEnd) {
    RecordingApi api;
    std::vector<std::string> lines;
    // Stands in for the list box. Only message 0x0180 carries a line, as a pointer in lParam, and
    // the text is copied into a string during the call.
    const int listBox = platform::ui::registerWindow([&](unsigned message, platform::ui::MessageParam,
                                                         platform::ui::MessageParam lParam) {
        if (message == 0x0180) lines.emplace_back(reinterpret_cast<const char*>(lParam));
        return platform::ui::MessageResult{0};
    });
    Bookmark marks[20] = {};
    api.addBookMark(125000, "verse", marks);
    api.addBookMark(59999, "a", marks);
    api.addBookMark(600000, "end", marks);
    // The length is past all three marks, so all are listed, in the order they were added and not
    // by time. Milliseconds are cut off, not rounded: 59999 shows as 00:59, and 125000 is 125
    // seconds, 02:05.
    EXPECT_EQ(api.fillBookMarkList(listBox, 700000, marks), 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"02:05   verse", "00:59   a", "10:00   end"}));

    // One bookmark at or past the media length goes on its own.
    lines.clear();
    EXPECT_EQ(api.fillBookMarkList(listBox, 600000, marks), 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"02:05   verse", "00:59   a"}));
    // The mark at 600000 is removed from the caller's array too, not just left out of the list.
    EXPECT_EQ(api.totalBookMarks(marks), 2);
    Bookmark one[20] = {};
    api.addBookMark(90000, "x", one);
    // The mark is dropped even when there is no list box, here handle 0.
    EXPECT_EQ(api.fillBookMarkList(0, 90000, one), 0);
    EXPECT_EQ(api.totalBookMarks(one), 0);
    // The handler refers to the local lines vector, so it must be gone before the test returns.
    platform::ui::unregisterWindow(listBox);
}

TEST(SentenceFile, TmpSenIsReadAndDeleted) {
    TempHome home;
    RecordingApi api;
    std::int32_t starts[4] = {};
    // With no file there the call reports -1.
    EXPECT_EQ(api.readTmpIdx(starts, 4), -1);
    writeFile(home.path("tmp.sen"), le32(0) + le32(1200) + le32(3400));
    // Success is 0, not the number of starts as with readSentenceFile; the caller states how many
    // it expects, here three for a file of 12 bytes.
    EXPECT_EQ(api.readTmpIdx(starts, 3), 0);
    EXPECT_EQ(starts[0], 0);
    EXPECT_EQ(starts[1], 1200);
    EXPECT_EQ(starts[2], 3400);
    EXPECT_FALSE(fs::exists(home.path("tmp.sen")));
}

namespace {
// 1000 Hz mono 16-bit: sample i holds i, so every ms is one sample.
std::string msSamples(int ms) {
    std::vector<std::int16_t> v(ms);
    // The values stay distinct and positive up to 32767, so a cut at the wrong place shows up in
    // the data. The 10000 samples used below fit.
    for (int i = 0; i < ms; ++i) v[i] = static_cast<std::int16_t>(i);
    return samples16(v);
}
}  // namespace

TEST(DeleteSentences, FlaggedMiddleSentenceIsCutOut) {
    TempHome home;
    RecordingApi api;
    // The folder for the sentence file has to exist beforehand; without one the call fails, as
    // FailuresLeaveTheFilesAlone shows.
    fs::create_directories(home.path("vtr"));
    const std::string data = msSamples(10000);
    writeFile(home.path("a.wav"), pcmWav(1, 1000, 16, data));
    Bookmark marks[20] = {};
    api.addBookMark(3000, "b1", marks);
    api.addBookMark(7000, "b2", marks);
    // The two arrays run in parallel. The flag marks sentence 1, which reaches from its own start
    // to the next one, 2000 to 5000 ms.
    const std::int32_t starts[] = {0, 2000, 5000, 9000}, flags[] = {0, 1, 0, 0};
    ASSERT_EQ(api.deleteSentenceInFile("a.wav", "vtr\\a.vtr", 4, flags, starts, 0, marks), 0);
    // At two bytes per millisecond the cut takes bytes 4000 up to 10000.
    EXPECT_EQ(readFile(home.path("a.wav")), pcmWav(1, 1000, 16, data.substr(0, 4000) + data.substr(10000)));
    EXPECT_EQ(api.numBySentenceFile("vtr\\a.vtr"), 3);
    Bookmark back[20];
    std::int32_t got[3];
    api.readSentenceFile("vtr\\a.vtr", back, got);
    // Later starts move back by the 3000 ms removed: 5000 becomes 2000 and 9000 becomes 6000.
    EXPECT_EQ(std::vector<std::int32_t>(got, got + 3), (std::vector<std::int32_t>{0, 2000, 6000}));
    // A successful delete clears all bookmarks, in the file and in the caller's array, including
    // the one at 7000 outside the cut.
    EXPECT_EQ(api.totalBookMarks(back), 0);
    EXPECT_EQ(api.totalBookMarks(marks), 0);
    // No work files are left beside the originals.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.home()), fs::directory_iterator()), 2);
}

TEST(DeleteSentences, StereoCutsKeepChannelsAndLastSentence) {
    TempHome home;
    RecordingApi api;
    // 44100 Hz stereo: odd ms boundaries fall inside frames unless rounded to them.
    const std::string data = countingFrames16(2, 44100);
    writeFile(home.path("s.wav"), pcmWav(2, 44100, 16, data));
    Bookmark marks[20] = {};
    // The first and the last sentence go. The last has no following start, so it reaches to the
    // end of the data.
    const std::int32_t starts[] = {0, 333, 777}, flags[] = {1, 0, 1};
    ASSERT_EQ(api.deleteSentenceInFile("s.wav", "s.vtr", 3, flags, starts, 0, marks), 0);
    // The division comes before the multiplication by 4, which keeps both ends on whole frames:
    // 14685 * 4 = 58740 and 34265 * 4 = 137060. Working out bytes directly from milliseconds could
    // land between the two channels.
    const std::size_t from = 44100 * 333 / 1000 * 4, to = 44100 * 777 / 1000 * 4;
    EXPECT_EQ(readFile(home.path("s.wav")), pcmWav(2, 44100, 16, data.substr(from, to - from)));
    std::int32_t got[1];
    EXPECT_EQ(api.readSentenceFile("s.vtr", marks, got), 1);
    // The surviving sentence began at 333 and is counted from the new beginning of the file.
    EXPECT_EQ(got[0], 0);
}

TEST(DeleteSentences, FailuresLeaveTheFilesAlone) {
    TempHome home;
    RecordingApi api;
    const std::string wav = pcmWav(1, 1000, 16, msSamples(3000));
    writeFile(home.path("a.wav"), wav);
    const std::string vtr = sentenceFile(block({{500, "m"}}), {0, 1000, 2000});
    writeFile(home.path("a.vtr"), vtr);
    Bookmark marks[20] = {};
    api.addBookMark(500, "m", marks);
    const std::int32_t starts[] = {0, 1000, 2000}, flags[] = {0, 1, 0};
    const std::int32_t badStarts[] = {0, 2000, 1000};
    // The sentence file cannot be written (no such folder), starts that do not
    // rise, a missing WAV, a WAV that is not PCM.
    EXPECT_EQ(api.deleteSentenceInFile("a.wav", "nofolder\\a.vtr", 3, flags, starts, 0, marks), -1);
    EXPECT_EQ(api.deleteSentenceInFile("a.wav", "a.vtr", 3, flags, badStarts, 0, marks), -1);
    EXPECT_EQ(api.deleteSentenceInFile("none.wav", "a.vtr", 3, flags, starts, 0, marks), -1);
    // A count of 0 is an error here too, not an empty success.
    EXPECT_EQ(api.deleteSentenceInFile("a.wav", "a.vtr", 0, flags, starts, 0, marks), -1);
    writeFile(home.path("f.wav"), riffFile({{"fmt ", fmtBody(3, 1, 1000, 32)}, {"data", std::string(400, '\0')}}));
    EXPECT_EQ(api.deleteSentenceInFile("f.wav", "a.vtr", 3, flags, starts, 0, marks), -1);
    EXPECT_EQ(readFile(home.path("a.wav")), wav);
    EXPECT_EQ(readFile(home.path("a.vtr")), vtr);
    // The caller's bookmarks are cleared only when the delete succeeds.
    EXPECT_EQ(api.totalBookMarks(marks), 1);
    // The three entries are a.wav, a.vtr and f.wav, so no attempt left a work file.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.home()), fs::directory_iterator()), 3);
}

TEST(DeleteSentences, SentenceFileThatCannotBeReplacedKeepsTheOldWav) {
    // The new sentence file is written but cannot be renamed into place (a folder
    // holds its name): the shortened WAV must not stay either, or the two disagree.
    TempHome home;
    RecordingApi api;
    const std::string wav = pcmWav(1, 1000, 16, msSamples(3000));
    writeFile(home.path("a.wav"), wav);
    // The folder has something in it, so it can be neither overwritten by a rename nor removed as
    // an empty directory.
    fs::create_directories(home.path("a.vtr/in the way"));
    Bookmark marks[20] = {};
    api.addBookMark(500, "m", marks);
    const std::int32_t starts[] = {0, 1000, 2000}, flags[] = {0, 1, 0};
    EXPECT_EQ(api.deleteSentenceInFile("a.wav", "a.vtr", 3, flags, starts, 0, marks), -1);
    EXPECT_EQ(readFile(home.path("a.wav")), wav);
    EXPECT_EQ(api.totalBookMarks(marks), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(home.home()), fs::directory_iterator()), 2)
        << "no work file is left";
}

TEST(DeleteSentences, ProgressGoesToTheBar) {
    TempHome home;
    RecordingApi api;
    writeFile(home.path("a.wav"), pcmWav(1, 1000, 16, msSamples(3000)));
    std::vector<std::pair<unsigned, long>> messages;
    const int bar = platform::ui::registerWindow(
        [&](unsigned message, platform::ui::MessageParam w, platform::ui::MessageParam l) {
            // The range message carries its value in lParam and the position message in wParam, so
            // each pair holds whichever one matters.
            messages.emplace_back(message, message == 0x0401 ? static_cast<long>(l) : static_cast<long>(w));
            return platform::ui::MessageResult{0};
        });
    Bookmark marks[20] = {};
    // With no sentence flagged the call still succeeds and still reports its progress.
    const std::int32_t starts[] = {0, 1000, 2000}, flags[] = {0, 0, 0};
    ASSERT_EQ(api.deleteSentenceInFile("a.wav", "a.vtr", 3, flags, starts, bar, marks), 0);
    // Guards the indexed access below; a range, a first position and a final position are the
    // least that must come.
    ASSERT_GE(messages.size(), 3u);
    // The upper limit sits in the high 16 bits and the lower limit, 0, in the low ones.
    EXPECT_EQ(messages.front(), (std::pair<unsigned, long>{0x0401, 100 << 16}));
    EXPECT_EQ(messages[1], (std::pair<unsigned, long>{0x0402, 0}));
    EXPECT_EQ(messages.back(), (std::pair<unsigned, long>{0x0402, 100}));
    platform::ui::unregisterWindow(bar);
}
