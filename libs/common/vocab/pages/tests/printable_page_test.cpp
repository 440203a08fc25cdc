// The printable copy of a cloze page: numbered or plain blanks, answers in
// bold underline, the options list, and failures that keep the old page.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "test_env.h"
#include "vocab/pages/pages.h"
#include "write_failures.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// Four inputs on two lines, with an anchor after the last that has to survive the replacement. The
// body end is in upper case because the match ignores case, and the input after it must not reach
// the copy.
const std::string kPage =
    "<html><body>\r\n"
    "<p>One <input type=\"text\" id=\"Blk0\" size=\"12\">, two <input type=\"text\" id=\"Blk1\" size=\"12\"> "
    "and "
    "<input type=\"text\" id=\"Blk2\" size=\"12\">.</p>\r\n"
    "<p>Four <input type=\"text\" id=\"Blk3\" size=\"12\"><a id = \"answ3\" name = \"pear\"></a></p>\r\n"
    "</BODY>\r\n"
    "ignored <input type=\"text\" id=\"Blk9\">\r\n";

TEST(PrintablePage, NumberedProblemWithOptions) {
    TempHome home;
    writeFile(home.path("cloze.htm"), kPage);
    // Blanks and options are counted separately: the page has blanks 1 to 4, while these four
    // lines are numbered 1, 1, 2, 3 because the two neighbouring "apple" lines are equal.
    writeFile(home.path("choice.txt"), "apple\r\napple\r\npear\r\n<b>\r\n");
    // Problem mode is chosen by any non-zero value, here -1.
    EXPECT_EQ(vcGenPrintableHtml("cloze.htm", "problem.htm", "choice.txt", -1, 1), 1);
    EXPECT_EQ(readFile(home.path("problem.htm")),
              "<html><body>\r\n"
              "<p>One [1]_____________, two [2]_____________ and [3]_____________.</p>\r\n"
              "<p>Four [4]_____________<a id = \"answ3\" name = \"pear\"></a></p>\r\n"
              "\r\n" +
                  platform::codepage::utf8ToAnsi("<p>选项：</p>") +
                  "\r\n1) apple\r\n&nbsp;&nbsp&nbsp;&nbsp;1) apple\r\n&nbsp;&nbsp&nbsp;&nbsp;2) pear\r\n"
                  "&nbsp;&nbsp&nbsp;&nbsp;3) &lt;b&gt;\r\n&nbsp;&nbsp&nbsp;&nbsp;</body>\r\n</html>\r\n");
}

TEST(PrintablePage, PlainProblemAndAnswers) {
    TempHome home;
    writeFile(home.path("cloze.htm"), kPage);
    EXPECT_EQ(vcGenPrintableHtml("cloze.htm", "problem.htm", nullptr, 1, 0), 1);
    const std::string problem = readFile(home.path("problem.htm"));
    EXPECT_NE(problem.find("<p>One _____________, two _____________ and _____________.</p>"),
              std::string::npos);
    EXPECT_EQ(problem.find("<p>"), problem.find("<p>One")) << "no options list without an options file";
    // The two closing lines have 9 bytes each. They are written in lower case by the function and
    // replace the source's "</BODY>" and whatever follows it.
    EXPECT_EQ(problem.substr(problem.size() - 18), "</body>\r\n</html>\r\n");

    // Three answers for four blanks: the first loses its trailing blanks, the second needs
    // escaping, and the 120 letters of the third are cut to 97.
    writeFile(home.path("answers.txt"), "apple  \r\nO'Neil & <co>\r\n" + std::string(120, 'w') + "\r\n");
    // The numbered flag is 1 here but has no effect, since numbers are put only on the blanks of a
    // problem page.
    EXPECT_EQ(vcGenPrintableHtml("cloze.htm", "answer.htm", "answers.txt", 0, 1), 1);
    EXPECT_NE(
        readFile(home.path("answer.htm"))
            .find("<p>One <b><u>apple</u></b>, two <b><u>O&#39;Neil &amp; &lt;co&gt;</u></b> and <b><u>" +
                  std::string(97, 'w') + "</u></b>.</p>\r\n<p>Four <b><u></u></b><a"),
        std::string::npos)
        << "a blank without an answer line left gets an empty answer";
    EXPECT_EQ(vcGenPrintableHtml("cloze.htm", "answer2.htm", nullptr, 0, 0), 1);
    EXPECT_NE(readFile(home.path("answer2.htm")).find("One <b><u></u></b>,"), std::string::npos);
}

TEST(PrintablePage, PagesWithoutABodyEndAndFailures) {
    TempHome home;
    // The second input has no '>', so its blank reaches to the end of the line but leaves the CR
    // LF in place. There is also no body end, so neither options nor closing tags are added, and
    // the last line is kept although it has no line end.
    writeFile(home.path("open.htm"),
              "<p><input type=\"text\" id=\"a\"> <input type=\"text\" id=\"b\"\r\nend");
    EXPECT_EQ(vcGenPrintableHtml("open.htm", "out.htm", "none.txt", 1, 1), 1);
    EXPECT_EQ(readFile(home.path("out.htm")), "<p>[1]_____________ [2]_____________\r\nend");

    EXPECT_EQ(vcGenPrintableHtml("missing.htm", "out.htm", nullptr, 1, 1), -1);
    EXPECT_EQ(vcGenPrintableHtml("open.htm", "no/folder/out.htm", nullptr, 1, 1), -1);
    {
        vocabtest::FileSizeLimit noWrites(0);
        EXPECT_EQ(vcGenPrintableHtml("open.htm", "out.htm", nullptr, 1, 0), -1);
    }
    // The failed call asked for plain blanks, so finding the numbers here shows that the page from
    // the first call is still in place.
    EXPECT_EQ(readFile(home.path("out.htm")), "<p>[1]_____________ [2]_____________\r\nend");
}

}  // namespace
