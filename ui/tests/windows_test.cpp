// The shell's windows: the tips windows, the news window, and page events
// reaching a window's procedure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include "gui_app.h"
#include "learner_input.h"
#include "page_input.h"
#include "platform/registry.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/skinimage.h"
#include "test_env.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/htmleventproc.h"
#include "ui/skin/procedure_table.h"
#include "ui/windows/messageforms.h"
#include "ui/windows/tipsforms.h"

namespace {

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        guiApp();
        platform::registry::reload();
        vtrmain::g_szAppName = vtrmain::kSettingsApplication;
        vtrmain::g_szAppPath = QString::fromStdString(home.home().string());
        vtrmain::g_szInterfaceRoot = vtrmain::g_szAppPath + "\\vtrinterface";
        vtrmain::g_szNotebookName = "NOTEBOOK";
        // The observer notes a message's text and answers OK for it. It captures this fixture, so
        // TearDown removes it before the fixture goes.
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& r) {
            messages << r.text;
            return int(platform::ui::kAnswerOk);
        });
    }
    void TearDown() override { platform::ui::setMessageObserver({}); }
    // The window's image button of that tag, or nullptr.
    static SkinImage* button(QWidget& window, const char* tag) {
        for (SkinImage* image : window.findChildren<SkinImage*>())
            if (image->tag() == tag) return image;
        return nullptr;
    }
    // A click on the window's image button of that tag at its place, the window started first.
    static ::testing::AssertionResult press(QWidget& window, const char* tag) {
        // A window that is already active is not started again, so a test can press several
        // buttons in a row. A failed start or an absent button comes back as a failure with its
        // reason, which the caller has to check.
        if (QApplication::activeWindow() != &window)
            if (auto started = cvn::test::startWindow(window); !started) return started;
        SkinImage* image = button(window, tag);
        if (!image) return ::testing::AssertionFailure() << "no button " << tag;
        return cvn::test::clickOn(*image);
    }
    cvn::test::TempHome home;
    QStringList messages;
};

TEST_F(WindowsTest, PictureTipsCycleAndRememberTheStartupBox) {
    VtrTipsForm tips;
    EXPECT_EQ(tips.numberText(), QString::fromUtf8("第 1 条"));
    tips.show();
    QTest::qWait(50);
    tips.grab().save(QString(CVN_BIN_DIR) + "/cvnvtr3-tips-window.png");  // for a look at the drawn skin
    // The centring button is there and puts a moved tip picture back in the middle.
    SkinImage* centre = button(tips, "btButtons");
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->isVisible());
    auto* hint = tips.findChild<QLabel*>("piHint");
    ASSERT_NE(hint, nullptr);
    const QPoint centred = hint->pos();
    hint->move(0, 0);
    QTest::mouseClick(centre, Qt::LeftButton);
    EXPECT_EQ(hint->pos(), centred);
    // Going back from the first tip wraps to the last, number 13, and going on from there wraps to
    // the first. numberText counts from 1 and currentTip from 0.
    ASSERT_TRUE(press(tips, "btPrevTip"));
    EXPECT_EQ(tips.numberText(), QString::fromUtf8("第 13 条"));
    ASSERT_TRUE(press(tips, "btNextTip"));
    EXPECT_EQ(tips.currentTip(), 0);
    EXPECT_TRUE(tips.checkboxes().IsSelected("chkLoadTipsAtStartup"));
    tips.show();
    // The setting is stored as text: 0 for an unchecked box and -1 for a checked one. The box
    // starts checked, so the first click writes 0.
    QTest::mouseClick(tips.checkboxes().GetButton("chkLoadTipsAtStartup"), Qt::LeftButton);
    EXPECT_EQ(GetUserSetting("ShowTips", ""), "0");
    QTest::mouseClick(tips.checkboxes().GetButton("chkLoadTipsAtStartup"), Qt::LeftButton);
    EXPECT_EQ(GetUserSetting("ShowTips", ""), "-1");
}

TEST_F(WindowsTest, UsageTipsWalkTheFileInBothDirections) {
    cvn::test::writeFile(home.path("tip_PlayLesson.txt"), "one\r\ntwo\r\nthree\r\n");
    // The parameters are set before the form is made, since the form takes its file from them.
    zuvtipsbas::SetTipsParams("tip_PlayLesson.txt", "zudovadavirazer", "user", "ShowLessonTips", "", "show",
                              false);
    {
        ZuvTipsForm form;
        EXPECT_EQ(form.tipCount(), 3);
        EXPECT_EQ(form.tipText(), "one");
        ASSERT_TRUE(press(form, "btNextTip"));
        ASSERT_TRUE(press(form, "btNextTip"));
        EXPECT_EQ(form.tipText(), "three");
        ASSERT_TRUE(press(form, "btNextTip"));
        EXPECT_EQ(form.tipText(), "one");
        ASSERT_TRUE(press(form, "btPrevTip"));
        EXPECT_EQ(form.tipText(), "three");
        EXPECT_TRUE(form.totalText().contains(QString::fromUtf8("(共3条)")));
    }
    // A file that isn't there gives a form with no tips. Stepping back must then not wrap to a
    // tip, and the total reads 0.
    zuvtipsbas::SetTipsParams("missing.txt", "zudovadavirazer", "user", "ShowLessonTips", "", "", false);
    ZuvTipsForm empty;
    EXPECT_EQ(empty.tipCount(), 0);
    ASSERT_TRUE(press(empty, "btPrevTip"));  // changes nothing
    EXPECT_EQ(empty.tipText(), "");
    EXPECT_TRUE(empty.totalText().contains(QString::fromUtf8("(共0条)")));
}

TEST_F(WindowsTest, NewsWindowPagesThroughTheNewMessages) {
    cvn::test::writeFile(home.path("news.txt"), "1.a\n2.b\n3.c\n4.new one^https://example.org/4\n5.newest\n");
    AdvForm news("news.txt", 2);
    EXPECT_EQ(news.currentLine(), 4);
    EXPECT_EQ(news.messageText(), "4.new one");
    EXPECT_EQ(news.linkText(), "https://example.org/4");
    EXPECT_TRUE(news.linkShown());
    ASSERT_TRUE(press(news, "btNextTip"));
    EXPECT_EQ(news.currentLine(), 5);
    EXPECT_FALSE(news.linkShown());
    ASSERT_TRUE(press(news, "btNextTip"));
    EXPECT_EQ(news.currentLine(), 5);
    ASSERT_TRUE(press(news, "btPrevTip"));
    ASSERT_TRUE(press(news, "btPrevTip"));
    EXPECT_EQ(news.currentLine(), 4);
    EXPECT_TRUE(news.countText().contains(QString::fromUtf8("当前为第1条")));
    // Closing records the message on screen as the last one seen.
    news.close();
    EXPECT_EQ(cvn::test::readFile(home.path("corvaneadv.no")), "4");
}

class EventWindow : public QWidget {
    Q_OBJECT
public:
    EventWindow() {
        ProcedureTable::of(this).add({{"EHtmlEventHandler", [this] { EHtmlEventHandler(); }},
                                      {"CHtmlEventHandler", [this] { CHtmlEventHandler(); }}});
    }
    QStringList calls;
    // Both procedures read the event from the pane, so the test must set this before an event can
    // arrive.
    platform::web::WebPane* pane = nullptr;
    void EHtmlEventHandler() { calls << "E:" + pane->currentEvent().elementId; }
    void CHtmlEventHandler() { calls << "C:" + pane->currentEvent().elementId; }
};

TEST_F(WindowsTest, PageEventsOfALocalPageReachTheNamedProcedure) {
    cvn::test::writeFile(
        home.path("alltmpfile/lesson.htm"),
        "<html><body style='margin:0'><p id='e1' style='margin:0;height:40px'>English <b "
        "id='w3'>word</b></p><p id='c1' style='margin:0;height:40px'>中文</p></body></html>");
    EventWindow window;
    // The pane is a child of the window but lives on the stack. It is declared after the window
    // and so destroyed first; in the other order the window would delete it as its child.
    platform::web::WebPane pane(&window);
    window.pane = &pane;
    window.resize(400, 300);
    pane.resize(400, 300);
    window.show();
    clsHtmlEventProc english, chinese, unarmed;
    english.Set_Destination(&window, "EHtmlEventHandler");
    chinese.Set_Destination(&window, "CHtmlEventHandler");
    // The binding names the whole paragraph e1. A press on the word inside it still counts, and
    // the event then carries the id of the inner element, w3.
    english.bindTo(&pane, "mousedown", "e1");
    chinese.bindTo(&pane, "mousedown", "c1");
    // This one is bound to the pane but has no destination, so the double-click below must call no
    // procedure.
    unarmed.bindTo(&pane, "dblclick", "");
    ASSERT_TRUE(pane.loadFile(home.path("alltmpfile/lesson.htm")));
    ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(pane)) << "the page took no input";
    // The learner presses on the word, then on the Chinese line, then double-clicks.
    const std::optional<QPoint> word = cvn::test::settledPointOf(pane, "w3");
    ASSERT_TRUE(word.has_value()) << "the word never settled on the page";
    // QWebEngineView takes its input through an inner widget, its focus proxy; mouse events sent
    // to the view itself wouldn't reach the page.
    QWidget* surface = pane.view()->focusProxy();
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, *word);
    // Each paragraph is 40 pixels high with no margin, so y = 60 lies in the second one, and y =
    // 200 in the next step lies below both.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(10, 60));
    QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    // Page events arrive some time after the clicks, as the page runs in another process. The test
    // waits for two calls and then a little longer, so that an extra call would show in the
    // comparison.
    ASSERT_TRUE(cvn::test::waitFor([&] { return window.calls.size() >= 2; }, 10000))
        << "the presses reached " << window.calls.join(',').toStdString();
    cvn::test::pump(100);  // nothing more comes
    EXPECT_EQ(window.calls, (QStringList{"E:w3", "C:c1"}));
}

}  // namespace

#include "windows_test.moc"
