// The word-frequency list as a UTF-8 text table and as an RTF table.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "test_env.h"
#include "text/word_tools_exports.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// The byte order mark and notice at the start of each text table. textTable checks and removes
// them, so the tests compare rows only.
const std::string kTextHead =
    "\xEF\xBB\xBF请注意：本文件为UTF-"
    "8格式，您可以根据需要另存为兼容性更好的ANSI格式，但是ANSI格式无法显示音标\r\n";

std::string gbk(std::string_view utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

// The list and the table have relative names, so each test creates its TempHome before calling
// this.
std::string textTable(const std::string& list, int meanings, int phonetics, int counts,
                      const std::string& mark) {
    writeFile("list.txt", list);
    EXPECT_EQ(vcExportWordFreqTxt("list.txt", "table.txt", meanings, phonetics, counts, mark.c_str()), 0);
    const std::string table = readFile("table.txt");
    EXPECT_EQ(table.substr(0, kTextHead.size()), kTextHead);
    return table.substr(kTextHead.size());
}

std::string rtfTable(const std::string& list, int meanings, int phonetics, int counts,
                     const std::string& mark) {
    writeFile("list.txt", list);
    EXPECT_EQ(vcExportWordFreqRtf("list.txt", "table.rtf", meanings, phonetics, counts, mark.c_str()), 0);
    const std::string table = readFile("table.rtf");
    // The rows begin after the head's last control word. The 7 is the length of that text: five
    // characters of \fs24, a blank and a line feed.
    const std::size_t body = table.find("\\fs24 \n") + 7;
    EXPECT_EQ(table.substr(table.size() - 6), "\\par }");
    // Drops the closing 6 bytes as well, which leaves the rows, each starting with \par and ending
    // in CRLF.
    return table.substr(body, table.size() - 6 - body);
}

TEST(WordFreqTables, TheAppleListLineByLine) {
    TempHome home;
    // The first line is the number of records. Each record is then four lines: word, count,
    // phonetic code and meaning. The 9 in the code comes out as æ.
    const std::string apple = "1\r\napple\r\n3\r\n'9pl\r\n" + gbk("n. 苹果") + "\r\n";
    EXPECT_EQ(textTable(apple, 1, 1, 1, ""), " apple \t3 \t'\xC3\xA6pl \tn. 苹果\r\n");
    EXPECT_EQ(rtfTable(apple, 1, 1, 1, ""),
              "\\par  \t3\t\\plain\\f4\\fs21\\b apple\\tab \\tab \\tab \\plain\\f6\\fs21 '\\u230?pl \\tab "
              "\\plain\\lang2052\\f3\\fs21 n. \\'c6\\'bb\\'b9\\'fb\r\n");
    // Switched-off columns vanish from the text table together with their separators, though the
    // blank and tab after the word stay. The RTF row below keeps the tab of its empty count
    // column.
    EXPECT_EQ(textTable(apple, 0, 0, 0, ""), " apple \t\r\n");
    EXPECT_EQ(rtfTable(apple, 0, 0, 0, ""),
              "\\par  \t\t\\plain\\f4\\fs21\\b apple\\tab \\tab \\tab \\plain\\lang2052\\f3\\fs21 \r\n");
}

TEST(WordFreqTables, MarksForBookWords) {
    TempHome home;
    // The mark is handed over in ANSI. The text table shows it in UTF-8, while the RTF table holds
    // the ANSI bytes.
    const std::string star = gbk("★");
    // The star before pear says that it is outside the book. It belongs to the list's format and
    // is not part of the word.
    const std::string list = "2\r\napple\r\n3\r\n[]\r\nm\r\n*pear\r\n1\r\n[]\r\nn\r\n";
    // With a mark, apple gets it and pear loses its star. With no mark, the star remains and apple
    // gets a blank in its place.
    EXPECT_EQ(textTable(list, 0, 0, 0, star), "★ apple \t\r\npear \t\r\n");
    EXPECT_EQ(textTable(list, 0, 0, 0, ""), " apple \t\r\n*pear \t\r\n");
    EXPECT_EQ(rtfTable(list, 0, 0, 1, star),
              "\\par " + star +
                  "\t3\t\\plain\\f4\\fs21\\b apple\\tab \\tab \\tab \\plain\\lang2052\\f3\\fs21 \r\n"
                  "\\par \t1\t\\plain\\f4\\fs21\\b pear\\tab \\tab \\tab \\plain\\lang2052\\f3\\fs21 \r\n");
    // The mark's bytes stand as they are; only the RTF's own characters are escaped.
    EXPECT_EQ(rtfTable("1\r\nc{x}\\y\r\n7\r\n[]\r\nm\r\n", 0, 0, 1, "{"),
              "\\par \\{\t7\t\\plain\\f4\\fs21\\b c\\{x\\}\\\\y\\tab \\tab \\plain\\lang2052\\f3\\fs21 \r\n");
    EXPECT_EQ(rtfTable(list, 0, 0, 0, ""),
              "\\par  \t\t\\plain\\f4\\fs21\\b apple\\tab \\tab \\tab \\plain\\lang2052\\f3\\fs21 \r\n"
              "\\par *\t\t\\plain\\f4\\fs21\\b pear\\tab \\tab \\tab \\plain\\lang2052\\f3\\fs21 \r\n");
}

TEST(WordFreqTables, ShortListsAndLongLines) {
    TempHome home;
    // The count says 3, the list holds two records: three lines, the last one empty.
    EXPECT_EQ(textTable("3\r\na\r\n1\r\n[]\r\nx\r\nb\r\n2\r\n[]\r\ny\r\n", 1, 0, 1, ""),
              " a \t1 \tx\r\n b \t2 \ty\r\n\r\n");
    // The number in the first line is checked only after a record has been written, so 0 still
    // gives one row.
    EXPECT_EQ(textTable("0\r\na\r\n1\r\n[]\r\nx\r\nb\r\n2\r\n[]\r\ny\r\n", 1, 0, 1, ""), " a \t1 \tx\r\n")
        << "the first record is always written";
    EXPECT_EQ(textTable("", 1, 1, 1, ""), "\r\n");
    // The missing phonetic and meaning lines count as empty.
    EXPECT_EQ(textTable("1\r\nlast\r\n4\r\n", 1, 1, 1, ""), " last \t4 \t\r\n")
        << "a short record keeps what was read";
    // The limit of 84 bytes applies where the list is made. The table writes a longer meaning in
    // full.
    const std::string longMeaning(400, 'm');
    EXPECT_EQ(textTable("1\r\nword\r\n2\r\n[]\r\n" + longMeaning + "\r\n", 1, 0, 0, ""),
              " word \t" + longMeaning + "\r\n");
    // An escaped meaning stops at the escape buffer's size (2400 bytes less 5).
    const std::string row =
        rtfTable("1\r\nw\r\n1\r\n[]\r\n" + std::string(1000, '\xB0') + "\r\n", 1, 0, 0, "");
    std::size_t escapes = 0;
    for (std::size_t at = row.find("\\'b0"); at != std::string::npos; at = row.find("\\'b0", at + 1))
        ++escapes;
    // Each escape takes 4 bytes. 598 of them make 2392, still below 2395, so one more is written
    // and 599 end at 2396.
    EXPECT_EQ(escapes, 599u);
    // An unreadable list and an unwritable table both give -1, unlike the counting exports, which
    // have a separate code for the second.
    EXPECT_EQ(vcExportWordFreqTxt("missing.txt", "table.txt", 1, 1, 1, ""), -1);
    EXPECT_EQ(vcExportWordFreqRtf("list.txt", "no/folder/table.rtf", 1, 1, 1, ""), -1);
}

}  // namespace
