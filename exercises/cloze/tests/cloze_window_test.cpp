// The cloze window on a three-blank lesson ("Jerry", "cheese", "Jerry"): the
// keys of both modes, picking words, marking, trying again, the link states,
// and what the window keeps and does when it closes or cannot load.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

#include "cloze_fixture.h"
#include "exercises/cloze/edge_tiles.h"
#include "learner_input.h"
#include "platform/ui/skinimage.h"
#include "platform/web/webpane.h"
#include "ui/core/settings.h"
#include "ui/skin/groups.h"

namespace cloze::test {
namespace {

struct Links {
    bool submit, redo, print;
    bool operator==(const Links&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Links& l) {
    return out << "submit " << l.submit << " redo " << l.redo << " print " << l.print;
}

class ClozeWindow : public ClozeTest {
protected:
    Links links() const {
        EXPECT_EQ(form->lbPrintProblem->isEnabled(), form->lbPrintAnswer->isEnabled());
        return {form->lbSubmit->isEnabled(), form->lbRedo->isEnabled(), form->lbPrintProblem->isEnabled()};
    }
    void pick(const QString& word) {
        const auto found = form->lsWord->findItems(word, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << word.toStdString();
        ASSERT_TRUE(cvn::test::doubleClickOn(*form->lsWord->viewport(),
                                             form->lsWord->visualItemRect(found.first()).center()));
    }
    // Clicks one of the links under the page at its place.
    static ::testing::AssertionResult press(QLabel* link) { return cvn::test::clickOn(*link); }
    // Clicks the window's shown image (a box or a caption button) of that tag at its place.
    ::testing::AssertionResult press(const QString& tag) {
        for (platform::ui::SkinImage* image : form->findChildren<platform::ui::SkinImage*>())
            if (image->tag() == tag && image->isVisible()) return cvn::test::clickOn(*image);
        return ::testing::AssertionFailure() << "no shown image " << tag.toStdString();
    }
    QString answerText(int n) {
        return page(QString("document.getElementById('answ%1').textContent").arg(n)).toString();
    }
    QString style(int n, const char* property) {
        return page(QString("getComputedStyle(document.getElementById('Blk%1')).%2").arg(n).arg(property))
            .toString();
    }
};

TEST_F(ClozeWindow, ChooseModeFillsBlanksFromTheListMarksAndTriesAgain) {
    ASSERT_NE(start(1), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"hide"}));
    EXPECT_TRUE(form->chooseMode());
    EXPECT_EQ(listed(), QStringList({"cheese", "Jerry", "Jerry"})) << "one entry per blank, sorted";
    EXPECT_EQ(focused(), "Blk0");
    EXPECT_EQ(links(), (Links{true, false, true}));

    // Picking fills the blank, takes the word off the list and moves on.
    pick("cheese");
    EXPECT_EQ(value(0), "cheese");
    EXPECT_EQ(listed(), QStringList({"Jerry", "Jerry"}));
    EXPECT_EQ(focused(), "Blk1");
    EXPECT_EQ(links(), (Links{true, false, false}));
    // A filled blank given another word hands the old one back.
    focusBlank(0);
    pick("Jerry");
    EXPECT_EQ(value(0), "Jerry");
    EXPECT_EQ(listed(), QStringList({"cheese", "Jerry"}));
    // Backspace empties a filled blank into the list; nothing can be typed.
    focusBlank(0);
    key(Qt::Key_Backspace);
    ASSERT_TRUE(waitFor([&] { return listed().size() == 3; }));
    EXPECT_EQ(value(0), "");
    EXPECT_EQ(listed(), QStringList({"cheese", "Jerry", "Jerry"}));
    key(Qt::Key_A, "a");
    key(Qt::Key_Backspace);
    EXPECT_EQ(value(0), "");
    EXPECT_EQ(listed().size(), 3) << "Backspace in an empty blank returns nothing";

    // Without a blank in focus picking only says so.
    page("document.activeElement.blur()");
    messages.clear();
    pick("cheese");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(listed().size(), 3);
    // Nothing selected: nothing happens.
    focusBlank(0);
    form->lsWord->clearSelection();
    ASSERT_TRUE(cvn::test::doubleClickOn(*form->lsWord->viewport(), {form->lsWord->viewport()->width() / 2,
                                                                     form->lsWord->viewport()->height() - 4}))
        << "a double click below the words";
    EXPECT_EQ(value(0), "");

    focusBlank(0);
    pick("Jerry");
    pick("cheese");
    ASSERT_TRUE(press(form->lbSubmit));
    // Right blanks hide behind their green word; the wrong (empty) one keeps its
    // place with the word in brackets after it.
    EXPECT_EQ(style(0, "visibility"), "hidden");
    EXPECT_EQ(answerText(0), "Jerry");
    EXPECT_EQ(page("getComputedStyle(document.getElementById('answ0')).color").toString(), "rgb(0, 128, 0)");
    EXPECT_EQ(style(1, "visibility"), "hidden");
    EXPECT_EQ(style(2, "visibility"), "visible");
    EXPECT_EQ(answerText(2), "[Jerry]");
    EXPECT_EQ(page("getComputedStyle(document.getElementById('answ2')).color").toString(), "rgb(255, 0, 0)");
    EXPECT_EQ(links(), (Links{false, true, false}));

    // Trying again: every word back in the list, the wrong blank emptied and focused.
    ASSERT_TRUE(press(form->lbRedo));
    EXPECT_EQ(listed(), QStringList({"cheese", "Jerry", "Jerry"}));
    EXPECT_EQ(answerText(2), "");
    EXPECT_EQ(answerText(0), "Jerry");
    EXPECT_EQ(style(0, "visibility"), "hidden");
    EXPECT_EQ(focused(), "Blk2");
    EXPECT_EQ(links(), (Links{true, true, true}));

    // All right now: the redo link stays; trying again empties nothing.
    pick("Jerry");
    ASSERT_TRUE(press(form->lbSubmit));
    EXPECT_EQ(answerText(2), "Jerry");
    EXPECT_EQ(links(), (Links{false, true, false}));
    ASSERT_TRUE(press(form->lbRedo));
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(value(2), "Jerry");
    EXPECT_EQ(links(), (Links{true, true, true}));
}

TEST_F(ClozeWindow, SpellModeKeysMoveOnAndMarkingComparesAsTyped) {
    ASSERT_NE(start(0), nullptr);
    EXPECT_FALSE(form->chooseMode());
    EXPECT_TRUE(form->lsWord->isHidden());
    EXPECT_EQ(focused(), "Blk0");
    for (const char* c : {"j", "E", "r", "R", "y"}) key(Qt::Key_A, c);
    EXPECT_EQ(value(0), "jErRy");
    key(Qt::Key_Space, " ");
    EXPECT_EQ(focused(), "Blk1");
    EXPECT_EQ(value(0), "jErRy") << "the space moved on instead of typing";
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Blk2");
    // In the last blank Space types as usual.
    key(Qt::Key_Space, " ");
    EXPECT_EQ(focused(), "Blk2");
    EXPECT_EQ(value(2), " ");
    page("document.getElementById('Blk1').value = 'cheese '");
    page("document.getElementById('Blk2').value = 'Jerry'");
    EXPECT_EQ(links(), (Links{true, false, true})) << "typing changes no link";
    ASSERT_TRUE(press(form->lbSubmit));
    EXPECT_EQ(style(0, "visibility"), "hidden") << "other capitals are right";
    EXPECT_EQ(answerText(1), "[cheese]") << "a trailing blank is wrong";
    EXPECT_EQ(value(1), "cheese ");
    EXPECT_EQ(style(2, "visibility"), "hidden");
    EXPECT_EQ(links(), (Links{false, true, false}));
}

TEST_F(ClozeWindow, ALessonWithoutBlanks) {
    openBook("$Plain||plain.mp3\r\n[00:00.50]Nothing is marked here.\r\n", "plain");
    ASSERT_NE(start(1, kNewWordsOnly), nullptr);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(focused(), "");
    ASSERT_TRUE(press(form->lbSubmit));
    EXPECT_EQ(links(), (Links{false, false, false}));
    ASSERT_TRUE(press(form->lbRedo));
    EXPECT_EQ(focused(), "");
}

TEST_F(ClozeWindow, RandomBlanksOnScreenAreThoseOfThePrintSource) {
    ASSERT_NE(start(0, kRandomWords, -1, 3), nullptr);
    EXPECT_EQ(doCloze, (std::vector<int>{-1, 0, 4, 3}));
    const std::string source = cvn::test::readFile(folder() / "tmpclzechtml.htm");
    int inSource = 0;
    for (std::size_t at = source.find("<input"); at != std::string::npos; at = source.find("<input", at + 1))
        ++inSource;
    EXPECT_EQ(page("document.getElementsByTagName('input').length").toInt(), inSource);
    EXPECT_EQ(form->words().size(), inSource);
    EXPECT_TRUE(
        page("document.body.textContent").toString().contains(QString::fromUtf8("汤姆和杰瑞喜欢奶酪")));
}

TEST_F(ClozeWindow, BlanksFarDownALongPageTakeTheFocusTheKeysAndTheirMarks) {
    // Sentences out of sight are laid out only when shown: a blank there must
    // still take the focus, show in the pane, type and be marked.
    std::string lyrics = "$Long||long.mp3\r\n";
    for (int i = 0; i < 300; ++i)
        lyrics += "[00:00.50]Sentence " + std::to_string(i) + " says something about the weather.\r\n";
    openBook(lyrics, "long");
    ASSERT_NE(start(0, kRandomWords, 0, 3), nullptr);
    const int last = form->words().size() - 1;
    ASSERT_GT(last, 100);
    const QString lastId = QString("Blk%1").arg(last);
    auto inView = [&](const QString& id) {
        return page("(function(){var r=document.getElementById('" + id +
                    "').getBoundingClientRect();return r.height>0&&r.top>=0&&r.bottom<=innerHeight;})()")
            .toBool();
    };
    EXPECT_FALSE(inView(lastId));
    focusBlank(last - 1);
    key(Qt::Key_Space, " ");
    EXPECT_EQ(focused(), lastId);
    EXPECT_TRUE(waitFor([&] { return inView(lastId); }));
    key(Qt::Key_A, "x");
    EXPECT_EQ(value(last), "x");

    // Every blank but the last gets its word; trying again empties only the last and brings it back into
    // view.
    page(
        "(function(){var i=document.getElementsByTagName('input');for(var k=0;k<i.length-1;k++)"
        "i[k].value=document.getElementById('answ'+i[k].id.substring(3)).getAttribute('name');})()");
    page("document.activeElement.blur(); window.scrollTo(0, 0)");
    ASSERT_TRUE(press(form->lbSubmit));
    EXPECT_EQ(style(0, "visibility"), "hidden");
    EXPECT_EQ(style(last, "visibility"), "visible");
    EXPECT_EQ(answerText(last),
              "[" + page(QString("document.getElementById('answ%1').name").arg(last)).toString() + "]");
    EXPECT_EQ(links(), (Links{false, true, false}));
    ASSERT_TRUE(press(form->lbRedo));
    EXPECT_EQ(focused(), lastId);
    EXPECT_EQ(value(last), "");
    EXPECT_EQ(value(0), page("document.getElementById('answ0').name").toString());
    EXPECT_TRUE(waitFor([&] { return inView(lastId); }));
    EXPECT_EQ(listed().size(), last + 1);
}

TEST_F(ClozeWindow, ClosingKeepsTheWindowSettingsAndShowsThePlayerAgain) {
    ASSERT_NE(start(1), nullptr);
    EXPECT_TRUE(form->checkboxes().IsSelected("ckBlkWithNo"));
    ASSERT_TRUE(press("ckBlkWithNo"));
    ASSERT_TRUE(press("btWinMax"));
    ASSERT_TRUE(waitFor([&] { return form->isMaximized(); })) << "the window did not maximise";
    pump(50);
    form->close();
    pump(50);
    EXPECT_EQ(calls, (std::vector<std::string>{"hide", "show"}));
    EXPECT_EQ(GetUserSetting("ClozeAutoMaximize", ""), "1");
    EXPECT_EQ(GetUserSetting("ClozeBlkWithNo", ""), "0");
    ASSERT_NE(start(1), nullptr);
    EXPECT_TRUE(form->isMaximized());
    EXPECT_FALSE(form->checkboxes().IsSelected("ckBlkWithNo"));
}

TEST_F(ClozeWindow, APageThatDoesNotLoadIsReportedAndThePlayerComesBack) {
    // A frame-set without the frame, and one whose frame leads out of the page folder.
    for (const char* frameSet : {"<frameset><frame name=\"Other\" src=\"tmpclzehtml.htm\"></frameset>",
                                 "<frameset><frame name=\"English\" src=\"../lesson.lrc\"></frameset>"}) {
        cvn::test::writeFile(folder() / "htmclz100.htm", frameSet);
        calls.clear();
        messages.clear();
        EXPECT_EQ(start(1), nullptr);
        EXPECT_EQ(calls, (std::vector<std::string>{"hide", "show"}));
        EXPECT_EQ(messages.size(), 1);
    }
}

TEST_F(ClozeWindow, APageThatTakesTooLongEndsTheWaitWithAMessage) {
    ASSERT_NE(start(1), nullptr);  // pages written and frame-sets installed
    form->close();
    pump(50);
    calls.clear();
    messages.clear();
    QPointer<ClozeForm> slow = new ClozeForm(*this, folder());
    slow->setLoadTimeoutMs(0);
    EXPECT_FALSE(slow->LoadHtml(0, 1));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
    pump(50);
    EXPECT_TRUE(slow.isNull()) << "the window closed itself";
}

TEST_F(ClozeWindow, ScreenshotAfterMarking) {
    ASSERT_NE(start(1, kKeyWordsOnly, -1), nullptr);
    pick("Jerry");
    pick("Jerry");
    ASSERT_TRUE(press(form->lbSubmit));
    pump(300);
    const QString file = qEnvironmentVariable("CVN_SCREENSHOT_DIR");
    if (!file.isEmpty()) form->grab().save(file + "/cloze_marked.png");
    EXPECT_EQ(answerText(1), "[cheese]");
}

}  // namespace
}  // namespace cloze::test

namespace cloze {
namespace {

TEST(ClozeEdges, AnEdgePictureRepeatsToTheFarEdgeAtMostThirtyNineTimes) {
    const struct {
        int extent, offset, tile, copies;
    } cases[] = {{600, 30, 40, 14}, {600, 0, 40, 15},  {620, 0, 40, 15},
                 {30, 0, 40, 1},    {5000, 0, 40, 39}, {600, 0, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(edgeCopies(c.extent, c.offset, c.tile), c.copies) << c.extent;
}

}  // namespace
}  // namespace cloze
