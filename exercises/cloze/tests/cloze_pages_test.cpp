// The printable problem and answer pages of the three-blank lesson ("Jerry",
// "cheese", "Jerry"), numbered and not, in both modes; their failures and the
// hint before the browser opens.
#include <filesystem>

#include "cloze_fixture.h"
#include "exercises/cloze/printable_pages.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "ui/core/settings.h"

namespace cloze::test {
namespace {

// The spacing writeAnswerPage() puts after each answer.
const std::string kGap = "&nbsp;&nbsp;&nbsp;&nbsp;";

class ClozePages : public ClozeTest {
protected:
    std::string file(const char* name) { return cvn::test::readFile(folder() / name); }
    void setNumbered(bool numbered) {
        // ChangeSelection() flips the box, so it is called only when the state differs; asking for
        // the state already set changes nothing.
        if (form->checkboxes().IsSelected("ckBlkWithNo") != numbered)
            form->checkboxes().ChangeSelection("ckBlkWithNo");
    }
    // The text of a printable page between the body's start and its end.
    std::string body(const std::string& page) {
        // Without both tags the whole text is returned, so a failed check still has something to
        // print.
        const auto from = page.find("<body"), to = page.find("</body>");
        return from == std::string::npos || to == std::string::npos ? page : page.substr(from, to - from);
    }
};

// The blanks in page order are Jerry, cheese, Jerry, while the word list is cheese, Jerry, Jerry.
// Cheese is therefore option 1 and both Jerrys are option 2, and the expected texts below follow
// from these two orders.
TEST_F(ClozePages, ChooseModeProblemAndAnswerPages) {
    ASSERT_NE(start(1), nullptr);
    setNumbered(true);
    form->lbPrintProblem_click();
    EXPECT_EQ(file("ClzChoice.txt"), "cheese\r\nJerry\r\nJerry\r\n");
    const std::string problem = body(file("ClozeProblem.htm"));
    for (const char* blank : {"[1]_____________", "[2]_____________", "[3]_____________"})
        EXPECT_NE(problem.find(blank), std::string::npos) << blank;
    EXPECT_EQ(problem.find("<input"), std::string::npos);
    // The repeated word stands twice in the choices with one number.
    EXPECT_NE(problem.find(platform::codepage::utf8ToAnsi("<p>选项：</p>") +
                           "\r\n1) cheese\r\n&nbsp;&nbsp&nbsp;&nbsp;"
                           "2) Jerry\r\n&nbsp;&nbsp&nbsp;&nbsp;2) Jerry\r\n&nbsp;&nbsp&nbsp;&nbsp;"),
              std::string::npos)
        << problem;
    EXPECT_EQ(opened, QStringList({QString::fromStdString((folder() / "ClozeProblem.htm").string())}));

    // Numbered: the answer page is the list, each blank with its option number.
    form->lbPrintAnswer_click();
    // The answer page reuses the choice file but writes it in blank order, each word with its
    // option number: blank 1 is Jerry, so the first line is "2)Jerry".
    EXPECT_EQ(file("ClzChoice.txt"), "2)Jerry\r\n1)cheese\r\n2)Jerry\r\n");
    EXPECT_EQ(file("ClozeAnswer.htm"), "[1]&nbsp;2) Jerry" + kGap + "<br>[2]&nbsp;1) cheese" + kGap +
                                           "<br>[3]&nbsp;2) Jerry" + kGap + "<br>");
    // Not numbered: the text with the answers in place.
    setNumbered(false);
    // The same file name now holds a full page made from the source page, no longer just the list.
    form->lbPrintAnswer_click();
    const std::string answers = body(file("ClozeAnswer.htm"));
    for (const char* answer :
         {"<b><u>2)Jerry</u></b><a id = \"answ0\"", "<b><u>1)cheese</u></b><a id = \"answ1\"",
          "<b><u>2)Jerry</u></b><a id = \"answ2\""})
        EXPECT_NE(answers.find(answer), std::string::npos) << answer << "\n" << answers;
    EXPECT_EQ(answers.find("<input"), std::string::npos);
    form->lbPrintProblem_click();
    // The problem page is printed again because the one on disk still has the numbers from the
    // first print.
    EXPECT_EQ(body(file("ClozeProblem.htm")).find("[1]"), std::string::npos);
    EXPECT_NE(body(file("ClozeProblem.htm")).find("<a id=wrd1>and</a> _____________<a id = \"answ0\""),
              std::string::npos);
}

TEST_F(ClozePages, SpellModePagesHaveNoChoices) {
    ASSERT_NE(start(0), nullptr);
    // Removes any file left in the folder, so its absence after printing shows that spell mode
    // wrote none.
    std::filesystem::remove(folder() / "ClzChoice.txt");
    setNumbered(true);
    form->lbPrintProblem_click();
    EXPECT_FALSE(std::filesystem::exists(folder() / "ClzChoice.txt"));
    EXPECT_EQ(body(file("ClozeProblem.htm")).find(platform::codepage::utf8ToAnsi("选项")), std::string::npos);
    form->lbPrintAnswer_click();
    EXPECT_EQ(file("ClozeAnswer.htm"),
              "[1]Jerry" + kGap + "<br>[2]cheese" + kGap + "<br>[3]Jerry" + kGap + "<br>");
    // The answer page writes the file in spell mode too, here as bare words without option
    // numbers.
    EXPECT_EQ(file("ClzChoice.txt"), "Jerry\r\ncheese\r\nJerry\r\n");
}

TEST_F(ClozePages, AFileThatCannotBeWrittenIsReportedAndNothingOpens) {
    // The inner folder "x" makes the target a folder that is not empty, so the rename over it
    // fails. Both pages write the choice file before anything else, so both prints stop there.
    ASSERT_NE(start(1), nullptr);
    // A folder in the choice file's place cannot be replaced by a file.
    std::filesystem::create_directories(folder() / "ClzChoice.txt" / "x");
    form->lbPrintProblem_click();
    form->lbPrintAnswer_click();
    // One message for each print, in the order of the clicks.
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("题目打印失败"), QString::fromUtf8("答案打印失败")}));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ClozePages, TheHintAfterTheProblemPageCanBeStopped) {
    ASSERT_NE(start(1), nullptr);
    // Declines the hint; the stored "0" below is what keeps the second print from asking again.
    answer = platform::ui::kAnswerNo;
    form->lbPrintProblem_click();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(GetUserSetting("ClozePrintProblemHint", ""), "0");
    form->lbPrintProblem_click();
    // Still 1: the second print added no box.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(opened.size(), 2) << "the page opens either way";
}

// Calls the page writer directly, with no window or lesson. As the sheet is numbered,
// writeAnswerPage() returns after writing the list, so no source page has to exist in the folder.
TEST(ClozePrintable, WordsAreEscapedInTheAnswerList) {
    cvn::test::TempHome home;
    // The flags are English only, choose mode, numbered. The answers run opposite to the word
    // list, so blank 1 gets option 2 and blank 2 gets option 1, and a mix-up of the two numbers
    // would show.
    PrintSheet sheet{home.home(), false, true, true, {"a<b", "x&y"}, {{0, "x&y"}, {1, "a<b"}}};
    ASSERT_TRUE(writeAnswerPage(sheet));
    EXPECT_EQ(cvn::test::readFile(home.path("ClozeAnswer.htm")),
              "[1]&nbsp;2) x&amp;y" + kGap + "<br>[2]&nbsp;1) a&lt;b" + kGap + "<br>");
    // The choice file keeps the raw characters; only the list is escaped.
    EXPECT_EQ(cvn::test::readFile(home.path("ClzChoice.txt")), "2)x&y\r\n1)a<b\r\n");
}

}  // namespace
}  // namespace cloze::test
