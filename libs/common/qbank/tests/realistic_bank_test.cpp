// A bank text as teachers write it, in GBK, through validation, import,
// search, the three exports and both kinds of page.
#include <gtest/gtest.h>

#include <string>

#include "bank_fixtures.h"
#include "qbank/qbank_exports.h"
#include "test_env.h"

using namespace banktest;
using cvn::test::readFile;
using cvn::test::TempHome;

namespace {

// The home member is declared before the data read from it, so it is built first and destroyed
// last. The tests pass bare names such as "bank.dat" to the library and read the results back
// through home.path().
class RealisticBank : public ::testing::Test {
protected:
    // Runs before each test, so every test starts from a freshly written bank. The bank string is
    // a snapshot of the file at this point and does not follow later writes to bank.dat.
    void SetUp() override {
        pages = writeRealisticPages(home);
        bank = readFile(home.path("bank.dat"));
    }
    TempHome home;
    RealisticPages pages;
    std::string bank;
};

TEST_F(RealisticBank, ValidatesAndImportsWithItsFieldsAtTheirOffsets) {
    char message[704];
    // The text holds four questions, one of them a repeat, and validation counts the repeat too.
    EXPECT_EQ(vcChoiceQtFile_IsValidQtTxtFile("bank.txt", message, 0), 4);
    // The result packs two counts: duplicates in the high 16 bits and questions added in the low
    // 16, so 65536 + 3 is one duplicate and three additions.
    EXPECT_EQ(pages.importResult, 65536 + 3) << "the repeated question is a duplicate";
    // An ASSERT, because the reads below rely on three whole records of 1532 bytes being present.
    ASSERT_EQ(bank.size(), 3u * 1532);

    // Within a record the question text takes 512 bytes, then come five choices of 96 bytes each,
    // which puts the comment at 512 + 5 * 96 = 992. The integers start at 1504.
    EXPECT_EQ(recordText(bank, 0, 0, 512), "[U3]He ______ to school on foot every day.");
    EXPECT_EQ(recordText(bank, 0, 512 + 96, 96), "goes");
    EXPECT_EQ(recordText(bank, 0, 512 + 3 * 96, 96), "gone");
    EXPECT_EQ(recordText(bank, 0, 992, 509), gbk("主语是第三人称单数,一般现在时."));
    // The answer is an index counted from zero, so 1 is choice B, "goes", the choice read at 512 +
    // 96 above.
    EXPECT_EQ(recordInt(bank, 0, 1504), 1);
    EXPECT_EQ(recordInt(bank, 0, 1508), 2);
    // This field follows the number of choices: 4 here, and 5 for the third question, whose fifth
    // choice is checked below.
    EXPECT_EQ(recordInt(bank, 0, 1512), 4);
    EXPECT_EQ(recordInt(bank, 0, 1516), 7);
    EXPECT_EQ(recordInt(bank, 0, 1520), 3015);

    EXPECT_EQ(recordText(bank, 1, 0, 512), gbk("[U3]— Would you like some tea?  — ______ ."));
    EXPECT_EQ(recordText(bank, 1, 512 + 2 * 96, 96), "That's right");
    EXPECT_EQ(recordText(bank, 1, 992, 509),
              gbk("情景交际：接受别人的提议时用 Yes, please.\n3. 注意与 No, thanks. 的区别"));
    EXPECT_EQ(recordInt(bank, 1, 1504), 0);
    // The top bit is a mark kept in the same integer as the code 5120. It makes the stored int
    // negative, hence the comparison as unsigned.
    EXPECT_EQ(static_cast<std::uint32_t>(recordInt(bank, 1, 1520)), 5120u | 0x80000000u);
    EXPECT_EQ(recordInt(bank, 1, 1508), 1);
    EXPECT_EQ(recordInt(bank, 1, 1516), 1);

    EXPECT_EQ(recordText(bank, 2, 0, 512),
              "[U3]The boy <script>alert(1)</script> & \"his\" dog ______ in the park.");
    EXPECT_EQ(recordInt(bank, 2, 1512), 5);
    EXPECT_EQ(recordText(bank, 2, 512 + 4 * 96, 96), "played");
    EXPECT_EQ(recordInt(bank, 2, 1520), 1001);

    // A rejected duplicate is written out in the bank text format, with its answer index 1 turned
    // back into the letter B.
    const std::string dups = readFile(home.path("dups.txt"));
    EXPECT_EQ(
        dups,
        "1. [U3]He ______ to school on foot every day.\r\nA)go\tB)goes\tC)went\tD)gone\t\r\n#B\r\n\r\n");
}

TEST_F(RealisticBank, SearchesTheFieldsItIsAskedTo) {
    const int slot = vcChoiceQtFile_Open("bank.dat", "rb", 0);
    int results[8];
    using namespace std::string_literals;
    // The argument after results selects the fields to search: 2 looks in the choices, 1 in the
    // question text and 8 in the comment. The words are NUL-separated and end with an empty one.
    // One word without a match and two questions found give 65536 + 2, and the unmatched word goes
    // to missing.txt.
    EXPECT_EQ(vcChoiceQtFile_Search(slot, "go|goes|went|gone\0please\0elephant\0\0"s.c_str(), results, 2, 0,
                                    0, "missing.txt"),
              65536 + 2);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 1);
    EXPECT_EQ(readFile(home.path("missing.txt")), "elephant\r\n");
    EXPECT_EQ(vcChoiceQtFile_Search(slot, "tea\0script\0\0"s.c_str(), results, 1, 0, 0, nullptr), 2);
    EXPECT_EQ(results[1], 2);
    EXPECT_EQ(vcChoiceQtFile_Search(slot, (gbk("情景交际") + '\0' + '\0').c_str(), results, 8, 0, 0, nullptr),
              1);
    EXPECT_EQ(results[0], 1);
    vcChoiceQtFile_Close(slot);
}

TEST_F(RealisticBank, ExportsInTheThreeModes) {
    const int slot = vcChoiceQtFile_Open("bank.dat", "rb", 0);
    const int all[] = {0, 1, 2};
    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "ori.txt", 1, 1, 1, 1, all, 3, "opExportOri"), 1);
    const std::string ori = readFile(home.path("ori.txt"));
    // Compares everything up to the start of the first comment. If the comment were absent, find()
    // would give npos, the sum would wrap to a tiny length and the comparison would fail.
    EXPECT_EQ(ori.substr(0, ori.find(gbk("主语")) + gbk("主语").size()),
              "1. [U3]He ______ to school on foot every day.\r\nA)go\tB)goes\tC)went\tD)gone\t\r\n#B\r\n" +
                  gbk("主语"));
    EXPECT_NE(ori.find(gbk("Yes, please.\r\n3. 注意")), std::string::npos) << "comment lines end in CR LF";
    EXPECT_NE(ori.find("A)is playing\tB)are playing\tC)play\tD)plays\tE)played\t\r\n#A\r\n"),
              std::string::npos);
    // Exported without comments, the text validates and imports again as the same questions.
    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "plain.txt", 1, 0, 1, 1, all, 3, "opExportOri"), 1);
    char message[704];
    EXPECT_EQ(vcChoiceQtFile_IsValidQtTxtFile("plain.txt", message, 0), 3) << utf8(message);
    // All three questions are already in the bank, so the high half counts three duplicates and
    // the low half stays 0.
    EXPECT_EQ(vcChoiceQtFile_AddQtTextFile("bank.dat", "plain.txt", 0, nullptr, "again.txt"), 3 * 65536);

    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "fill.txt", 1, 0, 0, -1, all, 3, "opExportFill"), 1);
    // This mode gives the answer as its text, "#goes", where opExportOri gives the letter. With
    // these arguments the [U3] tag and the question number are left out as well.
    const std::string fillStart = "He ______ to school on foot every day.\r\n#goes\r\n\r\n" + gbk("—");
    EXPECT_EQ(readFile(home.path("fill.txt")).substr(0, fillStart.size()), fillStart);

    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "sentences.htm", 1, 0, 0, 1, all, 3, "opExportSentence"),
              1);
    const std::string page = readFile(home.path("sentences.htm"));
    // The blank is replaced by the highlighted answer, which makes a complete sentence.
    EXPECT_NE(
        page.find(
            "1. He <i><b><font color=\"#00a000\">goes</font></b></i> to school on foot every day.\r\n<br>"),
        std::string::npos);
    EXPECT_NE(
        page.find("3. The boy &lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;his&quot; dog <i><b><font "
                  "color=\"#00a000\">is playing</font></b></i> in the park."),
        std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    vcChoiceQtFile_Close(slot);
}

TEST_F(RealisticBank, BothPageKindsKeepBankTextAsText) {
    for (const std::string& name : {pages.choicePage, pages.memoryPage}) {
        const std::string page = readFile(home.path(name));
        EXPECT_EQ(page.find("<script>"), std::string::npos) << name;
        EXPECT_NE(page.find("id=\"Problem0\">1. [U3]He ______ to school on foot every day.</a>"),
                  std::string::npos)
            << name;
        EXPECT_NE(page.find("[U3]The boy &lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;his&quot; dog"),
                  std::string::npos);
        // The number in a choice id counts questions from one and choices from zero, so Choice2-1
        // is choice B of the second question. Problem ids count from zero.
        EXPECT_NE(page.find("id=\"Choice2-1\">B) No, I don&#39;t</td>"), std::string::npos) << name;
        // The code 5120 is shown as 05-120, its thousands and its remainder.
        EXPECT_NE(page.find("GrmLnk1_05-120"), std::string::npos) << "the mark bit is not part of the code";
    }
    const std::string memory = readFile(home.path(pages.memoryPage));
    EXPECT_NE(memory.find("<a class = 'gray' id=\"Problem0\">"), std::string::npos);
    EXPECT_NE(memory.find("<a id=\"Problem2\">"), std::string::npos) << "0: not answered";

    const std::string fill = readFile(home.path(pages.fillPage));
    EXPECT_NE(fill.find("1. He <input type=\"text\" id=\"Blk001-000\""), std::string::npos);
    // The input element carries the expected answer in its name attribute.
    EXPECT_NE(fill.find("name=\"goes\""), std::string::npos);
    EXPECT_NE(fill.find("3. The boy &lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(fill.find("name=\"is playing\""), std::string::npos);
}

}  // namespace
