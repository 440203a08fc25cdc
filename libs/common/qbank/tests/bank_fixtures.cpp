#include "bank_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

#include "dict/ec_dict_format.h"
#include "platform/codepage.h"
#include "qbank/qbank_exports.h"

namespace banktest {

std::string gbk(std::string_view utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

std::string utf8(std::string_view ansi) {
    return platform::codepage::ansiToUtf8(ansi);
}

std::string recordText(const std::string& file, int n, int offset, int size) {
    const std::string field = file.substr(static_cast<std::size_t>(n) * 1532 + offset, size);
    return field.substr(0, field.find('\0'));
}

std::int32_t recordInt(const std::string& file, int n, int offset) {
    return cvn::dict::loadLe32(reinterpret_cast<const std::uint8_t*>(file.data()) + n * 1532 + offset);
}

void writeText(const cvn::test::TempHome& home, std::string_view name, std::string_view bytes) {
    cvn::test::writeFile(home.path(name), bytes);
}

std::string realisticBankText() {
    return gbk(
        "高一英语语法单元测试（第三单元）\r\n"
        "\r\n"
        "1．He ______ to school on foot every day.\r\n"
        "    A．go   B．goes\r\n"
        "    C．went   D．gone\r\n"
        "#B\r\n"
        "KNO 03-015\r\n"
        "DGR 2\r\n"
        "CLS g\r\n"
        "CMT-主语是第三人称单数，一般现在时。\r\n"
        "\r\n"
        "2．— Would you like some tea?  — ______ .\r\n"
        "A) Yes, please  B) No, I don't  C) That's right  D) You're welcome\r\n"
        "# a\r\n"
        "KNO* 05-120\r\n"
        "CMT /*\r\n"
        "  情景交际：接受别人的提议时用 Yes, please.\r\n"
        "  3. 注意与 No, thanks. 的区别\r\n"
        "*/\r\n"
        "\r\n"
        "3．The boy <script>alert(1)</script> & \"his\" dog ______ in the park.\r\n"
        "\ta) is playing b) are playing c) play d) plays e) played\r\n"
        "#a\r\n"
        "$He ______ to school on foot every day.\r\n"
        "A.go B.goes C.went D.gone\r\n"
        "#b\r\n");
}

RealisticPages writeRealisticPages(const cvn::test::TempHome& home) {
    RealisticPages pages;
    writeText(home, "bank.txt", realisticBankText());
    pages.importResult = vcChoiceQtFile_AddQtTextFile("bank.dat", "bank.txt", 1, "U3", "dups.txt");
    const int slot = vcChoiceQtFile_Open("bank.dat", "rb", 0);
    EXPECT_GT(slot, 0);
    EXPECT_EQ(vcChoiceQtFile_MakeHtml(slot, pages.choicePage.c_str(), 0, 0, 0, nullptr, 0, 1, 1, 1, 0), 3);
    std::vector<char> memory(100000);
    const int learner[] = {2, 3, 0};
    EXPECT_EQ(vcChoiceQtFile_MakeHtmlInMemEx(slot, memory.data(), 0, 0, 1, nullptr, 0, 1, 1, 1, 1, learner),
              3);
    cvn::test::writeFile(home.path(pages.memoryPage), memory.data());

    // Each question completed with its answer becomes a fill-blank question.
    std::string fillText;
    for (int i = 0; i < 3; ++i) {
        int answer = 0;
        char question[512], choices[480], comment[509];
        EXPECT_EQ(vcChoiceQtFile_GetAWholeQt(slot, i, &answer, question, choices, comment), 1);
        const std::string unlabelled = std::string(question).substr(std::string(question).find(']') + 1);
        std::string answerChoice = choices;
        for (int k = 0; k < answer; ++k) answerChoice = answerChoice.substr(answerChoice.find('|') + 1);
        answerChoice = std::string(1, static_cast<char>('A' + answer)) + ") " +
                       answerChoice.substr(0, answerChoice.find('|'));
        char sentence[1024];
        vcGenChoiceQtSentence((std::to_string(i + 1) + ". " + unlabelled).c_str(), answerChoice.c_str(),
                              sentence, 0);
        fillText += std::to_string(i + 1) + ". " + sentence + "\r\n";
    }
    vcChoiceQtFile_Close(slot);
    writeText(home, "fill.txt", fillText);
    EXPECT_EQ(vcFillBlankQtFile_AddQtTextFile("fill.dat", "fill.txt", 1), 1);
    const int fill = vcFillBlankQtFile_Open("fill.dat", "rb");
    EXPECT_EQ(vcFillBlankQtFile_MakeHtml(fill, pages.fillPage.c_str(), 1, 0, 0, 0, nullptr, nullptr, 0), 3);
    vcFillBlankQtFile_Close(fill);
    return pages;
}

}  // namespace banktest
