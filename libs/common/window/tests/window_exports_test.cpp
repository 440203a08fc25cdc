// The window, help and web exports over real widgets, canvases and a local web server.
#include "window/window_exports.h"
#include "window/web_exports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <vector>

#include "export_check.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dragstrip.h"
#include "platform/ui/messages.h"
#include "platform/ui/titles.h"
#include "process_wait.h"
#include "test_env.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "common_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

platform::ui::WindowHandle handleFor(QWidget& widget) {
    return platform::ui::registerWindow(
        [](unsigned, platform::ui::MessageParam, platform::ui::MessageParam) {
            return platform::ui::MessageResult(0);
        },
        &widget);
}

TEST(WindowExports, TheLibraryExportsThem) {
    cvn::test::expectExports("libhxcomm2013.so", {"vcSetMoveWindowProc",
                                                  "vcSetMoveWindowProcEx",
                                                  "vcSetMoveWindowProcForLomvet",
                                                  "vcSetWebCtrlWndProc",
                                                  "vcRestoreWinRgn",
                                                  "vcAddRectRgn",
                                                  "vcSubstractRectRgn",
                                                  "vcMakeNoRegularWin",
                                                  "vcGetTextWidth",
                                                  "vcGetStringWidth",
                                                  "vcGetStringHeight",
                                                  "vcIfAltPressed",
                                                  "vcIfCtrlPressed",
                                                  "vcFindWindow",
                                                  "vcGetMousePosition",
                                                  "vcDrawLineBackground",
                                                  "vcHtmlHelp",
                                                  "vcHttpPage",
                                                  "vcSendMailTo",
                                                  "vcReadUrlContent",
                                                  "vcStartSp",
                                                  "vcMakeSureGenieCharacterExist",
                                                  "vcInitZuvAdv",
                                                  "vcInitZuvAdvForVoskel",
                                                  "vcEndZuvAdv",
                                                  "vcEndZuvAdvForVoskel",
                                                  "vcIfNewMsgExist",
                                                  "vcIfNewMsgExistForVoskel",
                                                  "vcSetMaxViewedMsg",
                                                  "vcSetMaxViewedMsgForVoskel"});
}

TEST(WindowExports, DragRulesByHandleInAnyOrder) {
    app();
    QWidget a, b;
    a.setWindowTitle("CorvaneBrellin4");
    b.setWindowTitle("CorvaneBrellin4-Dialog");
    const int ha = handleFor(a), hb = handleFor(b);
    EXPECT_EQ(vcSetMoveWindowProc(ha, -1), 1);
    EXPECT_EQ(vcSetMoveWindowProcEx(hb, -1, 1), 1);
    EXPECT_EQ(vcSetMoveWindowProc(ha, 0), 1);  // the first registered goes first
    EXPECT_FALSE(platform::ui::isDragWindow(&a));
    EXPECT_TRUE(platform::ui::isDragWindow(&b));
    EXPECT_EQ(vcSetMoveWindowProc(hb, 0), 1);
    EXPECT_FALSE(platform::ui::isDragWindow(&b));
    for (int bad : {0, -5, 987654}) EXPECT_EQ(vcSetMoveWindowProc(bad, -1), 0);
    EXPECT_EQ(vcSetMoveWindowProcForLomvet(ha, 1), 1);
    EXPECT_TRUE(platform::ui::isDragWindow(&a));
    EXPECT_EQ(vcFindWindow("CorvaneBrellin4-Dialog"), hb);
    EXPECT_EQ(vcFindWindow("nothing like it"), 0);
    EXPECT_EQ(vcAddRectRgn(ha, 0, 0, 10, 10), 1);
    EXPECT_EQ(vcRestoreWinRgn(ha), 1);
    EXPECT_EQ(vcRestoreWinRgn(987654), 0);
}

TEST(WindowExports, TextExtentAndRuledLines) {
    platform::canvas::RecordingCanvas canvas;
    platform::canvas::ScopedCanvasHandle dc(canvas);
    const std::string sample = platform::codepage::utf8ToAnsi("ABClp我们");
    EXPECT_EQ(vcGetStringHeight(dc.handle(), nullptr), canvas.textHeight(sample));
    EXPECT_EQ(vcGetTextWidth(dc.handle(), "abcd"), 32);
    EXPECT_EQ(vcGetStringWidth(dc.handle(), "abcd"), 32);
    EXPECT_EQ(vcGetTextWidth(999999, "abcd"), 0);
    canvas.setPen(0x123456, 3);
    EXPECT_EQ(vcDrawLineBackground(dc.handle(), 100, 30, 10, 0xFF), 1);
    ASSERT_EQ(canvas.ops.size(), 3u);  // y = 10, 20, 30
    EXPECT_EQ(canvas.ops[2].y1, 30);
    EXPECT_EQ(canvas.ops[0].colour, 0xFFu);
    EXPECT_EQ(canvas.penColour(), 0x123456u);
    EXPECT_EQ(canvas.penWidth(), 3);
    EXPECT_EQ(vcDrawLineBackground(dc.handle(), 100, 30, 0, 0xFF), 0);
}

TEST(WebExports, AddressesOpenAsOneArgumentOfAnAllowedKind) {
    app();
    std::vector<QUrl> opened;
    platform::ui::setOpenUrlObserver([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("cloze.htm"), "<html></html>");
    EXPECT_EQ(vcHttpPage("https://example.org/a?b=1"), 0);
    EXPECT_EQ(vcHttpPage("cloze.htm"), 0);
    EXPECT_EQ(vcHttpPage("missing.htm"), -1);
    EXPECT_EQ(vcHttpPage("javascript:alert(1)"), -1);
    EXPECT_EQ(vcSendMailTo("someone@example.org", "Hello there"), 0);
    EXPECT_EQ(vcSendMailTo("a@b.org -x", nullptr), -1);
    // Local pages open as documents, by path or file address; nothing else local does.
    const auto help = platform::paths::resourcePath("help/index.htm");
    ASSERT_TRUE(std::filesystem::exists(help));
    EXPECT_EQ(vcHttpPage(("file://" + help.string()).c_str()), 0);
    cvn::test::writeFile(home.path("start.desktop"), "[Desktop Entry]\nExec=id\n");
    for (const char* refused :
         {"/usr/bin/id", "file:///usr/bin/id", "start.desktop", "file:///etc/passwd", "/tmp"})
        EXPECT_EQ(vcHttpPage(refused), -1) << refused;
    platform::ui::setOpenUrlObserver({});
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_TRUE(opened[1].isLocalFile());
    EXPECT_EQ(opened[2].scheme(), "mailto");
    EXPECT_TRUE(opened[2].toString().contains("subject=Hello"));
    EXPECT_EQ(opened[3],
              QUrl::fromLocalFile(QString::fromStdString(std::filesystem::canonical(help).string())));
}

TEST(WebExports, ReadingAPageNeverPassesTheBuffer) {
    app();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray body(6000, 'x');
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, body] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 6000\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });
    std::vector<char> buffer(5000, '#');
    const std::string address =
        "http://127.0.0.1:" + std::to_string(server.serverPort()) + "/websoft_test.aspx";
    const int count = vcReadUrlContent(address.c_str(), buffer.data(), 4800);
    EXPECT_EQ(count, 4790);
    EXPECT_EQ(buffer[4790], '\0');
    EXPECT_EQ(buffer[4791], '#') << "wrote past size - 9 bytes";
    EXPECT_EQ(vcReadUrlContent("http://127.0.0.1:1/x", buffer.data(), 4800), -1);
    EXPECT_EQ(vcReadUrlContent("file:///etc/passwd", buffer.data(), 4800), -1);
    EXPECT_EQ(vcReadUrlContent(address.c_str(), buffer.data(), 10), -1);
}

TEST(WebExports, CompanionIsKeptWhenCurrentElseClosedRefreshedAndStarted) {
    app();
    cvn::test::TempHome home;
    cvn::test::PrivateRuntimeFolder runtime;  // the companion's title is fixed
    namespace fs = std::filesystem;
    // The companion and its newer backup copy each note which of them ran.
    auto writeProgram = [&](const fs::path& path, const char* name) {
        cvn::test::writeFile(path,
                             std::string("#!/bin/sh\necho ") + name + " >> \"$(dirname \"$0\")/ran.txt\"\n");
        fs::permissions(path, fs::perms::owner_all);
    };
    writeProgram(home.path("sp/companion.exe"), "old");
    writeProgram(home.path("sp/companion.bak"), "new");
    fs::last_write_time(home.path("sp/companion.bak"),
                        fs::last_write_time(home.path("sp/companion.exe")) + std::chrono::seconds(10));
    const fs::path ran = home.path("sp/ran.txt");
    auto startStandIn = [&](QProcess& process, int version) {
        process.start(QString::fromStdString(cvn::test::builtProgram("cvn_title_standin").string()),
                      {"CorvaneQuindle", "3369=" + QString::number(version)});
        ASSERT_TRUE(process.waitForStarted());
        for (int i = 0; i < 2000 && !platform::ui::isTitlePresent("CorvaneQuindle"); ++i) QTest::qWait(10);
        ASSERT_TRUE(platform::ui::isTitlePresent("CorvaneQuindle"));
    };

    // A companion answering 810 is current: it stays and nothing is started or copied.
    QProcess current;
    startStandIn(current, 810);
    EXPECT_EQ(vcStartSp("sp\\companion.exe"), 810);
    EXPECT_TRUE(platform::ui::isTitlePresent("CorvaneQuindle"));
    EXPECT_NE(cvn::test::readFile(home.path("sp/companion.exe")).find("old"), std::string::npos);
    current.kill();
    current.waitForFinished();

    // One answering 809 is closed, refreshed from the newer backup and started again.
    QProcess old;
    startStandIn(old, 809);
    EXPECT_EQ(vcStartSp("sp\\companion.exe"), 1);
    EXPECT_TRUE(cvn::test::hasFinished(old)) << "the old companion was asked to close";
    EXPECT_EQ(old.exitCode(), 0);
    EXPECT_EQ(cvn::test::readFile(home.path("sp/companion.exe")),
              cvn::test::readFile(home.path("sp/companion.bak")));
    for (int i = 0; i < 2000 && cvn::test::readFile(ran) != "new\n"; ++i) QTest::qWait(10);
    EXPECT_EQ(cvn::test::readFile(ran), "new\n");

    // Nothing running: it is just started; a missing program gives 0.
    EXPECT_EQ(vcStartSp("sp\\companion.exe"), 1);
    for (int i = 0; i < 2000 && cvn::test::readFile(ran) != "new\nnew\n"; ++i) QTest::qWait(10);
    EXPECT_EQ(cvn::test::readFile(ran), "new\nnew\n");
    EXPECT_EQ(vcStartSp("sp\\none.exe"), 0);
    EXPECT_EQ(vcStartSp(nullptr), 0);
}

}  // namespace
