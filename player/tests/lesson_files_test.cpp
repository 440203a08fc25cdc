// The files of the lesson text: the English/Chinese split of the mixed page, the
// words of its English sentences, the sibling vocabulary product's folder,
// excerpt files and names, the dictation file, and the recitation and
// visibility rules the panes apply.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "player/main/dictation_file.h"
#include "player/panes/display_status.h"
#include "player/panes/page_words.h"
#include "player/panes/recitation.h"
#include "player/panes/split_ec_html.h"
#include "player/panes/vocabulary_product.h"
#include "player/window/excerpts.h"
#include "test_env.h"

namespace {

using cvn::test::readFile;
using cvn::test::writeFile;

// Runs the helpers behind the lesson text on real files in a temporary home, and the smaller rules
// on tables of values. Tests that write files create their own TempHome first; helpers that are
// given no folder, such as writeSegmentFile, still land inside it, so it has to exist before they
// are called. Results are compared byte for byte where line ends and encoding matter. gbk turns
// the UTF-8 literals of this source into the ANSI bytes such files hold.
std::string gbk(const char* utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

TEST(SplitEcHtml, RowsGoToTheirHalvesAndTheTableTagIsReplaced) {
    cvn::test::TempHome home;
    // More than 10,000 bytes in one line, to show that a line of any such length is neither cut
    // nor broken in two.
    const std::string longLine = "<p>" + std::string(10000, 'x') + "</p>";
    // The page carries what the split has to cope with: an indented table tag with its own
    // attributes, a row spread over two lines, blanks and a tab after the line break tag, and a
    // last line without a line end.
    writeFile(home.path("tmpechtml.htm"),
              "<html><head>\r\n"
              "  <table border=1 class=old>\r\n"
              "<tr><td id=No1>1.</td><td><label id=ste1 style=x><a id=wrd0>Hi</a></label><br>  \t\r\n"
              "\t<font id=stc1>" +
                  gbk("你好") +
                  "</font></td></tr>\r\n"
                  "<label id=ste2>both</label><font id=stc2>x</font>\r\n" +
                  longLine + "\n</table></html>");
    const panes::SplitPaths paths = panes::splitPaths(false, home.home());
    // The colours are numbers with red in the lowest byte, while the page wants red first:
    // 0x0000FF becomes FF0000 and 0x336699 becomes 996633.
    ASSERT_TRUE(panes::splitEcPage(paths, {"Arial", 10.5, 0x0000FF}, {gbk("宋体").c_str(), 14, 0x336699}));
    // The English half closes the row itself, because the original closing tags stood on the
    // Chinese line. The blanks after the line break are gone, and the bare LF after the long line
    // and the missing one at the end have both become CR LF.
    EXPECT_EQ(
        readFile(home.path("tmpechtmle.htm")),
        "<html><head>\r\n"
        "<table border=\"0\" width=\"100%\" id=\"table1\"  style=\" FONT-SIZE: 10.5pt; FONT-FAMILY: Arial; "
        "color: FF0000\">"
        "<tr><td id=No1>1.</td><td><label id=ste1 style=x><a id=wrd0>Hi</a></label><br></td></tr>\r\n" +
            longLine + "\r\n</table></html>\r\n");
    const std::string chinese = readFile(home.path("tmpechtmlc.htm"));
    EXPECT_NE(chinese.find("FONT-SIZE: 14pt;"), std::string::npos);
    EXPECT_NE(chinese.find("color: 996633\"><tr><td><font id=stc1>" + gbk("你好") + "</font></td></tr>\r\n"),
              std::string::npos);
    // A line with both markers is Chinese only; the long line is one line in both halves.
    EXPECT_NE(chinese.find("<tr><td><label id=ste2>both</label><font id=stc2>x</font>\r\n"),
              std::string::npos);
    EXPECT_EQ(readFile(home.path("tmpechtmle.htm")).find("both"), std::string::npos);
    EXPECT_NE(chinese.find(longLine + "\r\n"), std::string::npos);
    // The cloze split reads its own page and writes its English half and the same Chinese half.
    const panes::SplitPaths cloze = panes::splitPaths(true, home.home());
    EXPECT_EQ(cloze.source, home.path("tmpclzechtml.htm"));
    EXPECT_EQ(cloze.english, home.path("tmpclzechtmle.htm"));
    // Both splits name the same Chinese file, so running either one replaces it.
    EXPECT_EQ(cloze.chinese, home.path("tmpechtmlc.htm"));
    // A missing source leaves the halves as they were.
    EXPECT_FALSE(panes::splitEcPage(cloze, {}, {}));
    // Because that file is shared, a split that fails for want of its source must not have emptied
    // it first.
    EXPECT_EQ(readFile(home.path("tmpechtmlc.htm")), chinese);
}

TEST(Excerpts, SpansKeepAMarginInsideTheMedium) {
    struct Case {
        int start, end, length, wantStart, wantEnd;
    } cases[] = {
        {50, 1000, 5000, 0, 1100}, {1000, 4950, 5000, 900, 5000}, {10000, 12500, 60000, 9900, 12600}};
    // The margin is 100 on each side, held between 0 and the length. 50 would become -50 and is
    // raised to 0, 4950 would become 5050 and is cut to 5000, and 10000 to 12500 simply widens to
    // 9900 to 12600.
    for (const Case& c : cases) {
        const player::ExcerptSpan span = player::excerptSpan(c.start, c.end, c.length);
        EXPECT_EQ(span.start, c.wantStart) << c.start;
        EXPECT_EQ(span.end, c.wantEnd) << c.end;
    }
}

TEST(Excerpts, OnlyPlainNamesAreWrittenAndOnlyInsideTheSegmentFolder) {
    cvn::test::TempHome home;
    for (const char* name : {"", ".", "..", "../escape", "a/b", "a\\b", "tab\there", "\x7f"})
        EXPECT_FALSE(player::isPlainExcerptName(QString::fromUtf8(name))) << name;
    // "segment\" + name + ".seg" and its NUL fill the 256-byte path field at most.
    EXPECT_TRUE(player::isPlainExcerptName(QString(243, 'n')));
    EXPECT_FALSE(player::isPlainExcerptName(QString(244, 'n')));
    EXPECT_TRUE(player::isPlainExcerptName(QString::fromUtf8("第一课 lesson")));
    EXPECT_FALSE(player::writeSegmentFile("../escape", "/m/a.mp3", {1, 2}));
    // This is where the refused name would have ended up, one level above the segment folder.
    EXPECT_FALSE(std::filesystem::exists(home.path("escape.seg")));

    ASSERT_TRUE(
        player::writeSegmentFile(QString::fromUtf8("课"), QString::fromUtf8("/m/声音.mp3"), {900, 5000}));
    // Three lines: the path of the medium in ANSI bytes, then the start and the end. Only the
    // content is converted; the file name keeps its Chinese character.
    EXPECT_EQ(readFile(home.path("segment/课.seg")), gbk("/m/声音.mp3") + "\r\n900\r\n5000\r\n");
    // Overwriting an excerpt without a text removes the old text.
    ASSERT_TRUE(player::writeSegmentText("one", "Hello.\nWorld."));
    // Each LF becomes CR LF, and the last line gets a line end it did not have.
    EXPECT_EQ(readFile(home.path("segment/one.txt")), "Hello.\r\nWorld.\r\n");
    // A text of blanks and line ends alone counts as no text, so the file written just before must
    // go.
    ASSERT_TRUE(player::writeSegmentText("one", "  \n "));
    EXPECT_FALSE(std::filesystem::exists(home.path("segment/one.txt")));
}

TEST(Excerpts, ClipNamesAreOneSafeFileName) {
    // Characters unfit for a file name are replaced one for one: / by &, ? by @, : by # and the
    // double quote by ^.
    EXPECT_EQ(player::clipNameFor("Where/is it: \"here\"?"), "Where&is it# ^here^@");
    // A name too long for the file system falls back to exactly its first 80 bytes.
    const QString longText = QString(300, 'w');
    const auto clip = player::clipNameFor(longText);
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, QString(80, 'w'));
    // No replacement helps a name made of two dots, so the result is empty.
    EXPECT_FALSE(player::clipNameFor(".."));
}

TEST(DictationFile, ReadsAndSavesTheLearnersLinesUnchanged) {
    cvn::test::TempHome home;
    // The path is relative, built from the base name alone: the folder of the medium is dropped
    // and its extension replaced.
    EXPECT_EQ(player::dictationFileFor("/media/lesson one.mp3"),
              std::filesystem::path("listen/lesson one.rtf"));
    const std::string longLine(60000, 'a');
    // Leading and trailing blanks, an empty line, ANSI text and a line of 60,000 characters: each
    // would show a loss if reading or saving tidied the text.
    const std::string bytes =
        "  first line with blanks  \r\n" + gbk("第二行") + "\r\n\r\n" + longLine + "\r\nlast\r\n";
    writeFile(home.path("in.rtf"), bytes);
    const auto text = player::LoadEditBoxFile(home.path("in.rtf"));
    ASSERT_TRUE(text);
    // In memory a line ends in a bare LF; saving has to bring the CR back.
    EXPECT_TRUE(text->startsWith("  first line with blanks  \n"));
    ASSERT_TRUE(player::SaveEditBoxFile(*text, home.path("out.rtf")));
    EXPECT_EQ(readFile(home.path("out.rtf")), bytes);
    // Saving what was read again adds nothing.
    ASSERT_TRUE(
        player::SaveEditBoxFile(*player::LoadEditBoxFile(home.path("out.rtf")), home.path("out.rtf")));
    EXPECT_EQ(readFile(home.path("out.rtf")), bytes);
    EXPECT_FALSE(player::LoadEditBoxFile(home.path("missing.rtf")));
    // A line ending in a CR of its own keeps it through any number of saves.
    const std::string ownCr = "one\r\r\ntwo\r\r\r\n";
    writeFile(home.path("cr.rtf"), ownCr);
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(
            player::SaveEditBoxFile(*player::LoadEditBoxFile(home.path("cr.rtf")), home.path("cr.rtf")));
        EXPECT_EQ(readFile(home.path("cr.rtf")), ownCr) << "save " << save;
    }
}

TEST(PageWords, EachSentencesWordsWithTheirKeyAndNewWordLooks) {
    // Rows as the page maker writes them: plain, key, new and both-marked words,
    // a blank (its answer anchor is no word but keeps its number), a sentence
    // without words and a Chinese line that is no English sentence.
    const std::string page =
        "<table border=\"0\" width=\"100%\" id=\"table1\">\r\n"
        "<tr><td id=\"No1\" valign=\"top\" width=\"25\"><p>1. </td><td><label id=ste0 "
        "style=\"color:#000000\">"
        "<a id=wrd0>Don't</a> <a style=\" color: #ff0000\" id=wrd1>stop</a>, "
        "<a style=\"font-weight: bold; text-decoration: underline\" id=wrd2>now</a> <a style=\"font-weight: "
        "bold; text-decoration: underline; color: #0000ff\" id=wrd3>Caf" +
        gbk("é") + "</a>.</label><br>\r\n<font id=stc0>" + gbk("别停，现在") +
        "</font></td></tr>\r\n"
        "<tr><td><label id=ste12 style=\"color:#000000\"><a id=wrd0>Fill</a> "
        "<input type=\"text\" id=\"Blk0\" size=\"12\"><a id = \"answ0\" name = \"in\" "
        "style=\"color:#ff0000\"></a> <a id=wrd2>here</a></label></td></tr>\r\n"
        "<tr><td><label id=ste13 style=\"color:#000000\">...</label></td></tr></table>";
    const panes::SentenceWords words = panes::sentenceWordsOf(page);
    // The entries are keyed by the number in the sentence's id, so the three are 0, 12 and 13 and
    // not 0 to 2. The Chinese line adds none.
    ASSERT_EQ(words.size(), 3u);
    const auto& first = words.at(0);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].text, "Don't");
    EXPECT_TRUE(first[0].colour.isEmpty() && first[0].decoration.isEmpty());
    EXPECT_EQ(first[1].colour, "#ff0000");
    EXPECT_TRUE(first[1].decoration.isEmpty());
    EXPECT_TRUE(first[2].colour.isEmpty());
    // The third word is bold as well, but only the underline is reported as its decoration.
    EXPECT_EQ(first[2].decoration, "underline");
    EXPECT_EQ(first[3].colour, "#0000ff");
    EXPECT_EQ(first[3].decoration, "underline");
    EXPECT_EQ(first[3].text, QString::fromUtf8("Café"));
    const auto& blanks = words.at(12);
    // The blank holds number 1 and stays in the list with an empty text. Without it, the word
    // numbered 2 would slide to index 1 and the numbers would no longer match the page.
    ASSERT_EQ(blanks.size(), 3u);
    EXPECT_EQ(blanks[0].text, "Fill");
    EXPECT_TRUE(blanks[1].text.isEmpty());
    EXPECT_EQ(blanks[2].text, "here");
    // A sentence without words still has its entry; at() would throw if it were absent.
    EXPECT_TRUE(words.at(13).empty());
    EXPECT_TRUE(panes::readSentenceWords("/nonexistent/page.htm").empty());
}

TEST(VocabularyProduct, PresentWithItsProgramAndTheUserFolderOnlyFromAPlainName) {
    cvn::test::TempHome home;
    const auto program = home.path("program");
    std::filesystem::create_directories(program / "zelklib");
    for (const char* folder : {"Tom.ile", "230026.ile"})
        std::filesystem::create_directories(program / folder);
    // The name ../evil would lead exactly here. Since the folder exists, an empty result shows
    // that the name was refused and not merely that nothing was found.
    std::filesystem::create_directories(home.path("evil.ile"));  // beside the program folder
    EXPECT_FALSE(panes::findVocabularyProduct(program, "Tom").present) << "no program yet";
    writeFile(program / "Tamrik2003.EXE", "");
    struct Case {
        const char* name;
        const char* folder;
    } cases[] = {{"Tom  ", "Tom.ile"}, {"230026", ""}, {"Ann", ""},   {"../evil", ""},
                 {"..", ""},           {"a/b", ""},    {"Tom\t", ""}, {"", ""}};
    // Trailing spaces are dropped from a name but a trailing tab is not. 230026 gets no folder
    // although one exists on disk, and Ann has none there.
    for (const Case& c : cases) {
        const panes::VocabularyProduct product = panes::findVocabularyProduct(program, c.name);
        EXPECT_TRUE(product.present) << c.name;
        EXPECT_EQ(product.userFolder, c.folder) << "'" << c.name << "'";
    }
    std::filesystem::remove_all(program / "zelklib");
    EXPECT_FALSE(panes::findVocabularyProduct(program, "Tom").present);
    // The user folder is found by itself, even when the product no longer counts as present.
    EXPECT_EQ(panes::findVocabularyProduct(program, "Tom").userFolder, "Tom.ile");
}

TEST(Recitation, TablesCoverTheirSentencesAndTheStartWordFollowsTheCue) {
    // The start word is 0 only when both arguments are true; either one being false moves it to 1.
    EXPECT_EQ(panes::reciteStartWord(true, true), 0);
    EXPECT_EQ(panes::reciteStartWord(true, false), 1);
    EXPECT_EQ(panes::reciteStartWord(false, true), 1);
    panes::ReciteTables tables;
    // Makes room for sentences 1 to 2, so 0 and 3 lie outside. The next line gives sentence 1
    // three words, numbered 0 to 2, which is why word 3 is not covered.
    tables.reset(1, 2);
    tables.setWords(1, 3);
    tables.setStyle(1, 2, panes::kStyleKeyword | panes::kStyleNewword);
    tables.setShown(1, 2, 0);
    // The two marks are separate bits, so a word carrying both reads back as 3.
    EXPECT_EQ(tables.style(1, 2), 3);
    EXPECT_EQ(tables.shown(1, 2), 0);
    EXPECT_FALSE(tables.covers(1, 3));
    EXPECT_FALSE(tables.covers(0, 0));
    EXPECT_FALSE(tables.covers(3, 0));
    EXPECT_EQ(tables.shown(3, 0), -1);  // outside: visible
}

TEST(DisplayStatus, AnElementAgainstTheVisibleBand) {
    struct Case {
        double top, height;
        int status;
    } cases[] = {{0, 10, panes::kAbove},      {100, 10, panes::kBelow},  {20, 10, panes::kVisible},
                 {90, 20, panes::kBottomCut}, {5, 200, panes::kBothCut}, {5, 10, panes::kTopCut},
                 {10, 10, panes::kVisible}};
    // The edges of the band decide the close cases. An element from 0 to 10 only touches the top
    // and counts as above, one starting at 100 is below, and one from 10 to 20 is fully visible.
    // From 5 to 205 both ends are cut, from 5 to 15 only the top.
    for (const Case& c : cases)  // band 10 .. 100
        EXPECT_EQ(panes::ElementDisplayingStatus(c.top, c.height, 10, 100), c.status)
            << c.top << "+" << c.height;
    EXPECT_EQ(panes::alignToTopFor(panes::kAbove), true);
    EXPECT_EQ(panes::alignToTopFor(panes::kBelow), false);
    // A visible element yields no value at all, which differs from the false that stands for
    // aligning to the bottom.
    EXPECT_FALSE(panes::alignToTopFor(panes::kVisible));
}

}  // namespace
