// Every help topic a window or dialog of the suite opens has its page, and the help
// window can be used while the start-up tips are open.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>

#include "gui_app.h"
#include "learner_input.h"
#include "modal_answer.h"
#include "platform/help/help.h"
#include "ui/skin/cinterface.h"
#include "ui/windows/modal.h"
#include "ui/windows/tipsforms.h"

namespace {

// The topic names the sources open: "::htmlsrc/<topic>.htm", the dialogs' help pages
// and usage tips (whose detail button opens the page of the same name), and the
// "help-<topic>" link labels.
QSet<QString> topicsNamedInTheSources() {
    // Each pattern captures the topic as group 1. The "re" delimiter is needed because some
    // patterns contain )" themselves. A topic put together at run time has no literal to match.
    const QRegularExpression patterns[] = {
        QRegularExpression(R"re(htmlsrc/([A-Za-z0-9_-]+)\.htm)re"),
        QRegularExpression(R"re(helpPage\("([A-Za-z0-9_-]+)"\))re"),
        QRegularExpression(R"re(TTipForm\(this,\s*"([A-Za-z0-9_-]+)")re"),
        QRegularExpression(R"re("help-([A-Za-z0-9_-]+)")re"),
    };
    QSet<QString> topics;
    QDirIterator files(QStringLiteral(CVN_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Tests are left out because their own strings, such as the patterns above, are not topics
        // a window opens.
        if (file.contains("/tests/") || file.contains("/build")) continue;
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(source.readAll());
        for (const QRegularExpression& pattern : patterns)
            for (auto match = pattern.globalMatch(text); match.hasNext();)
                topics.insert(match.next().captured(1));
    }
    return topics;
}

QTextBrowser* helpWindow() {
    // allWidgets() also lists hidden widgets and embedded browsers; isWindow() drops the embedded
    // ones, while visibility is left to the caller.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(w); browser && browser->isWindow()) return browser;
    return nullptr;
}

}  // namespace

TEST(HelpTopics, EveryTopicTheWindowsOpenHasItsPage) {
    guiApp();
    QSet<QString> topics = topicsNamedInTheSources();
    // With a wrong source folder the set would be almost empty, and the loop below would pass
    // while proving little.
    ASSERT_GT(topics.size(), 10) << "the source scan found too little to trust";
    // Topics the start page and the dialogs' links name.
    for (const char* wired : {"index", "play", "Options", "popdict", "SpellForm-Hotkey", "cvnvtr_intro"})
        topics.insert(wired);
    for (const QString& topic : topics) {
        EXPECT_TRUE(platform::help::showHelp("cvnvtr3.chm::htmlsrc/" + topic + ".htm"))
            << topic.toStdString();
        // The return value is backed by the text on show, which must lack the "help topic not
        // found" sentence. That sentence is Chinese itself, so the ideograph check below would not
        // catch it.
        const QString shown = platform::help::shownHelpText();
        EXPECT_FALSE(shown.contains(QString::fromUtf8("找不到帮助主题"))) << topic.toStdString();
        EXPECT_TRUE(shown.contains(QRegularExpression(QString::fromUtf8("[\\x{4e00}-\\x{9fff}]"))))
            << topic.toStdString() << " has no Chinese text";
    }
    // Closed so that a later test waiting for a visible help window does not find this one.
    if (QTextBrowser* browser = helpWindow()) browser->close();
}

TEST(HelpTopics, TheHelpWindowOpenedFromTheStartUpTipsTakesInputAtOnce) {
    guiApp();
    int pressesInHelp = 0;
    bool tipsStillOpen = false;
    const bool answered = cvn::test::answerModal<VtrTipsForm>(
        [] {
            VtrTipsForm tips;
            vtrmain::runModal(&tips);
        },
        [&](VtrTipsForm& tips) {
            // A failed ASSERT here leaves just this lambda; tipsStillOpen then stays false, so the
            // checks after answerModal() still fail.
            SkinImage* detail = tips.skin().GetButton("btDetailHelp");
            ASSERT_NE(detail, nullptr);
            ASSERT_TRUE(cvn::test::clickOn(*detail));
            QTextBrowser* browser = nullptr;
            ASSERT_TRUE(
                cvn::test::waitFor([&] { return (browser = helpWindow()) && browser->isVisible(); }, 5000))
                << "no help window";
            struct PressCounter : QObject {
                int* count;
                explicit PressCounter(int* c) : count(c) {}
                bool eventFilter(QObject*, QEvent* e) override {
                    // Only presses count, so one click gives 1; returning false lets the event go
                    // on to the viewport.
                    if (e->type() == QEvent::MouseButtonPress) ++*count;
                    return false;
                }
            } counter(&pressesInHelp);
            // A text browser gets its mouse events through its viewport, so both the filter and
            // the click belong there.
            browser->viewport()->installEventFilter(&counter);
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
            browser->viewport()->removeEventFilter(&counter);
            // Read here because the dialog is a local of the first lambda and is gone once that
            // returns.
            tipsStillOpen = tips.isVisible();
        });
    ASSERT_TRUE(answered);
    EXPECT_TRUE(tipsStillOpen);
    EXPECT_EQ(pressesInHelp, 1) << "the help window does not take the mouse while the tips are open";
    // Once the tips close, the help window stays, a window of its own.
    QTextBrowser* browser = helpWindow();
    // The tips object has been destroyed by now and would have taken a child window with it.
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->parentWidget(), nullptr);
    browser->close();
}
