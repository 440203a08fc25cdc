// The user-lesson windows reached from the real main window through the
// hand-off registry: a lesson picked in the list goes to the lesson player
// (a registered stand-in here) with its sound and book; the editor hides the
// main window and shows it again when it closes, and some window is on the screen
// all the while.
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "learner_input.h"
#include "lesson_fixture.h"
#include "player/main/playfileexform.h"
#include "screen_camera.h"
#include "ui/core/globals.h"
#include "ui/windows/menuform.h"
#include "userlesson/editlessonform.h"
#include "userlesson/userlesson_windows.h"
#include "userlesson/userlessonform.h"

namespace userlesson::test {
namespace {

// Notes the calls it gets as strings, in the order they arrive, so a test can compare the whole
// sequence with one list. A call left out, repeated or moved makes that comparison fail.
struct LessonPlayerStandIn : player::LessonPlayerWindow {
    QStringList calls;
    void NotFormalLesson(int chinese) override { calls << QString("NotFormalLesson %1").arg(chinese); }
    int OpenSndFile(const QString& sound) override {
        calls << "OpenSndFile " + sound;
        return 1;
    }
    // The last three numbers are dropped, so the expected text covers the book and lesson number
    // and says nothing about the rest.
    void OpenLessonEx(const QString& book, int lessonNo, int, int, int) override {
        calls << QString("OpenLessonEx %1 %2").arg(book).arg(lessonNo);
    }
    bool showPlayer() override {
        calls << "show";
        return true;
    }
    // Leaves no entry in calls, so whether and when it is called does not affect the expected
    // list.
    void startTimerHint() override {}
};

class FromTheMainWindow : public LessonTest {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        vtrmain::loadMenuForm();
        registerUserLessonWindows();
        window = std::make_unique<PlayFileExForm>();
        window->show();
    }
    // The window goes first, while the hand-offs it may use are still in place. The table is
    // shared by the whole process, so it is emptied here to keep one test's entries out of the
    // next.
    void TearDown() override {
        window.reset();
        player::handOffs() = player::HandOffs{};
        LessonTest::TearDown();
    }
    // Runs action on the modal dialog of type T once it is shown.
    template <typename T>
    void whenShown(std::function<void(T&)> action) {
        // Queue this before the call that opens the dialog: exec() blocks, and the timer fires
        // inside its event loop. It fires once, so the dialog has to be visible by then.
        QTimer::singleShot(0, [action] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) return action(*dialog);
        });
    }
    std::unique_ptr<PlayFileExForm> window;
};

TEST_F(FromTheMainWindow, ALessonPickedInTheListGoesToTheLessonPlayerWithSoundAndBook) {
    const QString mp3 = spokenLesson("song", {"Good morning.", "How are you today?"});
    importLesson("Song", mp3);
    LessonPlayerStandIn lesson;
    // The entry points at a local of this test, so it is good only while the body runs; TearDown
    // drops it.
    player::handOffs().lessonPlayer = [&]() -> player::LessonPlayerWindow* { return &lesson; };
    whenShown<UserLessonForm>([](UserLessonForm& list) { list.btOk->click(); });
    // Returns after the list has closed. The click runs btOk_click, which calls the main window
    // before exec() ends, so the calls can be checked at once.
    window->BrowseLesson();
    EXPECT_EQ(lesson.calls, (QStringList{"NotFormalLesson 0", "OpenSndFile " + mp3,
                                         "OpenLessonEx booklib/Song.dat -2", "show"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->state().g_nLessonSource, player::kSourceUserLesson);
}

TEST_F(FromTheMainWindow, TheEditorHidesTheMainWindowUntilItCloses) {
    const QString mp3 = spokenLesson("song", {"Good morning.", "How are you today?"});
    importLesson("Song", mp3);
    whenShown<UserLessonForm>([](UserLessonForm& list) { list.btEdit->click(); });
    // The editor is shown without exec(), so this returns while the editor is still open.
    window->BrowseLesson();
    EXPECT_FALSE(window->isVisible());
    EditLessonForm* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<EditLessonForm*>(w); e && e->isVisible()) editor = e;
    // Stops the test here when no editor is visible, before the pointer is used below.
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->sentenceList()->count(), 2);
    EXPECT_EQ(editor->status(), kEditIdle);
    // The event loop is not turned between this and the next check, so the main window has to be
    // shown again within close() itself.
    editor->close();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FromTheMainWindow, NoFrameShowsOnlyTheDesktopWhenTheEditorComesOrGoes) {
    const QString mp3 = spokenLesson("song", {"Good morning.", "How are you today?"});
    importLesson("Song", mp3);
    // The main window must really be on the screen before the camera starts, or the first frames
    // would show the bare desktop and fail the check.
    ASSERT_TRUE(cvn::test::waitFor([&] { return window->windowHandle()->isExposed(); }));
    pump(300);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The virtual display's desktop is black; a frame of both windows' places that
    // is all black shows neither.
    auto check = [](const std::vector<cvn::test::ScreenCamera::Frame>& frames, const QRect& places,
                    const char* what) {
        // With hardly any frames, an empty result below would prove nothing, so at least six are
        // required. A failure here leaves this lambda, not the whole test.
        ASSERT_GT(frames.size(), 5u) << "the camera took too few frames";
        EXPECT_EQ(cvn::test::onlyTheDesktopAt(frames, places), std::vector<double>{})
            << what << ": the times (ms) at which only the desktop shows";
    };
    // Taken while the main window is visible; both checks use it, also for frames in which the
    // window is hidden.
    const QRect mainPlace = window->frameGeometry();

    cvn::test::ScreenCamera coming(screen, 8);
    whenShown<UserLessonForm>([](UserLessonForm& list) { list.btEdit->click(); });
    window->BrowseLesson();
    EditLessonForm* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<EditLessonForm*>(w); e && e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(
        cvn::test::waitFor([&] { return !window->isVisible() && editor->windowHandle()->isExposed(); }));
    pump(300);
    const auto comingFrames = coming.stop();
    // Saved before the check, so the pictures are there to look at when it fails.
    cvn::test::ScreenCamera::save(comingFrames, "handover-to-editor");
    // Read while the editor is open, because the editor deletes itself on closing and the second
    // check still needs its place.
    const QRect editorPlace = editor->frameGeometry();
    check(comingFrames, mainPlace | editorPlace, "to the editor");

    cvn::test::ScreenCamera back(screen, 8);
    editor->close();
    // Looks at the main window alone; the editor pointer may be dead by now.
    ASSERT_TRUE(
        cvn::test::waitFor([&] { return window->isVisible() && window->windowHandle()->isExposed(); }));
    pump(300);
    const auto backFrames = back.stop();
    cvn::test::ScreenCamera::save(backFrames, "handover-back-from-editor");
    check(backFrames, mainPlace | editorPlace, "back to the main window");
}

}  // namespace
}  // namespace userlesson::test
