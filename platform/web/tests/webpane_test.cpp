// Page events of a local page reach the bound handlers with the element id; a
// remote page gets no bridge and its links leave for the system browser.
#include "platform/web/webpane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWebEngineView>

#include "platform/ui/desktop.h"
#include "test_env.h"

namespace {

using namespace platform::web;

QApplication& app() {
    static int argc = 1;
    static char name[] = "webpane_test";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

constexpr const char* kPage = R"(<html><body style="margin:0">
<div id="lesson"><p id="s1" style="height:40px">First sentence</p><p style="height:40px"><b id="w2">word</b> more</p></div>
<a id="out" href="https://example.org/elsewhere">away</a>
</body></html>)";

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    for (int waited = 0; waited < ms && !done(); waited += 20) QTest::qWait(20);
    return done();
}

class WebPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        pane = std::make_unique<WebPane>();
        pane->resize(400, 300);
        pane->show();
        cvn::test::writeFile(home.path("page.htm"), kPage);
        pane->loadFile(home.path("page.htm"));
        ASSERT_TRUE(waitFor([&] { return pane->isBridgeReady(); })) << "the bridge never connected";
    }
    void click(const char* id) {
        pane->runScript(QString("document.getElementById('%1').dispatchEvent(new MouseEvent('mousedown',"
                                "{bubbles:true, button:2, ctrlKey:true}));")
                            .arg(id));
    }
    cvn::test::TempHome home;
    std::unique_ptr<WebPane> pane;
};

TEST_F(WebPaneTest, EventsReachTheNamedHandlerWithTheElementId) {
    std::vector<QString> calls;
    pane->bindEvent("mousedown", "lesson",
                    [&] { calls.push_back("lesson:" + pane->currentEvent().elementId); });
    pane->bindEvent("mousedown", "", [&] { calls.push_back("document:" + pane->currentEvent().elementId); });
    pane->bindEvent("dblclick", "lesson", [&] { calls.push_back("never"); });
    click("w2");
    ASSERT_TRUE(waitFor([&] { return calls.size() >= 2; }));
    EXPECT_EQ(calls, (std::vector<QString>{"lesson:w2", "document:w2"}));
    EXPECT_EQ(pane->currentEvent().button, kButtonRight);
    EXPECT_EQ(pane->currentEvent().modifiers, kCtrl);
    EXPECT_EQ(pane->currentEvent().idPath.value(1), "");  // the <p> without an id

    // A real click of the mouse arrives too.
    calls.clear();
    pane->unbindAll();
    pane->bindEvent("click", "s1", [&] { calls.push_back(pane->currentEvent().elementId); });
    QWidget* surface = pane->view()->focusProxy();
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_TRUE(waitFor([&] { return !calls.empty(); }, 5000));
    EXPECT_EQ(calls.front(), "s1");
    EXPECT_EQ(pane->currentEvent().button, kButtonLeft);
}

TEST_F(WebPaneTest, PageDecisionsAreTakenInThePage) {
    // The context menu and the function keys are cancelled by the injected script.
    QVariant result;
    bool done = false;
    pane->runScript(
        "(function(){var e=new MouseEvent('contextmenu',{bubbles:true,cancelable:true});"
        "var k=new KeyboardEvent('keydown',{bubbles:true,cancelable:true,keyCode:116});"
        "Object.defineProperty(k,'keyCode',{get:function(){return 116;}});"
        "return [document.body.dispatchEvent(e), document.body.dispatchEvent(k)];})()",
        [&](const QVariant& v) {
            result = v;
            done = true;
        });
    ASSERT_TRUE(waitFor([&] { return done; }));
    const QVariantList list = result.toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_FALSE(list[0].toBool()) << "the context menu was not cancelled";
    EXPECT_FALSE(list[1].toBool()) << "F5 was not swallowed";
}

TEST_F(WebPaneTest, LinksAwayOpenOutsideAndPageScriptsCannotReachTheBridge) {
    std::vector<QUrl> opened;
    platform::ui::setOpenUrlObserver([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // The page's own scripts run in another world: no transport, no bridge.
    QVariant seen;
    bool done = false;
    pane->runScript("typeof qt === 'undefined' ? 'none' : String(typeof qt.webChannelTransport)",
                    [&](const QVariant& v) {
                        seen = v;
                        done = true;
                    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_TRUE(seen.toString() == "none" || seen.toString() == "undefined") << seen.toString().toStdString();

    pane->runScript("document.getElementById('out').click();");
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); }, 5000));
    EXPECT_EQ(opened.front(), QUrl("https://example.org/elsewhere"));
    EXPECT_TRUE(isLocalPage(pane->url())) << "the pane left our page";
    platform::ui::setOpenUrlObserver({});
}

}  // namespace
