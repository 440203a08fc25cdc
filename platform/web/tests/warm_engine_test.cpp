// The engine kept warm: made ahead once asked, taken by the next pane that needs
// one (its page's events reach that pane), and made anew for the next when a pane
// goes. A test program of its own: keeping engines warm lasts for the process.
#include "platform/web/warm_engine.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

#include "platform/web/webpane.h"
#include "qt_app.h"
#include "test_env.h"

namespace {

using namespace platform::web;
using cvn::test::waitFor;

// The view of the engine waiting for a pane: a view in a window never shown, not in a pane.
QWebEngineView* waitingView() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() || dynamic_cast<WebPane*>(top)) continue;
        if (auto* view = qobject_cast<QWebEngineView*>(top)) return view;
        for (auto* view : top->findChildren<QWebEngineView*>(QString(), Qt::FindDirectChildrenOnly))
            return view;
    }
    return nullptr;
}

class WarmEngine : public ::testing::Test {
protected:
    void SetUp() override {
        cvn::test::guiApp();
        cvn::test::writeFile(home.path("alltmpfile") / "page.htm",
                             "<html><body style='margin:0'><p id='s1' style='height:60px;margin:0'>First "
                             "sentence</p></body></html>");
    }
    // A shown pane with the page loaded and answering.
    std::unique_ptr<WebPane> showPage(bool shown = true) {
        auto pane = std::make_unique<WebPane>();
        pane->resize(300, 200);
        if (shown) pane->show();
        EXPECT_TRUE(pane->loadFile(home.path("alltmpfile") / "page.htm"));
        EXPECT_TRUE(waitFor([&] { return pane->isBridgeReady(); }, 30000))
            << "the page's bridge never connected";
        return pane;
    }
    // A press on the sentence reaches the pane's handler.
    ::testing::AssertionResult pressReaches(WebPane& pane) {
        int presses = 0;
        pane.bindEvent("mousedown", "s1", [&] { ++presses; });
        QWidget* surface = pane.view()->focusProxy();
        if (!surface) return ::testing::AssertionFailure() << "the view has no surface";
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        if (!waitFor([&] { return presses > 0; }, 10000))
            return ::testing::AssertionFailure() << "the press never reached the pane";
        if (presses != 1) return ::testing::AssertionFailure() << presses << " presses arrived for one";
        return ::testing::AssertionSuccess();
    }
    cvn::test::TempHome home;
};

TEST_F(WarmEngine, APaneTakesTheEngineMadeAheadAndANewOneIsMadeWhenAPaneGoes) {
    keepEngineWarm();
    ASSERT_TRUE(waitFor([] { return waitingView() != nullptr; }, 30000)) << "no engine was made ahead";
    QPointer<QWebEngineView> ahead = waitingView();

    auto first = showPage();
    EXPECT_EQ(first->view(), ahead.data()) << "the pane made an engine of its own";
    EXPECT_EQ(waitingView(), nullptr);
    EXPECT_TRUE(pressReaches(*first));

    // The pane goes with its engine; a new one is made for the next pane.
    first.reset();
    ASSERT_TRUE(waitFor([&] { return ahead.isNull() && waitingView() != nullptr; }, 30000))
        << "no new engine was made when the pane went";
    QPointer<QWebEngineView> next = waitingView();

    auto second = showPage(false);
    second->show();
    EXPECT_EQ(second->view(), next.data());
    EXPECT_TRUE(pressReaches(*second));
    // With the engine taken, another pane makes its own; the pane with the engine
    // made ahead asks for no more room than it (a strip of fixed height beside a
    // text pane took the text's room so).
    auto third = showPage();
    EXPECT_NE(third->view(), next.data());
    EXPECT_TRUE(pressReaches(*third));
    EXPECT_EQ(second->sizeHint(), third->sizeHint());

    // When the panes go, the engine made anew for the next one gets its page process
    // and its empty page, before the program ends (and its leak check reads every
    // thread).
    second.reset();
    third.reset();
    QWebEngineView* last = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (last = waitingView()) && last->page()->renderProcessPid() > 0; }, 30000))
        << "no engine with a page process was made when the panes went";
    // One question at a time; its answer may come after the wait, into what it shares.
    auto state = std::make_shared<QString>();
    auto asking = std::make_shared<bool>(false);
    EXPECT_TRUE(waitFor(
        [&] {
            if (!*asking) {
                *asking = true;
                last->page()->runJavaScript("document.readyState", [state, asking](const QVariant& answer) {
                    *state = answer.toString();
                    *asking = false;
                });
            }
            return *state == "complete";
        },
        30000))
        << "the new engine's empty page never loaded";
}

}  // namespace
