// The excerpt folder as the reviewer reads it: row order, times, whole lines,
// unreadable excerpts and the text's two lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "segment_folder.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using namespace reviewer;
using cvn::test::writeFile;

// Creates the excerpt folder inside a temporary home for each test, so a listing holds only what
// the test wrote.
class SegmentFolderTest : public ::testing::Test {
protected:
    fs::path folder() const { return home.path("segment"); }
    void SetUp() override { fs::create_directories(folder()); }
    cvn::test::TempHome home;
};

TEST_F(SegmentFolderTest, Mp3RowsComeFirstEachGroupInNameOrder) {
    // The files are written out of name order, so the expected order has to come from the listing
    // itself.
    writeFile(folder() / "b.seg", "c:\\m\\b.mp3\r\n12340\r\n15670\r\n");
    writeFile(folder() / "a.seg", "/m/a.wav\r\n0\r\n5000\r\n");
    writeFile(folder() / "z.mp3", "x");
    writeFile(folder() / "c.mp3", "x");
    writeFile(folder() / "a.txt", "not a row");
    const auto rows = listSegmentFolder(folder());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "c");
    EXPECT_EQ(rows[1].name, "z");
    EXPECT_TRUE(rows[0].isMp3Row());
    EXPECT_EQ(rows[2].name, "a");
    EXPECT_EQ(rows[2].endText, "5");
    EXPECT_EQ(rows[3].name, "b");
    EXPECT_EQ(rows[3].startText, "12.34");
    EXPECT_EQ(rows[3].endText, "15.67");
    EXPECT_EQ(rows[3].source, "c:\\m\\b.mp3");

    // The refill after a delete leaves out the MP3 of the deleted name.
    const auto refilled = listSegmentFolder(folder(), "z");
    // Four rows less "z.mp3" leave c, a and b.
    ASSERT_EQ(refilled.size(), 3u);
    EXPECT_EQ(refilled[0].name, "c");
    // A folder that does not exist gives an empty list and does not throw.
    EXPECT_TRUE(listSegmentFolder(home.path("missing")).empty());
}

TEST_F(SegmentFolderTest, LinesAreReadWholeAndTrimmed) {
    // The length guards against a line being cut at a fixed size, and the two bytes D6 D0 must
    // arrive as one Chinese character.
    const std::string longPath = "/media/" + std::string(400, 'x') + "/\xD6\xD0.mp3";  // GB18030 text
    // Covers blanks and tabs on both sides, fractions, a plus sign and a last line without a line
    // end.
    writeFile(folder() / "long.seg", " \t" + longPath + " \r\n 1000.6\t\r\n+2000.4");
    const auto seg = readSegmentFile(folder() / "long.seg");
    ASSERT_TRUE(seg);
    EXPECT_EQ(seg->source.toStdString(), "/media/" + std::string(400, 'x') + "/中.mp3");
    // Rounded to the nearest ms: 1000.6 gives 1001, while 2000.4 below gives 2000.
    EXPECT_EQ(seg->startMs, 1001);
    EXPECT_EQ(seg->endMs, 2000);

    const std::string longLine(3000, 'w');
    writeFile(folder() / "t.txt", "\r\n  " + longLine + "\r\n\r\n\xD6\xD0\xCE\xC4\r\nthird\r\n");
    const auto text = readSegmentText(folder() / "t.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->english.toStdString(), longLine) << "no line is split";
    EXPECT_EQ(text->chinese, QString::fromUtf8("中文"));
    // The five are empty, long, empty, Chinese and "third"; the CR LF at the very end does not
    // open a sixth.
    EXPECT_EQ(text->lines.size(), 5) << "every line read, empty ones included";
    EXPECT_FALSE(readSegmentText(folder() / "none.txt"));
}

TEST_F(SegmentFolderTest, AnExcerptThatCannotBeReadKeepsItsRowWithoutTimes) {
    // A dangling link: the tests run as root, which reads any file whatever its mode.
    fs::create_symlink(folder() / "gone.seg.target", folder() / "gone.seg");
    const auto rows = listSegmentFolder(folder());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "gone");
    // The row counts as an MP3 row because its start is empty, although its file is a ".seg".
    EXPECT_TRUE(rows[0].isMp3Row());
    EXPECT_TRUE(rows[0].source.isEmpty());
}

// Checks each pair in both directions: 12340 drops its last zero as "12.34" and must come back as
// exactly 12340.
TEST(SecondsText, ShortestDecimalAndBack) {
    const struct {
        int ms;
        const char* text;
    } cases[] = {{12345, "12.345"}, {5000, "5"}, {12340, "12.34"}, {0, "0"}, {100, "0.1"}, {7200000, "7200"}};
    for (const auto& c : cases) {
        EXPECT_EQ(secondsText(c.ms), c.text);
        EXPECT_EQ(msFromSecondsText(c.text), c.ms);
    }
    // An MP3 row's empty time reads as 0.
    EXPECT_EQ(msFromSecondsText(""), 0);
    // The separator is a backslash, and a blank in the name stays as it is.
    EXPECT_EQ(segmentPath("a b", ".seg"), "segment\\a b.seg");
}

}  // namespace
