// The web engine's module is opened only once a pane is made and the event loop
// turns, or when a pane first needs its engine; a process that shows no page
// never loads Qt WebEngine, and a missing module leaves a pane that says so.
#include <gtest/gtest.h>

#include <QLabel>

#include <cstdlib>

#include "library_loaded.h"
#include "platform/print.h"
#include "platform/web/webpane.h"
#include "qt_app.h"
#include "test_env.h"

using platform::web::WebPane;

namespace {

bool webEngineLoaded() {
    return cvn::test::libraryLoaded("libQt6WebEngineCore.so.6");
}

std::filesystem::path writePage(const cvn::test::TempHome& home) {
    const auto page = home.path("alltmpfile") / "page.htm";
    cvn::test::writeFile(page, "<html><head><title>ready</title></head><body><p id=\"s1\">One</p></body></html>");
    return page;
}

}  // namespace

TEST(WebEngineLoading, OpensInTheBackgroundAfterTheFirstEventLoopTurn) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            cvn::test::guiApp();
            cvn::test::TempHome home;
            WebPane pane;
            pane.setPageStyle("p { color: red }");
            pane.bindEvent("click", "s1", [] {});
            if (webEngineLoaded()) std::exit(2);  // a pane made, nothing shown yet
            if (!cvn::test::waitFor([] { return webEngineLoaded(); })) std::exit(3);
            if (cvn::test::libraryLoaded("libmpv.so.2")) std::exit(4);
            // What the pane was told before its engine existed reaches the page.
            bool finished = false;
            pane.onLoadFinished([&](bool ok) { finished = ok; });
            pane.resize(300, 200);
            pane.show();
            if (!pane.loadFile(writePage(home))) std::exit(5);
            if (!cvn::test::waitFor([&] { return finished && pane.isBridgeReady(); }, 40000)) std::exit(6);
            const QString colour =
                pane.evaluateKit("getComputedStyle(document.getElementById('s1')).color").toString();
            // Ends without the exit handlers: they would tear down the libraries'
            // statics while the engine's threads still draw (the program itself
            // ends the engine with its application before it exits).
            std::_Exit(colour == "rgb(255, 0, 0)" && pane.view() != &pane ? 0 : 7);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(WebEngineLoading, AMissingModuleLeavesAPaneThatSaysSo) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            setenv("CVN_WEB_LIBRARY", "/nonexistent/libvtrweb.so", 1);
            cvn::test::guiApp();
            cvn::test::TempHome home;
            WebPane pane;
            pane.resize(300, 200);
            pane.show();
            const auto page = writePage(home);
            for (int attempt = 0; attempt < 2; ++attempt)
                if (pane.loadFile(page) || pane.loadUrl(QUrl("https://example.org/"))) std::exit(2);
            const auto* notice = pane.findChild<QLabel*>();
            if (!notice || !notice->isVisible() || !notice->text().contains(QString::fromUtf8("网页无法显示")))
                std::exit(3);
            // The calls that need a page do nothing, and nothing waits.
            pane.runScript("1", [](const QVariant&) { std::exit(4); });
            pane.clear();
            if (pane.evaluateKit("1").isValid() || pane.findText("One", false, 0)) std::exit(5);
            if (platform::print::printPaneToPdf(pane, home.path("page.pdf"), 1000)) std::exit(6);
            pane.view()->setFocus();
            std::exit(pane.url().isEmpty() && pane.selectedText().isEmpty() && !webEngineLoaded() ? 0 : 7);
        },
        ::testing::ExitedWithCode(0), "");
}
