// The pop-up dictionary opened from a lesson page: a right click on a word of a
// local page in a web pane opens the pop-up on that word, just below it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <optional>

#include "lexpad_exports.h"
#include "mini_main_form.h"
#include "platform/codepage.h"
#include "platform/ui/messages.h"
#include "platform/web/webpane.h"
#include "page_input.h"
#include "popup_exports.h"
#include "qt_app.h"
#include "settings_store.h"
#include "test_env.h"

namespace {

using namespace lexpad;
using platform::web::PageEvent;

TEST(PopupFromAPage, ARightClickOnAWordOpensThePopUpUnderIt) {
    cvn::test::guiApp();
    cvn::test::TempHome home;
    writePopupSetting("AutoSnd", "0");
    const int slot = bcEcDict_Open(CVN_BUILT_DICT "/cvndictec.idx", CVN_BUILT_DICT "/cvndictec.lib");
    ASSERT_GE(slot, 1);
    const auto host =
        platform::ui::registerWindow([](unsigned, auto, auto) { return platform::ui::MessageResult{0}; });
    cvn::test::writeFile(home.path("alltmpfile/lesson.htm"),
                         "<html><body style='margin:0;font-size:20px'><p style='margin:40px'>We "
                         "<span id='w1'>stopped</span> there.</p></body></html>");

    QWidget window;
    window.resize(400, 200);
    window.move(100, 100);
    platform::web::WebPane pane(&window);
    pane.resize(400, 200);
    window.show();
    std::optional<PageEvent> clicked;
    int result = 0;
    pane.bindEvent("mousedown", "w1", [&] {
        const PageEvent& event = pane.currentEvent();
        if (event.button != platform::web::kButtonRight) return;
        clicked = event;
        // The export runs a modal loop, so the host calls it from a queued call.
        QMetaObject::invokeMethod(
            &window,
            [&, event] {
                const QRect& r = event.screenRect;
                result = bcEcDict_PopSearchWnd(
                    host, slot, platform::codepage::utf8ToAnsi(event.text.toStdString()).c_str(), r.x(),
                    r.y(), r.width(), r.height(), nullptr, 1, 1);
            },
            Qt::QueuedConnection);
    });
    ASSERT_TRUE(pane.loadFile(home.path("alltmpfile/lesson.htm")));
    ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(pane)) << "the page took no input";
    const std::optional<QPoint> at = cvn::test::settledPointOf(pane, "w1");
    ASSERT_TRUE(at.has_value()) << "the word never settled on the page";
    QWidget* surface = pane.view()->focusProxy();
    const QPoint word = *at;
    // The pop-up runs modally: it is looked at and closed from inside its run.
    QPoint placed;
    QString shown;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        TMiniMainForm* popup = openPopupWindow();
        if (!popup || !popup->isVisible()) return;
        look.stop();
        shown = popup->teWord()->text();
        placed = popup->pos();
        // For a look: the page and the pop-up below its word, as the screen shows them.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
        QTest::qWait(200);
        QGuiApplication::primaryScreen()
            ->grabWindow(0, window.x(), window.y(), 450, 320)
            .save(QString(CVN_BIN_DIR) + "/dialogs-popup-from-page.png");
        popup->close();
    });
    look.start();
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, word);
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, word);
    ASSERT_TRUE(cvn::test::waitFor([&] { return result != 0; }, 20000))
        << "the pop-up did not open and close";

    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->text, "stopped");
    EXPECT_TRUE(clicked->screenRect.contains(surface->mapToGlobal(word)))
        << "the box is the word's on the screen";
    EXPECT_EQ(shown, "stop");
    EXPECT_EQ(placed,
              QPoint(clicked->screenRect.left(), clicked->screenRect.top() + clicked->screenRect.height()))
        << "just below the word";
    EXPECT_EQ(result, 1) << "found through its word form";
    platform::ui::unregisterWindow(host);
    bcEcDict_Close(slot);
}

}  // namespace
