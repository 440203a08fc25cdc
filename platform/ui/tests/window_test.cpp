// The borderless window services: drag strips by title, drag rules registered
// and removed in any order, wheel turns as keys, file drops, message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "learner_input.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/dragstrip.h"
#include "platform/ui/drops.h"
#include "platform/ui/messagefilters.h"
#include "platform/ui/skinnedwindow.h"
#include "platform/ui/windowservices.h"
#include "qt_app.h"
#include "test_env.h"

namespace {

using namespace platform::ui;

// Holds what the window tests share: the application object that widgets need, a simulated file
// drop and a close request sent through the X server.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { cvn::test::guiApp(); }
    // A drop as the desktop delivers it: the drag enters, then the drop.
    static void dropOn(QWidget& window, const QMimeData& mime) {
        // The enter has to go first: Qt passes a drop on only to a widget that accepted the drag
        // before.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
    }
    // The window manager's close request (WM_DELETE_WINDOW) sent to the window's X window.
    static bool askWindowManagerClose(QWidget& window) {
        // Null when Qt does not run on X11; the caller then fails its assertion and does not wait
        // for a request that was never sent.
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11) return false;
        xcb_connection_t* c = x11->connection();
        auto atom = [c](const char* name) {
            // The 0 asks the server to create the atom if it does not exist yet. The reply is
            // allocated by xcb and has to be freed here; free accepts the null of a failed
            // request.
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
            const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            std::free(reply);
            return a;
        };
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        // The data is read as 32 bit units, which matches the data32 fields filled below.
        event.format = 32;
        event.window = static_cast<xcb_window_t>(window.winId());
        event.type = atom("WM_PROTOCOLS");
        // The first unit names the protocol, the second carries the time, as window managers send
        // it.
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the X server delivers the event to the client that created the
        // window, which is this program.
        xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        // xcb buffers requests, so without the flush the event could stay in this process.
        // Returning true means only that the request was sent.
        xcb_flush(c);
        return true;
    }
};

TEST_F(WindowTest, CaptionStripFollowsTheTitle) {
    // A title, a point in the window and whether the strip should cover it. Neighbouring points
    // such as x 685 and 686 pin down the last column inside.
    struct Case {
        const char* title;
        QPoint point;
        bool inside;
    } cases[] = {
        {"CorvaneBrellin4", {10, 10}, true},
        {"CorvaneBrellin4", {10, 30}, false},
        {"CorvaneBrellin4", {685, 5}, true},
        {"CorvaneBrellin4", {686, 5}, false},
        {"CorvaneBrellin4-Dialog", {364, 5}, true},  // "Dialog" wins: width 400 - 35
        {"CorvaneBrellin4-Dialog", {365, 5}, false},
        {"xyz", {1, 1}, false},
        {"Lomvet", {10, 299}, true},  // the full height
        {"Corvane英语Mirelle", {899, 39}, true},
    };
    for (const Case& c : cases) {
        // The size is the same for every case. Some strips reach beyond the width of 400, so they
        // do not depend on it, while the dialog strip ends at 400 - 35 = 365, making x 364 its
        // last column.
        const QRect strip = captionStrip(QString::fromUtf8(c.title), 400, 300);
        EXPECT_EQ(strip.contains(c.point), c.inside) << c.title << " " << c.point.x() << "," << c.point.y();
    }
}

TEST_F(WindowTest, DragRulesAreIndependentAndMoveTheWindow) {
    QWidget a, b;
    auto* child = new QWidget(&a);  // the rules must never take a window's own children for themselves
    a.setWindowTitle("CorvaneBrellin4");
    a.setGeometry(100, 100, 700, 400);
    b.setWindowTitle("CorvaneBrellin4-Dialog");
    // A null window is refused and registers nothing.
    EXPECT_FALSE(registerDragWindow(nullptr));
    ASSERT_TRUE(registerDragWindow(&a));
    ASSERT_TRUE(registerDragWindow(&b));
    // Removing the first one registered does not disturb the second.
    unregisterDragWindow(&a);
    EXPECT_FALSE(isDragWindow(&a));
    EXPECT_TRUE(isDragWindow(&b));
    // The child made above is the only one, so finding it shows that registering and unregistering
    // left the window's children alone.
    EXPECT_EQ(a.findChild<QWidget*>(), child);
    unregisterDragWindow(&a);  // twice is harmless
    unregisterDragWindow(&b);
    EXPECT_FALSE(isDragWindow(&b));

    registerDragWindow(&a);
    a.show();
    // The position is read only after the window is on screen, since showing it can still move it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    const QPoint before = a.pos();
    // A press inside the strip starts a move (by the window manager, or by us
    // where there is none); a press below it is left to the window.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 10), a.mapToGlobal(QPointF(20, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&a, &press);
    // An accepted press shows that the drag rule took it before the window could handle it as a
    // click.
    EXPECT_TRUE(press.isAccepted());
    // Moves 40 pixels right and 40 down with the left button held.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 50), a.mapToGlobal(QPointF(60, 50)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&a, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(60, 50), a.mapToGlobal(QPointF(60, 50)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&a, &release);
    QTest::qWait(50);
    // Only a change of position is required, not an exact place, because a window manager may be
    // the one doing the move.
    EXPECT_NE(a.pos(), before);
    unregisterDragWindow(&a);
}

// Collects the key codes that reach the widget, so that the wheel test can see which keys were
// made from the turns.
class KeyRecorder : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

TEST_F(WindowTest, WheelBecomesFunctionKeysOnlyWhenAsked) {
    KeyRecorder w;
    w.setWindowTitle("CorvaneBrellin4");
    // The second argument switches on the turning of wheel steps into keys.
    registerDragWindow(&w, true);
    auto turn = [&](int delta) {
        // One notch of a usual wheel is 120: a positive turn must arrive as F11, a negative one as
        // F12.
        QWheelEvent wheel(QPointF(5, 50), QPointF(5, 50), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &wheel);
    };
    turn(120);
    turn(-120);
    EXPECT_EQ(w.keys, (std::vector<int>{Qt::Key_F11, Qt::Key_F12}));
    registerDragWindow(&w, false);  // registering again replaces the rule
    turn(120);
    // The count stays at the two keys from before, so this turn produced none.
    EXPECT_EQ(w.keys.size(), 2u);
}

TEST_F(WindowTest, FirstDroppedLocalFileIsTakenWhole) {
    // 250 characters of three bytes each in UTF-8, with 9 bytes around them, make 759 bytes.
    const QString longName = "/tmp/" + QString(250, QChar(0x4E2D)) + ".mp3";  // far beyond 199 bytes
    QMimeData data;
    // The web address comes first and has to be skipped; the second local file must not replace
    // the first.
    data.setUrls({QUrl("https://example.org/x.mp3"), QUrl::fromLocalFile(longName),
                  QUrl::fromLocalFile("/tmp/b.wav")});
    ASSERT_TRUE(firstDroppedFile(&data).has_value());
    EXPECT_EQ(*firstDroppedFile(&data), longName);
    QMimeData text;
    text.setText("not a file");
    // Text without any URL does not count as a file, and a null pointer gives no value.
    EXPECT_FALSE(hasDroppedFiles(&text));
    EXPECT_FALSE(firstDroppedFile(nullptr).has_value());
}

TEST_F(WindowTest, MessageBoxesCanBeAnsweredWithoutShowing) {
    std::vector<QString> seen;
    // While an observer is set it supplies the answers, so messageBox returns without waiting for
    // a user.
    setMessageObserver([&](const MessageRequest& r) {
        seen.push_back(r.text);
        return r.buttons == MessageButtons::YesNo ? int(kAnswerNo) : int(kAnswerOk);
    });
    EXPECT_EQ(messageBox("one"), kAnswerOk);
    EXPECT_EQ(messageBox("two", "caption", MessageButtons::YesNo), kAnswerNo);
    // The observer refers to the local list, so it has to be taken out before the test ends.
    setMessageObserver({});
    EXPECT_EQ(seen, (std::vector<QString>{"one", "two"}));
}

// An automatic run takes the first button, and 否 where a question asks for a choice.
TEST_F(WindowTest, AnAutomaticRunAnswersNoWhereNoIsTheDefault) {
    // Kept to restore the environment for later tests. A null array means that the variable was
    // not set, which differs from one set to nothing.
    const QByteArray kept = qgetenv("CVN_NONINTERACTIVE");
    qputenv("CVN_NONINTERACTIVE", "1");
    MessageRequest question{"open?", {}, MessageButtons::YesNo, MessageIcon::Question};
    EXPECT_EQ(messageBox(question), kAnswerYes);
    // The same question now has No as its default, and the automatic answer has to change with it.
    question.defaultNo = true;
    EXPECT_EQ(messageBox(question), kAnswerNo);
    // With a single Ok button there is no No to choose, so the default flag has no effect.
    question.buttons = MessageButtons::Ok;
    EXPECT_EQ(messageBox(question), kAnswerOk);
    if (kept.isNull())
        qunsetenv("CVN_NONINTERACTIVE");
    else
        qputenv("CVN_NONINTERACTIVE", kept);
}

TEST_F(WindowTest, AMessageBoxsTextKeepsClearOfItsEdges) {
    // A short text, and the excerpt reminder's, which wraps.
    const QString texts[] = {
        QString::fromUtf8("句子文件打开错误"),
        QString::fromUtf8(
            "摘录的句子的声音存放在 /home/learner/.local/share/cvnvtr3/sibling/usersnd "
            "文件夹下，请不要随便删除该文件夹及其内容 \r\n\r\n下次摘录句子还要提醒您这一点吗？")};
    for (const QString& text : texts) {
        // Starts out as a failure, so the test also fails if the timer never finds a box; the
        // check below clears it.
        QString fault = "no message box came";
        bool answered = false;
        // The box is looked at once it shows, then answered with a click on its Yes button.
        QTimer look;
        // messageBox blocks in its own event loop, so the box can be examined only from a timer
        // that fires inside that loop.
        look.setInterval(50);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Waits for a visible box, and makes sure that only one tick examines and answers it.
            if (!box || !box->isVisible() || answered) return;
            answered = true;
            // The name Qt itself gives the text label of a message box.
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            if (!label) {
                fault = "the box has no text label";
            } else {
                const QRect room = label->contentsRect();
                // Works out where the text falls inside the label, using the label's own alignment
                // and wrapping.
                const QRect drawn = label->fontMetrics().boundingRect(
                    room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                    label->text());
                // Moved into the coordinates of the box, so that margins are measured from the
                // box's edges and not from the label's.
                const QRect inBox(label->mapTo(box, drawn.topLeft()), drawn.size());
                fault.clear();
                if (!room.contains(drawn)) fault += "the text is wider or higher than its label; ";
                // The right edge of a QRect is its last column, hence the 1: in a box 400 wide,
                // text ending at column 370 leaves 29. At least 24 is asked for at the sides and
                // 12 at the top.
                if (inBox.left() < 24 || box->width() - 1 - inBox.right() < 24 || inBox.top() < 12)
                    fault += QString("margins left %1, right %2, top %3; ")
                                 .arg(inBox.left())
                                 .arg(box->width() - 1 - inBox.right())
                                 .arg(inBox.top());
            }
            // Pictures are saved only when the variable names a folder; the text length keeps the
            // two file names apart.
            if (const char* folder = std::getenv("CVN_SHOT_DIR"))
                box->grab().save(QString("%1/message-box-%2.png").arg(folder).arg(text.size()));
            // If the button is missing or the click fails, the box is ended directly, so that
            // messageBox still returns.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes); !yes || !cvn::test::clickOn(*yes))
                box->done(QMessageBox::Yes);
        });
        look.start();
        // Tied to the timer object, so it is dropped when this round of the loop ends and cannot
        // close the box of the next one.
        QTimer::singleShot(10000, &look, [] {  // never left waiting on a box
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        EXPECT_EQ(messageBox(text, "caption", MessageButtons::YesNo), kAnswerYes);
        look.stop();
        EXPECT_EQ(fault.toStdString(), "") << text.toStdString();
    }
}

TEST_F(WindowTest, OnlyWebAndMailAddressesAndOurDocumentsOpen) {
    std::vector<QUrl> opened;
    // Receives the addresses in place of a real browser or mail program and reports success, so a
    // false result below comes from openUrl's own check.
    setOpenUrlObserver([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    const std::pair<const char*, bool> addresses[] = {
        {"https://example.org/a b", true},
        {"http://example.org/a?b=c", true},
        {"HTTPS://example.org", true},
        {"mailto:someone@example.org", true},
        {"file:///tmp/x", false},  // local files are documents, opened as such
        {"javascript:alert(1)", false},
        {"--help", false},
        {"-e", false},
        {"", false},
        {"ftp://example.org", false},
        {"smb://host/share", false},
        {"http://a\nb", false},
        {"http://a\r\nX: y", false},
        {"http:///no-host", false},
    };
    for (const auto& [address, allowed] : addresses)
        EXPECT_EQ(openUrl(QUrl(QString::fromUtf8(address))), allowed) << address;
    // Four addresses in the table are allowed; the count shows that none of the refused ones
    // reached the observer.
    EXPECT_EQ(opened.size(), 4u);

    // A mail address keeps only what the mail program shows the user.
    opened.clear();
    // Subject and body stay, with the key of the body written in lower case; the copy address and
    // the attachment are dropped.
    EXPECT_TRUE(openUrl(QUrl("mailto:a@b.org?subject=Hi&cc=x@y.org&attach=/etc/passwd&Body=text")));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("mailto:a@b.org?subject=Hi&body=text"));

    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("doc.rtf"), "{\\rtf1}");
    // Upper case letters in the ending and a space in the name must not keep a document from
    // opening.
    cvn::test::writeFile(home.path("Lesson Page.HTM"), "<html></html>");
    cvn::test::writeFile(home.path("start.desktop"), "[Desktop Entry]\nExec=id\n");
    // The name says PDF but the content starts like an ELF program, so the name alone must not
    // decide. The literal is split because the E would otherwise be read as part of the hex
    // escape.
    cvn::test::writeFile(home.path("program.pdf"),
                         "\x7f"
                         "ELF\x02\x01");
    // Refused for its content as well: a text file that begins with an interpreter line.
    cvn::test::writeFile(home.path("script.txt"), "#!/bin/sh\nid\n");
    // A folder and a link to a program, both with the ending of a document, have to be refused
    // too.
    std::filesystem::create_directories(home.path("folder.htm"));
    std::filesystem::create_symlink("/usr/bin/id", home.path("linked.mp3"));
    const std::pair<const char*, bool> documents[] = {
        {"doc.rtf", true},      {"Lesson Page.HTM", true},
        {"missing.rtf", false}, {"start.desktop", false},
        {"program.pdf", false}, {"script.txt", false},
        {"folder.htm", false},  {"linked.mp3", false},
        {"/usr/bin/id", false}, {"", false},
    };
    opened.clear();
    // Relative names are looked up in the temporary home, as the full path of the first opened
    // document confirms below.
    for (const auto& [document, allowed] : documents) EXPECT_EQ(openDocument(document), allowed) << document;
    setOpenUrlObserver({});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(home.path("doc.rtf").string())));
}

// Overrides the virtual handler, to show that the handle registered in the base class constructor
// reaches the derived class when a message arrives.
class EchoWindow : public SkinnedWindow {
protected:
    MessageResult handleMessage(unsigned m, MessageParam w, MessageParam) override {
        return m == 2259 ? w : 0;
    }
};

TEST_F(WindowTest, SkinnedWindowIsFramelessAndHasAHandle) {
    // Made on the heap so that the test can delete it and then look at the handle it leaves.
    auto* w = new EchoWindow;
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    const WindowHandle h = w->handle();
    EXPECT_TRUE(isWindow(h));
    // The link is checked both ways, from handle to object and from object to handle.
    EXPECT_EQ(windowObject(h), w);
    EXPECT_EQ(handleOf(w), h);
    EXPECT_EQ(sendMessage(h, 2259, 42), 42);
    delete w;
    // Deleting the window has to end its handle, after which a send gives 0 and not the echo.
    EXPECT_FALSE(isWindow(h));
    EXPECT_EQ(sendMessage(h, 2259, 42), 0);
}

TEST_F(WindowTest, DropsReachTheFiltersWithEveryPathWhole) {
    QWidget window;
    std::vector<std::filesystem::path> got;
    int handlerCalls = 0;
    // The widget is given as the owner, which ties the handle to the window that receives the
    // drops.
    WindowHandle w = registerWindow(
        [&](unsigned, MessageParam, MessageParam) -> MessageResult { return ++handlerCalls; }, &window);
    installMessageFilter(w, [&](unsigned m, MessageParam wp, MessageParam) -> std::optional<MessageResult> {
        if (m != kWmDropFiles) return std::nullopt;
        // wParam carries a pointer to the list of paths; it is copied out during the call, so the
        // test does not depend on how long the list lives.
        got = reinterpret_cast<const DroppedFiles*>(wp)->paths;
        // A value, even 0, consumes the message, so the handler behind the filter must not be
        // called.
        return 0;
    });
    ASSERT_TRUE(acceptFileDrops(w, true));
    EXPECT_TRUE(window.acceptDrops());
    // 413 bytes in all, ending in a non-ASCII name given as UTF-8 bytes; the path has to come
    // through neither cut nor converted.
    const std::string longName = "/tmp/" + std::string(400, 'x') + "/\xE4\xB8\xAD.wav";
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(longName)), QUrl("https://example.org/a.mp3"),
                  QUrl::fromLocalFile("/tmp/b.wav")});
    dropOn(window, mime);
    // The web address between the two local files is left out and the order of the others is kept.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].string(), longName);
    EXPECT_EQ(got[1].string(), "/tmp/b.wav");
    EXPECT_EQ(handlerCalls, 0) << "the filter consumed the drop";

    // Switching drops off must stop the same data from arriving, although the filter is still
    // installed.
    ASSERT_TRUE(acceptFileDrops(w, false));
    got.clear();
    dropOn(window, mime);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(acceptFileDrops(0, true));
}

TEST_F(WindowTest, CloseBoxOffRefusesTheWindowManagerOnly) {
    QWidget window;
    WindowHandle w =
        registerWindow([](unsigned, MessageParam, MessageParam) -> MessageResult { return 0; }, &window);
    window.show();
    // The result is the earlier setting: on at first, then off when the same call is repeated.
    EXPECT_EQ(setCloseBox(w, false), std::optional<bool>(true));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    // Qt hides a window when its flags are changed, so it has to be shown again afterwards.
    EXPECT_TRUE(window.isVisible()) << "changing the decorations keeps the window shown";
    EXPECT_EQ(setCloseBox(w, false), std::optional<bool>(false));
    // The window manager asks the window to close: refused.
    ASSERT_TRUE(askWindowManagerClose(window));
    // Up to 20 short rounds give the request time to arrive before the window is checked to be
    // still there.
    for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(setCloseBox(w, true), std::optional<bool>(false));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    // An unknown handle gives no value, which keeps it apart from an earlier setting of off.
    EXPECT_EQ(setCloseBox(9999999, true), std::nullopt);
    ASSERT_TRUE(askWindowManagerClose(window));
    // A loaded machine can take seconds to carry the request through the X server.
    QDeadlineTimer deadline(20000);
    // Ends as soon as the window closes; the 20 seconds are used up only when it does not.
    while (window.isVisible() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(window.isVisible()) << "with the close box back the request closes the window";
}

}  // namespace
