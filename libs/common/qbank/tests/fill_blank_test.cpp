// Fill-blank question files: import, degrees, and the page with a text box per gap.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bank_fixtures.h"
#include "qbank/qbank_exports.h"
#include "test_env.h"

using namespace banktest;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// Covers the fill-blank bank from import to page by comparing what the calls return with the raw
// bytes they leave on disk. A record takes 260 bytes: 256 of NUL-ended text, then the degree as an
// integer at offset 256. The two helpers cut the bank at record n themselves, so for n = 2 they
// start at byte 520. Tests import a text file first, then open the bank for a slot number, which
// the degree and page calls need until the slot is closed.
int degreeAt(const std::string& bank, int n) {
    return recordInt(bank.substr(static_cast<std::size_t>(n) * 260), 0, 256);
}

// Cuts the 256-byte text field at its first NUL, or keeps it whole when there is none. substr
// throws when record n starts past the end of the bank, so check the bank's size first.
std::string recordAt(const std::string& bank, int n) {
    const std::string text = bank.substr(static_cast<std::size_t>(n) * 260, 256);
    return text.substr(0, text.find('\0'));
}

TEST(FillBlank, ImportStripsNumbersAndCuts) {
    TempHome home;
    // Four questions come out of this text: the blank line makes none. The numbers need not be in
    // order, and an indent and the "$" after "9." go with the number. A bracket that is never
    // closed does not stop the line from being stored.
    writeFile(home.path("fb.txt"), "10. He [went] home.\r\n\r\n  9.$ She [likes] [tea].\r\n" +
                                       std::string(300, 'w') + "\r\n[open gap\r\n");
    EXPECT_EQ(vcFillBlankQtFile_AddQtTextFile("fb.dat", "fb.txt", 1), 1);
    std::string bank = readFile(home.path("fb.dat"));
    ASSERT_EQ(bank.size(), 4u * 260);
    EXPECT_EQ(recordAt(bank, 0), "He [went] home.");
    EXPECT_EQ(recordAt(bank, 1), "She [likes] [tea].");
    // 300 characters are cut to 255, which leaves the last byte of the 256-byte field for the NUL.
    EXPECT_EQ(recordAt(bank, 2), std::string(255, 'w'));
    EXPECT_EQ(degreeAt(bank, 0), 0);
    // The last argument chooses between a new bank (1) and appending (0): four records plus the
    // same four make eight, with no check for duplicates.
    EXPECT_EQ(vcFillBlankQtFile_AddQtTextFile("fb.dat", "fb.txt", 0), 1);
    EXPECT_EQ(readFile(home.path("fb.dat")).size(), 8u * 260) << "appended";
    EXPECT_EQ(vcFillBlankQtFile_AddQtTextFile("fb.dat", "missing.txt", 0), -1);
    EXPECT_EQ(vcFillBlankQtFile_AddQtTextFile("no/folder/fb.dat", "fb.txt", 0), -1);
    {
        // With a limit of 0 bytes no file can grow, so the import fails on its output although the
        // text reads well. The braces keep the limit to this one call.
        cvn::test::FileSizeLimit full(0);
        EXPECT_EQ(vcFillBlankQtFile_AddQtTextFile("full.dat", "fb.txt", 1), -1) << "no question was written";
    }
}

TEST(FillBlank, DegreesAndSlots) {
    TempHome home;
    writeFile(home.path("fb.txt"), "1. a [x]\r\n2. b [y]\r\n3. c [z]\r\n4. d [w]\r\n5. e [v]\r\n");
    ASSERT_EQ(vcFillBlankQtFile_AddQtTextFile("fb.dat", "fb.txt", 1), 1);
    const int slot = vcFillBlankQtFile_Open("fb.dat", "r+b");
    // The exact number matters: the loop further down counts on 2 being a slot that is not open.
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(vcFillBlankQtFile_GetRecordNum(slot), 5);
    // The result is the size of the record written, 260 bytes, not a count of records.
    EXPECT_EQ(vcFillBlankQtFile_SetDegree(slot, 4, 2), 260);
    // Making the page reads through all five records between setting a degree and asking for it.
    // The next two calls must then find records 4 and 3 by their index, not by where the page left
    // off.
    EXPECT_EQ(vcFillBlankQtFile_MakeHtml(slot, "page.htm", 0, 0, 9, 0, nullptr, nullptr, 0), 5);
    EXPECT_EQ(vcFillBlankQtFile_GetDegree(slot, 4), 2);
    EXPECT_EQ(vcFillBlankQtFile_GetDegree(slot, 3), 0);
    // Indexes run from 0 to 4 for five records, so 5 is the first one refused.
    EXPECT_EQ(vcFillBlankQtFile_GetDegree(slot, 5), -1);
    EXPECT_EQ(vcFillBlankQtFile_SetDegree(slot, 5, 1), -1);
    // An index of -1 is accepted where 5 was refused, and the last record takes the new degree.
    EXPECT_EQ(vcFillBlankQtFile_SetDegree(slot, -1, 3), 260);
    EXPECT_EQ(vcFillBlankQtFile_GetDegree(slot, 4), 3) << "not answered from the record loaded before";
    // The slot is still open here, so the degree must already have reached the file and not wait
    // in a buffer for the close.
    EXPECT_EQ(degreeAt(readFile(home.path("fb.dat")), 4), 3);
    for (int bad : {0, 2, 10}) {
        EXPECT_EQ(vcFillBlankQtFile_GetRecordNum(bad), -1);
        EXPECT_EQ(vcFillBlankQtFile_GetDegree(bad, 0), -1);
        EXPECT_EQ(vcFillBlankQtFile_SetDegree(bad, 0, 1), -1);
        EXPECT_EQ(vcFillBlankQtFile_MakeHtml(bad, "page.htm", 0, 0, 9, 0, nullptr, nullptr, 0), -1);
        EXPECT_EQ(vcFillBlankQtFile_Close(bad), -1);
    }
    EXPECT_EQ(vcFillBlankQtFile_Close(slot), 1);

    writeFile(home.path("empty.dat"), "");
    const int empty = vcFillBlankQtFile_Open("empty.dat", "r+b");
    // With no record to change, the result is 0, which callers can tell from the -1 of a bad index
    // or slot.
    EXPECT_EQ(vcFillBlankQtFile_SetDegree(empty, -1, 1), 0);
    vcFillBlankQtFile_Close(empty);
    // A slot the file cannot be written through: -2, not the "no records" 0.
    const int readOnly = vcFillBlankQtFile_Open("fb.dat", "rb");
    EXPECT_EQ(vcFillBlankQtFile_SetDegree(readOnly, 1, 1), -2);
    EXPECT_EQ(vcFillBlankQtFile_SetDegree(readOnly, -1, 1), -2);
    vcFillBlankQtFile_Close(readOnly);
    EXPECT_EQ(vcFillBlankQtFile_Open("missing.dat", "rb"), -1);
}

TEST(FillBlank, PageGapsDegreesAndEscaping) {
    TempHome home;
    writeFile(home.path("fb.txt"),
              "1. zero\r\n2. one\r\n3. He [went] & [came <back>].\r\n4. three\r\n5. open [gap\r\n");
    ASSERT_EQ(vcFillBlankQtFile_AddQtTextFile("fb.dat", "fb.txt", 1), 1);
    const int slot = vcFillBlankQtFile_Open("fb.dat", "r+b");
    // Records 0 to 4 get the degrees 0, 1, 2, 3, 1. The range 1 to 2 then takes records 1, 2 and
    // 4, so a match is also needed after a record that was passed over.
    for (int i = 0; i < 5; ++i) vcFillBlankQtFile_SetDegree(slot, i, i == 4 ? 1 : i);

    // The apostrophe in the background name has to be escaped, because the attribute is written in
    // single quotes and would end there.
    EXPECT_EQ(vcFillBlankQtFile_MakeHtml(slot, "page.htm", 1, 1, 2, 0, "bg's.jpg", nullptr, 0), 3);
    // Two numberings meet in this page. Visible numbers and element ids count the questions
    // written, while the link's name holds record index and degree: record 4 with degree 1 is
    // shown as question 3 and named "4-1". In Blk002-001 the second part counts gaps from 0. The
    // answer sits in an attribute and is escaped like the text. An unclosed bracket takes the rest
    // of the line as its gap.
    EXPECT_EQ(
        readFile(home.path("page.htm")),
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gb2312\">\r\n<title>" +
            gbk("Corvane英语语法") +
            "</title>\r\n</head>\r\n<body background='bg&#39;s.jpg'> "
            "<!-------------------M----------------->\r\n"
            "<p><a id = \"Degree1\" name = \"1-1\" style=\"color:blue; text-decoration:underline; "
            "cursor:hand\">[1]</a>\r\n"
            "1. one\r\n"
            "<p><a id = \"Degree2\" name = \"2-2\" style=\"color:blue; text-decoration:underline; "
            "cursor:hand\">[2]</a>\r\n"
            "2. He <input type=\"text\" id=\"Blk002-000\" size=\"12\" style=\"border: 1px solid #008000\">"
            "<a id = \"answ002-000\" name=\"went\" style=\"color:#ff0000\"></a> &amp; "
            "<input type=\"text\" id=\"Blk002-001\" size=\"12\" style=\"border: 1px solid #008000\">"
            "<a id = \"answ002-001\" name=\"came &lt;back&gt;\" style=\"color:#ff0000\"></a>.\r\n"
            "<p><a id = \"Degree3\" name = \"4-1\" style=\"color:blue; text-decoration:underline; "
            "cursor:hand\">[1]</a>\r\n"
            "3. open <input type=\"text\" id=\"Blk003-000\" size=\"12\" style=\"border: 1px solid #008000\">"
            "<a id = \"answ003-000\" name=\"gap\" style=\"color:#ff0000\"></a>\r\n"
            "</body>\r\n</html>\r\n");

    // A list writes its records whatever their degree; random order keeps the range.
    const int list[] = {2, 3, 0};
    // The first entry of the list is its length: two records follow, 3 and 0. Their degrees, 3 and
    // 0, both lie outside the range 1 to 2.
    EXPECT_EQ(vcFillBlankQtFile_MakeHtml(slot, "page.htm", 0, 1, 2, 0, nullptr, list, 0), 2);
    std::string page = readFile(home.path("page.htm"));
    EXPECT_NE(page.find("<body >\r\n<p><a id = \"Degree1\" name = \"3-3\""), std::string::npos);
    // The link has no text here, yet its name still gives record 0 and degree 0.
    EXPECT_NE(page.find("\"Degree2\" name = \"0-0\" style=\"color:blue; text-decoration:underline; "
                        "cursor:hand\"></a>\r\n2. zero"),
              std::string::npos);
    // The order may differ from run to run, so the count of three is what can be checked.
    EXPECT_EQ(vcFillBlankQtFile_MakeHtml(slot, "page.htm", 0, 1, 2, 0, nullptr, nullptr, 0x101), 3);
    EXPECT_EQ(vcFillBlankQtFile_MakeHtml(slot, "no/folder/page.htm", 0, 1, 2, 0, nullptr, nullptr, 0), -1);
    vcFillBlankQtFile_Close(slot);
}

}  // namespace

// An import the disk cannot take leaves the bank as it was, appended to or made
// anew; the next import then stores every question whole and readable.
TEST(FillBlank, AFailedImportLeavesTheBankAsItWas) {
    TempHome home;
    writeFile(home.path("two.txt"), "1. a [x]\r\n2. b [y]\r\n");
    writeFile(home.path("three.txt"), "1. c [z]\r\n2. d [w]\r\n3. e [v]\r\n");
    ASSERT_EQ(vcFillBlankQtFile_AddQtTextFile("fb.dat", "two.txt", 1), 1);
    const std::string before = readFile(home.path("fb.dat"));
    // Both ways of importing run against the same bank. The second round depends on the first
    // having left it untouched.
    for (const int newFile : {0, 1}) {
        SCOPED_TRACE(newFile);
        {
            // Two records take 520 bytes and the three new ones 780, so the limit falls inside the
            // third record of a new bank. Some output can therefore succeed before the failure,
            // which is the case that could leave a damaged bank.
            cvn::test::FileSizeLimit full(600);  // room for neither the bank nor a new one with the three
            EXPECT_EQ(vcFillBlankQtFile_AddQtTextFile("fb.dat", "three.txt", newFile), -1);
        }
        EXPECT_EQ(readFile(home.path("fb.dat")), before);
        // The three entries are the two text files and the bank itself.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.home()),
                                std::filesystem::directory_iterator()),
                  3)
            << "no scratch file is left beside the bank";
    }
    // The limit has ended, so the same text now goes in: two records plus three give five, or 1300
    // bytes.
    ASSERT_EQ(vcFillBlankQtFile_AddQtTextFile("fb.dat", "three.txt", 0), 1);
    const int slot = vcFillBlankQtFile_Open("fb.dat", "rb");
    ASSERT_GT(slot, 0);
    EXPECT_EQ(vcFillBlankQtFile_GetRecordNum(slot), 5);
    vcFillBlankQtFile_Close(slot);
    const std::string bank = readFile(home.path("fb.dat"));
    ASSERT_EQ(bank.size(), 5u * 260);
    // The first new record starts at byte 520. Bytes left over from a failed import would shift
    // it, and this text would not be found there.
    EXPECT_EQ(recordAt(bank, 2), "c [z]");
    EXPECT_EQ(recordAt(bank, 4), "e [v]");
}
