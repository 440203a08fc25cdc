// Help references map to pages of the help folder; missing topics say so.
#include "platform/help/help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>

#include "qt_core_app.h"
#include "test_env.h"

namespace {

using namespace platform::help;

// Checks how help references become topic names and how the one help window shows, scrolls and
// closes. Tests that open the window call app() first, which creates the QApplication once and
// keeps it for the whole process; argc and argv are static because Qt refers to them for as long
// as it lives. Pages are written under a TempHome, where showHelp finds them.
QApplication& app() {
    static int argc = 1;
    static char name[] = "help_test";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

TEST(Help, ReferencesNameTopics) {
    // The part after "::" loses its '#' place, a leading slash, "htmlsrc/" and the extension, and
    // what is left must be a plain name. So "/htmlsrc/Options.html" gives "Options", while "a/b",
    // "../a" and an empty rest are refused.
    struct Case {
        const char* reference;
        const char* topic;  // nullptr: refused
    } cases[] = {
        {"cvnvtr3.chm", "index"},
        {"cvnvtr3.chm::htmlsrc/play.htm", "play"},
        {"cvnvtr3.chm::/htmlsrc/Options.html", "Options"},
        {"x.chm::htmlsrc/../../etc/passwd.htm", nullptr},
        {"x.chm::htmlsrc/a/b.htm", nullptr},
        {"x.chm::", nullptr},
        {"pellowhelp.chm::htmlsrc/tovasco_recite.htm#ReciteShuffle", "tovasco_recite"},
        {"x.chm::htmlsrc/../a.htm#b", nullptr},
    };
    for (const Case& c : cases) {
        auto topic = topicOf(c.reference);
        if (c.topic) {
            ASSERT_TRUE(topic.has_value()) << c.reference;
            EXPECT_EQ(*topic, c.topic);
        } else {
            EXPECT_FALSE(topic.has_value()) << c.reference;
        }
    }
}

TEST(Help, ShowsAPageOrAClearMessage) {
    app();
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("help/mytopic.htm"),
                         "<html><head><title>My topic</title></head><body>Topic text here</body></html>");
    EXPECT_TRUE(showHelp("cvnvtr3.chm::htmlsrc/mytopic.htm"));
    EXPECT_TRUE(shownHelpText().contains("Topic text here"));
    // A missing topic returns false but still fills the window with a message that quotes the
    // reference.
    EXPECT_FALSE(showHelp("cvnvtr3.chm::htmlsrc/nosuchtopic.htm"));
    EXPECT_TRUE(shownHelpText().contains("nosuchtopic"));
}

TEST(Help, APageOpensAtThePlaceItsReferenceNames) {
    app();
    cvn::test::TempHome home;
    QString body = "<html><body><p>Top</p>";
    // Enough lines to make the page taller than the window, so reaching the anchor needs
    // scrolling.
    for (int i = 0; i < 200; ++i) body += "<p>filler line</p>";
    body += "<h3><a name=\"Far\">Far down</a></h3></body></html>";
    cvn::test::writeFile(home.path("help/long.htm"), body.toStdString());
    ASSERT_TRUE(showHelp("x.chm::htmlsrc/long.htm#Far"));
    QTextBrowser* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(w); browser && browser->isVisible()) shown = browser;
    ASSERT_NE(shown, nullptr);
    // showHelp scrolls from a zero timer after it has returned, so the position must be awaited.
    EXPECT_TRUE(cvn::test::waitFor([&] { return shown->verticalScrollBar()->value() > 0; }, 2000))
        << "the page is shown at its place, not at its top";
    // Closing also deletes the window, so a later showHelp builds a new one.
    shown->close();
}

// The program ends with its last window: a help page left open does not keep it
// running (the next start would be refused), and it closes as the program quits.
TEST(Help, AnOpenHelpPageEndsWithTheProgramsLastWindow) {
    app();
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("help/mytopic.htm"), "<html><body>Topic text here</body></html>");
    QWidget mainWindow;
    mainWindow.show();
    // Opened from a dialog: the page joins the dialog while it runs and stays after it.
    QDialog dialog(&mainWindow);
    // The timer fires inside dialog.exec(), while the dialog is the active modal window, so the
    // page becomes its child. Accepting hides the dialog, which makes the page stand alone again.
    QTimer::singleShot(50, &dialog, [&] {
        showHelp("cvnvtr3.chm::htmlsrc/mytopic.htm");
        dialog.accept();
    });
    dialog.exec();
    ASSERT_TRUE(shownHelpText().contains("Topic text here"));
    bool timedOut = false;
    QTimer::singleShot(100, &mainWindow, &QWidget::close);
    // Ends the loop if closing the main window did not. A closed mainWindow is hidden but not
    // destroyed, so this timer can still fire.
    QTimer::singleShot(5000, &mainWindow, [&] {
        timedOut = true;
        QApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(timedOut) << "the program went on running after its last window closed";
    bool helpLeft = false;
    // Visibility is what counts, since a closed browser may exist until its deferred deletion
    // runs.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QTextBrowser*>(w) && w->isVisible()) helpLeft = true;
    EXPECT_FALSE(helpLeft) << "the help page closed with the program";
}

}  // namespace
