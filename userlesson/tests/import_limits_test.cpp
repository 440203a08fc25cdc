// The MP3+LRC import refuses a lyric file that would make a lesson too large
// for the learner or the disk, before it makes anything, saying both figures.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <sys/mount.h>

#include <filesystem>

#include "learner_input.h"
#include "lesson_fixture.h"
#include "platform/codepage.h"
#include "userlesson/import_limits.h"
#include "userlesson/importforms.h"

namespace userlesson::test {
namespace {

// Line i is stamped i hundredths of a second, so the times rise by 10 ms a line: i = 6150 gives
// [01:01.50]. Minutes wrap after 99, far beyond the 20001 lines asked for here.
std::string timedLines(int count) {
    std::string lrc;
    // A line with a five-digit index takes 22 bytes, its line end included, so 24 a line spares
    // the string from growing in the loop.
    lrc.reserve(static_cast<std::size_t>(count) * 24);
    for (int i = 0; i < count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "[%02d:%02d.%02d]Line %d\r\n", i / 6000 % 100, i / 100 % 60, i % 100,
                      i);
        lrc += line;
    }
    return lrc;
}

TEST(LrcImportSize, LinesAreCountedAsTheImporterReadsThemInEveryEncoding) {
    cvn::test::TempHome home;
    // Eight lines with mixed line ends, one of them blank and the last left unterminated; six must
    // count.
    const std::string text =
        "[ti:Song]\r\n  [00:01.00]Hello\r\nno time here\n$Unit 1\r\n&[00:02.00]Para\r\n\r\n"
        "#[00:03.00]note\n[00:04.00]last";
    cvn::test::writeFile(home.path("a.lrc"), text);
    std::string utf16 = "\xFF\xFE";
    // The text is pure ASCII, so a zero after each byte makes it little-endian UTF-16. The braces
    // matter: appended as a C string, the zero would be lost.
    for (char c : text) utf16 += {c, '\0'};
    cvn::test::writeFile(home.path("u.lrc"), utf16);
    for (const char* name : {"a.lrc", "u.lrc"})
        EXPECT_EQ(countLrcRecordLines(QString::fromStdString(home.path(name).string())), 6) << name;
    // -1 keeps a file that can't be read apart from a readable one with no lines, which would
    // count 0.
    EXPECT_EQ(countLrcRecordLines(QString::fromStdString(home.path("missing.lrc").string())), -1);
}

TEST(LrcImportSize, TheRefusalNamesTheLinesAndTheLimitOrTheSpace) {
    // The limit itself still passes, and a free space of -1 is no ground for refusal.
    EXPECT_TRUE(lrcImportRefusal(20000, -1).isEmpty());
    EXPECT_TRUE(lrcImportRefusal(-1, 0).isEmpty());  // an unreadable file is the importer's to tell
    // An exact fit passes: 500 lines at 2048 bytes each need 1,024,000 bytes, just what is free.
    EXPECT_TRUE(lrcImportRefusal(500, 500 * 2048).isEmpty());
    // At 2048 bytes a line this needs about 391 MB of the 1 TB free, so only the line count can
    // refuse it.
    const QString many = lrcImportRefusal(200001, 1LL << 40);
    EXPECT_TRUE(many.contains("200001") && many.contains("20000")) << many.toStdString();
    // 600 lines need 1,228,800 bytes, shown as 1.2 MB, against 512 KB free.
    const QString full = lrcImportRefusal(600, 512 * 1024);
    EXPECT_TRUE(full.contains("600") && full.contains("1.2 MB") && full.contains("512 KB"))
        << full.toStdString();
}

class LrcImport : public LessonTest {
protected:
    // Fills the dialog as a learner does and clicks OK; the messages it gave.
    QStringList importThrough(ImportMp3LrcForm& import, const QString& mp3, const QString& lrc,
                              const QString& name = "Huge") {
        import.teMp3File->setText(mp3);
        import.teLrcFile->setText(lrc);
        import.teBookName->setText(name);
        // The fixture's list keeps growing through a test, so only what this click added is
        // returned and one dialog can be used for several imports.
        const qsizetype before = messages.size();
        EXPECT_TRUE(cvn::test::clickOn(*import.btOk));
        return messages.mid(before);
    }
    // Even a half-made file counts as something left behind. is_empty throws if the folder itself
    // is gone.
    bool booklibEmpty() const { return std::filesystem::is_empty(home.path("booklib")); }
};

TEST_F(LrcImport, AnLrcOfTooManyLinesIsRefusedAtOnceAndMakesNothing) {
    const QString mp3 = spokenLesson("song", {"Good morning."});
    cvn::test::writeFile(home.path("huge.lrc"), timedLines(20001));
    ImportMp3LrcForm import;
    ASSERT_TRUE(cvn::test::startWindow(import));
    const QStringList told = importThrough(import, mp3, path("huge.lrc"));
    ASSERT_EQ(told.size(), 1) << told.join("|").toStdString();
    EXPECT_TRUE(told[0].contains(QString::fromUtf8("《Huge》导入失败"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("20001") && told[0].contains("20000")) << told[0].toStdString();
    EXPECT_TRUE(import.isVisible());
    EXPECT_TRUE(booklibEmpty());
    // At the limit the lesson is made.
    cvn::test::writeFile(home.path("huge.lrc"), timedLines(20000));
    // The same dialog and path are used again, so the rewritten file has to be read afresh at this
    // click.
    const QStringList done = importThrough(import, mp3, path("huge.lrc"));
    ASSERT_FALSE(done.isEmpty());
    EXPECT_TRUE(done[0].contains(QString::fromUtf8("导入成功"))) << done[0].toStdString();
}

TEST_F(LrcImport, AnLrcWhoseLessonTheDiskCannotHoldIsRefused) {
    const QString mp3 = spokenLesson("song", {"Good morning."});
    cvn::test::writeFile(home.path("long.lrc"), timedLines(600));  // 1.2 MB of records
    const std::filesystem::path booklib = home.path("booklib");
    // 1 MB is 1,048,576 bytes, less than the 1,228,800 needed, while 600 lines are far below the
    // line limit: only the space check can refuse.
    if (::mount("tmpfs", booklib.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "a small file system needs the right to mount one";
    ImportMp3LrcForm import;
    ASSERT_TRUE(cvn::test::startWindow(import));
    const QStringList told = importThrough(import, mp3, path("long.lrc"));
    // Looked at while the small file system is still mounted; afterwards the path shows the folder
    // beneath, which says nothing about the import.
    const bool empty = booklibEmpty();
    ::umount(booklib.c_str());
    ASSERT_EQ(told.size(), 1) << told.join("|").toStdString();
    EXPECT_TRUE(told[0].contains(QString::fromUtf8("导入失败"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("600") && told[0].contains("1.2 MB") &&
                told[0].contains(QString::fromUtf8("只剩下")))
        << told[0].toStdString();
    EXPECT_TRUE(empty);
}

TEST_F(LrcImport, AnLrcOfOnlyTagsOrOfOnlyChineseMakesNoLesson) {
    const QString mp3 = spokenLesson("song", {"Good morning."});
    // The last line has a time but no text, so a time alone makes no sentence.
    cvn::test::writeFile(home.path("tags.lrc"), "[ti:Song]\r\n[ar:Singer]\r\n[00:01.00]\r\n");
    // With "LRC文件中有中文" on, a line of only Chinese has no English: the pages show no sentence of it.
    cvn::test::writeFile(home.path("chinese.lrc"),
                         platform::codepage::utf8ToAnsi("[00:01.00]你好\r\n[00:02.00]再见\r\n"));
    ImportMp3LrcForm import;
    ASSERT_TRUE(cvn::test::startWindow(import));
    // The order matters: the tags go first with the box off, then the click turns it on for the
    // Chinese file. Both can use the name "Empty", as the first refusal leaves nothing behind.
    for (const char* lrc : {"tags.lrc", "chinese.lrc"}) {
        if (std::string(lrc) == "chinese.lrc") {
            // On its box: a check box stretched by its row takes no click right of its text.
            ASSERT_TRUE(cvn::test::clickOn(*import.ckHasChinese, Qt::LeftButton, Qt::NoModifier,
                                           QPoint(8, import.ckHasChinese->height() / 2)));
            ASSERT_TRUE(import.ckHasChinese->isChecked());
        }
        const QStringList told = importThrough(import, mp3, path(lrc), "Empty");
        ASSERT_EQ(told.size(), 1) << lrc;
        EXPECT_TRUE(told[0].contains(QString::fromUtf8("没有带时间的句子"))) << told[0].toStdString();
        EXPECT_TRUE(booklibEmpty()) << lrc;
    }
}

}  // namespace
}  // namespace userlesson::test
