// The reviewer's window over real excerpt folders and libmpv with null output:
// loading, playing a span and a stand-alone MP3, selection messages, deleting,
// the hand-off file and the hidden cut command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "learner_input.h"
#include "media_fixtures.h"
#include "platform/media/mediaplayer.h"
#include "platform/registry.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/skinimage.h"
#include "qt_app.h"
#include "reviewsegform.h"
#include "test_env.h"
#include "ui/core/globals.h"
#include "ui/skin/cinterface.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using cvn::test::readFile;
using cvn::test::waitFor;
using cvn::test::writeFile;

// Gives each test a temporary home with an empty "segment" folder and replaces the message boxes
// by an observer, which records each text and returns `answer`. Tests write their files first and
// then load a form, because the list is filled by Form_Load.
class ReviewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        cvn::test::guiApp();
        // libmpv needs the "C" numeric locale, and creating the Qt application can set the locale
        // from the environment, so this comes after guiApp().
        std::setlocale(LC_NUMERIC, "C");
        vtrmain::g_szAppPath = QDir::currentPath();
        fs::create_directories(home.path("segment"));
        ui::setMessageObserver([this](const ui::MessageRequest& request) {
            EXPECT_EQ(request.caption, "Corvanedov");
            messages.push_back(request.text);
            return answer;
        });
    }
    // The observer captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { ui::setMessageObserver({}); }

    fs::path segment(const std::string& file) const { return home.path("segment") / file; }
    QTreeWidgetItem* row(ReviewSegForm& form, int i) const { return form.list()->topLevelItem(i); }
    // Leaves exactly the given rows selected, or none for an empty list. Every index must exist,
    // as a null row is not caught here.
    void selectOnly(ReviewSegForm& form, std::initializer_list<int> rows) {
        form.list()->clearSelection();
        for (int i : rows) row(form, i)->setSelected(true);
    }
    // A click on the window's button of that tag at its place, the window started first.
    static ::testing::AssertionResult press(ReviewSegForm& form, const char* tag) {
        // An active window is not started again, so several presses in one test act on the same
        // running window.
        if (QApplication::activeWindow() != &form)
            if (auto started = cvn::test::startWindow(form); !started) return started;
        ui::SkinImage* button = form.skin()->GetButton(tag);
        if (!button) return ::testing::AssertionFailure() << "no button " << tag;
        return cvn::test::clickOn(*button);
    }
    // A click (or a double click) on the list's row at its place, the window started first.
    ::testing::AssertionResult clickRow(ReviewSegForm& form, int i, bool twice = false) const {
        if (QApplication::activeWindow() != &form)
            if (auto started = cvn::test::startWindow(form); !started) return started;
        QTreeWidgetItem* item = row(form, i);
        if (!item) return ::testing::AssertionFailure() << "the list has no row " << i;
        QWidget& rows = *form.list()->viewport();
        // The item's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the list widget around it.
        const QPoint place = form.list()->visualItemRect(item).center();
        return twice ? cvn::test::doubleClickOn(rows, place)
                     : cvn::test::clickOn(rows, Qt::LeftButton, Qt::NoModifier, place);
    }
    bool lastMessageHas(const char* utf8) const {
        // Tests for a part of the newest message only; the empty check comes first because back()
        // on an empty vector is undefined.
        return !messages.empty() && messages.back().contains(QString::fromUtf8(utf8));
    }
    void screenshot(QWidget& window, const char* name) {
        window.show();
        // Lets the event loop run for a while so that the window is painted before it is grabbed.
        cvn::test::pump(200);
        window.grab().save(QString(CVN_BIN_DIR) + "/" + name);
    }

    cvn::test::TempHome home;
    std::vector<QString> messages;
    // What the observer returns for the next message; a test that needs another answer sets it
    // before the click.
    int answer = ui::kAnswerOk;
};

TEST_F(ReviewerTest, AnEmptyFolderGivesTheMessageAndNoWindow) {
    ReviewSegForm form;
    EXPECT_FALSE(form.Form_Load());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(lastMessageHas("目前您还没有做过摘录，所以还没有可复习的内容"));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ReviewerTest, AnExcerptPlaysItsSpanAndStopsAtItsEnd) {
    // The tone is longer than the excerpt's end at 15670, so playback stops because of the span
    // and not because the file runs out.
    cvn::test::writeWav(home.path("lesson.wav"), cvn::test::Pcm().tone(17000));
    writeFile(segment("s1.seg"), home.path("lesson.wav").string() + "\r\n12340\r\n15670\r\n");
    writeFile(segment("s1.txt"), "Hello there.\r\n\xC4\xE3\xBA\xC3\r\n");
    ReviewSegForm form;
    ASSERT_TRUE(form.Form_Load());
    EXPECT_EQ(row(form, 0)->text(1), "12.34");
    EXPECT_EQ(row(form, 0)->text(2), "15.67");
    // Loading alone has already put the first row's text in place; nothing was clicked.
    EXPECT_EQ(form.english(), "Hello there.");
    EXPECT_EQ(form.chinese(), QString::fromUtf8("你好"));
    EXPECT_TRUE(form.script()->toPlainText().startsWith("Hello there."));
    EXPECT_FALSE(form.skin()->GetButton("btStop")->isEnabled());
    EXPECT_FALSE(form.skin()->GetButton("btSave")->isVisible());
    screenshot(form, "cvnreviewer-list.png");

    ASSERT_TRUE(press(form, "btPlay"));
    ASSERT_TRUE(form.isPlaying());
    // Allows the position to lie up to 60 ms early, so anything from 12280 on passes.
    EXPECT_GE(form.player()->positionMs(), 12340 - 60) << "playback starts at the excerpt's start";
    EXPECT_TRUE(form.skin()->GetButton("btStop")->isEnabled());
    EXPECT_FALSE(form.skin()->GetButton("btPlay")->isEnabled());
    EXPECT_FALSE(form.skin()->GetButton("btDelete")->isEnabled());
    screenshot(form, "cvnreviewer-playing.png");
    // The span lasts 15670 - 12340 = 3330 ms; the longer limit leaves room for a slow machine.
    ASSERT_TRUE(waitFor([&] { return !form.isPlaying(); }, 15000));
    EXPECT_NEAR(form.lastStopPositionMs(), 15670, 100);
    EXPECT_TRUE(form.skin()->GetButton("btPlay")->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReviewerTest, AStandAloneMp3PlaysWholeAndStopsTwentyMsBeforeItsEnd) {
    ASSERT_TRUE(cvn::test::writeMp3(segment("clip.mp3"), cvn::test::Pcm().tone(1500), 64));
    // The length is taken from the encoded file itself, because MP3 is stored in whole frames and
    // need not last exactly as long as the tone put in.
    platform::media::MediaPlayer probe;
    probe.open(QString::fromStdString(segment("clip.mp3").string()));
    ASSERT_TRUE(waitFor([&] { return probe.openState() == platform::media::OpenState::Open; }));
    const int duration = probe.durationMs();

    ReviewSegForm form;
    ASSERT_TRUE(form.Form_Load());
    EXPECT_EQ(row(form, 0)->text(1), "");
    // The double click selects the row and plays it, without the play button.
    ASSERT_TRUE(clickRow(form, 0, true));
    ASSERT_TRUE(form.isPlaying());
    ASSERT_TRUE(waitFor([&] { return !form.isPlaying(); }, 10000));
    // For a file of 1500 ms the stop would be expected at 1480 and accepted from 1420 to 1540.
    EXPECT_NEAR(form.lastStopPositionMs(), duration - 20, 60);
}

TEST_F(ReviewerTest, PlayWantsExactlyOneSelectedRowAndAnExistingSource) {
    writeFile(segment("a.seg"), "/nowhere/a.mp3\r\n0\r\n1000\r\n");
    writeFile(segment("b.seg"), "/nowhere/b.mp3\r\n0\r\n1000\r\n");
    // The link's target does not exist, so "c.seg" is listed but cannot be opened, which gives a
    // row without times.
    fs::create_symlink(segment("gone.target"), segment("c.seg"));
    ReviewSegForm form;
    ASSERT_TRUE(form.Form_Load());
    ASSERT_EQ(form.list()->topLevelItemCount(), 3);

    selectOnly(form, {});
    ASSERT_TRUE(press(form, "btPlay"));
    EXPECT_TRUE(lastMessageHas("您应该选中一个复习段来播放。"));
    selectOnly(form, {0, 1, 2});
    ASSERT_TRUE(press(form, "btPlay"));
    EXPECT_TRUE(lastMessageHas("您只能选中一个复习段来播放，不能一下选中多个播放"));
    selectOnly(form, {0});
    ASSERT_TRUE(press(form, "btPlay"));
    // The number of selected rows is checked first; only a single row gets as far as the search
    // for its source.
    EXPECT_TRUE(lastMessageHas("找不到来源文件 /nowhere/a.mp3，没法复习。"));
    // The unreadable excerpt is an MP3 row: its MP3 is looked for, not its source.
    EXPECT_EQ(row(form, 2)->text(1), "");
    selectOnly(form, {2});
    ASSERT_TRUE(press(form, "btPlay"));
    EXPECT_TRUE(lastMessageHas("segment\\c.mp3"));
    EXPECT_FALSE(form.isPlaying());
}

TEST_F(ReviewerTest, DeleteRemovesTheExcerptButKeepsItsTextAndTheClickedLines) {
    writeFile(segment("a.seg"), "/m/a.mp3\r\n0\r\n1000\r\n");
    writeFile(segment("a.txt"), "English a\r\nChinese a\r\n");
    writeFile(segment("a.mp3"), "an older cut of the same name");
    writeFile(segment("b.seg"), "/m/b.mp3\r\n0\r\n1000\r\n");
    ReviewSegForm form;
    ASSERT_TRUE(form.Form_Load());
    ASSERT_EQ(form.list()->topLevelItemCount(), 3);
    // MP3 rows come first, so the order is a.mp3, a.seg, b.seg and index 1 is the excerpt "a".
    ASSERT_TRUE(clickRow(form, 1));
    ASSERT_TRUE(press(form, "btDelete"));
    EXPECT_TRUE(messages.empty()) << "no confirmation";
    EXPECT_FALSE(fs::exists(segment("a.seg")));
    EXPECT_TRUE(fs::exists(segment("a.txt")));
    // The MP3 shares the excerpt's name but is a file of its own, so deleting the excerpt must not
    // take it along.
    EXPECT_TRUE(fs::exists(segment("a.mp3")));
    EXPECT_TRUE(form.script()->toPlainText().isEmpty());
    // The script pane is emptied, yet the English line taken over by the click stays available.
    EXPECT_EQ(form.english(), "English a");
    // The MP3 of the deleted name is left out until the folder is listed again.
    ASSERT_EQ(form.list()->topLevelItemCount(), 1);
    EXPECT_EQ(row(form, 0)->text(0), "b");
}

TEST_F(ReviewerTest, TheHandOffWritesTwoLinesAndStartsTheSentenceProduct) {
    writeFile(segment("s.seg"), "/m/s.mp3\r\n0\r\n1000\r\n");
    // The leading empty line must be skipped and "more" left out, so the hand-off holds just the
    // second and third lines.
    writeFile(segment("s.txt"), "\r\nHello there.\r\n\xC4\xE3\xBA\xC3\xA1\xA3\r\nmore\r\n");
    ReviewSegForm form;
    ASSERT_TRUE(form.Form_Load());

    // Not installed: the question, and on No nothing else.
    answer = ui::kAnswerNo;
    ASSERT_TRUE(press(form, "btDigest"));
    EXPECT_TRUE(lastMessageHas("您现在没有安装《Pellow》，所以无法使用本功能"));

    const fs::path product = home.root() / "pellow product";
    fs::create_directories(product);
    writeFile(product / "pellow", "#!/bin/sh\necho \"$@\" > started.txt\n");
    // Without the execute permission the script could not be started.
    fs::permissions(product / "pellow", fs::perms::owner_all);
    // The install path is stored with a slash at its end, and the files must still be found
    // directly in the folder.
    platform::registry::write("HKEY_CURRENT_USER", "SOFTWARE\\Corvanesoft\\Pellow", "InstallPath",
                              product.string() + "/");
    messages.clear();
    ASSERT_TRUE(press(form, "btDigest"));
    EXPECT_TRUE(messages.empty());
    // Compares raw bytes, so the Chinese line must be back in code page 936 and both lines must
    // end in CR LF.
    EXPECT_EQ(readFile(product / "DigestFile.txt"), "Hello there.\r\n\xC4\xE3\xBA\xC3\xA1\xA3\r\n");
    ASSERT_TRUE(waitFor([&] { return fs::exists(product / "started.txt"); }, 10000));
    // The shell creates the file before echo fills it, so its existence alone does not mean that
    // the text is complete.
    EXPECT_TRUE(waitFor([&] { return readFile(product / "started.txt") == "DigestFile\n"; }, 2000));
}

TEST_F(ReviewerTest, AHandOffThatCannotHappenSaysWhy) {
    writeFile(segment("s.seg"), "/m/s.mp3\r\n0\r\n1000\r\n");
    writeFile(segment("s.txt"), "\r\nHello there.\r\n");
    ReviewSegForm form;
    ASSERT_TRUE(form.Form_Load());
    // Started once here, because the clicks below go straight to the button and not through
    // press(), which would start the window.
    ASSERT_TRUE(cvn::test::startWindow(form));
    ui::SkinImage* digest = nullptr;
    for (ui::SkinImage* button : form.findChildren<ui::SkinImage*>())
        if (button->tag() == "btDigest") digest = button;
    ASSERT_NE(digest, nullptr);
    const fs::path product = home.root() / "pellow product";
    fs::create_directories(product);
    platform::registry::write("HKEY_CURRENT_USER", "SOFTWARE\\Corvanesoft\\Pellow", "InstallPath",
                              product.string() + "/");
    // The folder is there, its program is not.
    ASSERT_TRUE(cvn::test::clickOn(*digest));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(lastMessageHas("您现在没有安装《Pellow》"));
    // The hand-off file cannot be written (a folder holds its name).
    fs::remove(product / "DigestFile.txt");
    // A folder with an entry in it cannot be replaced by a file, so the write fails even for a
    // user who may write anywhere.
    fs::create_directories(product / "DigestFile.txt" / "held");
    ASSERT_TRUE(cvn::test::clickOn(*digest));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(lastMessageHas("无法写入摘录文件"));
    EXPECT_TRUE(lastMessageHas("DigestFile.txt"));
}

TEST_F(ReviewerTest, TheCutCommandGivesUpAnExcerptOnlyForAMadeMp3) {
    ASSERT_TRUE(cvn::test::writeMp3(home.path("lesson.mp3"), cvn::test::Pcm().tone(3000), 64));
    writeFile(segment("good.seg"), home.path("lesson.mp3").string() + "\r\n500\r\n1500\r\n");
    writeFile(segment("lost.seg"), home.path("gone.mp3").string() + "\r\n500\r\n1500\r\n");
    // Neither "gone.mp3" nor "lesson.wav" is created, so only "good" has a source to cut from.
    writeFile(segment("wave.seg"), home.path("lesson.wav").string() + "\r\n500\r\n1500\r\n");
    ReviewSegForm form;
    ASSERT_TRUE(form.Form_Load());
    selectOnly(form, {0, 1, 2});
    // Called directly, since the save button is hidden and cannot be clicked.
    form.btSave_Click();
    EXPECT_TRUE(lastMessageHas("复习段抽取完毕。"));
    // The bound rules out an empty file or a mere header.
    EXPECT_TRUE(fs::file_size(segment("good.mp3")) > 1000);
    EXPECT_FALSE(fs::exists(segment("good.seg")));
    EXPECT_EQ(row(form, 0)->text(1), "") << "the row became an MP3 row";
    EXPECT_TRUE(fs::exists(segment("lost.seg"))) << "no MP3, so the excerpt stays";
    EXPECT_TRUE(fs::exists(segment("wave.seg")));
    // No WAV of these names may be left in the folder, whether the excerpt was cut or not.
    for (const char* wav : {"good.wav", "lost.wav", "wave.wav"})
        EXPECT_FALSE(fs::exists(segment(wav))) << wav;
    EXPECT_FALSE(form.convertLabel()->isVisible());

    // Row 2 is "wave", whose source is missing. In the mixed selection it was passed over, but
    // alone it leaves nothing to cut and brings the other message.
    selectOnly(form, {2});
    form.btSave_Click();
    EXPECT_TRUE(lastMessageHas("您应该选中一个或几个有来源文件的复习段来抽取。"));
}

}  // namespace
