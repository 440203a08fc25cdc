// Test pages of a choice-question bank: the block markup, selection and order,
// learner marks, icons, shuffled choices, escaping; and completed sentences.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "bank_fixtures.h"
#include "qbank/qbank_exports.h"
#include "test_env.h"

using namespace banktest;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// Six questions; the first has knowledge point 03-015, the second none.
int pageBank(const TempHome& home) {
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += std::to_string(i + 1) + ". Question " + std::to_string(i) +
                "\r\nA) one B) two C) three D) four\r\n#B\r\n" +
                (i == 0   ? "KNO 03-015\r\n"
                 : i == 1 ? "KNO 00-000\r\n"
                          : "");
    writeFile(home.path("qt.txt"), text);
    EXPECT_EQ(vcChoiceQtFile_AddQtTextFile("bank.dat", "qt.txt", 1, nullptr, nullptr), 6);
    return vcChoiceQtFile_Open("bank.dat", "rb", 0);
}

std::string memoryPage(int slot, const int* list, int grammar, int edit, const int* learner,
                       int shuffle = 0) {
    std::vector<char> page(200000, '\0');
    const int blocks = vcChoiceQtFile_MakeHtmlInMemEx(slot, page.data(), shuffle, 0, 0, list, 0, 1, 1,
                                                      grammar, edit, learner);
    EXPECT_GT(blocks, 0);
    return page.data();
}

// The sizes the interface does not pass: a page in memory is cut to its
// documented size and an answer list gets at most its documented entries,
// however large the bank.
TEST(ChoicePages, PagesAndAnswerListsStayInTheirDocumentedSizes) {
    TempHome home;
    const int slot = vcChoiceQtFile_Open("big.dat", "w+b", 0);
    const std::string question(510, 'q'), comment(508, 'c');
    const std::string choices =
        std::string(95, 'a') + "|" + std::string(95, 'b') + "|" + std::string(95, 'c');
    while (vcChoiceQtFile_GetRecordNum(slot) <= kQbankAnswers)
        ASSERT_EQ(vcChoiceQtFile_SetAWholeQt(slot, vcChoiceQtFile_GetRecordNum(slot), 1, question.c_str(),
                                             choices.c_str(), comment.c_str()),
                  1);
    const int records = vcChoiceQtFile_GetRecordNum(slot);

    constexpr int kGuard = 64;
    std::vector<char> page(kQbankPageBytes + kGuard, '#');
    EXPECT_EQ(vcChoiceQtFile_MakeHtmlInMem(slot, page.data(), 0, 0, 1, nullptr, 0, 0, 0, 0, nullptr),
              records);
    EXPECT_EQ(std::strlen(page.data()), std::size_t{kQbankPageBytes - 1}) << "cut, not written past";
    EXPECT_EQ(std::string(page.end() - kGuard, page.end()), std::string(kGuard, '#'));

    std::vector<int> answers(kQbankAnswers + kGuard, -5);
    EXPECT_EQ(vcChoiceQtFile_GetAnswers(slot, answers.data()), 0);
    EXPECT_EQ(answers[kQbankAnswers - 1], 1);
    EXPECT_EQ(std::vector<int>(answers.end() - kGuard, answers.end()), std::vector<int>(kGuard, -5));
    vcChoiceQtFile_Close(slot);
}

TEST(ChoicePages, PageInAFileByteForByte) {
    TempHome home;
    const int slot = vcChoiceQtFile_Open("one.dat", "w+b", 0);
    ASSERT_EQ(vcChoiceQtFile_SetAWholeQt(slot, 0, 1, "Tom & \"Jerry\" <b>", "cat|mouse", ""), 1);
    EXPECT_EQ(vcChoiceQtFile_MakeHtml(slot, "page.htm", 0, 0, 1, nullptr, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(
        readFile(home.path("page.htm")),
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>" +
            gbk("Corvane英语语法") +
            "</title>\r\n</head>\r\n<body>\r\n"
            "<img border='0' width='14' height='21'  src= ' ' id='Degree1' name='0-1000' "
            "style='cursor:hand'>\r\n"
            "<a id=\"Problem0\">1. Tom &amp; &quot;Jerry&quot; &lt;b&gt;</a><br>\r\n"
            "<table border='0'  id=\"table1\">\r\n"
            "<tr>\r\n<td width=16><img border='0' width='15' height='15'  src= '' id='RW0' "
            "style='visibility:hidden'> </td>\r\n"
            "<td width=30 align=center style=\"color: #000; margin: 0\"><input type=radio name=radio1 "
            "value=A></td>\r\n"
            "<td id=\"Choice1-0\">A) cat</td>\r\n</tr>\r\n"
            "<tr>\r\n<td width=16> </td>\r\n"
            "<td width=30 align=center style=\"color: #000; margin: 0\"><input type=radio name=radio1 "
            "value=B></td>\r\n"
            "<td id=\"Choice1-1\">B) mouse</td>\r\n</tr>\r\n"
            "<tr>\r\n<td width=10> </td>\r\n<td width=30></td>\r\n<td>"
            "<img title='" +
            gbk("看答案") +
            "' id = \"ShowAnswer0-1\" style= \"cursor:hand\" border=\"0\" "
            "src=\"showanswer.gif\" width=\"16\" height=\"16\">&nbsp;"
            "<img title='" +
            gbk("摘录题目句子到《Pellow》软件") +
            "' id = \"ToPellow0-1-1\" style= \"cursor:hand\" "
            "border=\"0\" src=\"savesentence.jpg\" width=\"14\" height=\"15\">&nbsp;"
            "</td>\r\n<tr>\r\n<td width=10> </td>\r\n<td width=30> </td>\r\n<td>"
            "<a id = \"answ1\" name = \"B-0\" style=\"color:#ff0000\"></a></td>\r\n</tr>\r\n</table>\r\n"
            "</body>\r\n</html>\r\n");
    vcChoiceQtFile_Close(slot);
    EXPECT_EQ(vcChoiceQtFile_MakeHtml(slot, "page.htm", 0, 0, 1, nullptr, 0, 0, 0, 0, 0), -1);
}

TEST(ChoicePages, SelectionOrderAndIcons) {
    TempHome home;
    const int slot = pageBank(home);
    EXPECT_EQ(vcChoiceQtFile_MakeHtml(slot, "page.htm", 0, 0, 0, nullptr, 0, 0, 0, 0, 0), 6);
    std::string page = readFile(home.path("page.htm"));
    EXPECT_NE(page.find("<body >\r\n"), std::string::npos);
    EXPECT_NE(page.find("<a id=\"Problem5\">6. Question 5</a>"), std::string::npos);
    for (const char* absent : {"GrmLnk", "Digest", "Delete", "Modify"})
        EXPECT_EQ(page.find(absent), std::string::npos);

    const int list[] = {3, 5, 3, 60};
    page = memoryPage(slot, list, 1, 1, nullptr);
    EXPECT_NE(page.find("<a id=\"Problem5\">1. Question 5</a>"), std::string::npos);
    EXPECT_NE(page.find("<a id=\"Problem3\">2. Question 3</a>"), std::string::npos);
    EXPECT_EQ(page.find("Problem60"), std::string::npos) << "an index past the end is left out";
    EXPECT_NE(page.find("<title>" + gbk("Corvane英语语法练习") + "</title>\r\n</head>\r\n<body '>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("id = \"Delete5\" style= \"cursor:hand\" border=\"0\" src=\"delete.bmp\" width='15' "
                        "height='15'>&nbsp;\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("id = \"Modify3-2\""), std::string::npos);
    EXPECT_NE(page.find("id = \"Digest3-2-1\""), std::string::npos);

    const int grammarList[] = {2, 0, 1};
    page = memoryPage(slot, grammarList, 1, 0, nullptr);
    EXPECT_NE(
        page.find("<img title='" + gbk("本题相应语法知识") +
                  "' id = \"GrmLnk0_03-015\" style= \"cursor:hand\" border=\"0\" src=\"grammarpoint.gif\" "
                  "width=\"14\" height=\"15\">&nbsp;\r\n"),
        std::string::npos);
    EXPECT_EQ(page.find("GrmLnk1_"), std::string::npos) << "knowledge point 0: no grammar icon";
    EXPECT_EQ(memoryPage(slot, grammarList, 0, 0, nullptr).find("GrmLnk"), std::string::npos);
    std::vector<char> buffer(100000);
    EXPECT_EQ(vcChoiceQtFile_MakeHtmlInMem(slot, buffer.data(), 0, 0, 0, grammarList, 0, 0, 0, 0, nullptr),
              2);
    EXPECT_NE(std::string(buffer.data()).find("GrmLnk0_03-015"), std::string::npos)
        << "with the grammar icon";

    // Random order shows every listed question once.
    EXPECT_EQ(vcChoiceQtFile_MakeHtml(slot, "page.htm", 0, 0, 0, nullptr, 1, 0, 0, 0, 0), 6);
    page = readFile(home.path("page.htm"));
    for (int i = 0; i < 6; ++i) EXPECT_NE(page.find("Problem" + std::to_string(i) + "\""), std::string::npos);
    vcChoiceQtFile_Close(slot);
}

TEST(ChoicePages, LearnerAnswersAreMarked) {
    TempHome home;
    const int slot = pageBank(home);
    const int list[] = {2, 0, 1};
    const int learner[] = {3, 2};  // record 0 answered C (wrong), record 1 answered B (right)
    const std::string page = memoryPage(slot, list, 0, 0, learner);
    const std::size_t second = page.find("id='Degree2'");
    const std::string first = page.substr(0, second), other = page.substr(second);
    EXPECT_NE(first.find("<a class = 'gray' id=\"Problem0\">1. Question 0</a>"), std::string::npos);
    EXPECT_NE(first.find("src= 'blackwrong.bmp' id='RW0' > </td>"), std::string::npos);
    EXPECT_NE(first.find("<td class ='gray' id=\"Choice1-0\">A) one</td>"), std::string::npos);
    EXPECT_NE(first.find("<td class = 'green' id=\"Choice1-1\">B) two</td>"), std::string::npos);
    EXPECT_NE(first.find("<td class = 'red' id=\"Choice1-2\">C) three</td>"), std::string::npos);
    EXPECT_NE(first.find("<td class ='gray' id=\"Choice1-3\">D) four</td>"), std::string::npos);
    EXPECT_NE(other.find("src= 'blackright.bmp' id='RW1' > </td>"), std::string::npos);
    vcChoiceQtFile_Close(slot);
}

TEST(ChoicePages, ShuffledChoicesKeepTheAnswerPosition) {
    TempHome home;
    const int slot = pageBank(home);
    const int list[] = {1, 4};
    for (int round = 0; round < 8; ++round) {
        const std::string page = memoryPage(slot, list, 0, 0, nullptr, 1);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(page, m, std::regex("<td id=\"Choice1-(\\d)\">([A-D])\\) two</td>")));
        const std::string position = m[1], letter = m[2];
        EXPECT_EQ(letter[0] - 'A', std::stoi(position));
        EXPECT_NE(page.find("<a id = \"answ1\" name = \"" + letter + "-4\""), std::string::npos);
        EXPECT_NE(page.find("id = \"Digest4-1-" + position + "\""), std::string::npos);
        EXPECT_NE(page.find("id = \"ToPellow4-1-" + position + "\""), std::string::npos);
        for (const char* choice : {"one", "three", "four"})
            EXPECT_NE(page.find(std::string(") ") + choice), std::string::npos);
    }
    vcChoiceQtFile_Close(slot);
}

TEST(ChoiceSentence, BlanksFilledWithTheAnswer) {
    struct Case {
        const char* question;
        const char* answer;
        const char* sentence;
    };
    const Case cases[] = {
        {"12. He ___ to school.", "C) went", "He [went] to school."},
        {"12.He___to school.", "C) went", "He [went] to school."},
        {"3. I ____ him ______ .", "B) told, yesterday", "I [told] him [yesterday] ."},
        {"3. I ____ him.", "B) told , more", "I [told ] him."},
        {"No number here", "A) x", "No number here"},
        {"5. a_b stays", "A) x", "a_b stays"},
        {"7. Fill __", "went", "Fill [went]"},
    };
    for (const Case& c : cases) {
        char out[256];
        vcGenChoiceQtSentence(c.question, c.answer, out, 0);
        EXPECT_STREQ(out, c.sentence) << c.question;
    }
}

}  // namespace
