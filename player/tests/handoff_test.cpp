// Media with lessons go to the lesson and video players through the interfaces
// they register, in the order those windows rely on; the main window hides and
// comes back when they unload. Without them it shows the medium itself, and a
// failed import never hands on an earlier lesson book.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

#include "player/main/subtitle_import.h"
#include "player/panes/lesson_text.h"
#include "player/testsupport/window_fixture.h"
#include "player/window/handoff.h"

namespace player::test {
namespace {

// Checks what the main window passes to the lesson and video players by putting fakes in their
// place. The fakes write each call they log as text into one shared list, so a single comparison
// covers both order and arguments. A test registers its fake through a factory in handOffs(),
// drives the window, then reads the list; the fixture owns the list and clears the registry
// afterwards. Tests that register no player check what the main window does by itself, including
// how it keeps a dictation.
class Calls {
public:
    void add(const QString& call) { list << call; }
    QStringList list;
};

class FakeLessonPlayer : public LessonPlayerWindow {
public:
    // The main window is held only so that showPlayer can look at its visibility.
    explicit FakeLessonPlayer(Calls& calls, PlayFileExForm& main) : calls_(calls), main_(main) {}
    void NotFormalLesson(int chinese) override { calls_.add(QString("NotFormalLesson %1").arg(chinese)); }
    int OpenSndFile(const QString& sound) override {
        calls_.add("OpenSndFile " + QFileInfo(sound).fileName());
        return 1;
    }
    void OpenLessonEx(const QString& book, int lesson, int regenerate, int fill, int marked) override {
        calls_.add(QString("OpenLessonEx %1 %2 %3 %4 %5")
                       .arg(book)
                       .arg(lesson)
                       .arg(regenerate)
                       .arg(fill)
                       .arg(marked));
    }
    bool showPlayer() override {
        // The logged text depends on the main window at the moment of the call, which lets a test
        // tell whether the player was shown before or after the main window hid.
        calls_.add(main_.isVisible() ? "show (main visible)" : "show");
        return true;
    }
    void startTimerHint() override { calls_.add("TimerHint"); }

private:
    Calls& calls_;
    PlayFileExForm& main_;
};

class FakeVideoPlayer : public VideoPlayerWindow {
public:
    explicit FakeVideoPlayer(Calls& calls) : calls_(calls) {}
    void SetPlayingUserLesson() override { calls_.add("SetPlayingUserLesson"); }
    void NotFormalLesson(int chinese) override { calls_.add(QString("NotFormalLesson %1").arg(chinese)); }
    int OpenSndFile(const QString& video) override {
        calls_.add("OpenSndFile " + QFileInfo(video).fileName());
        return 1;
    }
    // The last three arguments are not logged, so the expected strings for the video player end
    // after the lesson number.
    void OpenLessonEx(const QString& book, int lesson, int, int, int) override {
        calls_.add(QString("OpenLessonEx %1 %2").arg(book).arg(lesson));
    }
    bool showPlayer() override {
        calls_.add("show");
        return true;
    }
    void Rewind() override { calls_.add("Rewind"); }
    void btPlay_Click() override { calls_.add("btPlay_Click"); }

private:
    Calls& calls_;
};

class HandOff : public WindowTest {
protected:
    void TearDown() override {
        // The registry outlives a test, while its factories refer to fakes on the test body's
        // stack. Those are gone by now, so the registry is emptied before the window is torn down
        // and before the next test.
        handOffs() = HandOffs{};
        WindowTest::TearDown();
    }
    // As a member of the fixture, the list outlives the fakes that hold a reference to it.
    Calls calls;
};

TEST_F(HandOff, TheLessonPlayerGetsItsCallsInOrderAndTheMainWindowComesBack) {
    FakeLessonPlayer lesson(calls, *window);
    // The fake stays on the test's stack; the factory only lends its address.
    handOffs().lessonPlayer = [&]() -> LessonPlayerWindow* { return &lesson; };
    window->ToPlayLesson(path("a.mp3"), "alltmpfile/tmplesson.dat", -1);
    // The player is shown while the main window is still visible, and the main window is hidden by
    // the time ToPlayLesson returns. The lesson number is -2 here, as it is for the video player
    // below.
    EXPECT_EQ(calls.list, (QStringList{"NotFormalLesson -1", "OpenSndFile a.mp3",
                                       "OpenLessonEx alltmpfile/tmplesson.dat -2 -1 0 0",
                                       "show (main visible)", "TimerHint"}));
    EXPECT_FALSE(window->isVisible());
    // The callback must be set before it is called; the test uses it in the player's place to
    // bring the main window back.
    ASSERT_TRUE(handOffs().showMainWindow);
    handOffs().showMainWindow();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(HandOff, AVideosSubtitleImportsByItsEndingAndOnlyWhatItsDialogOffers) {
    // The dialog's preset lists the subtitle kinds in its own order.
    EXPECT_EQ(videoSubtitlePattern(), "*.srt;*.smil;*.smi;*.ass");
    FakeVideoPlayer video(calls);
    handOffs().videoPlayer = [&]() -> VideoPlayerWindow* { return &video; };
    // The first SYNC starts the sentence at 1000 ms, and the blank one at 2500 ms ends it.
    const std::string sami =
        "<SAMI><BODY>\n<SYNC Start=1000><P Class=ENCC>Good morning\n"
        "<SYNC Start=2500><P Class=ENCC>&nbsp;\n</BODY></SAMI>\n";
    cvn::test::writeFile(home.path("film.smil"), sami);
    // A lyric file is no subtitle of a video: chosen anyway, it imports nothing.
    cvn::test::writeFile(home.path("film.lrc"), "[00:01.00]Good morning\n[00:02.50]\n");
    QString answer = path("film.smil");
    // The window gets the answer through this pointer, so assigning to answer further down changes
    // the next choice without setting it again.
    PlayFileExForm::g_openDialogAnswer = &answer;
    window->BrowseVideoFile(path("film.avi"));
    EXPECT_TRUE(calls.list.contains("OpenLessonEx alltmpfile/tmplesson.dat -2"))
        << calls.list.join('|').toStdString();
    EXPECT_NE(cvn::test::readFile(home.path("alltmpfile/tmplesson.dat")).find("Good morning"),
              std::string::npos)
        << "the SMIL file was not read as SMIL";
    // Both lists are emptied so that the checks below see only the second import.
    calls.list.clear();
    messages.clear();
    answer = path("film.lrc");
    window->BrowseVideoFile(path("film.avi"));
    EXPECT_FALSE(calls.list.contains("OpenLessonEx alltmpfile/tmplesson.dat -2"))
        << calls.list.join('|').toStdString();
    // The first import left this book on the disk, so its absence shows that the failed import
    // does not leave it to be opened.
    EXPECT_FALSE(std::filesystem::exists(home.path("alltmpfile/tmplesson.dat"))) << "an earlier book stayed";
    EXPECT_TRUE(
        messages.contains(QString::fromUtf8("字幕或歌词文件没有能够导入：film.lrc。本文件将不带课文播放。")))
        << messages.join('|').toStdString();
}

TEST_F(HandOff, TheVideoPlayerStartsAtOnceAndUserLessonsAreMarked) {
    FakeVideoPlayer video(calls);
    handOffs().videoPlayer = [&]() -> VideoPlayerWindow* { return &video; };
    window->ToPlayVideoSrt(0, path("v.avi"), "alltmpfile/tmplesson.dat", 0);
    EXPECT_EQ(calls.list,
              (QStringList{"NotFormalLesson 0", "OpenSndFile v.avi",
                           "OpenLessonEx alltmpfile/tmplesson.dat -2", "show", "Rewind", "btPlay_Click"}));
    EXPECT_EQ(window->state().g_nLessonSource, kSourceImported);
    calls.list.clear();
    // With -1 as the first argument the lesson is the learner's own: SetPlayingUserLesson comes
    // first and the NotFormalLesson call seen above is absent.
    window->ToPlayVideoSrt(-1, path("v.avi"), path("v.vtj"), 0);
    // value(0) gives an empty string for an empty list, so a missing call fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(calls.list.value(0), "SetPlayingUserLesson");
    EXPECT_FALSE(calls.list.contains("NotFormalLesson 0"));
}

TEST_F(HandOff, WithoutALessonPlayerTheBookShowsInTheMainWindow) {
    const QString mp3 = spoken("lesson.mp3");
    // The lyric file shares the sound's base name and folder, and opening the sound alone is
    // enough to bring its text in.
    cvn::test::writeFile(home.path("lesson.lrc"), "[00:00.30]Good morning.\n[00:02.00]How are you?\n");
    openSound(mp3);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    EXPECT_TRUE(window->scriptPane()->isVisible());
    ASSERT_NE(window->scriptPane()->englishPane(), nullptr);
    EXPECT_TRUE(window->scriptPane()
                    ->englishPane()
                    ->evaluateKit("document.body.textContent")
                    .toString()
                    .contains("How are you?"));
}

TEST_F(HandOff, AFailedImportNeverHandsOnAnEarlierBook) {
    FakeLessonPlayer lesson(calls, *window);
    handOffs().lessonPlayer = [&]() -> LessonPlayerWindow* { return &lesson; };
    // A book is planted where imports put theirs, so that a failed import has something old it
    // could wrongly hand on.
    cvn::test::writeFile(home.path("alltmpfile/tmplesson.dat"), "an earlier lesson");
    const QString mp3 = spoken("broken.mp3");
    // A lyric file without one timed line.
    cvn::test::writeFile(home.path("broken.lrc"), "no time tags here\n");
    openSound(mp3);
    // The player gets no call at all, not even OpenSndFile, and the learner gets a message
    // instead.
    EXPECT_TRUE(calls.list.isEmpty()) << calls.list.join("; ").toStdString();
    EXPECT_FALSE(messages.isEmpty());
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);  // it plays here
    EXPECT_FALSE(std::filesystem::exists(home.path("alltmpfile/tmplesson.dat")));
}

TEST_F(HandOff, TheDictationRoundTripsByteForByte) {
    const QString mp3 = spoken("dictated.mp3");
    // Leading, repeated and trailing spaces, an empty line and CRLF line ends are all things that
    // loading and saving could change unnoticed.
    const std::string bytes = "  I heard   this.  \r\n\r\nAnd a second line.\r\n";
    cvn::test::writeFile(home.path("listen/dictated.rtf"), bytes);
    // In the box each CRLF becomes a single line feed, and the last one is not shown as a further
    // empty line.
    openSound(mp3);
    EXPECT_EQ(window->dictationBox()->toPlainText().toStdString(),
              "  I heard   this.  \n\nAnd a second line.");
    // Unchanged text is not written again; a change is saved as the learner's lines.
    click("btCloseFile");
    EXPECT_EQ(cvn::test::readFile(home.path("listen/dictated.rtf")), bytes);
    // The sound was closed above, so it is opened again to load the same dictation for the edit.
    openSound(mp3);
    // The check box puts the box over the script pane; keys then need Alt.
    QWidget* dictate = window->findChild<QWidget*>("ImgCheckbox");
    ASSERT_NE(dictate, nullptr);
    QTest::mousePress(dictate, Qt::LeftButton);
    QTest::mouseRelease(dictate, Qt::LeftButton);
    pump(100);
    EXPECT_EQ(window->dictation().m_bDictating, -1);
    EXPECT_TRUE(window->dictationBox()->isVisible());
    // Dictations are saved only when the learner asks for it ("SaveDictate" starts at 0).
    ASSERT_FALSE(window->saveDictationBox()->isChecked());
    // The click toggles the box, so the check before it makes sure that this turns saving on.
    QTest::mouseClick(window->saveDictationBox(), Qt::LeftButton);
    ASSERT_TRUE(window->saveDictationBox()->isChecked());
    // The text is added as a new paragraph. On saving, line ends become CRLF again and the last
    // line gets one too, so the file is the old bytes followed by "More." and CRLF.
    window->dictationBox()->appendPlainText("More.");
    // A picture is saved only when the environment variable names a folder, and before the close,
    // while the dictation is still on the screen.
    if (const char* shots = getenv("CVN_TEST_SHOTS")) window->grab().save(QString(shots) + "/dictation.png");
    click("btCloseFile");
    EXPECT_EQ(cvn::test::readFile(home.path("listen/dictated.rtf")), bytes + "More.\r\n");
}

}  // namespace
}  // namespace player::test
