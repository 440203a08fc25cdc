// A script beside a sound shown in the main window's mixed pane: the learner's
// clicks, keys and searches in it, and the notebook's messages about its words.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "learner_input.h"
#include "modal_answer.h"
#include "page_input.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "player/panes/addcommentform.h"
#include "player/panes/display_status.h"
#include "player/panes/lesson_text.h"
#include "player/testsupport/window_fixture.h"
#include "qt_app.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/settings.h"

namespace player::test {
namespace {

using platform::web::WebPane;

// Drives the main window's lesson panes as a learner would, then checks the window state, the
// book, the files written and the messages shown. Each test starts with openScript, which pairs a
// sound of one sentence with a script of as many lines as asked; the pane helpers depend on it.
// Clicks and keys go in as input events, while results are read back by running scripts in the
// page. The page answers through the event loop, so checks on it wait in waitFor instead of
// reading at once. A timer runs all along to close the dictionary pop-up, whose own modal loop
// would otherwise hold the test.
class LessonPanesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A dictionary pop-up is modal: note where it opened and close it.
        closer.setInterval(100);
        // A modal dialog runs its own event loop, and the timer still ticks in it, so the pop-up
        // is closed without help from the blocked test. Only a modal named TMiniMainForm is closed
        // and recorded; other dialogs, such as the comment editor, are left to the test that
        // opened them.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == "TMiniMainForm") {
                // The geometry is taken before close() and is in screen coordinates, so tests must
                // map page points to the screen before comparing.
                popUps.push_back(modal->geometry());
                modal->close();
            }
        });
        closer.start();
    }
    void TearDown() override {
        // Stopped first, so that no tick acts on widgets while the base class takes the window
        // down.
        closer.stop();
        WindowTest::TearDown();
    }
    QTimer closer;
    std::vector<QRect> popUps;
    // A one-sentence sound (no sentence file) with a script of `lines` English
    // and Chinese pairs; the script opens in the mixed pane.
    void openScript(int lines) {
        // One spoken sentence gives the medium one sentence whatever `lines` is. With 3 lines the
        // script has sentences 0 to 2, but only number 0 has a span in the sound; several tests
        // rely on that gap.
        const QString mp3 = spoken("script.mp3", {"Good morning."});
        std::string text;
        for (int i = 0; i < lines; ++i) {
            text += i == 0 ? "Good morning, my friend.\r\n"
                           : "Sentence number " + std::to_string(i) + " is here.\r\n";
            // Only the Chinese text needs converting to the ANSI code page; the English lines are
            // plain ASCII and have the same bytes in both encodings.
            text += platform::codepage::utf8ToAnsi(i == 0 ? "早上好，我的朋友."
                                                          : "这是第" + std::to_string(i) + "句.");
            text += "\r\n";
        }
        // The script has to be on disk before openSound: nothing passes its name to the window,
        // which finds it while opening script.mp3, as the lesson source checked below shows.
        cvn::test::writeFile(home.path("script.txt"), text);
        openSound(mp3);
        ASSERT_EQ(window->state().g_nLessonSource, kSourceScript);
        ASSERT_NE(pane(), nullptr) << "the mixed pane did not load";
        ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(*pane())) << "the page took no input";
    }
    // Asked for on every call and not kept, so the helpers follow a change of layout: the mixed
    // pane at first, the English one once the languages are apart.
    WebPane* pane() { return window->scriptPane()->englishPane(); }
    QVariant evaluate(const QString& script) { return pane()->evaluateKit(script); }
    // The middle of an element, in the pane's coordinates.
    QPoint centreOf(const QString& target) {
        // A target such as "ste0>wrd1" is an element id and, after the '>', the id of an element
        // inside it. Word ids start again in each sentence, so a word can only be found through
        // its sentence. The box is measured again after scrollIntoView, which may move the
        // element. A box at left 40 with width 60 gives x = 70; a script without a result gives a
        // null point.
        const QVariantList box =
            evaluate(
                "(function(){var p='" + target +
                "'.split('>');var e=document.getElementById(p[0]);if(p[1])e=e.querySelector('[id=\"'+p[1]+"
                "'\"]');var r=e.getBoundingClientRect();e.scrollIntoView({block:'nearest'});"
                "r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()")
                .toList();
        return box.size() == 2 ? QPoint(box[0].toInt(), box[1].toInt()) : QPoint();
    }
    // QWebEngineView takes its input through an inner child widget, its focus proxy, so clicks and
    // focus checks must use that one and not the view.
    QWidget* surface() { return pane()->view()->focusProxy(); }
    void press(const QString& target, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // ASSERT_TRUE needs a function returning void, so helpers that use it cannot hand back a
        // result.
        ASSERT_TRUE(cvn::test::pressElement(*pane(), target, button, keys)) << target.toStdString();
    }
    QString style(const QString& target, const char* property) {
        // Reads the inline style only, not what a style sheet gives. An element that is not there
        // yields 'missing', so a test can also wait for it to appear.
        return evaluate(
                   "(function(){var p='" + target +
                   "'.split('>');var e=document.getElementById(p[0]);if(p[1])e=e.querySelector('[id=\"'+p[1]+"
                   "'\"]');return e?e.style." +
                   property + ":'missing';})()")
            .toString();
    }
    // The colour the word is drawn in.
    QString drawn(const QString& target, const char* property) {
        // The computed style has one fixed spelling, such as "rgb(224, 224, 224)", however the
        // colour was set. The word must already be in the page, as there is no 'missing' answer
        // here.
        return evaluate("(function(){var p='" + target +
                        "'.split('>');var e=document.getElementById(p[0]).querySelector('[id=\"'+p[1]+'\"]');"
                        "return getComputedStyle(e)." +
                        property + ";})()")
            .toString();
    }
    bool waitFor(const std::function<bool()>& done, int ms = 10000) {
        // Pumping keeps the event loop turning, without which page callbacks and timers would
        // never arrive. The default allows 500 rounds of 20 ms. The condition is asked once more
        // at the end, so it must be harmless to repeat.
        for (int waited = 0; waited < ms && !done(); waited += 20) pump(20);
        return done();
    }
};

TEST_F(LessonPanesTest, AScriptShowsInOneMixedPaneWithItsChineseLines) {
    openScript(3);
    EXPECT_TRUE(window->scriptPane()->isVisible());
    EXPECT_EQ(window->scriptPane()->arrangement().name, "htmmix110");
    // In the mixed layout one view serves both languages, hence the same pointer twice.
    EXPECT_EQ(window->scriptPane()->chinesePane(), pane());
    EXPECT_EQ(window->scriptPane()->commentPane(), nullptr);
    const QString text = evaluate("document.body.textContent").toString();
    EXPECT_TRUE(text.contains("Good morning, my friend.")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("早上好，我的朋友"))) << text.toStdString();
    ASSERT_GE(window->lesson().words(0).size(), 4u);
    EXPECT_EQ(window->lesson().words(0)[0].text, "Good");
    EXPECT_EQ(window->state().g_nCurSentenceNo, 0);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
}

TEST_F(LessonPanesTest, CtrlRightClickTogglesTheNewWordInTheBookAndThePage) {
    openScript(2);
    press("ste0>wrd1", Qt::RightButton, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return style("ste0>wrd1", "fontWeight") == "bold"; }));
    EXPECT_EQ(style("ste0>wrd1", "textDecoration"), "underline");
    const int slot = window->lesson().state().m_hBook;
    // The book's middle form now differs from the plain sentence, which shows that the mark
    // reached the book and not just the page.
    EXPECT_NE(bindings::pellow::bcSentence_GetMiddleEnglish(slot, 0), "Good morning, my friend.");
    press("ste0>wrd1", Qt::RightButton, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return style("ste0>wrd1", "fontWeight") == "normal"; }));
    EXPECT_EQ(bindings::pellow::bcSentence_GetPureEnglish(slot, 0), "Good morning, my friend.");
    // A right click opens the pop-up beside the word.
    EXPECT_TRUE(popUps.empty());
    press("ste0>wrd1", Qt::RightButton);
    ASSERT_TRUE(waitFor([&] { return !popUps.empty(); }));
    EXPECT_EQ(window->lesson().state().m_szPopWordText, "morning");
    // centreOf answers in the pane's coordinates and the recorded pop-up is in screen coordinates,
    // so the point is mapped before the two are compared.
    const QPoint word = surface()->mapToGlobal(centreOf("ste0>wrd1"));
    const QRect popUp = popUps.front();
    EXPECT_LT(std::abs(popUp.left() - word.x()), 400) << popUp.left() << " " << word.x();
    // The pop-up must lie wholly below or wholly above the word's centre: with the word at y 300,
    // a pop-up from 320 to 500 passes and one from 250 to 430 fails.
    EXPECT_TRUE(popUp.top() > word.y() || popUp.bottom() < word.y())
        << "the pop-up covers the word: " << popUp.top() << " " << popUp.bottom() << " " << word.y();
    // A plain left click does nothing in the English text.
    press("ste0>wrd2", Qt::LeftButton);
    // Something that must not happen gives no signal to wait for, so the events get a fixed time
    // to run before the check.
    pump(200);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
}

TEST_F(LessonPanesTest, ChineseLineClicksFollowTheStatusAndStayInsideTheBreaks) {
    openScript(31);
    // Line 30 has no span of the one-sentence medium: nothing changes.
    const int beepsBefore = window->beepCount();
    press("stc30", Qt::LeftButton);
    // The beep is the sign that the click was handled and refused. Without waiting for it, the
    // unchanged state below could simply mean that the click had not arrived yet.
    ASSERT_TRUE(waitFor([&] { return window->beepCount() > beepsBefore; }));
    EXPECT_EQ(window->state().g_nCurSentenceNo, 0);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    // Line 0 while idle: it plays from there.
    press("stc0", Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return window->state().g_nPlayerStatus == kStatusPlaying; }));
    click("btStop");
}

TEST_F(LessonPanesTest, FunctionKeysNeverReachTheBrowser) {
    openScript(2);
    // A variable on the page's window object is lost when the page loads again, so finding it
    // still 1 after the keys proves there was no reload.
    pane()->runScript("window.stayed = 1;");
    pump(100);
    ASSERT_TRUE(cvn::test::startWindow(*window));
    // The click is there to give the page the keyboard focus, 12 pixels in from the lower right
    // corner: on a surface of 800 by 600 it lands at 788, 588.
    ASSERT_TRUE(cvn::test::clickOn(*surface(), Qt::LeftButton, Qt::NoModifier,
                                   QPoint(surface()->width() - 12, surface()->height() - 12)));
    ASSERT_TRUE(waitFor([&] { return surface()->hasFocus(); })) << "the page did not take the focus";
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F11, Qt::Key_F12})
        ASSERT_TRUE(cvn::test::keyToFocus(key));
    pump(500);
    QVariant stayed;
    bool done = false;
    // The value comes back later through the callback, which writes to these locals; the test
    // therefore waits for `done` before it reads `stayed`.
    pane()->runScript("window.stayed", [&](const QVariant& v) {
        stayed = v;
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(stayed.toInt(), 1) << "the page was reloaded";
    EXPECT_FALSE(pane()->view()->isFullScreen());
}

TEST_F(LessonPanesTest, SearchStepsWrapsAndMatchesWholeWords) {
    openScript(3);
    // "Sentence" twice, in sentences 1 and 2; then back to 1.
    for (const char* expected : {"ste1", "ste2", "ste1"}) {
        // Each search goes on from the sentence found last: 1, then 2, then round to 1 again,
        // since sentence 0 has no such word. Case is ignored, as "sentence" finds "Sentence". The
        // result is -1 when found and 0 when not.
        EXPECT_EQ(window->SearchWord("English", "sentence", 0), -1);
        EXPECT_EQ(window->lesson().state().m_szFoundSentenceId, expected);
    }
    // With -1 as the last argument only whole words count, so "morn" is not found in "morning";
    // with 0, as below, the part is enough.
    EXPECT_EQ(window->SearchWord("English", "morn", -1), 0);
    EXPECT_TRUE(messages.contains(QString::fromUtf8("您要查的文字文章里没有。")));
    EXPECT_EQ(window->SearchWord("English", "morn", 0), -1);
    EXPECT_EQ(window->SearchWord("Chinese", QString::fromUtf8("朋友"), 0), -1);
}

TEST_F(LessonPanesTest, TheNotebookSourceMakesItsSentenceCurrentOnlyInsideTheBreaks) {
    openScript(3);
    window->state().g_nCurSentenceNo = 0;
    EXPECT_EQ(window->ShowWordSrc(2), 0);  // no such sentence in the medium
    EXPECT_EQ(window->state().g_nCurSentenceNo, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(window->ShowWordSrc(0), 0);
    EXPECT_EQ(window->state().g_nCurSentenceNo, 0);
}

TEST_F(LessonPanesTest, RecitationHidesEveryWordAndRevealsThemOneByOneOrBySentence) {
    openScript(2);
    // With the real count of 1 there would be no next sentence for the C key to move to at the end
    // of this test.
    window->state().g_nSentenceCount = 2;  // as over a medium with two sentences
    window->ThinkEnglish();
    // Flags in this state use -1 for true and 0 for false.
    ASSERT_EQ(window->lesson().state().m_bReciting, -1);
    // The mixed pane shows Chinese beside the English: every word is hidden, from word 0.
    ASSERT_TRUE(waitFor([&] { return drawn("ste0>wrd0", "color") == "rgb(224, 224, 224)"; }));
    EXPECT_EQ(window->lesson().state().m_reciteTables.shown(0, 3), 0);
    press("ste0>wrd1", Qt::RightButton);
    ASSERT_TRUE(waitFor([&] { return drawn("ste0>wrd1", "color") != "rgb(224, 224, 224)"; }));
    EXPECT_TRUE(popUps.empty()) << "a hidden word is revealed, not looked up";
    // Only the word clicked is revealed; its neighbour keeps the grey of hidden words.
    EXPECT_EQ(drawn("ste0>wrd0", "color"), "rgb(224, 224, 224)");
    // C reveals the current sentence and moves on to the next one.
    window->state().g_nCurSentenceNo = 0;
    // keyToFocus sends the key to whatever has the focus, so the window is made active first.
    ASSERT_TRUE(cvn::test::startWindow(*window));
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_C));
    // Word 3, the last of the sentence, was never clicked, so its change of colour can only come
    // from C revealing the whole sentence.
    ASSERT_TRUE(waitFor([&] { return drawn("ste0>wrd3", "color") != "rgb(224, 224, 224)"; }));
    EXPECT_NE(drawn("ste0>wrd0", "backgroundColor"), "rgb(224, 224, 224)");
    EXPECT_EQ(window->state().g_nCurSentenceNo, 1);
}

TEST_F(LessonPanesTest, AnExcerptKeepsItsSpanAndTheSelectedText) {
    openScript(2);
    // The search is used here for its side effect: the word it finds becomes the page's selection,
    // which DigestSeg then saves as the excerpt's text.
    ASSERT_EQ(window->SearchWord("English", "morning", 0), -1);
    ASSERT_TRUE(waitFor([&] { return pane()->selectedText() == "morning"; }));
    window->excerpts().DigestSeg("first");
    // The segment file holds the media path in the ANSI code page, so the expected path is
    // converted before the bytes are compared.
    const std::string media = platform::codepage::utf8ToAnsi(window->state().g_szMediaFile.toStdString());
    // One sentence over the whole medium: from 0 to the usable length.
    EXPECT_EQ(cvn::test::readFile(home.path("segment/first.seg")),
              media + "\r\n0\r\n" + std::to_string(window->state().g_nFileLength) + "\r\n");
    EXPECT_EQ(cvn::test::readFile(home.path("segment/first.txt")), "morning\r\n");
    // Overwritten without a selection: the old text goes.
    pane()->runScript("window.getSelection().removeAllRanges()");
    // The selection is cleared by a script in the page, so the test waits until the view reports
    // it empty; otherwise the second excerpt could still save the old word.
    ASSERT_TRUE(waitFor([&] { return pane()->selectedText().isEmpty(); }));
    window->excerpts().DigestSeg("first");
    EXPECT_TRUE(messages.contains(QString::fromUtf8("叫这个名字的摘录段已存在，覆盖吗？")));
    EXPECT_FALSE(std::filesystem::exists(home.path("segment/first.txt")));
    // The dialog refuses a name that is not one plain file name and stays open.
    NewSaveSegForm dialog(window->excerpts(), "../out", false, window.get());
    dialog.show();
    dialog.btOk_click();
    EXPECT_TRUE(dialog.isVisible());
    // A press on the sibling product's caption, which is not installed: its message, no change.
    messages.clear();
    // The captions share one object name and differ only in their Index property.
    for (QLabel* caption : dialog.findChildren<QLabel*>("lbOpMode"))
        if (caption->property("Index").toInt() == 1) QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(dialog.selected(), "Vazezuri");
    EXPECT_TRUE(dialog.teFileName->isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QString::fromUtf8("您现在没有安装《Pellow》")));
    if (const char* folder = std::getenv("CVN_SCREENSHOT_DIR"))
        dialog.grab().save(QDir(folder).filePath("excerpt-dialog.png"));
    // Taken from the segment folder, "../out" would lead here, one level up, so this is where a
    // wrongly accepted name would show.
    EXPECT_FALSE(std::filesystem::exists(home.path("out.seg")));
}

// The comment editor opened from the comment pane's link; act(dialog) plays the
// learner (the dialog is modal).
void editComment(PlayFileExForm& window, const std::function<void(panes::AddCommentForm&)>& act) {
    // The click is made by a script in the link's own pane, so the editor opens the way it does
    // for a learner. The dialog exists only while `act` runs; callers copy what they need into
    // their own variables there.
    cvn::test::answerModal<panes::AddCommentForm>(
        [&] {
            window.lesson()
                .panes()
                .pane(panes::FrameId::CommentLink)
                ->runScript("document.getElementById('EditComment').click()");
        },
        act);
}

TEST_F(LessonPanesTest, CommentsAreEditedInPlaceAndKeptInTheBook) {
    openScript(40);
    panes::LessonText& lesson = window->lesson();
    // English and Chinese apart with the comment pane.
    lesson.setLayoutFlag(panes::LayoutFlag::Mixed, 0);
    lesson.setLayoutFlag(panes::LayoutFlag::Comment, -1);
    ASSERT_TRUE(lesson.LoadAllHtml());
    WebPane* comments = lesson.panes().commentPane();
    ASSERT_NE(comments, nullptr);
    // Page ids such as stz30 use the sentence number in the lesson, while the book's functions
    // take this record number; the two must not be mixed up.
    const int record = window->core().GetSentenceNoInAll(30);
    window->state().g_nCurSentenceNo = 30;
    auto inComments = [&](const QString& script) { return comments->evaluateKit(script); };

    // No comment yet: an empty box without Delete; trailing line ends and blanks go.
    bool deleteShown = true;
    QString shown = "?";
    editComment(*window, [&](panes::AddCommentForm& dialog) {
        shown = dialog.teComment->toPlainText();
        deleteShown = dialog.skin().GetButton("btDelete")->isVisible();
        dialog.teComment->setPlainText("  Rain again.\r\n\r\n ");
        dialog.btOk_click();
    });
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(deleteShown);
    EXPECT_EQ(bindings::pellow::bcSentence_GetComment(lesson.state().m_hBook, record), "Rain again.");
    ASSERT_TRUE(
        waitFor([&] { return inComments("cvnKit.textOf('stz30')").toString().contains("Rain again."); }));
    // The comment's line break has its own id and comes right after the comment, so that deleting
    // can take both away.
    EXPECT_EQ(inComments("document.getElementById('stz30').nextElementSibling.id").toString(), "br30");
    EXPECT_EQ(
        inComments("document.getElementById('stz30').style.color").toString(),
        inComments("(function(){var e=document.createElement('i');e.style.color='#" +
                   comFunctions::ColorToHtmlHex(vtrmain::g_nCurSentenceColor) + "';return e.style.color;})()")
            .toString());
    EXPECT_EQ(lesson.ElementDisplayingStatus(panes::FrameId::Comment, "stz30"), panes::kVisible);

    // With a comment: the box shows it with Delete, and Delete takes it and its break away.
    editComment(*window, [&](panes::AddCommentForm& dialog) {
        shown = dialog.teComment->toPlainText();
        deleteShown = dialog.skin().GetButton("btDelete")->isVisible();
        dialog.btDelete_Click();
    });
    EXPECT_EQ(shown, "Rain again.");
    EXPECT_TRUE(deleteShown);
    EXPECT_EQ(bindings::pellow::bcSentence_GetComment(lesson.state().m_hBook, record), "");
    ASSERT_TRUE(waitFor([&] { return inComments("cvnKit.textOf('stz30')").toString().isEmpty(); }));
    // Null means the element is gone, while the empty text above means that stz30 is still there
    // with nothing in it.
    EXPECT_TRUE(inComments("cvnKit.textOf('br30')").isNull());

    // Sentence mode: the English and Chinese lines are rewritten, words and all.
    panes::AddCommentForm dialog(window.get());
    // This dialog is never shown: its caller and mode are set by hand, and both must be in place
    // before btOk_click, which acts on them.
    dialog.SetCallingForm(&lesson);
    dialog.SetModiMode(panes::AddCommentForm::kSentenceMode);
    dialog.teEnglish->setPlainText(" Thirty changed lines. ");
    dialog.teChinese->setPlainText(QString::fromUtf8("改过的第三十句"));
    dialog.btOk_click();
    EXPECT_EQ(bindings::pellow::bcSentence_GetPureEnglish(lesson.state().m_hBook, record),
              "Thirty changed lines.");
    ASSERT_TRUE(waitFor([&] { return style("ste30>wrd1", "color") != "missing"; }));
    EXPECT_EQ(evaluate("cvnKit.textOf('ste30')").toString(), "Thirty changed lines.");
    // The word table is rebuilt along with the page, so later lookups by word index find the new
    // text.
    ASSERT_EQ(lesson.words(30).size(), 3u);
    EXPECT_EQ(lesson.words(30)[1].text, "changed");
    WebPane* chinese = lesson.panes().chinesePane();
    EXPECT_TRUE(waitFor([&] {
        return chinese->evaluateKit("cvnKit.textOf('stc30')").toString() ==
               QString::fromUtf8("改过的第三十句");
    }));
    // Another mode changes nothing.
    panes::AddCommentForm other(window.get());
    other.SetCallingForm(&lesson);
    other.SetModiMode(1);
    other.teEnglish->setPlainText("Nothing");
    other.btOk_click();
    EXPECT_EQ(bindings::pellow::bcSentence_GetPureEnglish(lesson.state().m_hBook, record),
              "Thirty changed lines.");

    // The main window's own pane has no comments: the book changes all the same.
    window->OpenLessonEx("", -1, 0, 0, 0);
    window->state().g_nCurSentenceNo = 30;
    // The two empty options stand for the English and Chinese lines, which are left alone; only
    // the comment is given.
    window->ModifyCurSentence(std::nullopt, std::nullopt, QString("Kept."), false, false, true);
    EXPECT_EQ(bindings::pellow::bcSentence_GetComment(lesson.state().m_hBook, record), "Kept.");
}

}  // namespace
}  // namespace player::test

namespace player::test {
namespace {

TEST_F(LessonPanesTest, AnExcerptWhoseHandOffCannotBeWrittenStartsNothing) {
    openScript(2);
    // The sentence product's folder is a file here: its hand-off file cannot be written.
    cvn::test::writeFile(home.path("pellow-install"), "not a folder");
    cvn::test::writeFile(home.path("DigestFile.txt"), "stale hand-off\r\n");
    // The install path ends in a slash and names a plain file, so no path below it can be opened,
    // which makes the write fail.
    platform::registry::write(platform::registry::kCurrentUser, "SOFTWARE\\Corvanesoft\\Pellow",
                              "InstallPath", home.path("pellow-install").string() + "/");
    SaveUserSetting("PellowUserSndHint", "0");
    // The closing `true` gives the script a plain value to return, as selectAllChildren returns
    // none.
    evaluate("window.getSelection().selectAllChildren(document.body); true");
    ASSERT_TRUE(waitFor([&] { return !pane()->selectedText().isEmpty(); })) << "nothing got selected";
    // Cleared here so that the count below covers this one call.
    messages.clear();
    window->excerpts().DigestToPellow();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QString::fromUtf8("无法写入摘录文件")))
        << messages.first().toStdString();
    // The old content is still there, so the failed excerpt neither replaced nor emptied this
    // file.
    EXPECT_EQ(cvn::test::readFile(home.path("DigestFile.txt")), "stale hand-off\r\n");
}

}  // namespace
}  // namespace player::test
