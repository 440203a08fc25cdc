/*
 * Builds small books in a temporary home, has the library turn them into HTML, and checks the
 * pages, the output arrays and the return codes. Most tests share a fixture that writes a
 * seven-record book, opens it into a slot and closes it afterwards; the tests on long books write
 * their own. Pages go to files named relative to the working directory, and are then compared with
 * golden files or searched for fragments. A test that makes several pages under one name has to
 * read each page before the next call replaces it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "book_api.h"
#include "book_fixture.h"
#include "lesson_pages.h"
#include "test_env.h"

using namespace booktest;

extern "C" {
// C linkage carries no parameter types, so a prototype here that drifts from the library's
// definition still links and then passes wrong arguments. Change both together.
int bcPellowBook_MakeHtml(int slot, const char* englishPage, const char* chinesePage, const char* commentPage,
                          const char* tablePage, int lessonNo, unsigned char showTitles, int englishColour,
                          int textColour, int commentColour, int keywordColour, int colourKeywords,
                          int boldNewwords, int* firstRecord, int* count, int* titleWritten, int* degrees,
                          const char* bodyStyle, const char* fontStyle, const char* commentBodyStyle,
                          int* starts, int* ends, int blankFlags, unsigned char onlyDegreeOne);
int bcPellowBook_MakeClozeHtml(int slot, int blankFlags, int unused, const char* page, int lessonNo,
                               unsigned char showTitles, int* firstRecord, int* count, int* titleWritten,
                               int* degrees, const char* bodyStyle);
int bcSentence_MakeEHtml(int slot, int recordNo, int n, char* buffer, int englishColour, int keywordColour,
                         int colourKeywords, int boldNewwords, unsigned char innerOnly,
                         unsigned char paragraphs);
int bcSentence_MakeCHtml(int slot, int recordNo, int n, char* buffer, int colour, unsigned char innerOnly);
int bcSentence_MakeCommentHtml(int slot, int recordNo, int n, char* buffer, int colour);
int bcPellowBook_AdjustScriptTimeEx(const char* book, const int* starts, const int* ends);
}

namespace {

// Built from the source directory because the pages themselves use relative names; the golden
// files must be found wherever the test runs.
const std::filesystem::path kGolden =
    std::filesystem::path(CVN_SOURCE_DIR) / "libs/sentencebook/tests/golden";

// Compares a written page with its golden file (CVN_UPDATE_GOLDEN=1 rewrites the golden files).
void expectGolden(const std::string& written, const char* golden) {
    const std::string text = cvn::test::readFile(written);
    // After a rewrite the comparison below reads back the text just stored, so a run with the
    // variable set cannot show a difference. Run again without it to test anything.
    if (std::getenv("CVN_UPDATE_GOLDEN")) cvn::test::writeFile(kGolden / golden, text);
    EXPECT_EQ(text, cvn::test::readFile(kGolden / golden)) << golden;
}

// A lesson book as the article converter lays it out: two lessons, the second at record 5.
std::vector<CSentence> lessonBook() {
    CSentence one = sentence("", "\xC4\xE3\xBA\xC3");
    // Bytes 1 and 2 enclose a key word (Jerry), 3 and 4 a new word (hi). The ampersand and the
    // angle brackets are there to show that text is escaped in the page.
    one.SetEnglish("Tom & \x01Jerry\x02 say \x03hi\x04 <b>!");
    one.flags = kFlagParaStart;
    one.labelFlag = 1;
    std::snprintf(one.label, sizeof one.label, "3)");
    one.SetComment("First line\r\nSecond 'line'");
    one.degree = 1;
    one.start = 100;
    one.end = 900;
    CSentence two = sentence("", "\"\xCA\xC7\"");
    // The literal is split after \x03 because a hex escape takes every hex digit that follows;
    // joined up, the B of "Both" would become part of the escape. The word lies inside both kinds
    // of marker.
    two.SetEnglish(
        "\x01\x03"
        "Both\x04\x02 here.");
    two.flags = kFlagParaEnd;
    two.labelFlag = 1;
    std::snprintf(two.label, sizeof two.label, "A");
    two.start = 900;
    two.end = 2000;
    CSentence three = sentence("Third one", "");
    three.start = 2000;
    three.end = 3000;
    // Record numbers: title 0, sentences 1 and 2, an empty sentence 3, filler 4, title 5, sentence
    // 6. The filler pads the first lesson to five records so that the next title lands on a
    // multiple of five.
    return {title("Lesson 1"), one, two, sentence(""), filler(), title("Lesson <2>"), three};
}

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        writeBook("book.dat", lessonBook());
        slot_ = bcPellowBook_Open("book.dat", "r+b");
        // A fatal failure here skips the test body, but TearDown still runs and closes whatever
        // value the slot has.
        ASSERT_GT(slot_, 0);
    }
    void TearDown() override { bcPellowBook_Close(slot_); }

    // Fixes the arguments that the tests do not vary. Results land in the members, so each call
    // overwrites those of the one before; check them before calling again.
    int makeHtml(int lessonNo, int blankFlags = 0, bool onlyDegreeOne = false) {
        return bcPellowBook_MakeHtml(slot_, "e.htm", "c.htm", "m.htm", "t.htm", lessonNo, 1, 0x0000ff,
                                     0x102030, 0x00ff00, 0xff0000, -1, -1, &first_, &count_, &titleWritten_,
                                     degrees_, "FONT-SIZE: 12pt", "FONT-FAMILY: Arial", nullptr, starts_,
                                     ends_, blankFlags, onlyDegreeOne ? 1 : 0);
    }

    // Constructed before SetUp writes the book and destroyed after TearDown has closed it, so the
    // open book never outlives its directory.
    cvn::test::TempHome home_;
    int slot_ = -1;
    // Starting at -9, a value no test expects, shows whether a call really stored its results.
    int first_ = -9, count_ = -9, titleWritten_ = -9;
    int degrees_[20] = {}, starts_[20] = {}, ends_[20] = {};
};

}  // namespace

TEST_F(Pages, LessonModePagesAndArrays) {
    ASSERT_EQ(makeHtml(0), 1);
    expectGolden("e.htm", "lesson0_english.htm");
    expectGolden("c.htm", "lesson0_chinese.htm");
    expectGolden("m.htm", "lesson0_comment.htm");
    expectGolden("t.htm", "lesson0_table.htm");
    EXPECT_EQ(first_, 0);
    EXPECT_EQ(count_, 5);
    EXPECT_EQ(titleWritten_, 1);
    // Array entries follow the records of the lesson: entry 0 is the title, with degree 0 and
    // times of -1, and entry 1 is the first sentence, with degree 1 and times 100 to 900. The
    // title, the empty record and the filler are all counted in the 5.
    EXPECT_EQ(std::vector<int>(degrees_, degrees_ + 5), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(std::vector<int>(starts_, starts_ + 5), (std::vector<int>{-1, 100, 900, -1, -1}));
    EXPECT_EQ(std::vector<int>(ends_, ends_ + 5), (std::vector<int>{-1, 900, 2000, -1, -1}));

    ASSERT_EQ(makeHtml(1), 1);
    // Entries restart with each lesson while the first record is a position in the book: record 6
    // is entry 1 here, so its id is ste1 and its start time is in starts_[1].
    EXPECT_EQ(first_, 5);
    EXPECT_EQ(count_, 2);
    EXPECT_NE(cvn::test::readFile("e.htm").find("<label id=ste1 "), std::string::npos);
    EXPECT_EQ(starts_[1], 2000);
    // A lesson that does not exist gives empty pages.
    ASSERT_EQ(makeHtml(7), 1);
    EXPECT_EQ(count_, 0);
    EXPECT_EQ(titleWritten_, 0);
}

TEST_F(Pages, WholeBookNumbersSentencesByTheirEntry) {
    // Lesson number -1 takes the whole book as one run, so entry and record numbers coincide and
    // no title is reported as written.
    ASSERT_EQ(makeHtml(-1), 1);
    expectGolden("e.htm", "book_english.htm");
    expectGolden("t.htm", "book_table.htm");
    const std::string english = cvn::test::readFile("e.htm");
    // A title takes one entry like any record, so after the titles at records 0
    // and 5 a sentence's id and its array entry still agree.
    for (const char* id : {"<label id=ste1 ", "<label id=ste2 ", "<label id=ste6 "})
        EXPECT_NE(english.find(id), std::string::npos) << id;
    EXPECT_EQ(english.find("<label id=ste8 "), std::string::npos);
    EXPECT_EQ(count_, 7);
    EXPECT_EQ(starts_[1], 100);
    EXPECT_EQ(starts_[6], 2000);
    EXPECT_EQ(titleWritten_, 0);
    // Only sentences of degree 1.
    ASSERT_EQ(makeHtml(-1, 0, true), 1);
    const std::string marked = cvn::test::readFile("e.htm");
    EXPECT_NE(marked.find("id=ste1 "), std::string::npos);
    EXPECT_EQ(marked.find("id=ste2 "), std::string::npos);
    // Record 2 starts at 900, so -1 shows that a sentence left out by the filter keeps its entry
    // but has no time there. Later entries therefore do not move up.
    EXPECT_EQ(starts_[2], -1);
    EXPECT_EQ(degrees_[2], 0);
}

TEST(LongBook, PagesArraysAndTimeAdjustmentStopAtTheArraysEnd) {
    // The players' arrays hold 15,001 entries; a book one record longer is shown
    // in part, and adjusting its times from those arrays leaves the last record alone.
    cvn::test::TempHome home;
    constexpr int kEntries = 15001;
    std::vector<CSentence> records(kEntries + 1, sentence("w"));
    // Times are derived from the index so that a value tells which record it came from: record
    // 15000 starts at 150000 and record 15001 at 150010.
    for (int i = 0; i <= kEntries; ++i) {
        records[i].start = 10 * i;
        records[i].end = 10 * i + 5;
    }
    writeBook("long.dat", records);
    records.clear();
    const int slot = bcPellowBook_Open("long.dat", "r+b");
    ASSERT_GT(slot, 0);
    // Sized to exactly the limit, with nothing to spare: entry 15001, the one for the last record,
    // would already be outside the vectors.
    std::vector<int> degrees(kEntries), starts(kEntries), ends(kEntries);
    int first = -1, count = -1, titleWritten = -1;
    ASSERT_EQ(bcPellowBook_MakeHtml(slot, "e.htm", nullptr, nullptr, nullptr, -2, 1, 0, 0, 0, 0, 0, 0, &first,
                                    &count, &titleWritten, degrees.data(), "", "", nullptr, starts.data(),
                                    ends.data(), 0, 0),
              1);
    // The adjustment further down works on the book by file name, not through the slot, so the
    // slot is closed first.
    bcPellowBook_Close(slot);
    EXPECT_EQ(count, kEntries);
    EXPECT_EQ(starts.back(), 10 * (kEntries - 1));
    const std::string english = cvn::test::readFile("e.htm");
    EXPECT_NE(english.find("<label id=ste15000 "), std::string::npos);
    EXPECT_EQ(english.find("<label id=ste15001 "), std::string::npos);

    // Moving the starts by one separates records that were updated from those that were not:
    // record 15000 must become 150001, while record 15001 must still read 150010.
    for (int& start : starts) start += 1;
    ASSERT_EQ(bcPellowBook_AdjustScriptTimeEx("long.dat", starts.data(), ends.data()), 1);
    const auto book = readBook("long.dat");
    ASSERT_EQ(book.size(), static_cast<std::size_t>(kEntries + 1));
    EXPECT_EQ(book[kEntries - 1].start, 10 * (kEntries - 1) + 1);
    EXPECT_EQ(book[kEntries].start, 10 * kEntries);
    EXPECT_EQ(book[kEntries].end, 10 * kEntries + 5);
}

TEST_F(Pages, BlanksInPagesAndCloze) {
    // Flag value 2 blanks the key words: Jerry becomes Blk0 and Both becomes Blk1. The word hi is
    // only a new word and stays as text, so there is no Blk2. Both pages must number the blanks
    // alike.
    ASSERT_EQ(makeHtml(0, 2), 1);
    const std::string english = cvn::test::readFile("e.htm"), table = cvn::test::readFile("t.htm");
    for (const std::string& page : {english, table}) {
        EXPECT_NE(
            page.find("<input type=\"text\" id=\"Blk0\" size=\"12\" style=\"border: 1px solid #008000\">"
                      "<a id = \"answ0\" name = \"Jerry\" style=\"color:#ff0000\"></a>"),
            std::string::npos);
        EXPECT_NE(page.find("id=\"Blk1\""), std::string::npos);  // the word of both kinds
        EXPECT_EQ(page.find("id=\"Blk2\""), std::string::npos);
    }
    int first = -1, count = -1, titleWritten = -1, degrees[20] = {};
    EXPECT_EQ(bcPellowBook_MakeClozeHtml(slot_, 1, 0, "z.htm", 0, 1, &first, &count, &titleWritten, degrees,
                                         "FONT-SIZE: 12pt"),
              3);
    expectGolden("z.htm", "lesson0_cloze.htm");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(titleWritten, 1);
    // The directory does not exist, so the page cannot be created and the call gives -1. The
    // result pointers may be null.
    EXPECT_EQ(
        bcPellowBook_MakeClozeHtml(slot_, 0, 0, "nodir/z.htm", 0, 1, nullptr, nullptr, nullptr, nullptr, ""),
        -1);
    // The same slot still serves pages after a failed call.
    EXPECT_EQ(makeHtml(0, 0), 1);
    EXPECT_EQ(
        bcPellowBook_MakeHtml(slot_, "nodir/e.htm", nullptr, nullptr, nullptr, 0, 1, 0, 0, 0, 0, 0, 0,
                              nullptr, nullptr, nullptr, nullptr, "", "", nullptr, nullptr, nullptr, 0, 0),
        -1);
    EXPECT_EQ(bcPellowBook_MakeHtml(42, "e.htm", nullptr, nullptr, nullptr, 0, 1, 0, 0, 0, 0, 0, 0, nullptr,
                                    nullptr, nullptr, nullptr, "", "", nullptr, nullptr, nullptr, 0, 0),
              -1);
}

TEST_F(Pages, RandomBlanksFollowTheSeed) {
    TCSentenceFile book;
    book.SetFileName("book.dat");
    // Open returns the number of records, here the seven of the fixture's book.
    ASSERT_EQ(book.Open(0), 7);
    pellow::LessonPageRequest q;
    q.englishPage = "r.htm";
    q.lessonNo = 0;
    // Each call makes a new random source, so the seed and the flags alone decide which words are
    // blanked. The request is shared by reference, and every call replaces r.htm.
    auto pageWith = [&](unsigned flags, std::uint32_t seed) {
        pellow::RandomSource random(seed);
        pellow::LessonPageResult result;
        q.blankFlags = flags;
        EXPECT_EQ(pellow::makeLessonPages(book, q, random, result), 1);
        return cvn::test::readFile("r.htm");
    };
    // Flag 4 asks for random blanks and the bits from 16 up hold the divisor, here 2, which makes
    // the value 0x20004. The golden comparison below reads the page of the second call.
    const std::string a = pageWith(4 | (2 << 16), 7), b = pageWith(4 | (2 << 16), 7);
    EXPECT_EQ(a, b);
    expectGolden("r.htm", "lesson0_random.htm");
    // A divisor of 0 counts as 1: every word that is not both a key word and a new word becomes a blank.
    const std::string all = pageWith(4, 1);
    EXPECT_NE(all.find("id=\"Blk5\""), std::string::npos);
    EXPECT_EQ(all.find("id=\"Blk6\""), std::string::npos);
    const std::size_t word = all.find("<a id=wrd0>Both</a>");  // the only word left
    EXPECT_NE(word, std::string::npos);
    // The search resumes six characters on, past the "id=wrd" at offset 3 of the match, so that it
    // cannot find the same word again.
    EXPECT_EQ(all.find("id=wrd", word + 6), std::string::npos);
}

TEST_F(Pages, SentenceFragments) {
    char buffer[5000];
    // The id comes from n (12) and not from the record number (1). Colours are written as plain
    // RRGGBB, so 0xabcdef gives #abcdef. With boldNewwords 0 the new word hi gets no style, while
    // the key word is coloured.
    const int length = bcSentence_MakeEHtml(slot_, 1, 12, buffer, 0xabcdef, 0x112233, -1, 0, 0, 1);
    EXPECT_EQ(length, static_cast<int>(std::string(buffer).size()));
    EXPECT_STREQ(buffer,
                 "<p><font color=\"#008000\"><b>3) </b></font><label id=ste12 style=\"color:#abcdef\">"
                 "<a id=wrd0>Tom</a> &amp; <a style=\" color: #112233\" id=wrd1>Jerry</a> <a id=wrd2>say</a> "
                 "<a id=wrd3>hi</a> &lt;<a id=wrd4>b</a>&gt;!</label>");
    // With innerOnly set, the surrounding label element and the record's own label "A" are left
    // out. A word of both kinds gets the key word colour as well as the bold, underlined style.
    bcSentence_MakeEHtml(slot_, 2, 2, buffer, 0, 0x112233, -1, -1, -1, 0);
    EXPECT_STREQ(
        buffer,
        "<a style=\"font-weight: bold; text-decoration: underline; color: #112233\" id=wrd0>Both</a> "
        "<a id=wrd1>here</a>.");
    bcSentence_MakeCHtml(slot_, 2, 2, buffer, 0x00ff00, 0);
    EXPECT_STREQ(buffer, "<font id=stc2 style=\"color:#00ff00\">&quot;\xCA\xC7&quot;</font></p>");
    bcSentence_MakeCHtml(slot_, 2, 2, buffer, -1, 1);
    EXPECT_STREQ(buffer, "&quot;\xCA\xC7&quot;");
    bcSentence_MakeCommentHtml(slot_, 1, 12, buffer, 0x0000ff);
    EXPECT_STREQ(
        buffer,
        "<label id=stz12 style=\"color:#0000ff\">&nbsp;&nbsp;&nbsp;&nbsp;12.&nbsp;First line"
        "<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Second &#39;line&#39;</label><br id=br12>");
    // The buffer is input as well as output here: this text in it on entry selects the form
    // without the enclosing label element.
    std::snprintf(buffer, sizeof buffer, "innerhtmlonly");
    bcSentence_MakeCommentHtml(slot_, 1, 3, buffer, 0x0000ff);
    EXPECT_EQ(std::string(buffer).rfind("&nbsp;&nbsp;&nbsp;&nbsp;3.&nbsp;&nbsp;First", 0), 0u);
    // Record 99 is past the end of the book; the result is length 0 and an empty string, not
    // leftovers from the call before.
    EXPECT_EQ(bcSentence_MakeEHtml(slot_, 99, 0, buffer, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(PageArrays, NeverWrittenPastTheCallersEntries) {
    cvn::test::TempHome home;
    std::vector<CSentence> records(3005, sentence("word"));
    writeBook("big.dat", records);
    const int slot = bcPellowBook_Open("big.dat", "rb");
    // Filled with -7 to reveal writes. Entry 2999 must be set and entry 3000 untouched, so at most
    // 3000 entries are stored.
    std::vector<int> degrees(3001, -7);
    int count = 0;
    EXPECT_EQ(
        bcPellowBook_MakeClozeHtml(slot, 0, 0, "z.htm", -1, 1, nullptr, &count, nullptr, degrees.data(), ""),
        1);
    // The count covers all 3005 records even though the array stops earlier, so a caller must not
    // use it as the bound for reading degrees.
    EXPECT_EQ(count, 3005);
    EXPECT_EQ(degrees[2999], 0);
    EXPECT_EQ(degrees[3000], -7);
    bcPellowBook_Close(slot);
}
