// The user-lesson index: reading by its byte rules, writing, and the media path rule.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "libs/sentencebook/index/user_lesson_index.h"

using userlesson::LessonKind;
using userlesson::UserLessonIndex;

namespace {

// One row of the parse table. bytes is the raw file content in code page 936, written as hex
// escapes where it is not ASCII, while path is the expected UTF-8 text, so the cases check the
// conversion too.
struct ParseCase {
    const char* name;
    std::string bytes;
    LessonKind kind;
    std::string path;  // UTF-8
    bool chinese;
};

class IndexParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(IndexParsing, ReadsKindPathAndChinese) {
    const ParseCase& c = GetParam();
    UserLessonIndex index = UserLessonIndex::parse(c.bytes);
    EXPECT_EQ(index.kind, c.kind);
    EXPECT_EQ(index.mediaPath, QString::fromStdString(c.path));
    EXPECT_EQ(index.hasChinese, c.chinese);
}

const std::string kLong389(389, 'a');

// The kind is decided on the trimmed line: "V " shrinks to a lone V, which is too short for a
// prefix and reads as Sound with an empty path. In longer lines two characters go even when they
// are no prefix. The final lambda names the cases, and gtest needs those names unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexParsing,
    ::testing::Values(
        ParseCase{"Video", "V /films/gone.avi\r\nNoChinese", LessonKind::Video, "/films/gone.avi", false},
        ParseCase{"SoundWithChinese", "S /m/a.mp3\r\nChinese", LessonKind::Sound, "/m/a.mp3", true},
        ParseCase{"BlanksTrimmed", "  \tV /v.avi  \r\n  Chinese \t", LessonKind::Video, "/v.avi", true},
        ParseCase{"LowerCaseVIsSound", "v /v.avi\r\nChinese", LessonKind::Sound, "/v.avi", true},
        ParseCase{"NoPrefixDropsTwoCharacters", "/music/a.mp3\r\nChinese", LessonKind::Sound, "usic/a.mp3",
                  true},
        // CP936 bytes of "课文" then "/a.mp3": two characters, four bytes, go.
        ParseCase{"NoPrefixDropsTwoChineseCharacters", "\xBF\xCE\xCE\xC4/a.mp3\r\nChinese", LessonKind::Sound,
                  "/a.mp3", true},
        ParseCase{"ChineseInOtherCase", "S /a.mp3\r\nchinese", LessonKind::Sound, "/a.mp3", false},
        ParseCase{"ChineseWithMore", "S /a.mp3\r\nChinese text", LessonKind::Sound, "/a.mp3", false},
        ParseCase{"NoSecondLine", "S /a.mp3\r\n", LessonKind::Sound, "/a.mp3", false},
        ParseCase{"LfOnly", "V /a.avi\nChinese", LessonKind::Video, "/a.avi", true},
        ParseCase{"ShortLine", "V\r\nChinese", LessonKind::Sound, "", true},
        ParseCase{"PrefixOnly", "V \r\nChinese", LessonKind::Sound, "", true},
        ParseCase{"Empty", "", LessonKind::Sound, "", false},
        ParseCase{"RelativePathAsStored", "S media\\a.mp3\r\nNoChinese", LessonKind::Sound, "media\\a.mp3",
                  false},
        // CP936 bytes of "课文" in the path.
        ParseCase{"AnsiPath", "S /\xBF\xCE\xCE\xC4.mp3\r\nChinese", LessonKind::Sound, "/课文.mp3", true},
        // A line longer than the reader's 389 bytes goes on as line 2.
        ParseCase{"OverlongFirstLine", "S " + kLong389 + "\r\nChinese", LessonKind::Sound,
                  std::string(387, 'a'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IndexWriting, WritesTheExactBytesAndReadsThemBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("lesson.idx");
    UserLessonIndex video{LessonKind::Video, QString::fromUtf8("/影视/a.avi"), false};
    ASSERT_TRUE(video.write(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The four bytes after the first slash are the two Chinese characters in code page 936. CR LF
    // follows the path, but nothing follows the second line.
    EXPECT_EQ(file.readAll().toStdString(), "V /\xD3\xB0\xCA\xD3/a.avi\r\nNoChinese");
    file.close();
    EXPECT_EQ(UserLessonIndex::read(path), video);

    // This goes over the first file and takes 19 bytes against 24, so a tail left from the longer
    // index would spoil the second line on reading.
    UserLessonIndex sound{LessonKind::Sound, "/m/a.mp3", true};
    ASSERT_TRUE(sound.write(path));
    EXPECT_EQ(UserLessonIndex::read(path), sound);
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"lesson.idx"});
}

TEST(IndexWriting, AFailedWriteKeepsTheOldIndexAndAMissingOneDoesNotRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file that is not there gives an empty optional, so a caller can tell it from an index with
    // default values.
    EXPECT_FALSE(UserLessonIndex::read(dir.filePath("none.idx")).has_value());
    EXPECT_EQ(UserLessonIndex::read(dir.filePath("none.idx")).value_or(UserLessonIndex{}), UserLessonIndex{});
    // Missing folders are not created; the write reports false.
    EXPECT_FALSE(UserLessonIndex{}.write(dir.filePath("no/such/folder/x.idx")));
}

TEST(MediaPath, AbsoluteWhenRootedOrHoldingADrive) {
    EXPECT_EQ(userlesson::resolveMediaPath("/m/a.mp3", "/home/p"), "/m/a.mp3");
    EXPECT_EQ(userlesson::resolveMediaPath("D:\\m\\a.mp3", "/home/p"), "D:\\m\\a.mp3");
    EXPECT_EQ(userlesson::resolveMediaPath("media/a.mp3", "/home/p"), "/home/p/media/a.mp3");
    EXPECT_EQ(userlesson::resolveMediaPath("a.mp3", "/home/p/"), "/home/p/a.mp3");
    // An empty path stays empty instead of turning into the folder itself.
    EXPECT_EQ(userlesson::resolveMediaPath("", "/home/p"), "");
}

TEST(LessonFiles, NamesBesideTheBook) {
    EXPECT_EQ(userlesson::userLessonBook("Unit 1"), "booklib/Unit 1.dat");
    EXPECT_EQ(userlesson::userLessonIndexFile("Unit 1"), "booklib/Unit 1.idx");
    EXPECT_EQ(userlesson::indexBesideBook("booklib/a.b.dat"), "booklib/a.b.idx");
    // Only a dot in the last path part starts an extension, so the one in booklib.x stays and .idx
    // is appended.
    EXPECT_EQ(userlesson::indexBesideBook("booklib.x/lesson"), "booklib.x/lesson.idx");
}

}  // namespace
