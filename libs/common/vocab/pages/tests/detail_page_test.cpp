// The word-detail pages: the file page with its sound links and the buffer page
// with labelled sentences, highlights and the hidden count of sentences.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "test_env.h"
#include "vocab/pages/pages.h"

using cvn::test::readFile;
using cvn::test::TempHome;

namespace {

// The pages are GBK, so expected Chinese text goes through this conversion before it is compared
// byte for byte with page output.
std::string ansi(const char* utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

// The entry text and the lengths of its seven sections.
struct Entry {
    // Joins the sections without separators, so the lengths are the only record of where one ends
    // and the next begins. They count bytes after conversion to GBK, not characters. For example
    // "[p]\r\nn.\r\n" followed by six empty sections gives the lengths 9, 0, 0, 0, 0, 0, 0.
    explicit Entry(std::array<std::string, 7> sections) {
        for (std::size_t i = 0; i < 7; ++i) {
            lengths[i] = static_cast<std::int32_t>(sections[i].size());
            text += sections[i];
        }
    }
    std::int32_t lengths[7];
    std::string text;
};

// The exact bytes expected before the first section of the file page, down to the tab after "BODY
// { ". The font name is converted at run time because the page carries it in GBK.
const std::string kFileHead =
    "<head>\r\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">\r\n"
    "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\r\n<STYLE type=text/css>\r\nBODY { \t"
    "FONT-SIZE: 14px; COLOR: #000000; LINE-HEIGHT: 20px; FONT-STYLE: normal; FONT-FAMILY: " +
    ansi("宋体") + " }\r\n</STYLE>\r\n<title></title>\r\n</head>\r\n<body>\r\n";

// The function returns nothing, so the page is read back from disk. The relative name depends on
// the current directory, which is why the tests calling this create a TempHome first. A second
// call in the same test writes to the same file.
std::string filePage(const Entry& entry, int sound = 0) {
    vcCreateHtmlDetail(entry.lengths, entry.text.data(), "detail.htm", sound);
    return readFile("detail.htm");
}

// The buffer has the full 49,801 bytes that the function requires. It is filled with 'x', so the
// length of the returned string comes from the NUL the call writes and not from memory that was
// zero beforehand.
std::string bufferPage(const Entry& entry, const char* highlights = "") {
    std::vector<char> out(49801, 'x');
    vcCreateHtmlDetailNew(entry.lengths, entry.text.data(), out.data(), "/pics/", nullptr, highlights);
    return out.data();
}

TEST(DetailPage, MeaningAndExamplesOnly) {
    TempHome home;
    // The bracketed first line of the first section does not appear in the expected page, and the
    // empty sections leave no heading behind. In the sentence link '?' turns into '#' and '$'
    // closes the text, so "What?" becomes "ESWhat#$" while the visible sentence keeps its question
    // mark.
    const Entry entry({"[9'baut]\r\nad. about\r\n  two blanks\r\n", "",
                       "*#What?\r\n--" + ansi("什么？") + "\r\n", "", "", "", ""});
    EXPECT_EQ(
        filePage(entry),
        kFileHead +
            "\r\n<a name=\"dtMean\"></a><img border=\"0\" src=\"cy_title.jpg\"> <br>\r\n"
            "ad. about<br>\r\n&nbsp;&nbsp;two blanks<br>\r\n"
            "\r\n<a name=\"dtSample\"></a><img border=\"0\" src=\"lj_title.jpg\"> <br>\r\n"
            "<a href=\"ESWhat#$\"><img border=\"0\" src=\"sound6.jpg\" width=\"15\" height=\"11\"></a>&nbsp;"
            "What?<br>\r\n&nbsp;&nbsp;&nbsp;" +
            ansi("什么？") +
            "<a href=\"A_S0\"><img border=\"0\" src=\"savesample.gif\" width=\"14\" height=\"15\"></a>"
            "&nbsp;<br>\r\n</body> </html>");
}

TEST(DetailPage, SectionRulesOfTheFilePage) {
    TempHome home;
    // Each section carries its own edge cases: leading blanks, a translation with no sentence
    // before it, text after the last line end, several phrase forms, a blank first line, a NUL
    // byte inside a section and an apostrophe.
    const Entry entry(
        {"[p]\r\nn. thing\r\n", "   three blanks\r\n",
         "--before any sentence\r\n**Say \"hi\" & go?\r\n--one\r\n*#Rec <b>\r\n--two\r\nleft over",
         ansi("take off 脱下\r\nlook┄up 查\r\nget (起来) up\r\nsee 1. one\r\n\r\n"), "\r\nforms\r\n",
         ansi("词根: ab\r\nother") + std::string(1, '\0') + "after nul\r\n", "syn'\r\n"});
    const std::string page = filePage(entry, 0);
    EXPECT_NE(page.find("&nbsp;&nbsp;&nbsp;three blanks<br>\r\n"), std::string::npos);
    // The digest link carries a sentence number, and a translation that comes before any sentence
    // gets -1.
    EXPECT_NE(page.find("&nbsp;&nbsp;&nbsp;before any sentence<a href=\"A_S-1\">"), std::string::npos);
    // With soundSwitch 0 a "**" sentence starts with a plain dot where a sound link would
    // otherwise stand.
    EXPECT_NE(page.find("&nbsp;.&nbsp;Say &quot;hi&quot; &amp; go?<br>"), std::string::npos);
    EXPECT_NE(page.find("one<a href=\"A_N0\">"), std::string::npos);
    // There is no '?' in this sentence, so '$' follows the text directly, without the '#' seen in
    // "ESWhat#$".
    EXPECT_NE(page.find("<a href=\"ESRec &lt;b&gt;$\">"), std::string::npos);
    EXPECT_NE(page.find("two<a href=\"A_N0\">"), std::string::npos)
        << "once a spoken sentence came, links use N";
    EXPECT_EQ(page.find("left over"), std::string::npos) << "bytes after the last line end are not a line";
    const std::string icon =
        "<img border=\"0\" src=\"icon.bmp\" width=\"13\" height=\"11\"><font color=\"#800080\">";
    // The phrase is coloured up to the point where its explanation starts, here the first Chinese
    // character.
    EXPECT_NE(page.find(icon + "take off </font>" + ansi("脱下") + "<br>"), std::string::npos);
    // The character "┄" is also outside ASCII but belongs to the phrase, so it must not end the
    // coloured part.
    EXPECT_NE(page.find(icon + ansi("look┄up ") + "</font>" + ansi("查")), std::string::npos);
    // An opening bracket ends the phrase as well, and the text after the closing bracket stays
    // uncoloured.
    EXPECT_NE(page.find(icon + "get </font>" + ansi("(起来) up")), std::string::npos);
    // A sense number such as "1." ends the phrase even where no Chinese text follows.
    EXPECT_NE(page.find(icon + "see </font>1. one"), std::string::npos);
    EXPECT_NE(page.find("bh_title.jpg\"> <br>\r\n<br>\r\nforms<br>\r\n"), std::string::npos);
    // The NUL between "other" and "after nul" acts as a line end and does not stop the section,
    // whose extent comes from its length.
    EXPECT_NE(page.find("<font color=\"#800000\">" + ansi("词根: ab") +
                        "</font><br>\r\n&nbsp;other<br>\r\n&nbsp;after nul"),
              std::string::npos);
    EXPECT_NE(page.find("syn&#39;<br>"), std::string::npos);

    // With soundSwitch 1 the "**" sentence gets an "EN" link. Double quotes become '~' there, so
    // they cannot end the href attribute, and '?' becomes '#' as in the "ES" links.
    const std::string spoken = filePage(entry, 1);
    EXPECT_NE(spoken.find("<a href=\"ENSay ~hi~ &amp; go#$\"><img border=\"0\" src=\"sound5.jpg\""),
              std::string::npos);
}

TEST(DetailPage, TheFileIsNotOpened) {
    TempHome home;
    const Entry entry({"[p]\r\nn.\r\n", "", "", "", "", "", ""});
    // The function has no return value, so the printed message is the only sign of failure;
    // capturing has to start before the call.
    testing::internal::CaptureStdout();
    vcCreateHtmlDetail(entry.lengths, entry.text.data(), "no/such/folder/detail.htm", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "The file was not opened\n");
    // Missing folders on the way to the target are not created.
    EXPECT_FALSE(std::filesystem::exists("no"));
}

TEST(DetailPage, BufferPage) {
    const Entry entry(
        {"[p]\r\nn. car\r\n", "",
         "*#A cart\r\n--" + ansi("一辆车") + "\r\n*#carpet here\r\n--two\r\n**The <car>\r\n--three\r\n",
         "up 1. x\r\n", "forms\r\n", "root\r\n", ""});
    // "car" is listed before "cart" on purpose: the sentence "A cart" must still be marked as the
    // whole word "cart", not as "car" with a loose "t".
    const std::string page = bufferPage(entry, "car|cart");
    EXPECT_EQ(page.find("GENERATOR"), std::string::npos);
    EXPECT_NE(page.find("FONT-SIZE:18px; COLOR: #000000; LINE-HEIGHT: 20px; FONT-STYLE: normal; FONT-FAMILY: "
                        "\"Times New Roman\"}"),
              std::string::npos);
    EXPECT_NE(
        page.find("<a name=\"dtMean\"></a><img border=\"0\" src=\"file:///pics/cy_title.jpg\"> <br>\r\n"),
        std::string::npos);
    EXPECT_NE(
        page.find("<a name=\"dtSample\"></a><img border=\"0\" src=\"file:///pics/lj_title.jpg\"><br>\r\n"),
        std::string::npos);
    EXPECT_NE(
        page.find("<img border=\"0\" id='btSSound0' src=\"file:///pics/sound6.jpg\" style='cursor:hand' "
                  "width=\"15\" height=\"11\">&nbsp;<label id='lbSentence0'>A <b><font color=\"#00a000\">cart"
                  "</font></b></label><br>\r\n"),
        std::string::npos);
    EXPECT_NE(
        page.find("&nbsp;&nbsp;&nbsp;<label id='lbCSentence0'>" + ansi("一辆车") +
                  "</label><img border=\"0\" id='btDigest0' src=\"file:///pics/savesample.jpg\" width=\"11\" "
                  "height=\"11\"></a>&nbsp;<br>\r\n"),
        std::string::npos);
    // Highlighting ignores word boundaries, so "car" is marked inside "carpet".
    EXPECT_NE(page.find("<label id='lbSentence1'><b><font color=\"#00a000\">car</font></b>pet here</label>"),
              std::string::npos);
    // Sentence ids run on across both kinds: the two "*#" sentences take 0 and 1, and the "**"
    // sentence takes 2 with its own "Tts" id names.
    EXPECT_NE(page.find("id='btSTtsSound2' src=\"file:///pics/sound5.jpg\""), std::string::npos);
    // The angle brackets are escaped while the highlight tags around "car" remain real markup.
    EXPECT_NE(
        page.find("<label id='lbTtsSentence2'>The &lt;<b><font color=\"#00a000\">car</font></b>&gt;</label>"),
        std::string::npos);
    // The hidden label holds the two counts joined by a dash: two "*#" sentences and one "**"
    // sentence give "2-1".
    EXPECT_NE(page.find("<label id=\"lbNum\" style=\"visibility:hidden\" name=\"2-1\"></label>"),
              std::string::npos);
    EXPECT_NE(page.find("file:///pics/icon.bmp"), std::string::npos);
    EXPECT_NE(page.find("<label id='VaryWords'>forms<br>\r\n</label>"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 15), "</body> </html>");

    // Without example sentences the heading is dropped, but the count label is still written, as
    // "0-0".
    const std::string plain = bufferPage(Entry({"[p]\r\nn.\r\n", "", "", "", "", "", ""}));
    EXPECT_NE(plain.find("name=\"0-0\""), std::string::npos);
    EXPECT_EQ(plain.find("dtSample"), std::string::npos);
}

TEST(DetailPage, BufferPageIsCutAt49800Bytes) {
    // Each line has 13 bytes, so the loop stops after 4,616 lines at 60,008 bytes. The section
    // alone is therefore longer than the page limit, before any markup is added.
    std::string forms;
    while (forms.size() < 60000) forms += "a form line\r\n";
    const std::string page = bufferPage(Entry({"", "", "", "", forms, "", ""}));
    // The size is measured up to the NUL, so this checks both the cut and the terminator in the
    // last byte of the buffer.
    EXPECT_EQ(page.size(), 49800u);
    EXPECT_EQ(page.substr(0, 6), "<head>");
}

}  // namespace
