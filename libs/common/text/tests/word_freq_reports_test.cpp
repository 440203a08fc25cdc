// The two counting exports: the UTF-8 report and the plain list of
// vcCountWordFreq, and the word-frequency list of vcCountWordFreqEx, with the
// shipped dictionary, small dictionaries, word books and form files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dict/ec_dict_exports.h"
#include "dict_fixture.h"
#include "platform/codepage.h"
#include "platform/ui/messages.h"
#include "test_env.h"
#include "text/word_tools_exports.h"
#include "text_fixtures.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// Expected Chinese text is written here as UTF-8 literals, while the plain list and the Ex list
// hold ANSI bytes, so the literals pass through this before they are compared.
std::string gbk(std::string_view utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

// Returns a dictionary handle that the caller must give back with vcEcDict_Close. The test asserts
// that it is above 0 before using it.
int openShippedDictionary() {
    const std::string folder = CVN_BUILT_DICT;
    return vcEcDict_Open((folder + "/cvndictec.idx").c_str(), (folder + "/cvndictec.lib").c_str(), nullptr);
}

// The line of the report or list that starts with the text.
std::string lineStarting(const std::string& text, const std::string& start) {
    // The search includes the line break before the text, so the very first line of a file is
    // never found, and the first match wins. "apple " needs its trailing blank so that "apples"
    // cannot match.
    const std::size_t at = text.find("\r\n" + start);
    if (at == std::string::npos) return {};
    // For a last line without a break the inner find gives npos. The length is then far too large
    // and substr stops at the end of the text.
    return text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
}

void writeTexts(const TempHome& home) {
    // A folder whose name matches *.txt stands among the texts, to check that the count passes
    // over it. The upper-case extension of b.TXT must still match, and the words of c.md must not
    // turn up in any list.
    std::filesystem::create_directories(home.path("texts/sub.txt"));
    writeFile(home.path("texts/a.txt"), "The apple and the book. Apples!");
    writeFile(home.path("texts/b.TXT"), "Study the book, study hard.");
    writeFile(home.path("texts/c.md"), "ignored words");
}

// The two matching texts give and 1, apple 1, apples 1, book 2 (one from each file), hard 1 and
// study 2. All the lists checked below come from these six words.
TEST(WordFreqReport, FolderWithTheShippedDictionary) {
    TempHome home;
    writeTexts(home);
    const int dict = openShippedDictionary();
    ASSERT_GT(dict, 0);
    // The last flag is 0, which asks for the UTF-8 report. The empty form paths mean that no
    // merging was requested, so the report starts with the summary and not with a line about a
    // damaged forms file.
    EXPECT_EQ(vcCountWordFreq("texts\\", "*.txt", "report.txt", "", "", 0, "", "", dict, 1, 1, 0, 0), 0);
    const std::string report = readFile(home.path("report.txt"));
    const std::string summary =
        "本文件中列出了按单词顺序排列、按词频大小排列的统计结果，并且为了导入《Tamrik》方便，还列出了去掉了词"
        "频，只剩单词的结果。";
    // The summary stands twice in the head: once on a line of its own and once directly after the
    // note on "the" and single letters.
    const std::string head = "\xEF\xBB\xBF" + summary + "\r\n\"the\"和单字母的单词不予统计。" + summary +
                             "\r\n在本文件中搜索字符串“----”就能找到不同排列的开始位置。\r\n----"
                             "单词按字母排序的词频统计结果：\r\n";
    ASSERT_EQ(report.substr(0, head.size()), head);

    // Meaning and phonetic symbols; a meaning on one line longer than 84 bytes is cut there.
    const std::string apple = lineStarting(report, "apple ");
    const std::string appleStart = "apple \t1 \tn. 苹果，苹果树，";
    ASSERT_EQ(apple.substr(0, appleStart.size()), appleStart);
    const std::string applePhonetic = " \t['æp(ə)l]";
    EXPECT_EQ(apple.substr(apple.size() - applePhonetic.size()), applePhonetic);
    // The 10 bytes skipped are "apple", a blank, a tab, "1", a blank and a tab. The rest, less the
    // phonetic symbols, is the meaning. It goes back to ANSI because the limit of 84 counts ANSI
    // bytes, not UTF-8 ones.
    const std::string meaning = gbk(apple.substr(10, apple.size() - 10 - applePhonetic.size()));
    // The cut never splits a two-byte character. If one would straddle byte 84 the meaning ends at
    // 83, so both lengths are right.
    EXPECT_GE(meaning.size(), 83u);
    EXPECT_LE(meaning.size(), 84u);
    EXPECT_EQ(lineStarting(report, "apples"), "apples \t1") << "a word the dictionary lacks has no meaning";
    EXPECT_EQ(lineStarting(report, "book").substr(0, 10), "book \t2 \tv");
    const std::string book = lineStarting(report, "book"), bookPhonetic = " \t[bʊk]";
    EXPECT_EQ(book.substr(book.size() - bookPhonetic.size()), bookPhonetic);

    // The full-width colon at the end of this heading sets it apart from the last section's
    // heading, which begins with the same words but goes on with a comma.
    const std::string byCount = report.substr(report.find("----单词按词频从大到小排列的统计结果：\r\n"));
    std::vector<std::string> order;
    // Walks from line break to line break and stops at the empty line that precedes the next
    // section's heading. The word is what stands before the first blank, since the report puts a
    // blank and a tab after each column.
    for (std::size_t at = byCount.find("\r\n"); at + 2 < byCount.size() && byCount[at + 2] != '\r';
         at = byCount.find("\r\n", at + 2))
        order.push_back(byCount.substr(at + 2, byCount.find(' ', at + 2) - at - 2));
    // book and study both have 2 and the other four have 1. Within an equal count the alphabetical
    // order stays.
    EXPECT_EQ(order, (std::vector<std::string>{"book", "study", "and", "apple", "apples", "hard"}));
    const std::string tail =
        "\r\n----单词按字母排序的词频统计结果，只留单词，以便导入到《Tamrik》软件成为自建书:\r\n\r\n"
        "导入时请务必拷贝这些单词到一个新建的记事本文件，再导入该文件。\r\n\r\n"
        "and\r\napple\r\napples\r\nbook\r\nhard\r\nstudy\r\n"
        "----单词按词频从大到小排列的统计结果，去掉了词频，以便导入到《Tamrik》软件成为自建书:\r\n"
        "book\r\nstudy\r\nand\r\napple\r\napples\r\nhard\r\n";
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);

    // The plain list: ANSI, word, count, meaning, phonetic as the dictionary writes it.
    EXPECT_EQ(vcCountWordFreq("texts\\", "*.txt", "plain.txt", "", "", 0, "", "", dict, 1, 1, 0, 1), 0);
    const std::string plain = readFile(home.path("plain.txt"));
    // The first line is the number of different words, not the total of their counts, which is 8
    // here.
    const std::string plainHead = "6\r\n" + gbk("单词统计结果：") + "\r\nand\r\n1\r\n";
    EXPECT_EQ(plain.substr(0, plainHead.size()), plainHead);
    // In this list a word the dictionary lacks gets "?" and "[]" as placeholders, where the report
    // leaves both columns out.
    EXPECT_NE(plain.find("\r\napples\r\n1\r\n?\r\n[]\r\nbook\r\n2\r\n"), std::string::npos);
    // The plain list keeps the dictionary's own phonetic code, [buk], while the report above shows
    // the same entry as [bʊk].
    EXPECT_NE(plain.find("\r\n[buk]\r\nhard\r\n"), std::string::npos);
    vcEcDict_Close(dict);
}

// Checks how many lines a record takes under each pair of flags. A reader of the list has to know
// the flags, because nothing in the list tells them.
TEST(WordFreqReport, PlainListColumnsByFlags) {
    TempHome home;
    const auto small = cvn::test::writeSmallDictionary(home);
    const int dict = vcEcDict_Open(small.indexPath.c_str(), small.textPath.c_str(), nullptr);
    writeFile(home.path("text.txt"), "Cat cat zzz");
    // The two flags stand in the order in which the export takes them, phonetics before meanings.
    struct Case {
        int phonetics, meanings;
        std::string entries;
    };
    const std::string cat = "cat\r\n2\r\n", zzz = "zzz\r\n1\r\n";
    // For a found word the phonetic line is always there, empty when switched off, while the
    // meaning line disappears when switched off. So cat takes 4, 4, 3 and 3 lines in the four
    // cases. zzz takes 4 lines as soon as either flag is set, because its placeholders do not
    // depend on which one it is.
    const Case cases[] = {
        {1, 1, cat + gbk("n. 猫") + "\r\n[k9t]\r\n" + zzz + "?\r\n[]\r\n"},
        {0, 1, cat + gbk("n. 猫") + "\r\n\r\n" + zzz + "?\r\n[]\r\n"},
        {1, 0, cat + "[k9t]\r\n" + zzz + "?\r\n[]\r\n"},
        {0, 0, cat + "\r\n" + zzz + "\r\n"},
    };
    for (const Case& c : cases) {
        // The null pattern makes the first argument a single file. Null form and book paths count
        // as not given.
        EXPECT_EQ(vcCountWordFreq("text.txt", nullptr, "plain.txt", nullptr, nullptr, 0, nullptr, nullptr,
                                  dict, c.phonetics, c.meanings, 0, 1),
                  0);
        EXPECT_EQ(readFile(home.path("plain.txt")), "2\r\n" + gbk("单词统计结果：") + "\r\n" + c.entries);
    }
    vcEcDict_Close(dict);
}

// The result tells the two failures apart: -1 when the text could not be read, -2 when the output
// could not be written. After -1 the output file exists all the same, with what precedes the
// count.
TEST(WordFreqReport, FailuresLeaveWhatTheyWrote) {
    TempHome home;
    writeTexts(home);
    EXPECT_EQ(vcCountWordFreq("texts\\", "*.doc", "report.txt", "", "", 0, "", "", 0, 0, 0, 0, 0), -1);
    // The byte order mark belongs to the report alone. The plain list and the Ex list have none,
    // so after the same failure their files are empty.
    EXPECT_EQ(readFile(home.path("report.txt")), "\xEF\xBB\xBF");
    EXPECT_EQ(vcCountWordFreq("texts/missing.txt", nullptr, "plain.txt", "", "", 0, "", "", 0, 0, 0, 0, 1),
              -1);
    EXPECT_EQ(readFile(home.path("plain.txt")), "");
    EXPECT_EQ(vcCountWordFreqEx("texts\\", "*.doc", "ex.txt", "", "", 0, "", "", 0, 0, 0, ""), -1);
    EXPECT_EQ(readFile(home.path("ex.txt")), "");
    EXPECT_EQ(vcCountWordFreq("texts/a.txt", nullptr, "no/folder/r.txt", "", "", 0, "", "", 0, 0, 0, 0, 0),
              -2);
    EXPECT_EQ(vcCountWordFreqEx("texts/a.txt", nullptr, "no/folder/r.txt", "", "", 0, "", "", 0, 0, 0, ""),
              -2);
    // A text that can be read but holds no English word gives an empty list.
    writeFile(home.path("chinese.txt"), gbk("没有英文单词。"));
    // This is a success, not a failure. The Ex list leaves out its count line when there are no
    // words, so the file is empty and does not hold "0".
    EXPECT_EQ(vcCountWordFreqEx("chinese.txt", nullptr, "ex.txt", "", "", 0, "", "", 0, 0, 0, ""), 0);
    EXPECT_EQ(readFile(home.path("ex.txt")), "");
    // A forms file that cannot be read is named in the report's first line.
    EXPECT_EQ(
        vcCountWordFreq("texts/a.txt", nullptr, "report.txt", "missing.dat", "", 0, "", "", 0, 0, 0, 0, 0),
        0);
    // Both sides are cut at the same byte, so they compare equal even where the cut falls inside a
    // three-byte character.
    EXPECT_EQ(readFile(home.path("report.txt")).substr(0, 100),
              ("\xEF\xBB\xBF----由于词典文件missing.dat损坏，以下统计结果并未合并单词及其变化形式。\r\n" +
               std::string("本文件中列出了"))
                  .substr(0, 100));
}

// Shared data for the word book tests: a book with two words, their forms, and one irregular form.
// Merging is active because both form files are given and neither is empty.
class WordBookSelection : public ::testing::Test {
protected:
    void SetUp() override {
        texttest::writeWordBook(home, "book", {"go", "cat"});
        writeFile(home.path("forms.dat"),
                  texttest::wordFormsFile({{"go", "goes|went|gone"}, {"cat", "cats"}}));
        writeFile(home.path("irregular.dat"), texttest::irregularFormsFile({{"went", "go"}}));
        // The count gives and, cat, cats, dog, he and with once each, and go twice, since went is
        // counted as go. cats stays a word of its own because the irregular file has no entry for
        // it.
        writeFile(home.path("text.txt"), "He went with the cat and a dog; cats go.");
    }
    // The plain list's heading and its words.
    std::pair<std::string, std::vector<std::string>> list(int selection, const char* index = "book.idx") {
        EXPECT_EQ(vcCountWordFreq("text.txt", nullptr, "plain.txt", "forms.dat", "irregular.dat", selection,
                                  index, "book.lib", 0, 0, 0, 0, 1),
                  0);
        const std::string plain = readFile(home.path("plain.txt"));
        std::vector<std::string> lines;
        // Relies on every line ending in CRLF: after the last break the position equals the size
        // and the loop ends.
        for (std::size_t at = 0; at < plain.size(); at = plain.find("\r\n", at) + 2)
            lines.push_back(plain.substr(at, plain.find("\r\n", at) - at));
        std::vector<std::string> words;
        for (std::size_t i = 2; i + 2 < lines.size() + 1; i += 3)
            words.push_back(lines[i] + ":" + lines[i + 1]);
        return {platform::codepage::ansiToUtf8(lines.at(1)), words};
    }
    // A fresh home for each test, ready before SetUp writes the files into it.
    TempHome home;
};

TEST_F(WordBookSelection, HeadingsAndWords) {
    using Words = std::vector<std::string>;
    // cats is listed although the book holds only cat, because the forms of the book's words are
    // added to the book before the count.
    EXPECT_EQ(list(1), (std::pair<std::string, Words>{"这里只列出了当前书本里有的单词。",
                                                      {"cat:1", "cats:1", "go:2"}}));
    EXPECT_EQ(list(2), (std::pair<std::string, Words>{"这里只列出了当前书本里没有的单词。",
                                                      {"and:1", "dog:1", "he:1", "with:1"}}));
    // Selection 3 counts words inside and outside the book alike, 3 + 4 = 7, and has no heading of
    // its own, so the general one stands there.
    EXPECT_EQ(list(3).first, "单词统计结果：");
    EXPECT_EQ(list(3).second.size(), 7u);
    // A book that cannot be opened does not fail the export. The heading falls back to the neutral
    // one, and the empty book lets no word through under selection 1.
    EXPECT_EQ(list(1, "missing.idx"), (std::pair<std::string, Words>{"单词出现次数统计", {}}));
}

TEST_F(WordBookSelection, WordListMarksWordsOutsideTheBook) {
    // The meaning of dog has 45 + 2 + 45 = 92 ANSI bytes, over the limit of 84. That of go has two
    // lines, which must come out joined by a blank.
    const auto small = cvn::test::writeSmallDictionary(
        home, {"cat\tkæt\tn. 猫", "dog\tdɒɡ\t" + std::string(45, 'd') + "，" + std::string(45, 'e'),
               "go\tɡəʊ\tv. 去\r\nv. 走"});
    const int dict = vcEcDict_Open(small.indexPath.c_str(), small.textPath.c_str(), nullptr);
    // As a proper noun He keeps its capital in the list. Without this file the fixture's text
    // gives he.
    writeFile(home.path("proper.txt"), "He\r\n");
    std::vector<int> positions;
    // Stands in for the progress bar. It keeps only the positions sent with message 0x0402; the
    // message that sets the range is ignored.
    const int bar =
        platform::ui::registerWindow([&](unsigned message, platform::ui::MessageParam position,
                                         platform::ui::MessageParam) -> platform::ui::MessageResult {
            if (message == 0x0402) positions.push_back(static_cast<int>(position));
            return 0;
        });
    EXPECT_EQ(vcCountWordFreqEx("text.txt", nullptr, "list.txt", "forms.dat", "irregular.dat", 3, "book.idx",
                                "book.lib", dict, bar, 1, "proper.txt"),
              0);
    platform::ui::unregisterWindow(bar);
    // 30 comes after the forms file, 70 after the irregular forms, and 100 once the book has been
    // extended with the forms.
    EXPECT_EQ(positions, (std::vector<int>{30, 70, 100}));
    // The leading 7 counts the held-back words too. A star marks a word outside the book; cats has
    // none, being a form of cat. The cut meaning of dog keeps 84 - 45 - 2 = 37 of the 45 letters
    // e.
    EXPECT_EQ(readFile(home.path("list.txt")), "7\r\ngo\r\n2\r\n[g2u]\r\nv. " + gbk("去") + " v. " +
                                                   gbk("走") +
                                                   "\r\n"
                                                   "cat\r\n1\r\n[k9t]\r\nn. " +
                                                   gbk("猫") +
                                                   "\r\n"
                                                   // A one-line meaning over 84 bytes is kept, cut at 84.
                                                   "*dog\r\n1\r\n[d0g]\r\n" +
                                                   std::string(45, 'd') + gbk("，") + std::string(37, 'e') +
                                                   "\r\n"
                                                   // Words the dictionary lacks come last, in the order met.
                                                   "*and\r\n1\r\n[]\r\n?\r\ncats\r\n1\r\n[]\r\n?\r\n*"
                                                   "He\r\n1\r\n[]\r\n?\r\n*with\r\n1\r\n[]\r\n?\r\n");
    vcEcDict_Close(dict);

    // The list goes on to both tables: the book's words carry the mark.
    EXPECT_EQ(vcExportWordFreqTxt("list.txt", "table.txt", 1, 1, 1, "+"), 0);
    const std::string table = readFile(home.path("table.txt"));
    // The table turns the marking round: words without a star get the given mark and a blank, and
    // starred words lose the star and stand bare.
    EXPECT_NE(
        table.find("\r\n+ go \t2 \t[gəʊ] \tv. 去 v. 走\r\n+ cat \t1 \t[kæt] \tn. 猫\r\ndog \t1 \t[dɒg] \t"),
        std::string::npos);
    const std::string tableEnd = "\r\n+ cats \t1 \t[] \t?\r\nHe \t1 \t[] \t?\r\nwith \t1 \t[] \t?\r\n";
    EXPECT_EQ(table.substr(table.size() - tableEnd.size()), tableEnd);
    // With an empty mark the stars stay, and a blank takes their place before the book's words, as
    // the two RTF rows below show.
    EXPECT_EQ(vcExportWordFreqRtf("list.txt", "table.rtf", 1, 1, 1, ""), 0);
    const std::string rtf = readFile(home.path("table.rtf"));
    EXPECT_NE(
        rtf.find("\\par  \t2\t\\plain\\f4\\fs21\\b go\\tab \\tab \\tab \\plain\\f6\\fs21 [g\\u601?\\u650?] "
                 "\\tab \\plain\\lang2052\\f3\\fs21 v. \\'c8\\'a5 v. \\'d7\\'df\r\n"),
        std::string::npos);
    const std::string rtfEnd =
        "\\par *\t1\t\\plain\\f4\\fs21\\b with\\tab \\tab \\tab \\plain\\f6\\fs21 [] \\tab "
        "\\plain\\lang2052\\f3\\fs21 ?\r\n\\par }";
    EXPECT_EQ(rtf.substr(rtf.size() - rtfEnd.size()), rtfEnd);
}

}  // namespace
