// The question text format: validation messages, conversion of a separate
// answer section, import (fields, duplicates, labels) and export layouts.
#include <gtest/gtest.h>

#include <cstring>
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

// Follows the question text format through its stages: validation, conversion of separate answers,
// import into a bank of 1532-byte records, and export as text or as a page. Most tests write a
// text file to a temporary home, call one stage and compare its return value and output byte for
// byte. Some feed one stage's result to the next, so the stages must agree on what counts as a
// question, choice or answer. The helpers reuse fixed file names within a home, and each call
// overwrites the files of the one before.
const std::string kFourChoices = "A) a B) b C) c D) d\r\n";

// Holds a copy of the message, so it stays valid after the buffer it was written to is gone.
struct Validation {
    int result;
    std::string message;
};

// Writes the text to qt.txt, which stays there for a later import, and runs the validator on it.
// The buffer has 16 guard bytes behind the 704 the validator may use; any change to them shows an
// overrun. The message is read up to its first NUL.
Validation validate(const TempHome& home, const std::string& text, int separate) {
    writeFile(home.path("qt.txt"), text);
    std::vector<char> buffer(704 + 16, '#');
    const int result = vcChoiceQtFile_IsValidQtTxtFile("qt.txt", buffer.data(), separate);
    EXPECT_EQ(std::string(buffer.end() - 16, buffer.end()), std::string(16, '#')) << "wrote past 704 bytes";
    return {result, buffer.data()};
}

TEST(QtValidation, EveryMessageByteForByte) {
    TempHome home;
    // 1003 characters, far more than a message has room for, so the first case also shows how the
    // quoted question is cut: 511 characters remain, "1. " and 508 times q.
    const std::string longQuestion = "1. " + std::string(1000, 'q');
    struct Case {
        std::string text;
        int separate;
        std::string message;  // UTF-8, then the question line
        std::string question;
    };
    // Each text breaks one rule. The last argument of the validator decides which rules apply:
    // with 0 every question needs its own "#" line, with 1 the answers follow a line "@@@@", and
    // its absence is an error of its own with no question to quote.
    const Case cases[] = {
        {longQuestion + "\r\nA) a B) b C) c D) d E) e\r\nA) f\r\n#A\r\n2. next\r\n", 0,
         "以下这个题目格式有问题，选项不够或者太多了，可能是某个选项格式不对导致的。\r\n选项一定要以字母a-"
         "e或A-"
         "E开头，然后后面紧接着就是一个“.”或“)”，字母和“.”、“)”之间不能有空格。\r\n出错题目：\r\n\r\n",
         longQuestion.substr(0, 511)},
        {"1. q\r\n" + kFourChoices + "2. next\r\n", 0,
         "以下这个题目格式有问题，找不到题目的答案。\r\n答案必须是独占一行，以“#”开头，“#"
         "”后面紧接着答案，中间不能有空格，"
         "答案后面不能再有任何字符。\r\n出错题目：\r\n\r\n",
         "1. q"},
        {"1. q\r\n" + kFourChoices + "#A\r\n#B\r\n", 0,
         "以下这个题目有问题，答案出现了两次。有可能是它的下一题没有开头的数字或$"
         "标志而导致的。出错题目：\r\n",
         "1. q"},
        {"1. q\r\nA) a B) b C) c\r\n#A\r\n", 0,
         "以下这个题目有问题，答案前面的选项还不够4个。可能是选项格式的问题导致的。\r\n选项一定要以字母a-"
         "e或A-"
         "E开头，然后后面紧接着就是“.”或“)”，字母和“.”、“)”之间不能有空格。\r\n出错题目：\r\n\r\n",
         "1. q"},
        {"1. q\r\n" + kFourChoices + "#F\r\n", 0,
         "以下这个题目有问题，答案不是 A - E "
         "之一。\r\n答案必须是独占一行，以“#”开头，“#”后面紧接着答案，中间不能有空格，答"
         "案后面不能再有字符。\r\n出错题目：\r\n\r\n",
         "1. q"},
        {"1. q\r\n" + kFourChoices + "stray text\r\n@@@@\r\n1.A\r\n", 1,
         "以下这个题目有问题，在选项后面多了些没用的东西。有可能是它的下一题没有开头的数字而导致的。出错题目"
         "：\r\n",
         "1. q"},
        {"1. q\r\n" + kFourChoices, 1,
         "没有找到答案部分。必须有一行单独的“@@@@”以标记题目部分结束，答案部分开始。\r\n", ""},
    };
    for (const Case& c : cases) {
        const Validation v = validate(home, c.text, c.separate);
        EXPECT_EQ(v.result, -1) << c.text.substr(0, 40);
        // The fixed part is compared in GBK, the encoding the validator writes, and the question
        // line follows it unchanged.
        EXPECT_EQ(v.message, gbk(c.message) + c.question) << c.text.substr(0, 40);
    }
    // A valid text with separate answers gives 0, because the result counts inline answers; the
    // same check on inline answers gives 2 in the next test. Only a negative result means an error
    // here.
    EXPECT_EQ(validate(home, "1. q\r\n" + kFourChoices + "2. r\r\n" + kFourChoices + "@@@@\r\n1.A 2.B\r\n", 1)
                  .result,
              0);
    // With no file to read, the call fails even though it was given no buffer for a message.
    EXPECT_EQ(vcChoiceQtFile_IsValidQtTxtFile("missing.txt", nullptr, 0), -1);
}

TEST(QtValidation, CountsAnswersAndAcceptsIndentedChoices) {
    TempHome home;
    // Choices stand two to a line, behind spaces or a tab, and the answers come as "#C" and "#c".
    // Neither the indent nor the case may change the result.
    const std::string text =
        "1. He ___ home.\r\n  A) go B) goes\r\n\tC) went D) gone\r\n#C\r\n"
        "2. She ___ tea.\r\nA) like B) likes\r\nC) liked D) liking\r\n#c\r\n";
    EXPECT_EQ(validate(home, text, 0).result, 2);
    // Imports the qt.txt that validate left behind, so validator and importer are held to the same
    // count for the same text.
    ASSERT_EQ(vcChoiceQtFile_AddQtTextFile("bank.dat", "qt.txt", 1, nullptr, nullptr), 2);
    const std::string bank = readFile(home.path("bank.dat"));
    ASSERT_EQ(bank.size(), 2u * 1532);
    for (int n = 0; n < 2; ++n) {
        // The number of choices is stored at offset 1512 and the answer at 1504, counted from 0,
        // so C is 2.
        EXPECT_EQ(recordInt(bank, n, 1512), 4) << "indented choices import as choices";
        EXPECT_EQ(recordInt(bank, n, 1504), 2);
    }
    EXPECT_EQ(recordText(bank, 0, 0, 512), "He ___ home.");
    // Choices start at offset 512 and take 96 bytes each, so the third one, C, is at 704.
    EXPECT_EQ(recordText(bank, 0, 512 + 2 * 96, 96), "went");
    // A comment block is comment text whatever its lines look like.
    EXPECT_EQ(
        validate(home, "1. q\r\n" + kFourChoices + "#A\r\nCMT /*\r\n2. not a question\r\n*/\r\n", 0).result,
        1);
}

// Imports a text into a new bank and returns the bank's bytes.
std::string imported(const TempHome& home, const std::string& text, int* result = nullptr,
                     const char* label = nullptr) {
    writeFile(home.path("qt.txt"), text);
    // The 1 makes a new bank on each call, so a case in a loop never sees records from the one
    // before. With no duplicates path, questions are not compared with a bank.
    const int r = vcChoiceQtFile_AddQtTextFile("bank.dat", "qt.txt", 1, label, nullptr);
    if (result) *result = r;
    return readFile(home.path("bank.dat"));
}

TEST(QtImport, KnowledgeDifficultyAndClass) {
    TempHome home;
    struct Case {
        std::string lines;
        std::uint32_t knowledge;
        int difficulty;
        int questionClass;
    };
    // The first row gives the defaults when no extra line follows the answer. A knowledge code
    // joins its two parts as 3 * 1000 + 15 = 3015, and the star sets the top bit. The class
    // depends on more than its letters: "CLS g" gives 7 at the default difficulty of 1 but 8 after
    // "DGR 5". Keywords and letters are accepted in either case.
    const Case cases[] = {
        {"", 1001, 1, 1},
        {"KNO* 03-015\r\n", 3015u | 0x80000000u, 1, 1},
        {"KNO 03-015\r\n", 3015, 1, 1},
        {"kno\t99-999\r\n", 99999, 1, 1},
        {"DGR 5\r\nCLS g\r\n", 1001, 5, 8},
        {"CLS g\r\n", 1001, 1, 7},
        {"CLS xk\r\n", 1001, 1, 10},
        {"CLS Gz\r\n", 1001, 1, 4},
        {"DGR 7\r\ncls d\r\n", 1001, 7, 13},
        {"DGR 4\r\nCLS s Q\r\n", 1001, 4, 12},
    };
    for (const Case& c : cases) {
        const std::string bank = imported(home, "1. q\r\n" + kFourChoices + "#A\r\n" + c.lines);
        ASSERT_EQ(bank.size(), 1532u) << c.lines;
        // The star's top bit makes the stored integer negative, so it is compared as unsigned.
        EXPECT_EQ(static_cast<std::uint32_t>(recordInt(bank, 0, 1520)), c.knowledge) << c.lines;
        EXPECT_EQ(recordInt(bank, 0, 1508), c.difficulty) << c.lines;
        EXPECT_EQ(recordInt(bank, 0, 1516), c.questionClass) << c.lines;
    }
}

TEST(QtImport, AnswersChoicesAndComments) {
    TempHome home;
    int result = 0;
    // The first question has five choices on one line with "a." markers, a space after "#", and a
    // comment made of a loose line and a CMT line. The second has choices without spaces, a dot
    // after its answer, and a comment block that is never closed.
    std::string bank =
        imported(home,
                 "1. q\r\na. apple xAb. b. rest c. c d. d e. e\r\n# b\r\nwhy it is so\r\nCMT-more\r\n"
                 "2. r\r\nA.x B.y C.z D.w\r\n#b.\r\nCMT /*\r\n  first  \r\n\tsecond\r\n",
                 &result);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(recordInt(bank, 0, 1512), 5);
    EXPECT_EQ(recordText(bank, 0, 512, 96), "apple xAb.") << "a marker inside a word is passed over";
    EXPECT_EQ(recordText(bank, 0, 512 + 96, 96), "rest");
    EXPECT_EQ(recordInt(bank, 0, 1504), 1);
    // The comment field starts where five choices of 96 bytes end: 512 + 480 = 992. The two
    // comment lines are joined by a single newline.
    EXPECT_EQ(recordText(bank, 0, 992, 509), "why it is so\nmore");
    EXPECT_EQ(recordInt(bank, 1, 1504), 1);
    EXPECT_EQ(recordText(bank, 1, 992, 509), "first\nsecond") << "an open comment block ends with the text";

    bank = imported(home, "1. He ___\r\n" + kFourChoices + "#A\r\n", &result, "U3");
    // The label is put in brackets before the text, after the question's own number has been
    // removed.
    EXPECT_EQ(recordText(bank, 0, 0, 512), "[U3]He ___");
}

// A question is stored only with its own answer line: it never takes the
// answer of the question before it.
TEST(QtImport, QuestionsWithoutTheirOwnAnswerAreNotStored) {
    TempHome home;
    int result = 0;
    // Of four questions, the first and third have no "#" line. They sit directly before answered
    // ones, so an importer that carried an answer over, or kept old choices, would show it in the
    // records that follow.
    const std::string bank = imported(home,
                                      "1. first, unanswered\r\n" + kFourChoices +
                                          "2. second\r\nA) a B) b C) c D) d E) e\r\n#E\r\n"
                                          "3. third, unanswered\r\n" +
                                          kFourChoices + "4. fourth\r\n" + kFourChoices + "#B\r\n",
                                      &result);
    EXPECT_EQ(result, 2);
    // Stops here if the count is wrong, since the reads below need both records to exist.
    ASSERT_EQ(bank.size(), 2u * 1532);
    EXPECT_EQ(recordText(bank, 0, 0, 512), "second");
    EXPECT_EQ(recordText(bank, 1, 0, 512), "fourth");
    EXPECT_EQ(recordInt(bank, 1, 1504), 1);
    EXPECT_EQ(recordInt(bank, 1, 1512), 4);
    // The second question has five choices and the fourth has four. The fifth slot, at 512 + 4 *
    // 96 = 896, must be empty and not hold the "e" stored for the question before.
    EXPECT_EQ(recordText(bank, 1, 512 + 4 * 96, 96), "") << "no choice is left from the question before";
}

TEST(QtImport, DuplicatesOfTheBankAreListed) {
    TempHome home;
    const std::string text = "1. He goes home.\r\n" + kFourChoices +
                             "#A\r\nCMT-c1\r\n"
                             "2. She likes tea.\r\nA) x B) y C) z D) w\r\n#D\r\n";
    writeFile(home.path("qt.txt"), text);
    // The bank is new, so nothing can match: both questions are stored, and the duplicates file is
    // still created, though empty.
    EXPECT_EQ(vcChoiceQtFile_AddQtTextFile("bank.dat", "qt.txt", 1, "", "dups.txt"), 2);
    EXPECT_EQ(readFile(home.path("dups.txt")), "");
    // The result packs two counts: questions stored in the low 16 bits, duplicates above them. 2 *
    // 65536 means none stored and two found. The label "L" was not used for the first import, so a
    // new label does not hide a duplicate.
    EXPECT_EQ(vcChoiceQtFile_AddQtTextFile("bank.dat", "qt.txt", 0, "L", "dups.txt"), 2 * 65536);
    EXPECT_EQ(readFile(home.path("bank.dat")).size(), 2u * 1532);
    // The list has the layout of an export: questions are renumbered, carry the new label, and end
    // with their answer and any comment.
    EXPECT_EQ(readFile(home.path("dups.txt")),
              "1. [L]He goes home.\r\nA)a\tB)b\tC)c\tD)d\t\r\n#A\r\nc1\r\n\r\n"
              "2. [L]She likes tea.\r\nA)x\tB)y\tC)z\tD)w\t\r\n#D\r\n\r\n");
    // Without a duplicates path the same questions are appended.
    EXPECT_EQ(vcChoiceQtFile_AddQtTextFile("bank.dat", "qt.txt", 0, nullptr, nullptr), 2);
    EXPECT_EQ(readFile(home.path("bank.dat")).size(), 4u * 1532);
    EXPECT_EQ(vcChoiceQtFile_AddQtTextFile("bank.dat", "missing.txt", 0, nullptr, nullptr), -1);
    EXPECT_EQ(vcChoiceQtFile_AddQtTextFile("no/folder/bank.dat", "qt.txt", 0, nullptr, nullptr), -1);
}

TEST(QtConversion, SeparateAnswersBecomeAnswerLines) {
    TempHome home;
    // The input mixes a title line before the first question, an indented choice line, a question
    // of 9000 characters, and answers written both as "1.c" and "2) a".
    writeFile(home.path("sep.txt"),
              "Title line\r\n1. He ___ home.\r\n  A) go B) goes\r\nC) went D) gone\r\n2. " +
                  std::string(9000, 'x') + "\r\n" + kFourChoices + "@@@@\r\n 1.c  2) a\r\n");
    // Starts with old text, so the empty message afterwards shows that success clears the buffer.
    char message[704] = "stale";
    EXPECT_EQ(vcChoiceQtFile_ConvertQtAnswerFile("sep.txt", "inline.txt", message), 2);
    EXPECT_STREQ(message, "");
    // The title and the indent are gone, the long question is whole, and each answer follows its
    // choices as a "#" line that keeps the letter's case.
    EXPECT_EQ(readFile(home.path("inline.txt")),
              "1. He ___ home.\r\nA) go B) goes\r\nC) went D) gone\r\n\r\n#c\r\n2. " +
                  std::string(9000, 'x') + "\r\n" + kFourChoices + "\r\n#a\r\n");
    // The converted file has to pass as a text with inline answers, including the blank line
    // before each "#".
    EXPECT_EQ(vcChoiceQtFile_IsValidQtTxtFile("inline.txt", message, 0), 2);

    // Without a space between them, "12.A13.B" gives no usable answer for question 12. The message
    // names the question by the number in the text, 12, not by its position in the file.
    writeFile(home.path("sep.txt"),
              "12. q\r\n" + kFourChoices + "13. r\r\n" + kFourChoices + "@@@@\r\n12.A13.B\r\n");
    // A text that cannot be converted gives 0 with a message, while a missing file gives -1.
    EXPECT_EQ(vcChoiceQtFile_ConvertQtAnswerFile("sep.txt", "inline.txt", message), 0);
    EXPECT_EQ(std::string(message),
              gbk("第12题找不到答案。可能是因为答案的格式不符合要求。\r\n每道题目的答案应该是“题号."
                  "答案”格式，题号左边和答案"
                  "右边应有空格分隔。\r\n例如，“12.A 13.B”是合法的答案格式，但是“12.A13.B”就不是。"));
    EXPECT_EQ(vcChoiceQtFile_ConvertQtAnswerFile("missing.txt", "inline.txt", message), -1);
}

// A bank of three questions to export: short, middling and long choices.
int exportBank(const TempHome& home) {
    // The choice lengths of 2 to 5, 20 and 40 characters each lead to a different export layout.
    // The "[L1]" is typed into the text, so it is stored as part of the question, and the last
    // question has no gap to fill.
    writeFile(home.path("qt.txt"),
              "1. [L1]He ___ home.\r\nA) go B) goes C) went D) gone\r\n#C\r\nCMT-past\r\n"
              "2. Pick one.\r\nA) " +
                  std::string(20, 'a') + " B) " + std::string(20, 'b') + " C) " + std::string(20, 'c') +
                  " D) " + std::string(20, 'd') + " E) " + std::string(20, 'e') +
                  "\r\n#E\r\n"
                  "3. Long <b>.\r\nA) " +
                  std::string(40, 'p') + " B) " + std::string(40, 'q') + " C) " + std::string(40, 'r') +
                  " D) " + std::string(40, 's') + "\r\n#A\r\n");
    EXPECT_EQ(vcChoiceQtFile_AddQtTextFile("bank.dat", "qt.txt", 1, nullptr, nullptr), 3);
    // The slot is left open for the calling test, which has to close it.
    return vcChoiceQtFile_Open("bank.dat", "rb", 0);
}

TEST(QtExport, LayoutsByChoiceLength) {
    TempHome home;
    const int slot = exportBank(home);
    // Record 99 does not exist. It is passed over without failing the export or using up a number.
    const int all[] = {0, 1, 2, 99};
    // The kind of export is matched without regard to case. With these arguments the label "[L1]"
    // is removed, numbers start at 1, and the answer and comment follow each question.
    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "out.txt", 1, 1, 0, 1, all, 4, "OPEXPORTORI"), 1);
    const std::string a(20, 'a'), b(20, 'b'), c(20, 'c'), d(20, 'd'), e(20, 'e');
    const std::string p(40, 'p'), q(40, 'q'), r(40, 'r'), s(40, 's');
    // Short choices share one row, middling ones break after the third, so D and E go to a second
    // row, and long ones get a line each.
    EXPECT_EQ(readFile(home.path("out.txt")),
              "1. He ___ home.\r\nA)go\tB)goes\tC)went\tD)gone\t\r\n#C\r\npast\r\n\r\n"
              "2. Pick one.\r\nA)" +
                  a + "\tB)" + b + "\tC)" + c + "\t\r\nD)" + d + "\tE)" + e +
                  "\t\r\n\r\n#E\r\n\r\n"
                  "3. Long <b>.\r\nA)" +
                  p + "\r\nB)" + q + "\r\nC)" + r + "\r\nD)" + s + "\r\n#A\r\n\r\n");

    const int some[] = {0, 2};
    // This kind leaves out the choices and lists the text of each answer at the end, "went" rather
    // than C. A start of -1 writes no numbers, and here the label stays.
    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "out.txt", 0, 0, 1, -1, some, 2, "opExportFill"), 1);
    EXPECT_EQ(readFile(home.path("out.txt")),
              "[L1]He ___ home.\r\n\r\nLong <b>.\r\n\r\n\r\n" + gbk("答案：") +
                  "-----------------------------\r\n\r\nwent  \t" + p + "  \t\r\n");
    // Repeating record 0 is allowed. Six entries starting at 5 run to 10, which is enough to show
    // that the answer key breaks its row after five.
    const int six[] = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "out.txt", 0, 0, 0, 5, six, 6, "opExportOri"), 1);
    const std::string key = readFile(home.path("out.txt"));
    // The searched text is 3 dashes and 4 line-end characters, so adding 7 lands on the first
    // answer.
    EXPECT_EQ(key.substr(key.find("---\r\n\r\n") + 7), "5.C 6.C 7.C 8.C 9.C \r\n10.C \r\n");

    // An empty list, an unknown kind and a slot that is not open are each refused.
    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "out.txt", 1, 0, 0, 1, all, 0, "opExportOri"), -1);
    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "out.txt", 1, 0, 0, 1, all, 1, "opExportOther"), -1);
    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot + 1, "out.txt", 1, 0, 0, 1, all, 1, "opExportOri"), -1);
    vcChoiceQtFile_Close(slot);
}

TEST(QtExport, SentencePageEscapesBankText) {
    TempHome home;
    const int slot = exportBank(home);
    const int list[] = {0, 2};
    // Numbering starts at 3, so records 0 and 2 become 3 and 4: the numbers follow the list, not
    // the bank.
    EXPECT_EQ(vcChoiceQtFile_ExportToTxtFile(slot, "page.htm", 1, 1, 0, 3, list, 2, "opExportSentence"), 1);
    // The answer's text replaces the gap in the first question. The second has no gap, so its
    // answer does not appear, and its "<b>" is escaped to be shown as text beside the page's own
    // tags.
    EXPECT_EQ(readFile(home.path("page.htm")),
              "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; "
              "charset=gb2312\">\r\n<title>Tamrik</title>\r\n"
              "<style >\r\nbody { FONT-FAMILY: \"Times New Roman\"; FONT-SIZE: 21px; "
              "}\r\n</style>\r\n</head>\r\n<body>\r\n"
              "3. He <i><b><font color=\"#00a000\">went</font></b></i> home.\r\n<br>\r\npast\r\n<br>\r\n\r\n"
              "4. Long &lt;b&gt;.\r\n<br>\r\n\r\n</body>\r\n</html>\r\n");
    vcChoiceQtFile_Close(slot);
}

}  // namespace
