// The lesson list, the LRC options and the import dialogs with the real
// sentence-book library, on spoken MP3 lessons.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "learner_input.h"
#include "lesson_fixture.h"
#include "libs/sentencebook/index/user_lesson_index.h"
#include "modal_answer.h"
#include "platform/ui/dialogs.h"
#include "qt_app.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "userlesson/editlessonform.h"
#include "userlesson/file_choice.h"
#include "userlesson/importforms.h"
#include "userlesson/lesson_book.h"
#include "userlesson/lesson_files.h"
#include "userlesson/userlessonform.h"

namespace userlesson::test {
namespace {

// Several tests rely on there being exactly three entries: loops run over i < 3, and one test
// expects a book of three records.
const std::vector<std::string> kThree = {"Good morning.", "How are you today?", "See you later."};

// Saves a picture of the window when CVN_SCREENSHOT_DIR names a folder.
void screenshot(QWidget& window, const char* name) {
    if (const char* dir = std::getenv("CVN_SCREENSHOT_DIR")) {
        // The window is left shown after the picture, so with the folder set the test goes on with
        // a visible window.
        window.show();
        cvn::test::pump(50);
        window.grab().save(QString(dir) + "/" + name + ".png");
    }
}

std::string fileBytes(const QString& path) {
    return cvn::test::readFile(std::filesystem::path(path.toStdString()));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LessonList : public LessonTest {};

// Follows one lesson through import, list, export and learning. Each stage works on the real files
// the stage before wrote, so a failure early on usually brings down the checks after it.
TEST_F(LessonList, AnMp3WithItsLyricIsImportedListedLearnedAndExportedAgain) {
    const QString mp3 = spokenLesson("song", kThree);
    ImportMp3LrcForm import;
    import.teMp3File->setText(" " + mp3 + " ");
    import.teLrcFile->setText(path("song.lrc"));
    import.teBookName->setText("My song");
    screenshot(import, "import_mp3_lrc");
    import.btOk->click();
    // Must stop the test when no message came, because last() may not be called on an empty list.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.last().contains(QString::fromUtf8("导入成功")));
    // The blanks typed around the MP3 path are gone here, so the box is trimmed on the way. The
    // index is a kind letter and the path, CR LF, then the Chinese flag with no line end after it.
    EXPECT_EQ(fileBytes(path("booklib/My song.idx")), "S " + mp3.toStdString() + "\r\nNoChinese");

    UserLessonForm list;
    list.SetCallingForm(&caller);
    ASSERT_EQ(list.lsLesson->count(), 1);
    // Nothing was clicked yet: the list selects a lesson by itself when it opens.
    EXPECT_EQ(list.selectedName(), "My song");
    EXPECT_EQ(list.teSndFile->text(), mp3);
    EXPECT_TRUE(list.btEdit->isEnabled());
    EXPECT_EQ(list.btExportLrc->text(), QString::fromUtf8("导出LRC"));
    screenshot(list, "lesson_list");

    // The LRC export gives the lyric back byte for byte; the options dialog sets the layout.
    LrcOptionForm options;
    // The options form has no lesson of its own; it exports the one selected in the list it is
    // given here.
    options.SetCallingForm(&list);
    fileAnswers = {path("out.lrc")};
    options.btOk->click();
    // Byte equality is possible because spokenLesson cuts the starts to hundredths before writing
    // them. A start with odd milliseconds would not fit in an LRC tag and could not come back
    // unchanged.
    EXPECT_EQ(fileBytes(path("out.lrc")), lrcText.toStdString());
    EXPECT_EQ(messages.last(), QString::fromUtf8("导出LRC成功"));

    list.btOk->click();
    // The media path is handed on in full and the book path relative to the program folder. The
    // last field is 0 because the index says NoChinese.
    EXPECT_EQ(caller.calls, QStringList{"ToPlayLesson|" + mp3 + "|booklib/My song.dat|0"});
    // The list reads this setting when it opens to choose its first selection, as the deletion
    // test shows with a name that no longer exists.
    EXPECT_EQ(GetUserSetting("LastLesson", ""), "My song");
}

TEST_F(LessonList, AVideoLessonExportsItsSubtitlesAndCannotBeEdited) {
    const QString mp3 = spokenLesson("clip", kThree);
    importLesson("Film", mp3, true);
    UserLessonForm list;
    list.SetCallingForm(&caller);
    EXPECT_FALSE(list.btEdit->isEnabled());
    EXPECT_EQ(list.btExportLrc->text(), QString::fromUtf8("导出srt"));
    EXPECT_EQ(list.lbArticle->text(), QString::fromUtf8("本课文对应的视频文件："));

    fileAnswers = {path("film.srt")};
    // A video lesson goes straight to the file choice. For a sound lesson the same button opens
    // LrcOptionForm first, which would wait for an answer here.
    list.btExportLrc->click();
    // Cues from the book's own times; Chinese would go on the line before the
    // English, and none here writes no empty line inside the cue.
    std::string expected;
    LessonBook book("booklib/Film.dat", "rb");
    for (int i = 0; i < 3; ++i) {
        const Span s = book.span(i);
        // A negative end means the book has none, and the cue then lasts three seconds: a start of
        // 5000 ms ends at 8000 ms.
        const int end = s.end < 0 ? s.start + 3000 : s.end;
        auto t = [](int ms) {
            // 3661042 ms becomes 01:01:01,042, with the comma before the milliseconds that the srt
            // format uses.
            return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                                     ms % 1000)
                .toStdString();
        };
        // Cues are numbered from 1, and an empty line closes each one, the last included.
        expected +=
            std::to_string(i + 1) + "\r\n" + t(s.start) + " --> " + t(end) + "\r\n" + kThree[i] + "\r\n\r\n";
    }
    EXPECT_EQ(fileBytes(path("film.srt")), expected);

    list.btOk->click();
    EXPECT_EQ(caller.calls, QStringList{"ToPlayVideoSrt|-1|" + mp3 + "|booklib/Film.dat|0"});
}

TEST_F(LessonList, IndexRulesForKindPathAndChinese) {
    const QString mp3 = spokenLesson("a", kThree);
    importLesson("Relative", mp3);
    // Stored below the program folder, shown as stored, learned under the program folder.
    cvn::test::writeFile(home.path("booklib/Relative.idx"), "S a.mp3\r\nchinese");
    // The import makes both files and the index is then removed, which leaves a book alone. The
    // list still has to show it, so the count of three below proves that it goes by the books and
    // not by the indexes.
    importLesson("Lost index", mp3);
    std::filesystem::remove(home.path("booklib/Lost index.idx"));
    importLesson("Video", mp3, true);

    UserLessonForm list;
    list.SetCallingForm(&caller);
    ASSERT_TRUE(cvn::test::startWindow(list));
    ASSERT_EQ(list.lsLesson->count(), 3);
    // Clicks the middle of a row as a learner would, so the list must be on screen first.
    // visualItemRect gives viewport coordinates, which is why the click goes to the viewport and
    // not to the list widget.
    const auto choose = [&](int row) {
        QListWidget& lessons = *list.lsLesson;
        return cvn::test::clickOn(*lessons.viewport(), Qt::LeftButton, {},
                                  lessons.visualItemRect(lessons.item(row)).center());
    };
    // The order of the clicks matters. The video's captions must be in place before the lesson
    // without an index is chosen; after a sound lesson, kept captions could not be told from a
    // sound lesson's own.
    ASSERT_TRUE(choose(2));  // sorted: Lost index, Relative, Video
    ASSERT_EQ(list.selectedName(), "Video");
    EXPECT_FALSE(list.btEdit->isEnabled());
    // An index that does not open empties the media box; the kind, its captions and
    // the edit button stay as the lesson before left them.
    ASSERT_TRUE(choose(0));
    ASSERT_EQ(list.selectedName(), "Lost index");
    EXPECT_FALSE(list.btEdit->isEnabled());
    EXPECT_EQ(list.btExportLrc->text(), QString::fromUtf8("导出srt"));
    EXPECT_EQ(list.lbArticle->text(), QString::fromUtf8("本课文对应的视频文件："));
    EXPECT_TRUE(list.teSndFile->text().isEmpty());
    ASSERT_TRUE(cvn::test::clickOn(*list.btOk));
    // Without a media path the lesson is refused with a message.
    EXPECT_TRUE(messages.last().contains(QString::fromUtf8("不存在")));

    ASSERT_TRUE(choose(1));
    EXPECT_EQ(list.teSndFile->text(), "a.mp3");
    EXPECT_TRUE(list.btEdit->isEnabled());
    EXPECT_EQ(list.btExportLrc->text(), QString::fromUtf8("导出LRC"));
    list.btOk->click();  // "chinese" in another case means no Chinese
    // The single entry also proves that the refused click on "Lost index" handed nothing on. The
    // stored "a.mp3" was completed with the program folder for the player, although the box shows
    // it as stored.
    EXPECT_EQ(caller.calls, QStringList{"ToPlayLesson|" + path("a.mp3") + "|booklib/Relative.dat|0"});
}

TEST_F(LessonList, ALessonWithoutAlignedSentencesCannotBeLearned) {
    const QString mp3 = spokenLesson("t", kThree);
    cvn::test::writeFile(home.path("alltmpfile/lines.txt"), "One.\r\nTwo.\r\n");
    ASSERT_GE(bindings::call<int>(bindings::pellow::library(), "bcPellowBook_ConvertFromLineFileEx",
                                  "booklib/Text.dat", "alltmpfile/lines.txt", 0)
                  .value_or(-1),
              0);
    // The line file import made the book alone, so the index that names its sound is written by
    // hand. The extra parentheses keep the commas inside the braces from splitting the macro's
    // argument.
    ASSERT_TRUE((UserLessonIndex{LessonKind::Sound, mp3, false}.write("booklib/Text.idx")));
    UserLessonForm list;
    list.SetCallingForm(&caller);
    list.btOk->click();
    EXPECT_TRUE(messages.last().contains(QString::fromUtf8("都没有配好音")));
    EXPECT_TRUE(caller.calls.isEmpty());
    // The list was never shown in this test, so the second half carries the check: an accepted
    // dialog would have a result of 1.
    EXPECT_TRUE(list.isVisible() || list.result() == 0);
    // Editing is what it needs.
    list.btEdit->click();
    EXPECT_EQ(caller.calls, QStringList{"ToEditLesson|booklib/Text.dat|" + mp3});
}

TEST_F(LessonList, DeletingSelectsTheNeighbourAndReportsAFileThatStays) {
    const QString mp3 = spokenLesson("d", kThree);
    for (const char* name : {"A", "B", "C"}) importLesson(name, mp3);
    // A remembered name without a book must fall back to the first row instead of leaving nothing
    // selected.
    SaveUserSetting("LastLesson", "Gone");
    UserLessonForm list;
    EXPECT_EQ(list.selectedName(), "A");  // the remembered lesson no longer exists
    // Row 2 is the last of A, B and C. With C gone there is no row 2, so the selection has to move
    // up to row 1.
    list.lsLesson->setCurrentRow(2);
    list.btDelete->click();
    EXPECT_EQ(list.selectedName(), "B");  // the last went: the new last
    EXPECT_FALSE(std::filesystem::exists(home.path("booklib/C.dat")));
    EXPECT_FALSE(std::filesystem::exists(home.path("booklib/C.idx")));

    // An index that cannot be deleted keeps the lesson listed.
    std::filesystem::remove(home.path("booklib/A.idx"));
    // A plain delete removes a file or an empty folder, so the folder needs something inside to
    // make the delete fail. This works without changing permissions.
    std::filesystem::create_directories(home.path("booklib/A.idx/held"));
    list.lsLesson->setCurrentRow(0);
    list.btDelete->click();
    EXPECT_TRUE(messages.last().contains("booklib/A.idx"));
    EXPECT_EQ(list.lsLesson->count(), 2);
    // The book outlives an index that cannot go. ABookThatCannotBeDeletedKeepsItsIndex checks the
    // opposite case, and together they hold the rule that a failed delete costs the lesson neither
    // file.
    EXPECT_TRUE(std::filesystem::exists(home.path("booklib/A.dat")));

    list.lsLesson->setCurrentRow(1);
    list.btDelete->click();
    // Clears the obstacle, with remove_all because the folder is not empty, so that A can now be
    // deleted and the list runs down to nothing.
    std::filesystem::remove_all(home.path("booklib/A.idx"));
    list.lsLesson->setCurrentRow(0);
    list.btDelete->click();
    EXPECT_EQ(list.lsLesson->count(), 0);
    EXPECT_TRUE(list.selectedName().isEmpty());
    // With no row left, the button has to answer with a message instead of working on a missing
    // selection.
    list.btDelete->click();
    EXPECT_EQ(messages.last(), QString::fromUtf8("您还没有选择要删除的课文"));
}

TEST_F(LessonList, ChangingTheMediumRewritesBookAndIndexOrNothing) {
    const QString mp3 = spokenLesson("m", kThree);
    importLesson("Film", mp3, true);
    cvn::test::writeFile(home.path("booklib/Film.idx"), "V " + mp3.toStdString() + "\r\nChinese");
    UserLessonForm list;
    fileAnswers = {"/films/new.avi"};
    list.btBrowseSndFile->click();
    // Just the path changes. The index was rewritten by hand with "Chinese" before, because
    // importLesson stores NoChinese and a flag lost in the rewrite would otherwise go unnoticed.
    // The test never makes the new file, so the change takes the path as given.
    EXPECT_EQ(fileBytes(path("booklib/Film.idx")), "V /films/new.avi\r\nChinese");
    {
        // The inner block ends the reader's life before the second change of medium works on the
        // same book.
        LessonBook book("booklib/Film.dat", "rb");
        // The sound path is kept in the records as well as in the index, so a change has to reach
        // all three sentences.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(book.soundFile(i), "/films/new.avi");
    }
    EXPECT_TRUE(messages.last().contains("/films/new.avi"));

    // An index that cannot be written changes neither file.
    const std::string bookBefore = fileBytes(path("booklib/Film.dat"));
    std::filesystem::remove(home.path("booklib/Film.idx"));
    // A folder holding something stands where the index belongs, so the index cannot be written or
    // replaced.
    std::filesystem::create_directories(home.path("booklib/Film.idx/held"));
    fileAnswers = {"/films/other.avi"};
    list.btBrowseSndFile->click();
    // Book and index change together or not at all: a book naming the new film beside an index
    // naming the old one would disagree about the lesson's medium.
    EXPECT_EQ(fileBytes(path("booklib/Film.dat")), bookBefore);
    EXPECT_EQ(list.teSndFile->text(), "/films/new.avi");
    // Nothing is left beside the lesson.
    int files = 0;
    // The index is a folder now and is not counted, which leaves Film.dat as the one regular file.
    // A working copy forgotten beside it would make two.
    for (const auto& entry : std::filesystem::directory_iterator(home.path("booklib")))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(LessonList, TheLrcOptionsOpenCentredOnTheScreen) {
    const QString mp3 = spokenLesson("c", kThree);
    importLesson("Centred", mp3);
    UserLessonForm list;
    ASSERT_TRUE(cvn::test::startWindow(list));
    // The list stands away from the centre, so that a dialog centred over it would show.
    list.move(10, 10);
    QRect placed;
    // The click does not return while the dialog is up, so the second function runs against the
    // open dialog. The geometry is taken there, as the form is gone once answerModal returns.
    EXPECT_TRUE(
        cvn::test::answerModal<LrcOptionForm>([&] { ASSERT_TRUE(cvn::test::clickOn(*list.btExportLrc)); },
                                              [&](LrcOptionForm& options) {
                                                  placed = options.geometry();
                                                  screenshot(options, "lrc_options");
                                              }));
    // The available area leaves out taskbars and docks, so that is the centre meant here. Two
    // pixels of tolerance absorb the rounding of odd and even widths.
    const QRect screen = list.screen()->availableGeometry();
    EXPECT_LE(std::abs(placed.center().x() - screen.center().x()), 2) << placed.x() << " " << placed.width();
    EXPECT_LE(std::abs(placed.center().y() - screen.center().y()), 2) << placed.y() << " " << placed.height();
}

// Qt's open dialog, as the change of medium shows it, reads in Chinese: its column
// headers, the kind of a folder, a size and a date in the Chinese way.
TEST_F(LessonList, TheOpenDialogShowsItsColumnsSizesAndDatesInChinese) {
    const QString mp3 = spokenLesson("d", kThree);
    importLesson("Dialog", mp3);
    // Not a real MP3, as the dialog looks at name and size alone. 300 bytes stay below 1 KiB, so
    // the size is shown in bytes, while the spoken d.mp3 is large enough for KiB.
    cvn::test::writeFile(home.path("tiny.mp3"), std::string(300, 'x'));
    // Makes the dialog open in the program folder, where the three known entries are: booklib,
    // d.mp3 and tiny.mp3.
    SaveUserSetting("LastDir", path(""));
    // SetUp installed a chooser that answers from the queue, so it has to be removed before the
    // button is clicked.
    setFileChooser({});  // the real dialog
    UserLessonForm list;
    ASSERT_TRUE(cvn::test::startWindow(list));
    struct Row {
        QString size, type, date;
    };
    QStringList headers;
    std::map<QString, Row> rows;
    EXPECT_TRUE(cvn::test::answerModal<QFileDialog>(
        [&] { ASSERT_TRUE(cvn::test::clickOn(*list.btBrowseSndFile)); },
        [&](QFileDialog& dialog) {
            auto* files = dialog.findChild<QTreeView*>("treeView");
            ASSERT_NE(files, nullptr);
            const QAbstractItemModel& model = *files->model();
            // Qt's file system model reads a folder in the background, so the rows arrive some
            // time after the dialog opens. Reading at once could find an empty view.
            ASSERT_TRUE(cvn::test::waitFor([&] { return model.rowCount(files->rootIndex()) >= 3; }, 5000))
                << "the dialog listed " << model.rowCount(files->rootIndex()) << " entries";
            for (int c = 0; c < 4; ++c) headers << model.headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model.rowCount(files->rootIndex()); ++r) {
                const QModelIndex name = model.index(r, 0, files->rootIndex());
                // Rows are kept by name, so the checks after the dialog closes do not depend on
                // its sort order.
                rows[name.data().toString()] = {name.siblingAtColumn(1).data().toString(),
                                                name.siblingAtColumn(2).data().toString(),
                                                name.siblingAtColumn(3).data().toString()};
            }
            // The sizes and dates show whole: each column holds its text and the item's margins.
            const int margins =
                2 * (files->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, files) + 1);
            // With a focus margin of 2 pixels, margins is 2 * (2 + 1) = 6, so a text 50 pixels
            // wide needs a column of at least 56.
            for (const char* name : {"d.mp3", "tiny.mp3"})
                for (int c : {1, 3}) {
                    const QString text = c == 1 ? rows[name].size : rows[name].date;
                    const int needed = files->fontMetrics().horizontalAdvance(text) + margins;
                    // Waits because the columns may get their final width after the rows have
                    // appeared.
                    EXPECT_TRUE(cvn::test::waitFor([&] { return files->columnWidth(c) >= needed; }, 3000))
                        << name << " column " << c << ": " << files->columnWidth(c) << " px for " << needed;
                }
            screenshot(dialog, "open_dialog_chinese");
        }));
    EXPECT_EQ(headers, (QStringList{QString::fromUtf8("名称"), QString::fromUtf8("体积"),
                                    QString::fromUtf8("类型"), QString::fromUtf8("修改日期")}));
    ASSERT_TRUE(rows.count("booklib") && rows.count("tiny.mp3") && rows.count("d.mp3")) << rows.size();
    EXPECT_EQ(rows["booklib"].type, QString::fromUtf8("文件夹"));
    EXPECT_EQ(rows["tiny.mp3"].size, QString::fromUtf8("300 字节"));
    EXPECT_TRUE(rows["d.mp3"].size.endsWith(" KiB")) << rows["d.mp3"].size.toStdString();
    // Month, day and hour may have one digit and the minutes have two. The anchors leave no room
    // for seconds or a morning and afternoon mark.
    const QRegularExpression chineseDate("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}$");
    for (const char* name : {"booklib", "d.mp3"})
        EXPECT_TRUE(chineseDate.match(rows[name].date).hasMatch())
            << name << " " << rows[name].date.toStdString();
    EXPECT_EQ(list.teSndFile->text(), mp3) << "a cancel changes nothing";
}

TEST_F(LessonList, LrcOptionsStayOpenWhenTheTargetIsKept) {
    const QString mp3 = spokenLesson("o", kThree);
    importLesson("Song", mp3);
    UserLessonForm list;
    LrcOptionForm options;
    options.SetCallingForm(&list);
    options.rbChineseTwoLine->setChecked(true);
    // The target must exist beforehand, or there would be no overwrite question for the "no" to
    // answer.
    cvn::test::writeFile(home.path("keep.lrc"), "old");
    answer = platform::ui::kAnswerNo;
    fileAnswers = {path("keep.lrc")};
    options.btOk->click();
    // The old bytes survive, so the file is not opened for writing until the question has been
    // answered with yes.
    EXPECT_EQ(fileBytes(path("keep.lrc")), "old");
    EXPECT_TRUE(options.rbChineseTwoLine->isChecked());
    EXPECT_EQ(options.result(), 0);
    fileAnswers = {""};  // a cancel leaves it open too
    options.btOk->click();
    EXPECT_EQ(options.result(), 0);
}

// Shares the fixture with LessonList but runs under its own suite name.
class Imports : public LessonTest {};

TEST_F(Imports, ChecksOffsetsAndAFailedImportThatWritesNoIndex) {
    const QString mp3 = spokenLesson("x", kThree);
    // One form serves the whole test. A refused import leaves it usable, so the later steps change
    // just the boxes they need and the others keep their values.
    ImportMp3LrcForm import;
    import.btOk->click();
    EXPECT_EQ(messages.last(), QString::fromUtf8("您还没有指定MP3文件"));
    import.teMp3File->setText(mp3);
    import.teLrcFile->setText(path("missing.lrc"));
    import.teBookName->setText("Broken");
    import.btOk->click();
    // The MP3 is good and the lyric file does not exist. Neither index nor book may be left, or
    // the lesson list would show a lesson that was never made.
    EXPECT_TRUE(messages.last().contains(QString::fromUtf8("导入失败")));
    EXPECT_FALSE(std::filesystem::exists(home.path("booklib/Broken.idx")));
    EXPECT_FALSE(std::filesystem::exists(home.path("booklib/Broken.dat")));

    // Offsets: the start 300 ms earlier, the end 12.6 ms later; Chinese options follow the box.
    EXPECT_FALSE(import.rbChineseSameLine->isEnabled());
    import.ckHasChinese->setChecked(true);
    EXPECT_TRUE(import.rbChineseSameLine->isEnabled());
    import.ckHasChinese->setChecked(false);
    import.teLrcFile->setText(path("x.lrc"));
    import.teBookName->setText("Shifted");
    import.teStart->setText("300");
    import.cbAdjustEnd->setCurrentIndex(1);
    import.teEnd->setText("12.6");
    import.btOk->click();
    LessonBook book("booklib/Shifted.dat", "rb");
    // Repeats the cut spokenLesson makes: speech that starts at 1238 ms stands in the lyric file
    // as 1230, and the book is built from that value.
    const int lrcStart0 = spans[0].first / 10 * 10, lrcStart1 = spans[1].first / 10 * 10;
    // A start cannot go below zero: 500 becomes 200, but 120 becomes 0 and not -180.
    EXPECT_EQ(book.span(0).start, std::max(0, lrcStart0 - 300));
    // A lyric file holds starts alone, so a sentence ends where the next one begins. The 12.6 is
    // rounded up to 13: with the next start at 1800 ms the end is 1813.
    EXPECT_EQ(book.span(0).end, lrcStart1 + 13);

    // An existing lesson is kept when the learner says no.
    const std::string before = fileBytes(path("booklib/Shifted.dat"));
    // The start offset is also set back to 0 before the click. An import that went ahead would
    // write other times, so equal bytes really prove that the book was left alone.
    answer = platform::ui::kAnswerNo;
    import.teStart->setText("0");
    import.btOk->click();
    EXPECT_EQ(messages.last(), QString::fromUtf8("您指定的书原来就存在，要覆盖吗？"));
    EXPECT_EQ(fileBytes(path("booklib/Shifted.dat")), before);
}

TEST_F(Imports, BrowsingFillsTheBoxesFromTheMp3sFolder) {
    const QString mp3 = spokenLesson("pair", kThree);
    // Both pair.lrc and pair.txt now stand beside the MP3, so the first browse has to choose
    // between them.
    cvn::test::writeFile(home.path("pair.txt"), "text");
    ImportArticleForm article;
    fileAnswers = {mp3};
    article.btBrowseMp3->click();
    EXPECT_EQ(article.teTxtFile->text(), path("pair.lrc"));  // the lyric file first
    EXPECT_EQ(article.teBookName->text(), "pair");
    // The folder is stored with a slash at its end.
    EXPECT_EQ(GetUserSetting("LastDir", ""), vtrmain::g_szAppPath + "/");
    std::filesystem::remove(home.path("pair.lrc"));
    // An answer is taken off the queue when used, so the same file has to be queued again.
    fileAnswers = {mp3};
    article.btBrowseMp3->click();
    EXPECT_EQ(article.teTxtFile->text(), path("pair.txt"));
    fileAnswers = {""};
    article.btBrowseSecond->click();
    EXPECT_TRUE(article.teTxtFile->text().isEmpty());  // a cancel empties the box
}

TEST_F(Imports, ATextLessonGoesThroughTheLineEditorToABookWithoutTimes) {
    const QString mp3 = spokenLesson("story", kThree);
    cvn::test::writeFile(home.path("story.txt"), "Good morning. How are you today? See you later.");
    ImportArticleForm article;
    article.SetCallingForm(&caller);
    article.teMp3File->setText(mp3);
    article.teTxtFile->setText(path("missing.txt"));
    article.teBookName->setText("Story");
    article.btOk->click();
    EXPECT_TRUE(messages.last().contains(path("missing.txt")));  // an unreadable article is refused
    EXPECT_TRUE(caller.calls.isEmpty());
    article.teTxtFile->setText(path("story.txt"));
    article.btOk->click();
    // The form makes no book itself. It hands the sound, the article and the future book's path to
    // the main window, which has the article broken into lines.
    ASSERT_EQ(caller.calls,
              QStringList{"HandEditLesson|" + mp3 + "|" + path("story.txt") + "|booklib/Story.dat"});

    // What the main window does next.
    bindings::pellow::bcBreakArticleToLines(path("story.txt"), "alltmpfile/tmpimpline.txt", ".?!;");
    // The line editor works on the file of lines just made, not on the article. It is given the
    // sound and book paths too, because its own OK button writes the book and the index.
    AdjustArticleForm lines;
    lines.SetCallingForm(&caller);
    EXPECT_EQ(lines.init("alltmpfile/tmpimpline.txt", "alltmpfile/tmpimptxt.txt", mp3, "booklib/Story.dat"),
              1);
    EXPECT_TRUE(lines.teArticle->toPlainText().startsWith("Good morning.\nHow are you today?\n"));
    screenshot(lines, "line_editor");
    // The input covers three cases at once: outer blanks on a line, which are kept, a line of
    // nothing but blanks, which is dropped, and line ends, which become CR LF in the file.
    lines.teArticle->setPlainText("  Good morning.  \n   \nHow are you today?\nSee you later.\n");
    lines.btOk->click();
    EXPECT_EQ(fileBytes(path("alltmpfile/tmpdestline.txt")),
              "  Good morning.  \r\nHow are you today?\r\nSee you later.\r\n");
    EXPECT_EQ(fileBytes(path("booklib/Story.idx")), "S " + mp3.toStdString() + "\r\nNoChinese");
    EXPECT_EQ(caller.calls.last(), "ToEditLesson|booklib/Story.dat|" + mp3);
    LessonBook book("booklib/Story.dat", "rb");
    SentenceTexts texts;
    // nextRecord yields an empty optional at the end of the book, which stops the loop. Records of
    // other kinds are read but add 0.
    int sentences = 0;
    while (auto kind = book.nextRecord(texts)) sentences += *kind == RecordKind::Sentence;
    EXPECT_EQ(sentences, 3);
    // -1 means that no record has times yet. That is why the editor hands the lesson on to be
    // edited and not to be learned.
    EXPECT_EQ(firstAlignedRecord("booklib/Story.dat"), -1);

    // Nothing to make a lesson from: the editor stays open.
    AdjustArticleForm empty;
    empty.SetCallingForm(&caller);
    empty.teArticle->setPlainText("   \n\n");
    empty.btOk->click();
    EXPECT_EQ(messages.last(), QString::fromUtf8("没有文字内容，无法继续创建自建课文。"));
}

// The files in booklib, so that nothing made on the way is left behind.
std::set<std::string> booklibFiles(const cvn::test::TempHome& home) {
    // A set puts the names in order, so comparisons do not depend on the order in which the folder
    // is read.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home.path("booklib")))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_F(Imports, ALessonThatCannotBeLearnedIsRefusedAndLeavesNoFiles) {
    const QString mp3 = spokenLesson("real", kThree);
    cvn::test::writeFile(home.path("text.mp3"), "This is a text file, not a sound.\r\n");
    cvn::test::writeFile(home.path("empty.lrc"), "");
    cvn::test::writeFile(home.path("untimed.lrc"), "Good morning.\r\nHow are you today?\r\n");
    ImportMp3LrcForm import;
    ASSERT_TRUE(cvn::test::startWindow(import));
    struct Case {
        QString sound, lrc;
        const char* says;
    };
    // The first case has both files wrong and is told about the sound, so the sound is judged
    // before the lyric. The second shows that a good lyric does not rescue a bad sound. The last
    // two tell an empty lyric from one with text but no time tags; both get the same message.
    for (const Case& c : {Case{path("text.mp3"), path("empty.lrc"), "不是能够播放的MP3文件"},
                          Case{path("text.mp3"), path("real.lrc"), "不是能够播放的MP3文件"},
                          Case{mp3, path("empty.lrc"), "没有带时间的句子"},
                          Case{mp3, path("untimed.lrc"), "没有带时间的句子"}}) {
        import.teMp3File->setText(c.sound);
        import.teLrcFile->setText(c.lrc);
        import.teBookName->setText("Nothing");
        // Exactly one message may come per click. All cases use the same book name, so a book left
        // behind by one of them would bring an overwrite question as a second message in the next.
        const qsizetype shown = messages.size();
        ASSERT_TRUE(cvn::test::clickOn(*import.btOk));
        ASSERT_EQ(messages.size(), shown + 1) << c.lrc.toStdString();
        EXPECT_TRUE(messages.last().contains(QString::fromUtf8("导入失败"))) << messages.last().toStdString();
        EXPECT_TRUE(messages.last().contains(QString::fromUtf8(c.says))) << messages.last().toStdString();
        EXPECT_TRUE(import.isVisible());
        EXPECT_TRUE(booklibFiles(home).empty());
    }
    UserLessonForm list;
    EXPECT_EQ(list.lsLesson->count(), 0);
}

TEST_F(Imports, ABookThatCannotTakeItsPlaceLeavesTheOldIndex) {
    const QString mp3 = spokenLesson("again", kThree);
    // The book's place is held by a folder the import cannot replace.
    std::filesystem::create_directories(home.path("booklib/Held.dat/inside"));
    // The old index differs from what the import would write in both its path and its Chinese
    // flag, so an early overwrite would show.
    cvn::test::writeFile(home.path("booklib/Held.idx"), "S /old/sound.mp3\r\nChinese");
    ImportMp3LrcForm import;
    ASSERT_TRUE(cvn::test::startWindow(import));
    import.teMp3File->setText(mp3);
    import.teLrcFile->setText(path("again.lrc"));
    import.teBookName->setText("Held");
    // The fixture's answer is still 0, which takes the first button.
    ASSERT_TRUE(cvn::test::clickOn(*import.btOk));  // the overwrite question is answered yes
    EXPECT_TRUE(messages.last().contains(QString::fromUtf8("导入失败")));
    EXPECT_EQ(fileBytes(path("booklib/Held.idx")), "S /old/sound.mp3\r\nChinese");
    // Just the two names from before remain, so a book built on the way under another name has
    // been removed again.
    EXPECT_EQ(booklibFiles(home), (std::set<std::string>{"Held.dat", "Held.idx"}));
}

TEST_F(LessonList, ABookThatCannotBeDeletedKeepsItsIndex) {
    cvn::test::writeFile(home.path("booklib/Kept.idx"), "S /a.mp3\r\nNoChinese");
    // The folder has content, so deleting it as a file fails while the index beside it could be
    // deleted without trouble.
    std::filesystem::create_directories(home.path("booklib/Kept.dat/inside"));
    const DeleteResult result = deleteLessonFiles("booklib/Kept.dat", "booklib/Kept.idx");
    EXPECT_FALSE(result.ok);
    // The result names the path as it was passed in, and the list can show that to the learner.
    EXPECT_EQ(result.failedFile, "booklib/Kept.dat");
    EXPECT_EQ(fileBytes(path("booklib/Kept.idx")), "S /a.mp3\r\nNoChinese");
    EXPECT_EQ(booklibFiles(home), (std::set<std::string>{"Kept.dat", "Kept.idx"}));
}

// A lesson whose book cannot be read (bytes that are no book, a book cut short in
// a record) is told as unreadable, and neither 学习 nor 编辑 hands it on: no
// player, no editor on nothing.
// A book counts its whole records: a cut tail is learned and edited with the
// records before it; only a book without a whole record is told unreadable.
TEST_F(LessonList, ABookWithACutTailIsLearnedAndEditedAndOneWithoutAWholeRecordIsTold) {
    const QString mp3 = spokenLesson("u", kThree);
    importLesson("Broken", mp3);
    const auto book = home.path("booklib/Broken.dat");
    const std::string whole = cvn::test::readFile(book);
    const auto record = static_cast<std::size_t>(kBookRecordBytes);
    // The book is nothing but records of one fixed size, without a header. The cuts below depend
    // on this: length divided by record size gives the number of whole records.
    ASSERT_EQ(whole.size(), 3 * record);
    struct Case {
        std::string bytes;
        int wholeRecords;  // 0: unreadable
    };
    // One byte short of a record leaves no whole one. Taking 100 bytes from the end of three
    // leaves two whole records and a cut third, which must not be counted.
    for (const Case& c : {Case{"not a book\r\n", 0}, Case{whole.substr(0, record - 1), 0},
                          Case{whole.substr(0, whole.size() - 100), 2}}) {
        SCOPED_TRACE(c.bytes.size());
        cvn::test::writeFile(book, c.bytes);
        // Runs the same steps for both buttons through a pointer to member. Each pass needs a
        // fresh list, as a successful click hides the window.
        for (QPushButton* UserLessonForm::*button : {&UserLessonForm::btOk, &UserLessonForm::btEdit}) {
            UserLessonForm list;
            list.SetCallingForm(&caller);
            ASSERT_TRUE(cvn::test::startWindow(list));
            ASSERT_EQ(list.selectedName(), "Broken");
            SCOPED_TRACE((list.*button)->objectName().toStdString());
            // Messages and calls belong to the fixture and outlive the list, so they are emptied
            // before each click. Otherwise the counts below would include earlier passes.
            messages.clear();
            caller.calls.clear();
            ASSERT_TRUE(cvn::test::clickOn(*(list.*button)));
            if (c.wholeRecords == 0) {
                ASSERT_EQ(messages.size(), 1);
                EXPECT_TRUE(messages[0].contains(QString::fromUtf8("无法读取"))) << messages[0].toStdString();
                EXPECT_FALSE(messages[0].contains(QString::fromUtf8("配音")));
                EXPECT_TRUE(list.isVisible());
                EXPECT_TRUE(caller.calls.isEmpty()) << caller.calls.join(' ').toStdString();
                screenshot(list, "user_lesson_unreadable");
            } else {
                EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
                // A lesson that is handed on hides the list, while a refused one leaves it open
                // for another choice.
                EXPECT_FALSE(list.isVisible());
                ASSERT_EQ(caller.calls.size(), 1);
                EXPECT_TRUE(caller.calls[0].startsWith(button == &UserLessonForm::btOk ? "ToPlayLesson|"
                                                                                       : "ToEditLesson|"))
                    << caller.calls[0].toStdString();
            }
        }
        // Reading a cut book must not repair it: the partial record at the end stays in the file.
        EXPECT_EQ(cvn::test::readFile(book), c.bytes) << "the book is left as it was";
        if (c.wholeRecords > 0) {
            // The editor lists the whole records.
            EditLessonForm editor;
            // Opens the lesson directly, without the main window that would normally answer
            // ToEditLesson.
            editor.SetCallingForm(&caller);
            editor.OpenLesson("booklib/Broken.dat", mp3);
            EXPECT_EQ(editor.sentenceList()->count(), c.wholeRecords);
            EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        }
    }
}

// An MP3 cut short in the middle of its lyric imports, and the success says how
// many sentences lie past where its sound ends; an intact MP3 says nothing more.
TEST_F(LessonList, AnImportOfAShortMp3SaysHowManySentencesLiePastItsSound) {
    const QString whole = spokenLesson(
        "cut", {"Good morning.", "How are you today?", "See you later.", "Thank you very much."});
    const std::string bytes = cvn::test::readFile(whole.toStdString());
    // A constant bitrate: the first sentence and half its pause are this share of the bytes.
    const int cutMs = (spans[0].second + spans[1].first) / 2;
    const int totalMs = spans.back().second + 300;
    // The product is formed before the division, as cutMs / totalMs alone would be 0 in whole
    // numbers. For 48000 bytes, a cut at 1050 and a total of 6000 ms, 8400 bytes are kept.
    cvn::test::writeFile(whole.toStdString(), bytes.substr(0, bytes.size() * cutMs / totalMs));
    struct Case {
        QString mp3;
        const char* name;
        QString added;
    };
    // Must come after cutMs and totalMs are worked out, because spokenLesson replaces spans with
    // those of the new recording.
    const QString intact = spokenLesson("intact", kThree);
    // Three of the four sentences start after the cut, which gives the number in the message. The
    // intact file has an empty addition, and that selects the opposite check below.
    for (const Case& c : {Case{whole, "Cut", QString::fromUtf8("其中 3 个句子在声音结束")},
                          Case{intact, "Intact", QString()}}) {
        SCOPED_TRACE(c.name);
        ImportMp3LrcForm import;
        import.teMp3File->setText(c.mp3);
        import.teLrcFile->setText(c.mp3.left(c.mp3.size() - 4) + ".lrc");
        import.teBookName->setText(c.name);
        ASSERT_TRUE(cvn::test::startWindow(import));
        messages.clear();
        ASSERT_TRUE(cvn::test::clickOn(*import.btOk));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8("导入成功"))) << messages[0].toStdString();
        if (c.added.isEmpty())
            EXPECT_FALSE(messages[0].contains(QString::fromUtf8("之后"))) << messages[0].toStdString();
        else
            EXPECT_TRUE(messages[0].contains(c.added)) << messages[0].toStdString();
        // The book keeps every sentence with its time.
        EXPECT_EQ(bookRecordCount(userLessonBook(c.name)), c.mp3 == whole ? 4 : 3);
    }
}

}  // namespace
}  // namespace userlesson::test
