/*
 * Feeds small lyric, subtitle and script files to the importers and checks the resulting books,
 * then sends books through the LRC and SRT exporters and compares the text they write. A typical
 * test writes its input into a temporary home, imports it into a .dat book, and reads that book
 * back with readBook, bypassing the slots. Exports and page making go through a slot instead,
 * which is opened before the call and closed afterwards. Times are in milliseconds, with -1 for an
 * unknown one, and record texts are compared as codepage bytes, not as UTF-8.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book_api.h"
#include "book_fixture.h"
#include "lyric_subtitle_import.h"
#include "platform/codepage.h"
#include "test_env.h"
#include "text_input.h"

using namespace booktest;

extern "C" {
// C linkage carries no parameter types, so a declaration here that no longer agrees with its
// definition would still link. Change both together.
int bcPellowBook_ImportMp3Lrc(const char* sound, const char* lrc, const char* book, int startOffset,
                              int endOffset, unsigned char hasChinese, unsigned char sameLine);
// The two unnamed numbers are passed as 0 throughout these tests.
int bcPellowBook_ImportSrt(const char* media, const char* srt, const char* book, int, int);
int bcPellowBook_ImportSmil(const char* media, const char* smil, const char* book, int startOffset,
                            int endOffset, unsigned char hasChinese, unsigned char sameLine);
int bcPellowBook_ImportAss(const char* media, const char* ass, const char* book, int, int, int splitChinese);
// The layouts used below are 0 for English alone, 1 for both languages on one line and 2 for both
// on separate lines. On LRC lines English comes first, in SRT entries Chinese does.
int bcPellowBook_ExportToLrcFile(int slot, const char* target, int layout);
int bcPellowBook_ExportToSrtFile(int slot, const char* target, int layout);
int bcPellowBook_MakeHtml(int slot, const char* englishPage, const char* chinesePage, const char* commentPage,
                          const char* tablePage, int lessonNo, unsigned char showTitles, int englishColour,
                          int textColour, int commentColour, int keywordColour, int colourKeywords,
                          int boldNewwords, int* firstRecord, int* count, int* titleWritten, int* degrees,
                          const char* bodyStyle, const char* fontStyle, const char* commentBodyStyle,
                          int* starts, int* ends, int blankFlags, unsigned char onlyDegreeOne);
}

namespace {

// Literals in this source are UTF-8 while books hold text in the ANSI codepage, so expected
// Chinese has to be converted before a byte comparison can succeed.
std::string gbk(const char* utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

// Fixtures are read from the source tree, not from the temporary home, and each test writes its
// own copy under the name the importer will see.
std::string fixture(const char* name) {
    return cvn::test::readFile(std::filesystem::path(CVN_SOURCE_DIR) / "libs/sentencebook/tests/fixtures" /
                               name);
}

// What a record should hold, without flags, comment or sound file; tests that care about those
// check them separately.
struct Expect {
    // Both texts are compared exactly, so leading and trailing spaces kept by an importer must be
    // written out here.
    std::string english, chinese;
    // Milliseconds; an end of -1 stands for a record whose end is not known.
    int start, end;
};

void expectRecords(const std::vector<CSentence>& book, const std::vector<Expect>& expected) {
    // The size is asserted first so that the loop cannot index past the end of the book. A fatal
    // failure here leaves this helper alone; the calling test carries on with its next statement.
    ASSERT_EQ(book.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(book[i].GetEnglishText(), expected[i].english) << "record " << i;
        EXPECT_EQ(book[i].Chinese(), expected[i].chinese) << "record " << i;
        EXPECT_EQ(book[i].start, expected[i].start) << "record " << i;
        EXPECT_EQ(book[i].end, expected[i].end) << "record " << i;
    }
}

}  // namespace

TEST(Import, LrcInUtf8WithTagLines) {
    cvn::test::TempHome home;
    cvn::test::writeFile("song.lrc", fixture("song_utf8.lrc"));
    ASSERT_EQ(bcPellowBook_ImportMp3Lrc("Song.mp3", "song.lrc", "book.dat", 0, 0, 0, 0), 0);
    const auto book = readBook("book.dat");
    // Each record ends where the next one starts: "Hello world" begins at 1000 and ends at 2010,
    // the start of the line after it. The last line has no successor and keeps -1. Tag lines are
    // not dropped but become empty records starting at 0.
    expectRecords(book, {{"", "", 0, 0},
                         {"", "", 0, 1000},
                         {"Hello world", "", 1000, 2010},
                         {"Good & \"fine\"", "", 2010, 63500},
                         {gbk("再见啦 Bye"), "", 63500, -1}});
    EXPECT_EQ(book[2].SoundFile(), "Song.mp3");
}

TEST(Import, LrcLessonWithTitlesParagraphsAndComments) {
    cvn::test::TempHome home;
    // The lyric file lies in a subfolder so that a sound path resolved beside it can be told from
    // one relative to the working directory.
    std::filesystem::create_directories("lessons");
    cvn::test::writeFile("lessons/l.lrc", fixture("lesson_cp936.lrc"));
    ASSERT_EQ(bcPellowBook_ImportMp3Lrc("lesson.mp3", "lessons/l.lrc", "book.dat", 0, 0, 1, 0), 0);
    const auto book = readBook("book.dat");
    // Asserted before book[0] and begin() + 1 are used, which need at least one record.
    ASSERT_EQ(book.size(), 4u);
    EXPECT_TRUE(book[0].isTitle());
    EXPECT_EQ(book[0].Chinese(), "Unit 1");
    // The title is left out of the slice because its times are not compared. In a failure message
    // "record 0" therefore means book[1].
    expectRecords({book.begin() + 1, book.end()}, {{"First line.", gbk("第一行。"), 500, 2100},
                                                   {"Second line.", gbk("第二行。"), 2100, 4000},
                                                   {"Third line.", gbk("第三行。"), 4000, -1}});
    EXPECT_EQ(book[1].Comment(), "A note");
    EXPECT_EQ(book[1].SoundFile(), "lessons/sounds/unit1.mp3");  // beside the lyric file
    // The sound file named for the record before does not carry over; this one falls back to the
    // name passed to the importer.
    EXPECT_EQ(book[2].SoundFile(), "lesson.mp3");
    // The first two lines form one paragraph, so the start and end flags fall on different
    // records. The third line is a paragraph by itself and carries both. Equality also rules out
    // further flag bits.
    EXPECT_EQ(book[1].flags, kFlagParaStart);
    EXPECT_EQ(book[2].flags, kFlagParaEnd);
    EXPECT_EQ(book[3].flags, kFlagParaStart | kFlagParaEnd);
}

TEST(Import, LrcOffsetsSameLineChineseAndExactTimes) {
    cvn::test::TempHome home;
    cvn::test::writeFile("a.lrc",
                         "[00:00.10]Hello \xC4\xE3\xBA\xC3\xA3\xA1\n[00:02.01]World\n[00:03.5]End\n");
    // Starts are shifted by -300 and ends by +100. "Hello" at 100 would start at -200 and is held
    // at 0; its end is the next start, 2010, plus 100, giving 2110. "World" runs from 1710 to
    // 3600. The last end stays -1 and is not shifted to 99.
    ASSERT_EQ(bcPellowBook_ImportMp3Lrc("a.mp3", "a.lrc", "book.dat", -300, 100, 1, 1), 0);
    expectRecords(
        readBook("book.dat"),
        {{"Hello", "\xC4\xE3\xBA\xC3! ", 0, 2110}, {"World", "", 1710, 3600}, {"End", "", 3200, -1}});
    // Two digits after the point are hundredths of a second, so .01 is 10 ms.
    EXPECT_EQ(pellow::lrcTagTime("[00:02.01]x"), 2010);
    // Three digits are milliseconds: 60000 + 23000 + 456 = 83456.
    EXPECT_EQ(pellow::lrcTagTime("[01:23.456]x"), 83456);
    // A tag that holds no time yields 0, the start seen on the records made from tag lines.
    EXPECT_EQ(pellow::lrcTagTime("[ti:Song]"), 0);
    // The same text as UTF-16 imports the same.
    const std::u16string utf16 = platform::codepage::ansiToUtf16(cvn::test::readFile("a.lrc"));
    // FF FE marks little-endian UTF-16, so the loop below writes the low byte of each unit first.
    std::string bytes = "\xFF\xFE";
    for (char16_t u : utf16) bytes += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    cvn::test::writeFile("u.lrc", bytes);
    ASSERT_EQ(bcPellowBook_ImportMp3Lrc("a.mp3", "u.lrc", "u.dat", -300, 100, 1, 1), 0);
    // The whole book files are compared, so the sound name, offsets and flags had to be the same
    // in both imports.
    EXPECT_EQ(cvn::test::readFile("u.dat"), cvn::test::readFile("book.dat"));
}

TEST(Import, SrtInBothOrders) {
    cvn::test::TempHome home;
    cvn::test::writeFile("a.srt", fixture("movie_utf16.srt"));
    ASSERT_EQ(bcPellowBook_ImportSrt("movie.mp4", "a.srt", "a.dat", 0, 0), 0);
    // The same kind of record comes out whichever language stands first in the subtitle. The
    // trailing spaces belong to the stored Chinese text.
    expectRecords(readBook("a.dat"), {{"Hello, world!", gbk("你好, 世界!  "), 1000, 2500},
                                      {"I'm fine.", gbk("我很好.  "), 3000, 4200}});
    cvn::test::writeFile("b.srt", fixture("movie_bom.srt"));
    ASSERT_EQ(bcPellowBook_ImportSrt("movie.mp4", "b.srt", "b.dat", 0, 0), 0);
    const auto book = readBook("b.dat");
    // The last end, 3600010, is one hour and 10 ms, which covers the hour field as well as the
    // minutes.
    expectRecords(book, {{"I think so", gbk(" 我也这么想"), 1000, 2000},
                         {"What is it?", gbk(" 这是什么? "), 2500, 4000},
                         {"The end", gbk(" 结束"), 60000, 3600010}});
    EXPECT_EQ(book[0].SoundFile(), "movie.mp4");
    // Chinese first: a Chinese part of one character is split off like a longer one.
    cvn::test::writeFile("z.srt", gbk("1\n00:00:01,000 --> 00:00:02,000\n好 OK\n\n"
                                      "2\n00:00:03,000 --> 00:00:04,000\n你好 Hello\n"));
    // The space between the two languages stays with the Chinese part, so "好 OK" gives "好 " and
    // "OK".
    ASSERT_EQ(bcPellowBook_ImportSrt("m.mp4", "z.srt", "z.dat", 0, 0), 0);
    expectRecords(readBook("z.dat"), {{"OK", gbk("好 "), 1000, 2000}, {"Hello", gbk("你好 "), 3000, 4000}});
    // Text before the first time line and junk lines are no subtitles.
    cvn::test::writeFile("c.srt", "junk\n\n1\nnot a time\n");
    // A readable file without subtitles is still a successful import and leaves a book with no
    // records.
    ASSERT_EQ(bcPellowBook_ImportSrt("m.mp4", "c.srt", "c.dat", 0, 0), 0);
    EXPECT_EQ(readBook("c.dat").size(), 0u);
    // A time past what milliseconds in an int hold is unreadable, not wrapped around.
    cvn::test::writeFile("d.srt", "1\n00:00:01,000 --> 999:00:00,000\nHello\n");
    // 999 hours are 3,596,400,000 ms, above the int limit of 2,147,483,647. The subtitle is kept
    // with its valid start and an unknown end.
    ASSERT_EQ(bcPellowBook_ImportSrt("m.mp4", "d.srt", "d.dat", 0, 0), 0);
    const auto far = readBook("d.dat");
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].start, 1000);
    EXPECT_EQ(far[0].end, -1);
}

TEST(Import, SamiBlankSyncsEndTheSubtitle) {
    cvn::test::TempHome home;
    cvn::test::writeFile("t.smi", fixture("talk.smi"));
    ASSERT_EQ(bcPellowBook_ImportSmil("talk.mp4", "t.smi", "t.dat", 0, 0, 0, 0), 0);
    // "Good morning" ends at 2500 although the next text starts at 3000: the blank sync closes it
    // and makes no record of its own. "How are you?" has no blank sync behind it and runs up to
    // 4200.
    expectRecords(readBook("t.dat"), {{"Good morning", "", 1000, 2500},
                                      {"How are you?", "", 3000, 4200},
                                      {"Fine thanks", "", 4200, 5000}});
}

TEST(Import, SamiCharacterReferencesAreDecodedAndStayEscapedInThePages) {
    cvn::test::TempHome home;
    // References in a sync line's text and on the line after a sync, in both cases of
    // the hexadecimal mark; an unknown name, a missing ';' and a control character stay.
    cvn::test::writeFile("r.smi",
                         "<SAMI><BODY>\r\n"
                         "<SYNC Start=1000><P Class=ENCC>It&#039;s &quot;fine&quot; &amp; &LT;ok&gt;\r\n"
                         "<SYNC Start=2000><P Class=ENCC>\r\n"
                         "Tom&apos;s&nbsp;caf&#xE9; &#X4F60;&#22909; &#8217;\r\n"
                         "<SYNC Start=3000><P Class=ENCC>&lt;script&gt;alert(1)&lt;/script&gt;\r\n"
                         "<SYNC Start=4000><P Class=ENCC>&copy; &amp &#1; &#xD800; &#99999999999;\r\n"
                         "&#160;\r\n"
                         "<SYNC Start=5000><P Class=ENCC>&nbsp;\r\n</BODY></SAMI>\r\n");
    ASSERT_EQ(bcPellowBook_ImportSmil("talk.mp4", "r.smi", "r.dat", 0, 0, 0, 0), 0);
    // References that cannot be decoded stay letter for letter, among them a lone surrogate and a
    // number beyond the Unicode range. The line holding just &#160; adds nothing to the fourth
    // record, and the sync at 5000 with nothing but &nbsp; counts as blank: it supplies the end
    // 5000 and no fifth record.
    expectRecords(readBook("r.dat"), {{"It's \"fine\" & <ok>", "", 1000, 2000},
                                      {gbk("Tom's café 你好 \u2019"), "", 2000, 3000},
                                      {"<script>alert(1)</script>", "", 3000, 4000},
                                      {"&copy; &amp &#1; &#xD800; &#99999999999;", "", 4000, 5000}});
    // The decoded text is text: the pages write its markup characters as references.
    const int slot = bcPellowBook_Open("r.dat", "rb");
    ASSERT_GT(slot, 0);
    // The arrays have eight entries for a book of four records.
    int first = 0, count = 0, titled = 0, degrees[8] = {}, starts[8] = {}, ends[8] = {};
    ASSERT_EQ(bcPellowBook_MakeHtml(slot, "e.htm", "c.htm", "m.htm", "t.htm", -2, 0, 0, 0, 0, 0, 0, 0, &first,
                                    &count, &titled, degrees, "", "", nullptr, starts, ends, 0, 0),
              1);
    bcPellowBook_Close(slot);
    // The English and table pages are the ones checked because the records have no Chinese text or
    // comment.
    for (const char* page : {"e.htm", "t.htm"}) {
        const std::string html = cvn::test::readFile(page);
        EXPECT_EQ(html.find("<script"), std::string::npos) << page;
        EXPECT_EQ(html.find("<ok>"), std::string::npos) << page;
        // Finding the escaped sign and the word "script" shows that the text was written as
        // references, not simply left out.
        EXPECT_NE(html.find("&lt;"), std::string::npos) << page;
        EXPECT_NE(html.find("script"), std::string::npos) << page;
    }
}

TEST(Import, AssTakesTheTextField) {
    cvn::test::TempHome home;
    cvn::test::writeFile("s.ass", fixture("show.ass"));
    // The commas in "Well, hello there" and "Goodbye, then" must not split the text: it is the
    // last field and takes the rest of the line.
    ASSERT_EQ(bcPellowBook_ImportAss("show.mkv", "s.ass", "s.dat", 0, 0, 1), 0);
    expectRecords(readBook("s.dat"), {{"Well, hello there", gbk("你好"), 1500, 3010},
                                      {"Goodbye, then", gbk("再见"), 4000, 5250}});
    ASSERT_EQ(bcPellowBook_ImportAss("show.mkv", "s.ass", "s.dat", 0, 0, 0), 0);
    // Without splitting, both languages stay in the English text, joined by two spaces. Importing
    // into the same file replaced the earlier book, since record 0 has changed.
    EXPECT_EQ(readBook("s.dat")[0].GetEnglishText(), gbk("Well, hello there  你好"));
    // A layout whose Start or End is missing or not before the text keeps the standard columns.
    for (const char* layout : {"Layer, Marked, Text", "Layer, Start, Text"}) {
        cvn::test::writeFile("f.ass", std::string("[Events]\nFormat: ") + layout +
                                          "\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi\n");
        ASSERT_EQ(bcPellowBook_ImportAss("show.mkv", "f.ass", "f.dat", 0, 0, 0), 0) << layout;
        const auto book = readBook("f.dat");
        ASSERT_EQ(book.size(), 1u) << layout;
        EXPECT_EQ(book[0].GetEnglishText(), "Hi") << layout;
        EXPECT_EQ(book[0].start, 1000) << layout;
        EXPECT_EQ(book[0].end, 2000) << layout;
    }
}

TEST(Import, FailuresLeaveTheBookAlone) {
    cvn::test::TempHome home;
    writeBook("book.dat", {sentence("kept")});
    // The raw bytes are kept, so that even a rewrite with equal records but different bytes would
    // be noticed.
    const std::string before = cvn::test::readFile("book.dat");
    EXPECT_EQ(bcPellowBook_ImportMp3Lrc("a.mp3", "missing.lrc", "book.dat", 0, 0, 0, 0), -1);
    EXPECT_EQ(bcPellowBook_ImportSrt("a.mp3", "missing.srt", "book.dat", 0, 0), -1);
    EXPECT_EQ(bcPellowBook_ImportSmil("a.mp3", "missing.smi", "book.dat", 0, 0, 0, 0), -1);
    EXPECT_EQ(bcPellowBook_ImportAss("a.mp3", "missing.ass", "book.dat", 0, 0, 0), -1);
    EXPECT_EQ(cvn::test::readFile("book.dat"), before);
    cvn::test::writeFile("a.lrc", "[00:01.00]x\n");
    // Here the source is readable and the target's folder is missing, so the failure comes from
    // writing the book.
    EXPECT_EQ(bcPellowBook_ImportMp3Lrc("a.mp3", "a.lrc", "nodir/book.dat", 0, 0, 0, 0), -1);
    // A long line is read whole.
    cvn::test::writeFile("long.lrc", "[00:01.00]" + std::string(5000, 'a') + "\n");
    ASSERT_EQ(bcPellowBook_ImportMp3Lrc("a.mp3", "long.lrc", "long.dat", 0, 0, 0, 0), 0);
    // The 5000 letters are cut to five bytes below kMaxTextBytes. Checking the exact size tells
    // this limit apart from a line cut short while reading.
    EXPECT_EQ(readBook("long.dat")[0].GetEnglishText().size(), CSentence::kMaxTextBytes - 5);
}

// A carriage return stays on the line in the GB18030 case but is removed in the UTF-16 one. The
// UTF-16 sample is given an explicit length of 14, two bytes for the mark and twelve for six
// units, because its zero bytes would otherwise end the string early.
TEST(Import, EncodingDetection) {
    // GB18030 text that is not valid UTF-8 stays as it is; UTF-8 that is not valid GB18030 is converted.
    EXPECT_EQ(pellow::decodeLines("\xC4\xE3\xBA\xC3\r\nx"),
              (std::vector<std::string>{"\xC4\xE3\xBA\xC3\r", "x"}));
    // Read as GB18030, A0 followed by a space is no valid pair, which leaves UTF-8 as the reading.
    EXPECT_EQ(pellow::decodeLines("\xE4\xBD\xA0 a"), (std::vector<std::string>{gbk("你 a")}));
    // Without the mark, the six text bytes would also form three valid GB18030 pairs, so the mark
    // decides. It does not appear in the result.
    EXPECT_EQ(pellow::decodeLines("\xEF\xBB\xBF\xE4\xBD\xA0\xE5\xA5\xBD"),
              (std::vector<std::string>{gbk("你好")}));
    // UTF-16 with LF or CR LF line ends.
    EXPECT_EQ(pellow::decodeLines(std::string("\xFF\xFE"
                                              "a\0\n\0b\0\r\0\n\0c\0",
                                              14)),
              (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Export, LrcAndSrtRoundTrips) {
    cvn::test::TempHome home;
    // Times are whole hundredths and lines end in CR LF, as the exporter writes them; a start of
    // 83456 ms would come back as 23.45 seconds and lose its last digit.
    const std::string lrc = "[00:01.00]A\r\n[00:02.01]B\r\n[01:23.45]C\r\n";
    cvn::test::writeFile("a.lrc", lrc);
    ASSERT_EQ(bcPellowBook_ImportMp3Lrc("a.mp3", "a.lrc", "a.dat", 0, 0, 0, 0), 0);
    int slot = bcPellowBook_Open("a.dat", "rb");
    ASSERT_EQ(bcPellowBook_ExportToLrcFile(slot, "out.lrc", 0), 1);
    EXPECT_EQ(cvn::test::readFile("out.lrc"), lrc);
    // The slot variable is used again for the second book, so this one is closed first while its
    // number is still known.
    bcPellowBook_Close(slot);

    cvn::test::writeFile("b.srt", fixture("movie_bom.srt"));
    ASSERT_EQ(bcPellowBook_ImportSrt("m.mp4", "b.srt", "b.dat", 0, 0), 0);
    slot = bcPellowBook_Open("b.dat", "rb");
    ASSERT_EQ(bcPellowBook_ExportToSrtFile(slot, "out.srt", 2), 1);
    const std::string srt = cvn::test::readFile("out.srt");
    for (const char* times :
         {"00:00:01,000 --> 00:00:02,000", "00:00:02,500 --> 00:00:04,000", "00:01:00,000 --> 01:00:00,010"})
        EXPECT_NE(srt.find(times), std::string::npos) << times;
    const std::string first =
        "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + gbk(" 我也这么想") + "\r\nI think so\r\n\r\n";
    // The first entry is compared in full, including the Chinese line ahead of the English one and
    // the blank line that ends it. For the other entries the times are enough.
    EXPECT_EQ(srt.substr(0, first.size()), first);
    bcPellowBook_Close(slot);
}

// SRT times beyond what its tag shows come out as its largest time, never as a
// wrapped or overlong tag; LRC tags take as many minute digits as a time needs,
// so lines past 100 minutes keep their own times: a start at the largest record
// time without an end.
TEST(Export, LongTimesKeepTheirOrderAndTheSrtTagIsClamped) {
    cvn::test::TempHome home;
    CSentence last = sentence("Last", "");
    // The largest int. An entry without an end normally gets one three seconds after its start,
    // and adding 3000 to this value would overflow.
    last.start = 2147483647;
    last.end = -1;
    CSentence lrcEnd = sentence("Late", "");
    lrcEnd.start = 6000000;  // 100 minutes: three minute digits
    lrcEnd.end = 6001000;
    writeBook("big.dat", {lrcEnd, last});
    const int slot = bcPellowBook_Open("big.dat", "rb");
    ASSERT_EQ(bcPellowBook_ExportToSrtFile(slot, "big.srt", 0), 1);
    // 6000000 ms are 100 minutes, written as 01:40:00. The second start is over 596 hours, so both
    // its start and its computed end become 99:59:59,999.
    EXPECT_EQ(cvn::test::readFile("big.srt"),
              "1\r\n01:40:00,000 --> 01:40:01,000\r\nLate\r\n\r\n"
              "2\r\n99:59:59,999 --> 99:59:59,999\r\nLast\r\n\r\n");
    ASSERT_EQ(bcPellowBook_ExportToLrcFile(slot, "big.lrc", 0), 1);
    // 2147483647 ms are 35791 minutes and 23647 ms. The hundredths are cut, not rounded, which
    // gives 23.64.
    EXPECT_EQ(cvn::test::readFile("big.lrc"), "[100:00.00]Late\r\n[35791:23.64]Last\r\n");
    bcPellowBook_Close(slot);
}

TEST(Export, LayoutsAndTimes) {
    cvn::test::TempHome home;
    // The bytes 01 and 02 mark a keyword inside the stored text; the exports below show "Key word"
    // without them.
    CSentence a = sentence(
        "\x01"
        "Key\x02 word",
        "\xC4\xE3");
    // 83456 is 01:23.456, which LRC shortens to .45 and SRT writes in full. The end, 3723004, is 1
    // h 2 min 3.004 s.
    a.start = 83456;
    a.end = 3723004;
    CSentence b = sentence("Two", "\xBA\xC3");
    // An unknown start is exported as 0, and the unknown end then becomes 00:00:03,000.
    b.start = -1;
    b.end = -1;
    // The title and the filler record produce no output, and SRT numbers count the entries
    // written: the last record is entry 2, not 4.
    writeBook("b.dat", {title("T"), a, filler(), b});
    const int slot = bcPellowBook_Open("b.dat", "rb");
    // A null srt text means that this layout is tried with the LRC exporter alone. Layout 7 writes
    // the time tags without text or line ends.
    struct Case {
        int layout;
        const char* lrc;
        const char* srt;
    } cases[] = {
        {0, "[01:23.45]Key word\r\n[00:00.00]Two\r\n",
         "1\r\n00:01:23,456 --> 01:02:03,004\r\nKey word\r\n\r\n2\r\n00:00:00,000 --> "
         "00:00:03,000\r\nTwo\r\n\r\n"},
        {1, "[01:23.45]Key word    \xC4\xE3\r\n[00:00.00]Two    \xBA\xC3\r\n",
         "1\r\n00:01:23,456 --> 01:02:03,004\r\n\xC4\xE3    Key word\r\n\r\n2\r\n00:00:00,000 --> "
         "00:00:03,000\r\n"
         "\xBA\xC3    Two\r\n\r\n"},
        {2, "[01:23.45]Key word\r\n\xC4\xE3\r\n[00:00.00]Two\r\n\xBA\xC3\r\n", nullptr},
        {7, "[01:23.45][00:00.00]", nullptr},
    };
    // The same output names are used in each round, so a leftover from the round before would
    // break the exact comparison.
    for (const Case& c : cases) {
        ASSERT_EQ(bcPellowBook_ExportToLrcFile(slot, "x.lrc", c.layout), 1);
        EXPECT_EQ(cvn::test::readFile("x.lrc"), c.lrc) << c.layout;
        if (!c.srt) continue;
        ASSERT_EQ(bcPellowBook_ExportToSrtFile(slot, "x.srt", c.layout), 1);
        EXPECT_EQ(cvn::test::readFile("x.srt"), c.srt) << c.layout;
    }
    // Two separate failures give -1: a target whose folder does not exist, and a slot number that
    // has no open book.
    EXPECT_EQ(bcPellowBook_ExportToLrcFile(slot, "nodir/x.lrc", 0), -1);
    EXPECT_EQ(bcPellowBook_ExportToSrtFile(99, "x.srt", 0), -1);
    bcPellowBook_Close(slot);
    // A sentence without Chinese: no empty line inside its SRT entry.
    CSentence english = sentence("Only English", "");
    english.start = 1000;
    english.end = 2000;
    writeBook("e2.dat", {english});
    const int alone = bcPellowBook_Open("e2.dat", "rb");
    ASSERT_EQ(bcPellowBook_ExportToSrtFile(alone, "e2.srt", 2), 1);
    EXPECT_EQ(cvn::test::readFile("e2.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nOnly English\r\n\r\n");
    bcPellowBook_Close(alone);
    // The book has records, but none of them is a sentence to export.
    writeBook("empty.dat", {title("T"), filler()});
    const int empty = bcPellowBook_Open("empty.dat", "rb");
    bcPellowBook_ExportToLrcFile(empty, "e.lrc", 0);
    bcPellowBook_ExportToSrtFile(empty, "e.srt", 0);
    EXPECT_EQ(cvn::test::readFile("e.lrc"), "");
    EXPECT_EQ(cvn::test::readFile("e.srt"), "");
    bcPellowBook_Close(empty);
}

TEST(Import, GarbageInputNeverCrashes) {
    cvn::test::TempHome home;
    std::string junk;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same junk on each
    // run, so a failure can be repeated.
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after very few
        // steps.
        junk += static_cast<char>(state >> 16);
        // The broken tags get each parser past its first check and into damaged input. The three
        // intervals are primes, so the fragments keep falling at different distances from one
        // another.
        if (i % 97 == 0) junk += "\n[0:";
        if (i % 89 == 0) junk += "\r\n00:00:01,000 --> x\r\nDialogue: 0,1:2,,{\\N";
        if (i % 83 == 0) junk += "<SYNC Start=";
    }
    // The same junk is read with no mark, as UTF-16 and as UTF-8, so each decoding path gets its
    // share.
    for (const std::string& prefix : {std::string(), std::string("\xFF\xFE"), std::string("\xEF\xBB\xBF")}) {
        cvn::test::writeFile("junk.txt", prefix + junk);
        // Success is expected even here: the file can be read, and unusable lines are no reason
        // for an importer to fail.
        EXPECT_EQ(bcPellowBook_ImportMp3Lrc("a.mp3", "junk.txt", "a.dat", 0, 0, 1, 0), 0);
        EXPECT_EQ(bcPellowBook_ImportSrt("a.mp3", "junk.txt", "b.dat", 0, 0), 0);
        EXPECT_EQ(bcPellowBook_ImportSmil("a.mp3", "junk.txt", "c.dat", 0, 0, 1, 1), 0);
        EXPECT_EQ(bcPellowBook_ImportAss("a.mp3", "junk.txt", "d.dat", 0, 0, 1), 0);
    }
}
