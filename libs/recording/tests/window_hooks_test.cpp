// The window hooks: a drop on a hooked window, the close box by handle, the
// CD-ROM search and the calls that keep a value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "library_binding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drops.h"
#include "platform/ui/messages.h"
#include "platform/ui/titles.h"
#include "qt_app.h"
#include "test_env.h"

namespace {

namespace ui = platform::ui;

// Drives the window hooks of the recording library with real Qt widgets and events. HookApi looks
// up each export by name, and the fixture supplies the GUI application and a simulated file drop.
// Tests register a widget to get the integer handle the exports expect, call the hook, then check
// the recorded messages, the widget's flags or the returned value. For the start-up check,
// TitleHolder keeps a window title present from a second process, and a message observer collects
// the refusals shown to the user.
struct HookApi {
    // Has to stay the first member: the pointers below are initialised in declaration order, and
    // each one calls fn, which uses lib.
    cvn::wave::test::Library lib{"libqbsupervtr2013.so"};
    template <typename Fn>
    Fn* fn(const char* name) const {
        return lib.fn<Fn>(name);
    }
    int (*setPlayFormWndProc)(int) = fn<int(int)>("vcSetPlayFormWndProc");
    int (*getDragFile)(char*) = fn<int(char*)>("vcGetDragFile");
    int (*noClose)(int, int) = fn<int(int, int)>("vcNoClose");
    int (*cdRomDrive)(const char*) = fn<int(const char*)>("vcGetCdRomDrive");
    int (*loadQbsupervtr)(int) = fn<int(int)>("vcLoadQbsupervtr");
    int (*setDebugWnd)(int) = fn<int(int)>("vcSetDebugWnd");
    int (*canRun)(int) = fn<int(int)>("vcCanRun");
};

class WindowHooksTest : public ::testing::Test {
protected:
    // Qt needs an application object before the first QWidget is made, and the test bodies create
    // theirs right after this.
    void SetUp() override { cvn::test::guiApp(); }
    // Sends the enter event before the drop, as a real drag would. The events hold just a pointer
    // to the MIME data, so it has to outlive both calls; sendEvent is synchronous, which makes the
    // local object sufficient.
    void drop(QWidget& window, const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent event(QPointF(3, 3), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
        // Gives messages posted during the drop a chance to reach the window procedure before the
        // caller inspects what arrived.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    HookApi api;
};

TEST_F(WindowHooksTest, ThreeDroppedFilesGiveOneF11AndTheFirstPathWhole) {
    QWidget window;
    std::vector<std::pair<unsigned, ui::MessageParam>> got;
    const ui::WindowHandle w = ui::registerWindow(
        [&](unsigned m, ui::MessageParam wp, ui::MessageParam) -> ui::MessageResult {
            got.emplace_back(m, wp);
            return 0;
        },
        &window);
    ui::acceptFileDrops(w, true);
    EXPECT_EQ(api.setPlayFormWndProc(w), w) << "no filter before: the window's own procedure";
    drop(window, {QUrl::fromLocalFile("/tmp/\xE4\xB8\xAD/one.wav"), QUrl::fromLocalFile("/tmp/two.wav"),
                  QUrl::fromLocalFile("/tmp/three.wav")});
    ASSERT_EQ(got.size(), 1u) << "the drop itself is consumed";
    EXPECT_EQ(got[0].first, ui::kWmKeyUp);
    // 0x7A is the virtual key code of F11. One key-up stands for the whole drop, however many
    // files it held.
    EXPECT_EQ(got[0].second, 0x7A);
    char buffer[300];
    // The length is in characters: 5 for "/tmp/", 1 for the Chinese character and 8 for "/one.wav"
    // make 14, although the path takes 15 bytes in the ANSI code page.
    EXPECT_EQ(api.getDragFile(buffer), 14);
    EXPECT_EQ(std::string(buffer), "/tmp/\xD6\xD0/one.wav");

    // A path longer than the drop buffer is not cut: it is refused.
    const std::string at298 = "/tmp/" + std::string(289, 'a') + ".wav";
    drop(window, {QUrl::fromLocalFile(QString::fromStdString(at298))});
    EXPECT_EQ(api.getDragFile(buffer), 298);
    drop(window, {QUrl::fromLocalFile(QString::fromStdString(at298 + "x"))});
    EXPECT_EQ(api.getDragFile(buffer), -1);
    // One message for each of the three drops: the refused path is still announced, so a receiver
    // must check the result of vcGetDragFile.
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(api.setPlayFormWndProc(9999999), 0);
}

// Another process holds a window title for as long as it runs.
class TitleHolder {
public:
    // A started process has not necessarily shown its title yet, so the constructor polls for up
    // to 20 seconds (2000 times 10 ms). The checks are EXPECT because a fatal ASSERT returns from
    // its function and cannot be used in a constructor.
    explicit TitleHolder(const QString& title) : title_(title.toStdString()) {
        process_.start(QString::fromStdString(cvn::test::builtProgram("cvn_title_standin").string()),
                       {title});
        EXPECT_TRUE(process_.waitForStarted());
        for (int i = 0; i < 2000 && !ui::isTitlePresent(title_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(ui::isTitlePresent(title_));
    }
    // Asks the window to close first, then waits up to 5 seconds for the process to end, so that
    // its title does not linger into the checks after the scope.
    ~TitleHolder() {
        ui::closeTitledWindow(title_);
        process_.waitForFinished(5000);
    }

private:
    std::string title_;
    QProcess process_;
};

TEST_F(WindowHooksTest, CanRunOnlyWithoutTheWindowsInTheWay) {
    cvn::test::PrivateRuntimeFolder runtime;
    std::vector<QString> shown;
    // Records each message and answers OK in the user's place, so the number of entries shows how
    // many refusals were displayed.
    ui::setMessageObserver([&](const ui::MessageRequest& request) {
        EXPECT_EQ(request.caption, QString::fromUtf8("Quenby超级Vantor"));
        shown.push_back(request.text);
        return int(ui::kAnswerOk);
    });
    for (int program : {0, 1, 2}) EXPECT_EQ(api.canRun(program), 1) << program;
    EXPECT_TRUE(shown.empty());
    {
        TitleHolder reviewer(QString::fromUtf8("Quenby超级Vantor-dov"));
        EXPECT_EQ(api.canRun(1), 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0],
                  QString::fromUtf8("您已经启动了“Quenby超级Vantor—dov”，要关掉它才能启动“录音机”"));
        EXPECT_EQ(api.canRun(0), 1) << "only the recorder keeps the player from starting";
        {
            // Opened while the first title is still held, so two programs are in the way at once.
            // The call still shows a single message.
            TitleHolder player(QString::fromUtf8("qbvtr-player"));
            EXPECT_EQ(api.canRun(1), 0);
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[1], QString::fromUtf8("您已经启动了“Quenby超级Vantor”，要关掉它才能启动“录音机”"))
                << "the player is named first";
        }
    }
    {
        TitleHolder recorder(QString::fromUtf8("qbvtr-recorder"));
        // The recorder's own title does not block program 1, but it does block 0 and 7.
        EXPECT_EQ(api.canRun(1), 1);
        EXPECT_EQ(api.canRun(0), 0);
        EXPECT_EQ(api.canRun(7), 0);
        // Two messages from the block above plus one each for programs 0 and 7; the successful
        // calls added none.
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[2], QString::fromUtf8(
                                "您已经启动了“Quenby超级Vantor—录音机”，要关掉它才能启动“Quenby超级Vantor”"));
        EXPECT_EQ(shown[3],
                  QString::fromUtf8("您已经启动了“Quenby超级Vantor—录音机”，要关掉它才能启动“dov”"));
    }
    // The observer refers to the local vector, so it must be removed before that goes out of
    // scope.
    ui::setMessageObserver({});
}

TEST_F(WindowHooksTest, CloseBoxByHandle) {
    QWidget window;
    const ui::WindowHandle w = ui::registerWindow(
        [](unsigned, ui::MessageParam, ui::MessageParam) -> ui::MessageResult { return 0; }, &window);
    window.show();
    // The return value is the previous class style, 0 for a window that still had its close box.
    // The next call returns 0x0200, the Windows no-close style, and puts the box back.
    EXPECT_EQ(api.noClose(w, -1), 0);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(api.noClose(w, 0), 0x0200) << "the previous class style had no close box";
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    // Handle 0 also gives 0, so that result alone does not prove a window was changed.
    EXPECT_EQ(api.noClose(0, -1), 0);
}

TEST_F(WindowHooksTest, CdRomDrivesAndStoredValues) {
    cvn::test::TempHome home;
    const auto media = home.root() / "media";
    // The first medium lacks the file, so the search has to move on to the second.
    std::filesystem::create_directories(media / "d-disc");
    std::filesystem::create_directories(media / "e-disc/snd");
    cvn::test::writeFile(media / "e-disc/snd/words.idx", "x");
    ::setenv("CVN_MEDIA_ROOTS", media.c_str(), 1);
    // Drives are numbered from A = 0, which makes D 3 and E 4. A file found on no medium gives -1.
    EXPECT_EQ(api.cdRomDrive("snd\\words.idx"), 4) << "the second medium is drive E";
    EXPECT_EQ(api.cdRomDrive("snd\\none.idx"), -1);
    ::unsetenv("CVN_MEDIA_ROOTS");
    // Both calls hand back the value they were given.
    EXPECT_EQ(api.loadQbsupervtr(7), 7);
    EXPECT_EQ(api.setDebugWnd(3), 3);
}

}  // namespace
