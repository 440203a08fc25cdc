// The notebook window through the library's exports: loading (filtered or
// not), the rows and the scroll bar, adding, deleting, clearing, recall,
// sorting and matching, the host messages and the export file.
#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "host_messages.h"
#include "learner_input.h"
#include "library_state.h"
#include "modal_answer.h"
#include "notebook_exports.h"
#include "notebook_form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/skinimage.h"
#include "qt_app.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using namespace lexpad;

struct Message {
    unsigned message;
    std::intptr_t wParam;
    std::intptr_t lParam;
};

class NotebookWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        cvn::test::guiApp();
        host = platform::ui::registerWindow([this](unsigned message, auto wParam, auto lParam) {
            messages.push_back({message, wParam, lParam});
            return platform::ui::MessageResult{0};
        });
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& request) {
            boxes.push_back(request.text.toStdString());
            return answer;
        });
        fs::create_directories(home.path("notebook"));
    }
    void TearDown() override {
        bcNote_Close();
        cvn::test::pump(20);
        platform::ui::setMessageObserver({});
        platform::ui::unregisterWindow(host);
    }
    // Words w0.. with the given sources, stored without a window.
    void store(const std::vector<std::string>& sources, const char* index = "notebook\\NOTEBOOK") {
        for (const std::string& source : sources) {
            const std::string word = "w" + std::to_string(stored++);
            bcNote_AddWord(index, nullptr, word.c_str(), ("m" + word).c_str(), "p", source.c_str(), "", -1);
        }
    }
    int load(const char* filter = nullptr) {
        return bcNote_LoadEx(host, "notebook\\NOTEBOOK", nullptr, "zudovadavirazer", 30, 40, -1, -1, 0,
                             filter);
    }
    TSuperNotebookForm* window() { return loadedNotebookWindow(); }
    std::vector<std::string> rows() {
        std::vector<std::string> words;
        for (int r = 0; r < TSuperNotebookForm::kRows; ++r)
            words.push_back(window()->wordLabel(r)->text().trimmed().toStdString());
        return words;
    }
    std::string currentWord() { return window()->wordLabel(window()->row())->text().trimmed().toStdString(); }
    bool notebookExists() { return fs::exists(home.path("notebook/NOTEBOOK")); }
    // Clicks the window's image button of that name at its place.
    ::testing::AssertionResult press(const char* button) {
        auto* image = window() ? window()->findChild<platform::ui::SkinImage*>(button) : nullptr;
        if (!image) return ::testing::AssertionFailure() << "no notebook button " << button;
        return cvn::test::clickOn(*image);
    }
    // Clicks the word panel at `at` (its own coordinates) with the pointer moved
    // there first: the panel reads where the pointer is, as a real press leaves it.
    ::testing::AssertionResult clickPanelAt(QPoint at) {
        QWidget& panel = *window()->pnWord();
        const QPoint global = panel.mapToGlobal(at);
        QCursor::setPos(global);
        if (!cvn::test::waitFor([&] { return QCursor::pos() == global; }))
            return ::testing::AssertionFailure() << "the pointer did not reach the word panel";
        return cvn::test::clickOn(panel, Qt::LeftButton, Qt::NoModifier, at);
    }

    cvn::test::TempHome home;
    platform::ui::WindowHandle host = 0;
    std::vector<Message> messages;
    std::vector<std::string> boxes;
    int answer = platform::ui::kAnswerYes;
    int stored = 0;
};

TEST_F(NotebookWindowTest, LoadingOnceAndTheExportsThatNeedAWindow) {
    EXPECT_EQ(load(), -1) << "no notebook yet";
    ASSERT_EQ(messages.size(), 1u) << "a failed load closes the window like every close";
    EXPECT_EQ(messages[0].message, MSG_NOTEBOOK_FORM_UNLOAD);
    EXPECT_EQ(bcNote_ShowModal(), 0);
    bcNote_Show();
    bcNote_SetCaption("x");
    bcNote_ShowButton("btSound", 0);
    store({"", "", "", "", ""});
    EXPECT_EQ(load(), 1);
    TSuperNotebookForm* first = window();
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(bcNote_LoadAndShowEx(host, "notebook\\NOTEBOOK", nullptr, "x", 1, 2, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(window(), first);
    EXPECT_TRUE(first->isVisible()) << "shown again";
    EXPECT_EQ(first->pos(), QPoint(30, 40));
    EXPECT_TRUE(first->vsWord()->isHidden()) << "five words fit";
    EXPECT_EQ(rows(), (std::vector<std::string>{"w0", "w1", "w2", "w3", "w4"}));
    EXPECT_EQ(first->lbInfo()->text(), "No. 1 Of 5");

    // While loaded, words go into the loaded notebook even when other files are named.
    bcNote_AddWord("notebook\\OTHER", nullptr, "w5", "m5", "[p]", "", "", -1);
    EXPECT_FALSE(fs::exists(home.path("notebook/OTHER")));
    EXPECT_FALSE(first->vsWord()->isHidden());
    EXPECT_EQ(first->vsWord()->maximum(), 1);
    EXPECT_EQ(currentWord(), "w5") << "sorted by time: the new word is selected last";
    EXPECT_EQ(first->lbInfo()->text(), "No. 6 Of 6");
    bcNote_SetCaption("Lesson 1");
    EXPECT_EQ(first->lbCaption()->text(), "Lesson 1");

    messages.clear();
    bcNote_Close();
    EXPECT_FALSE(libraryState().notebookLoaded);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, MSG_NOTEBOOK_FORM_UNLOAD);
    EXPECT_EQ(messages[0].wParam, 30);
    EXPECT_EQ(messages[0].lParam, 40);
    // Without a window the words go straight to the named files.
    bcNote_AddWord("notebook\\OTHER", nullptr, "x", "y", "", "", "", -1);
    EXPECT_TRUE(fs::exists(home.path("notebook/OTHER.lib")));
}

TEST_F(NotebookWindowTest, FilteredListsDeleteOnlyTheirOwnWords) {
    store({"#vas|l1|1", "#vas|l2|1", "#vas|l1|2", ""});
    ASSERT_EQ(load("#vas|l1|1|5"), 1);
    ASSERT_TRUE(cvn::test::startWindow(*window()));
    EXPECT_EQ(window()->book().listedCount(), 2);
    ASSERT_TRUE(press("btDelete"));
    ASSERT_TRUE(press("btDelete"));  // the last listed word: the window closes and saves
    EXPECT_EQ(window(), nullptr);
    ASSERT_EQ(load(), 1);
    ASSERT_TRUE(cvn::test::startWindow(*window()));
    EXPECT_EQ(rows(), (std::vector<std::string>{"w1", "w3", "", "", ""}))
        << "the words outside the filter stay";
    // Clearing an unfiltered notebook deletes both files when the window closes.
    ASSERT_TRUE(press("btClear"));
    EXPECT_FALSE(notebookExists());
    EXPECT_FALSE(fs::exists(home.path("notebook/NOTEBOOK.lib")));
}

TEST_F(NotebookWindowTest, ClearingAFilteredNotebookDeletesTheListedWords) {
    store({"#vas|l1|1", "#vas|l2|1"});
    ASSERT_EQ(load("#vas|l1|1|5"), 1);
    ASSERT_TRUE(cvn::test::startWindow(*window()));
    answer = platform::ui::kAnswerNo;
    ASSERT_TRUE(press("btClear"));
    EXPECT_NE(window(), nullptr) << "No keeps everything";
    answer = platform::ui::kAnswerYes;
    ASSERT_TRUE(press("btClear"));
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(rows()[0], "w1");
    EXPECT_EQ(window()->book().listedCount(), 1);
}

TEST_F(NotebookWindowTest, DeletingInALongListKeepsASensibleSelection) {
    store(std::vector<std::string>(8, ""));
    ASSERT_EQ(load(), 1);
    ASSERT_TRUE(cvn::test::startWindow(*window()));
    window()->SelectPosition(7);
    EXPECT_EQ(window()->top(), 3);
    EXPECT_EQ(window()->row(), 4);
    ASSERT_TRUE(press("btDelete"));
    EXPECT_EQ(window()->current(), 6) << "the word before the deleted last one";
    EXPECT_EQ(currentWord(), "w6");
    window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    window()->grab().save(QString(CVN_BIN_DIR) + "/dialogs-notebook-long.png");  // for a look: the scroll bar
    EXPECT_EQ(window()->vsWord()->maximum(), 2);
    ASSERT_TRUE(press("btDelete"));
    ASSERT_TRUE(press("btDelete"));
    EXPECT_TRUE(window()->vsWord()->isHidden());
    EXPECT_EQ(window()->top(), 0);
    EXPECT_EQ(currentWord(), "w4");
    bcNote_Close();
    store({});
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(window()->book().listedCount(), 5) << "deletions were saved at close";
}

TEST_F(NotebookWindowTest, RecallHidesMeaningsUntilClicked) {
    store({"", ""});
    bcNote_AddWord("notebook\\NOTEBOOK", nullptr, "w2", "", "", "", "", -1);  // an empty meaning
    ASSERT_EQ(load(), 1);
    ASSERT_TRUE(cvn::test::startWindow(*window()));
    ASSERT_TRUE(press("btThinkMean"));
    EXPECT_TRUE(window()->meaningLabel(0)->isHidden());
    EXPECT_EQ(window()->AddWord("x", "y", "", "", "", true), -1) << "no adding during recall";
    EXPECT_NE(boxes.back().find("词义回想"), std::string::npos);
    // A click in the empty meaning area shows the meaning; a click on it hides it again.
    const QLabel* meaning = window()->meaningLabel(1);
    ASSERT_TRUE(clickPanelAt(meaning->geometry().center()));
    EXPECT_FALSE(meaning->isHidden());
    EXPECT_EQ(window()->current(), 1);
    window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    window()->grab().save(QString(CVN_BIN_DIR) + "/dialogs-notebook-recall.png");  // for a look
    ASSERT_TRUE(cvn::test::clickOn(*const_cast<QLabel*>(meaning)));
    EXPECT_TRUE(meaning->isHidden());
    ASSERT_TRUE(press("rbSortBySrc"));
    EXPECT_FALSE(window()->sortedBySource()) << "no sorting during recall";
    ASSERT_TRUE(press("btStopThinkMean"));
    EXPECT_FALSE(window()->meaningLabel(0)->isHidden());

    // The export button writes word and meaning lines, empty meanings included, to
    // the name given in its save dialog.
    const fs::path exported = home.path("words");
    ASSERT_TRUE(cvn::test::answerSaveDialog([&] { EXPECT_TRUE(press("btExport")); },
                                            QString::fromStdString(exported.string())))
        << "the export button showed no save dialog";
    EXPECT_EQ(cvn::test::readFile(home.path("words.txt")), "w0\r\nmw0\r\nw1\r\nmw1\r\nw2\r\n\r\n");
}

TEST_F(NotebookWindowTest, SourcesSortMatchAndTellTheHost) {
    store({"#vas|l|30", "#vas|l|10", "other text", "#vas|l|20", "#vas|l|10"});
    ASSERT_EQ(load(), 1);
    ASSERT_TRUE(cvn::test::startWindow(*window()));
    window()->MatchWithSource(15);
    EXPECT_TRUE(window()->sortedBySource());
    EXPECT_EQ(rows(), (std::vector<std::string>{"w2", "w1", "w4", "w3", "w0"}));
    EXPECT_EQ(currentWord(), "w4") << "the last word of the lower source";
    window()->MatchWithSource(-5);
    EXPECT_EQ(window()->current(), 0);
    window()->MatchWithSource(20);
    EXPECT_EQ(currentWord(), "w3");

    messages.clear();
    answer = platform::ui::kAnswerNo;
    // A word is chosen by a click on its phonetics (the column runs on past the panel's edge).
    const auto choose = [&](int row) {
        QLabel& phonetics = *window()->pronLabel(row);
        return cvn::test::clickOn(phonetics, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(4, phonetics.height() / 2));
    };
    ASSERT_TRUE(choose(0));  // "other text": no recognised form
    ASSERT_TRUE(press("btShowSource"));
    ASSERT_TRUE(choose(1));
    ASSERT_TRUE(press("btShowSource"));
    ASSERT_TRUE(press("btMatchWithSrc"));
    cvn::test::waitFor([&] { return messages.size() >= 3; });
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].message, MSG_SHOW_WORD_SRC);
    EXPECT_EQ(messages[0].wParam, 0);
    EXPECT_EQ(messages[1].wParam, 10);
    EXPECT_EQ(messages[2].message, MSG_MATCH_WITH_SRC);
    EXPECT_EQ(boxes.size(), 2u) << "each explanation until the learner declines it";

    // Back to the order of storing, the selected word stays selected.
    ASSERT_TRUE(press("rbSortByTime"));
    EXPECT_EQ(currentWord(), "w1");
}

TEST_F(NotebookWindowTest, HeaderSectionsMoveTheirColumns) {
    store({""});
    ASSERT_EQ(load(), 1);
    ASSERT_TRUE(cvn::test::startWindow(*window()));
    // The word column's right edge dragged from 112 to 150 pixels.
    QHeaderView& header = *window()->hdWord();
    const int edge = header.sectionViewportPosition(0) + header.sectionSize(0) - 1;
    const int middle = header.height() / 2;
    ASSERT_EQ(cvn::test::widgetUnder(*header.viewport(), {edge, middle}), header.viewport());
    QTest::mousePress(header.viewport(), Qt::LeftButton, Qt::NoModifier, {edge, middle});
    QTest::mouseMove(header.viewport(), {edge + 38, middle});
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, Qt::NoModifier, {edge + 38, middle});
    ASSERT_EQ(header.sectionSize(0), 150);
    EXPECT_EQ(window()->wordLabel(2)->width(), 148);
    EXPECT_EQ(window()->meaningLabel(2)->x(), 152);
    EXPECT_EQ(window()->pronLabel(2)->x(), 150 + 172 + 2);
}

TEST_F(NotebookWindowTest, AHundredWordsPerOpening) {
    store({""});
    ASSERT_EQ(load(), 1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(window()->AddWord("a" + std::to_string(i), "m", "", "", "", true), 1);
    EXPECT_EQ(window()->AddWord("late", "m", "", "", "", true), -1);
    EXPECT_NE(boxes.back().find("请先关闭一下生词笔记本"), std::string::npos);
    EXPECT_EQ(window()->vsWord()->maximum(), 101 - 5);
}

// On a full disk every change that cannot be written is told once, and the
// files keep the words as they were: an add, a deletion saved at closing, and
// an add without a window.
TEST_F(NotebookWindowTest, ChangesThatCannotBeWrittenAreToldAndTheFilesStay) {
    store({"", "", ""});
    const std::string index = cvn::test::readFile(home.path("notebook/NOTEBOOK"));
    const std::string data = cvn::test::readFile(home.path("notebook/NOTEBOOK.lib"));
    ASSERT_EQ(bcNote_LoadAndShowEx(host, "notebook\\NOTEBOOK", nullptr, "x", 30, 40, 0, 0, 0, nullptr), 1);
    ASSERT_TRUE(cvn::test::startWindow(*window()));
    QPixmap shot;
    const auto told = [this](const char* start) {
        return boxes.size() == 1 && boxes[0].rfind(start, 0) == 0;
    };
    {
        cvn::test::FileSizeLimit fullDisk(4);
        boxes.clear();
        bcNote_AddWord("notebook\\NOTEBOOK", nullptr, "late", "m", "", "", "", -1);
        EXPECT_TRUE(told("单词没有加入生词笔记本")) << boxes.size();
        EXPECT_EQ(window()->book().listedCount(), 3);

        boxes.clear();
        ASSERT_TRUE(cvn::test::clickOn(*window()->findChild<platform::ui::SkinImage*>("btDelete")));
        EXPECT_EQ(window()->book().listedCount(), 2);
        EXPECT_TRUE(boxes.empty()) << "a deletion reaches the files when the window closes";
        shot = window()->grab();  // saved once the disk takes files again
        bcNote_Close();
        EXPECT_TRUE(told("生词笔记本的修改没有保存")) << boxes.size();

        boxes.clear();
        bcNote_AddWord("notebook\\NOTEBOOK", nullptr, "late", "m", "", "", "", -1);
        EXPECT_TRUE(told("单词没有加入生词笔记本")) << boxes.size();
    }
    if (const char* folder = std::getenv("CVN_SCREENSHOT_DIR"))
        shot.save(QString(folder) + "/notebook-after-failed-delete.png");
    EXPECT_EQ(cvn::test::readFile(home.path("notebook/NOTEBOOK")), index);
    EXPECT_EQ(cvn::test::readFile(home.path("notebook/NOTEBOOK.lib")), data);
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(window()->book().listedCount(), 3);
}

// An add the disk cannot take leaves no trace: where there was no notebook, no
// empty files stay behind, with a full disk or with a folder where the index goes.
TEST_F(NotebookWindowTest, AFailedAddToANewNotebookLeavesNoFiles) {
    {
        cvn::test::FileSizeLimit fullDisk(0);
        boxes.clear();
        bcNote_AddWord("notebook\\NEW", nullptr, "late", "m", "", "", "", -1);
        EXPECT_EQ(boxes.size(), 1u);
    }
    EXPECT_FALSE(fs::exists(home.path("notebook/NEW")));
    EXPECT_FALSE(fs::exists(home.path("notebook/NEW.lib")));

    fs::create_directories(home.path("notebook/HELD"));
    boxes.clear();
    bcNote_AddWord("notebook\\HELD", nullptr, "late", "m", "", "", "", -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("单词没有加入生词笔记本", 0), 0u) << boxes[0];
    EXPECT_FALSE(fs::exists(home.path("notebook/HELD.lib")));
}

}  // namespace
