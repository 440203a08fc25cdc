// The question index and texts, the choice-question page, word lists, the
// grammar index, parameter files and the paged script viewer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "library_binding.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "test_env.h"

namespace fs = std::filesystem;
using cvn::test::readFile;
using cvn::test::writeFile;

namespace {

// Calls the recording library's question, quiz, word list, grammar and script viewer exports
// through typed pointers and checks the files and buffers they leave. Tests put their inputs in a
// temporary home, pass the library names that resolve there, and read the results back through the
// home's paths. The library keeps the open index, text file and script page between calls, so
// order matters: convert, open, select a record or page, then read or draw. Message boxes go to an
// observer that stores their text, so a test can tell a silent call from one that complained.
struct QuestionApi {
    // Must stay the first member: members are initialised in declaration order, and the
    // initialisers below look their names up through it.
    cvn::wave::test::Library lib{"libqbsupervtr2013.so"};
    template <typename Fn>
    Fn* fn(const char* name) const {
        return lib.fn<Fn>(name);
    }
    // The name lookup cannot check a signature, so the type written here has to match the export;
    // a wrong one compiles and fails only when called.
    int (*convert)(const char*, const char*) = fn<int(const char*, const char*)>("vcConvertScrToTstWz");
    int (*convertScr)(const char*, char*, int*) = fn<int(const char*, char*, int*)>("vcConvertScr");
    int (*openIndex)(const char*, int*) = fn<int(const char*, int*)>("vcOpenQuestionIdx");
    void (*closeIndex)() = fn<void()>("vcCloseQuestionIdx");
    // Makes a record current and returns its type. The two text calls below take no index and work
    // on that current record.
    int (*readCurrent)(int, int*) = fn<int(int, int*)>("vcReadCurQuestion");
    int (*openWz)(const char*) = fn<int(const char*)>("vcOpenWzFile");
    void (*closeWz)() = fn<void()>("vcCloseWzFile");
    int (*questionText)(char*) = fn<int(char*)>("vcGetQuestionTxt");
    int (*choiceText)(char*) = fn<int(char*)>("vcGetChoiceTxt");
    int (*articleText)(char*, int) = fn<int(char*, int)>("vcGetArticleTxt");
    int (*fillList)(int) = fn<int(int)>("vcFillSentenceList");
    int (*graphExists)(const char*, char*) = fn<int(const char*, char*)>("vcIfTxtGraphExist");
    int (*wzFile)(const char*, char*) = fn<int(const char*, char*)>("vcGetWzFile");
    int (*articleTitle)(const char*, int, char*) = fn<int(const char*, int, char*)>("vcGetArticleTitle");
    // The last argument is an int pointer, but the answers come back as single characters packed
    // into its bytes.
    int (*genQuiz)(const char*, const char*, const char*,
                   int*) = fn<int(const char*, const char*, const char*, int*)>("vcGenQuiz");
    void (*addVaryWords)(char*, const char*) = fn<void(char*, const char*)>("vcAddVaryWords");
    void (*addSearchingWords)(char*, const char*,
                              int) = fn<void(char*, const char*, int)>("vcAddSearchingWords");
    int (*grammarWrite)(const char*, const char*) = fn<int(const char*, const char*)>("vcInitGrammarIdxEx");
    int (*grammarRead)(const char*, char*) = fn<int(const char*, char*)>("vcInitGrammarIdx");
    void (*testStr)(std::int16_t*, std::int16_t*) = fn<void(std::int16_t*, std::int16_t*)>("vcTestStr");
    int (*writePara)(const char*, int, int, int) = fn<int(const char*, int, int, int)>("vcWriteParaFile");
    int (*paraMatch)(const char*, int, int, int) = fn<int(const char*, int, int, int)>("vcIfParaMatch");
    void (*pageSettings)(int, int, int, int, int,
                         int) = fn<void(int, int, int, int, int, int)>("vcSetPageSettings");
    int (*openScript)(const char*, const char*, const char*,
                      int*) = fn<int(const char*, const char*, const char*, int*)>("vcOpenScript");
    int (*genPageFile)(int, const char*, const char*,
                       int) = fn<int(int, const char*, const char*, int)>("vcGenPageFile");
    int (*readPageIndex)(int, std::int32_t*) = fn<int(int, std::int32_t*)>("vcReadBookPageIdx");
    int (*readPage)(int, int) = fn<int(int, int)>("vcReadPage");
    int (*countPage)(int) = fn<int(int)>("vcCountPage");
    void (*displayPage)(int) = fn<void(int)>("vcDisplayPage");
    int (*beginSelect)(int, int, int, int*, char*) = fn<int(int, int, int, int*, char*)>("vcBeginSelect");
};

// The library's files and char buffers use the ANSI code page while this source is UTF-8, so
// Chinese literals pass through here before they are compared. Message box texts are the
// exception: they are compared as UTF-8.
std::string ansi(const char* utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

// Gives the four bytes low byte first, whatever the host's order. The cast to unsigned makes a
// negative value shift in plain bits: 999999 (0x0F423F) becomes 3F 42 0F 00, and -40 becomes D8 FF
// FF FF.
std::string le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// Builds one index record of 13 four-byte fields, 52 bytes. Fields left out become zero, and
// fields past the thirteenth would be dropped. In these tests field 0 is the type, 1 the answer, 2
// and 3 the offset and length in the text file, and 4 the record number of the article a question
// belongs to.
std::string record(std::vector<std::int32_t> fields) {
    fields.resize(13, 0);
    std::string s;
    for (std::int32_t f : fields) s += le32(f);
    return s;
}

// A sentence file with n start times.
void writeSentenceFile(const fs::path& path, int starts) {
    // The starts follow 320 zero bytes at four bytes each, so 4 starts make a file of 336 bytes.
    // They all hold the same value, because only their number matters to these tests.
    writeFile(path, std::string(320, '\0') + std::string(static_cast<std::size_t>(starts) * 4, '\1'));
}

class QuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without an observer a conversion error would have no one to answer its box. The lambda
        // holds this, so TearDown has to take it out before the fixture is destroyed.
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& r) {
            messages.push_back(r.text.toStdString());
            return platform::ui::kAnswerOk;
        });
        // The converter's .wz and .tst files are expected in temp, and some tests write their own
        // index there.
        std::filesystem::create_directories(home.path("temp"));
    }
    void TearDown() override {
        // Closing comes before the members are destroyed, while the library is still loaded and
        // the temporary home still exists.
        api.closeIndex();
        api.closeWz();
        platform::ui::setMessageObserver({});
    }
    // Declared before api, so the home is in place before the library loads and outlives it on the
    // way out.
    cvn::test::TempHome home;
    QuestionApi api;
    std::vector<std::string> messages;
};

// Covers a plain question, an article with a question that depends on it, a lower-case answer and
// a lower-case ##n3t1 heading. The article is the item without ##XZ, and its closing $$ carries no
// letter. The two-byte pairs around Hi are quotation marks, which come out straight when the
// article is read.
const char* kScript =
    "##N1T1\r\nWhat is it?\r\n##XZ\r\nA. a cat\r\nB. a dog\r\n$$B\r\n"
    "##N1T3\r\nTom: \xA1\xB0Hi\xA1\xB1\r\nAnn: Hello.\r\n$$\r\n"
    "##N2T2\r\nWho speaks first?\r\n##XZ\r\nA. Tom\r\nB. Ann\r\n$$a\r\n"
    "##n3t1\r\nLast?\r\n##XZ\r\nA. yes\r\n$$A\r\n";

TEST_F(QuestionTest, ScriptBecomesIndexAndTexts) {
    writeFile(home.path("lesson.scr"), kScript);
    writeSentenceFile(home.path("lesson.vtr"), 4);
    ASSERT_EQ(api.convert("lesson.vtr", "lesson.scr"), 0);
    EXPECT_TRUE(messages.empty());
    // A question's text and its choices are parted by a zero byte, while an article has none. The
    // pieces therefore start at 0, 34 (13 + 1 + 20), 60 (34 + 26) and 96 (60 + 19 + 1 + 16), the
    // offsets expected in the index.
    const std::string wz = std::string("What is it?\r\n") + '\0' + "A. a cat\r\nB. a dog\r\n" +
                           "Tom: \xA1\xB0Hi\xA1\xB1\r\nAnn: Hello.\r\n" + "Who speaks first?\r\n" + '\0' +
                           "A. Tom\r\nB. Ann\r\n" + "Last?\r\n" + '\0' + "A. yes\r\n";
    EXPECT_EQ(readFile(home.path("temp/lesson.wz")), wz);
    // T1, T3 and T2 are stored as types 0, 2 and 3. The third record keeps its raw answer, 'a' -
    // 'A' = 32, and points at record 1 as its article. Its tenth field is 1, the question number
    // from zero, since the article does not count as a question.
    const std::string tst =
        record({0, 1, 0, 13, 0, 0, 0, 0, 0, 0}) + record({2, 0, 34, 26, 0, 0, 0, 0, 0, 0}) +
        record({3, 32, 60, 19, 1, 0, 0, 0, 0, 1}) + record({0, 0, 96, 7, 0, 0, 0, 0, 0, 2});
    EXPECT_EQ(readFile(home.path("temp/lesson.tst")), tst);

    int answers[8] = {};
    // The index is opened by the .wz name and the text by the .tst name, so each opener has to
    // find its own file from the other's extension. The count includes the article, whose answer
    // is given as -1.
    ASSERT_EQ(api.openIndex("temp\\lesson.wz", answers), 4);
    EXPECT_EQ(std::vector<int>(answers, answers + 4), (std::vector<int>{1, -1, 0, 0}));
    ASSERT_EQ(api.openWz("temp\\lesson.tst"), 0);
    int answer = -1;
    EXPECT_EQ(api.readCurrent(2, &answer), 3);
    EXPECT_EQ(answer, 0) << "a lower-case answer letter counts as its capital";
    // A question of an article shows its article, quotes made straight.
    char text[32768];
    // Record 2 names record 1 as its article, so the article's text is returned. Each two-byte
    // quote becomes a straight quote plus a blank, which keeps the length at 26.
    EXPECT_EQ(api.articleText(text, 2), 26);
    EXPECT_EQ(std::string(text), "Tom:  \"Hi\" \r\nAnn: Hello.\r\n");
    // A question without an article returns its own text up to the zero byte, so the choices are
    // left out.
    EXPECT_EQ(api.articleText(text, 0), 13);
    EXPECT_EQ(std::string(text), "What is it?\r\n");
    EXPECT_EQ(api.articleText(text, 9), 0);
    EXPECT_EQ(api.readCurrent(9, &answer), -1);

    std::vector<std::string> lines;
    const int list = platform::ui::registerWindow(
        [&](unsigned m, platform::ui::MessageParam, platform::ui::MessageParam l) {
            // The last parameter carries a pointer to the line, and the text is copied at once
            // because nothing here keeps that pointer alive after the message.
            if (m == 0x0180) lines.push_back(reinterpret_cast<const char*>(l));
            return platform::ui::MessageResult(0);
        });
    EXPECT_EQ(api.fillList(list), 4);
    // The article takes an unnumbered heading line, so the numbers follow the questions and not
    // the record positions: record 2 is shown as No.2 only because the heading takes the place of
    // record 1.
    EXPECT_EQ(lines, (std::vector<std::string>{"No.1", ansi("  长对话"), "No.2", "No.3"}));
    platform::ui::unregisterWindow(list);
}

TEST_F(QuestionTest, OnlyAsManyItemsAsTheSentenceFileHasStarts) {
    // Lines end in a bare \n here, which the converter has to accept as well as \r\n.
    writeFile(home.path("three.scr"),
              "##N1T1\nq1\n##XZ\nA\n$$A\n##N2T1\nq2\n##XZ\nA\n$$B\n##N3T1\nq3\n##XZ\nA\n$$C\n");
    writeSentenceFile(home.path("three.vtr"), 2);
    char wz[260] = {};
    int answers[8] = {};
    // Takes the name without an extension, and hands back the text file's path and the answers in
    // one call. Two starts against three questions leave two items.
    EXPECT_EQ(api.convertScr("three", wz, answers), 2);
    EXPECT_EQ(std::string(wz), "temp\\three.wz");
    EXPECT_EQ(answers[1], 1);
    writeSentenceFile(home.path("none.vtr"), 0);
    EXPECT_EQ(api.convert("none.vtr", "three.scr"), 0) << "no start times: a beep and nothing else";
    EXPECT_EQ(api.convertScr("missing", wz, answers), -1);
}

TEST_F(QuestionTest, ScriptErrorsNameTheLine) {
    // Nine starts are more than any script below has questions, so the limit on items cannot end
    // the reading before the faulty line is reached.
    writeSentenceFile(home.path("s.vtr"), 9);
    struct Case {
        const char* script;
        std::string message;
    } cases[] = {
        {"##N1T1\nq\n##XZ\nA\n$$A\n##N3T1\nq\n", "文件s.scr的第6行：##N3T1不对了，该行的题号应是 2 才对."},
        {"N1T1\n", "文件s.scr的第1行：N1T1不对了，该行本应该是题号和题目类型的."},
        {"##N1T7\n", "文件s.scr的第1行：##N1T7不对了，题目类型标记不合法."},
        {"##N1T1\nq\n$$A\n", "文件s.scr的第3行：$$A不对了，该行恐怕应该是 ##XZ 才对."},
        {"##N1T1\nq\n##XZ\nA\n$$1\n", "文件s.scr的第5行：$$1不对了，该行恐怕应该是 $$答案才对."},
        {"##N1T1\nq\n##XZ\nA\n", ".scr 文件异常结束，大概是最后一题输入错误。"},
        {"##N1T1\nq\n##XZ\n", ".scr 文件异常结束，大概是最后一题没有输入错误。"},
        {"##N1T1\nq\n", ".scr 文件异常结束，大概是最后一题输入错误。"},
    };
    // Put there once before the loop, so the check at the end covers all eight failures together.
    writeFile(home.path("temp/s.tst"), "old index");
    for (const Case& c : cases) {
        messages.clear();
        writeFile(home.path("s.scr"), c.script);
        EXPECT_EQ(api.convert("s.vtr", "s.scr"), -1) << c.script;
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.script;
    }
    EXPECT_EQ(readFile(home.path("temp/s.tst")), "old index") << "a failed conversion leaves the old files";
}

TEST_F(QuestionTest, OffsetsAreCheckedAgainstTheTextFile) {
    // Record 0 has lengths far past the end, record 1 a negative offset and article 77 of three
    // records, and record 2 is an article that starts at 1 << 30.
    writeFile(home.path("temp/bad.tst"), record({0, 2, 5, 999999, 0, 3, 999999}) +
                                             record({3, 0, -40, 10, 77}) + record({2, 0, 1 << 30, 8}));
    // Twelve bytes: the digits at 0 to 3, the zero byte at 4 and "choices" at 5 to 11. Offset 5
    // with length 999999 is therefore cut to 7 bytes.
    writeFile(home.path("temp/bad.wz"), std::string("0123") + '\0' + "choices");
    int answers[4];
    ASSERT_EQ(api.openIndex("temp\\bad.tst", answers), 3);
    ASSERT_EQ(api.openWz("temp\\bad.wz"), 0);
    char text[32768];
    EXPECT_EQ(api.articleText(text, 0), 7) << "cut at the end of the text file";
    EXPECT_EQ(std::string(text), "choices");
    EXPECT_EQ(api.articleText(text, 1), 0) << "an article that does not exist";
    EXPECT_EQ(api.articleText(text, 2), 0);
    int answer = 0;
    // Record 0 has to be current before the next two calls. Its question part starts at 3, so the
    // question is "3" up to the zero byte and the choices are the 7 bytes after it.
    api.readCurrent(0, &answer);
    EXPECT_EQ(api.questionText(text), 1);
    EXPECT_EQ(std::string(text), "3");
    EXPECT_EQ(api.choiceText(text), 7);
    EXPECT_EQ(std::string(text), "choices");
}

// The answer list's size is not passed: at most 4096 answers are stored,
// however many records the index holds; the count is still the index's.
TEST_F(QuestionTest, AnswersStopAtTheDocumentedSize) {
    constexpr int kAnswers = 4096, kGuard = 16;
    std::string index;
    for (int i = 0; i < kAnswers + 4; ++i) index += record({3, 0, 0, 1, 2});
    writeFile(home.path("temp/many.tst"), index);
    // The -5 filling shows which slots were written. With 4100 records, storing without the limit
    // would overwrite the first four of the 16 guard slots.
    std::vector<int> answers(kAnswers + kGuard, -5);
    ASSERT_EQ(api.openIndex("temp\\many.tst", answers.data()), kAnswers + 4);
    EXPECT_NE(answers[kAnswers - 1], -5);
    EXPECT_EQ(std::vector<int>(answers.end() - kGuard, answers.end()), std::vector<int>(kGuard, -5));
}

TEST_F(QuestionTest, FilesAroundTheQuestions) {
    writeFile(home.path("pic.gif"), "g");
    writeFile(home.path("pic.dib"), "d");
    char out[260];
    // Both pictures exist, so this also fixes the preference: .gif is taken before .dib.
    EXPECT_EQ(api.graphExists("pic", out), 1);
    EXPECT_EQ(std::string(out), "pic.gif");
    EXPECT_EQ(api.graphExists("none", out), 0);
    writeFile(home.path("a.txt"), "t");
    EXPECT_EQ(api.wzFile("a.mp3", out), 5);
    EXPECT_EQ(std::string(out), "a.txt");
    EXPECT_EQ(api.wzFile("b.mp3", out), 0);

    writeFile(home.path("article.txt"), "[Unit1]\r\n1=" + ansi("第一课") + "\r\n2 = \"Two\"\r\n");
    // The section is found whatever its case, and blanks and quotes around a value are dropped.
    // The results match the titles' length in characters, not bytes: the Chinese title is 3
    // characters but 6 bytes.
    EXPECT_EQ(api.articleTitle("unit1", 1, out), 3);
    EXPECT_EQ(std::string(out), ansi("第一课"));
    EXPECT_EQ(api.articleTitle("Unit1", 2, out), 3);
    EXPECT_EQ(std::string(out), "Two");
    // A missing key gives a default title instead of an empty one.
    EXPECT_EQ(api.articleTitle("Unit1", 3, out), 2);
    EXPECT_EQ(std::string(out), ansi("文章"));

    EXPECT_EQ(api.writePara("p.txt", 1, -2, 30), 1);
    EXPECT_EQ(readFile(home.path("p.txt")), "1\r\n-2\r\n30\r\n");
    EXPECT_EQ(api.paraMatch("p.txt", 1, -2, 30), 1);
    EXPECT_EQ(api.paraMatch("p.txt", 1, -2, 31), 0);
    // A missing file counts as no match, the same as different numbers.
    EXPECT_EQ(api.paraMatch("none.txt", 1, -2, 30), 0);
}

TEST_F(QuestionTest, QuizPageEscapesItsTextsAndStaysLocal) {
    writeFile(home.path("q.txt"),
              "$Unit 1\r\n1. <b>Which</b> & what?\r\nA. one\r\nB. two\r\n#B\r\n2. True?\r\n#T\r\n$end\r\n"
              "$Unit 2\r\n1. other\r\n#C\r\n$\r\n");
    int answers[3] = {-1, -1, -1};
    ASSERT_EQ(api.genQuiz("q.txt", "quiz.htm", "Unit 1", answers), 1);
    // Starting from -1 fills the bytes with 0xFF, so the zero after B and T proves that the
    // library ended the string itself.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(answers), 3), std::string("BT\0", 3));
    const std::string page = readFile(home.path("quiz.htm"));
    EXPECT_NE(page.find("<p>1. &lt;b&gt;Which&lt;/b&gt; &amp; what?\r\n"), std::string::npos);
    EXPECT_NE(page.find("<table border=\"0\"  id=\"table2\">"), std::string::npos);
    EXPECT_NE(page.find("value=\"A\""), std::string::npos);
    EXPECT_NE(page.find("name=\"radio2\" value=\"F\""), std::string::npos);
    EXPECT_NE(page.find("action=\"merrowby.htm\""), std::string::npos);
    EXPECT_EQ(page.find("file:"), std::string::npos);
    EXPECT_EQ(page.find("other"), std::string::npos) << "only the section of the key";
    EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
    EXPECT_EQ(api.genQuiz("none.txt", "quiz.htm", "Unit 1", answers), -1);
}

TEST_F(QuestionTest, WordListsGrammarIndexAndSample) {
    char list[4096] = "first";
    // The list is a run of zero-ended words closed by an empty one. "first" and its zero take 6
    // bytes, so the next word starts at 6.
    std::memcpy(list + 6, "two\0three\0\0", 11);
    // With 0 the first word stays and the new one replaces everything after it; with 1, below, the
    // new word becomes the whole list.
    api.addSearchingWords(list, "new", 0);
    EXPECT_EQ(std::string(list, 11), std::string("first\0new\0\0", 11));
    api.addSearchingWords(list, "only", 1);
    EXPECT_EQ(std::string(list, 6), std::string("only\0\0", 6));
    std::strcpy(list, "head");
    // A semicolon starts a new entry, while a comma stays inside its entry and loses the blank
    // after it.
    api.addVaryWords(list, "go, went;gone");
    EXPECT_EQ(std::string(list, 19), std::string("head\0go,went\0gone\0\0", 19));

    const std::string text = ansi("语法 grammar index");
    EXPECT_EQ(api.grammarWrite("g.idx", text.c_str()), 1);
    const std::string stored = readFile(home.path("g.idx"));
    // The text is stored in a changed form of the same length, and reading has to undo that
    // exactly.
    EXPECT_EQ(stored.size(), text.size());
    EXPECT_NE(stored, text);
    char back[32768];
    EXPECT_EQ(api.grammarRead("g.idx", back), static_cast<int>(text.size()));
    EXPECT_EQ(std::string(back), text);

    std::int16_t a = 0, b = 0;
    api.testStr(&a, &b);
    EXPECT_EQ(a, 184);
    EXPECT_EQ(b, 223);
}

// The paged viewer over a recording canvas: every byte 8 pixels wide, lines 16 high.
class ScriptViewerTest : public QuestionTest {
protected:
    platform::canvas::RecordingCanvas canvas;
    // Holds a reference to canvas, so it is declared after it and released first.
    platform::canvas::ScopedCanvasHandle hdc{canvas};
    // The texts drawn in black, one string per line (y).
    std::map<int, std::string> blackLines() const {
        std::map<int, std::string> out;
        // Pieces on the same y are joined in drawing order, so the result does not depend on how
        // the viewer splits a line. Other colours, such as a marked word's red, are left out.
        for (const auto& op : canvas.ops)
            if (op.kind == platform::canvas::RecordingCanvas::Op::Text && op.colour == 0)
                out[op.y1] += op.text;
        return out;
    }
};

TEST_F(ScriptViewerTest, PagesLinesAndMarks) {
    // 80 pixels = 10 bytes a line, 3 lines a page at spacing 0 (16 pixels).
    writeFile(home.path("s.txt"), "one two three four\r\nfive, six seven eight nine ten eleven twelve");
    api.pageSettings(hdc.handle(), 80, 50, 4, 2, 0);
    // Both viewer tests call this before openScript, which is given the same index name. The -2
    // does not keep openScript from finding three pages.
    EXPECT_EQ(api.genPageFile(0, "s.txt", "s.idx", hdc.handle()), -2);
    int words = 0;
    const int pages = api.openScript("s.txt", "s.idx", "s.sel", &words);
    ASSERT_EQ(pages, 3);
    EXPECT_EQ(readFile(home.path("s.sel")), std::string(4, '\0')) << "12 words: (12 + 1) / 4 + 1 bytes";
    // Not the 12 words of the text but the room in the mark file: 4 bytes at two bits a word hold
    // 16.
    EXPECT_EQ(words, 16);
    std::int32_t pairs[8] = {};
    ASSERT_EQ(api.readPageIndex(4, pairs), 4);
    // Each pair is a page's first byte and first word: page two starts at byte 30 with word 6,
    // "seven". The fourth pair closes the list with the end of the text, byte 64 after 12 words.
    EXPECT_EQ(std::vector<std::int32_t>(pairs, pairs + 8),
              (std::vector<std::int32_t>{0, 0, 30, 6, 58, 11, 64, 12}));

    // The page is read, then split into lines, then drawn; both viewer tests keep this order.
    EXPECT_EQ(api.readPage(0, 0), 0);
    EXPECT_EQ(api.countPage(hdc.handle()), 3);
    api.displayPage(hdc.handle());
    EXPECT_EQ(blackLines(),
              (std::map<int, std::string>{{2, "one two "}, {18, "three four"}, {34, "five, six "}}));

    // "three" lies on the second line: x from 4, y from 18.
    canvas.ops.clear();
    int state = -1;
    char word[256] = {};
    // x 20 less the margin of 4 is column 2, and y 20 falls in the line from 18 to 33, so the
    // point hits the "r" of "three". The result is the word's length.
    EXPECT_EQ(api.beginSelect(hdc.handle(), 4 + 8 * 2, 20, &state, word), 5);
    EXPECT_EQ(std::string(word), "three");
    EXPECT_EQ(state, 1);
    // The pairs count from the high end of the byte, so word 2 takes bits 3 and 2, and a mark of
    // 01 there is 0x04.
    EXPECT_EQ(readFile(home.path("s.sel")), std::string("\x04\0\0\0", 4))
        << "word 2: the third pair of bits of byte 0";
    bool red = false;
    // Red sits in the low byte of the colour. The word is looked for by its first letter because
    // the marked text is drawn in pieces.
    for (const auto& op : canvas.ops) red = red || (op.colour == 0x0000FF && op.text == "t");
    EXPECT_TRUE(red) << "the marked word is drawn again in red";
    EXPECT_EQ(api.beginSelect(hdc.handle(), 4 + 8 * 2, 20, &state, word), 5);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(readFile(home.path("s.sel")), std::string(4, '\0')) << "marking twice changes nothing";
    EXPECT_EQ(api.beginSelect(hdc.handle(), 4 + 8 * 3, 2, &state, word), 0) << "a blank is no word";
    EXPECT_EQ(api.beginSelect(hdc.handle(), 4, 300, &state, word), 0) << "below the text";
    EXPECT_EQ(api.readPage(0, 7), -1);
}

TEST_F(ScriptViewerTest, LinesNeverSplitADoubleByteCharacter) {
    // Nine bytes a line: a run of double-byte characters breaks before the fifth one.
    const std::string text = "a" + ansi("这是一个很长的中文句子");
    writeFile(home.path("c.txt"), text);
    // 72 pixels hold 9 bytes. The "a" and four characters fill the first line, but later lines
    // stop at 8 bytes, since a ninth would be half a character.
    api.pageSettings(hdc.handle(), 72, 100, 0, 0, 0);
    api.genPageFile(0, "c.txt", "c.idx", hdc.handle());
    ASSERT_EQ(api.openScript("c.txt", "c.idx", "c.sel", nullptr), 1);
    api.readPage(0, 0);
    EXPECT_EQ(api.countPage(hdc.handle()), 3);
    api.displayPage(hdc.handle());
    EXPECT_EQ(blackLines(), (std::map<int, std::string>{
                                {0, "a" + ansi("这是一个")}, {16, ansi("很长的中")}, {32, ansi("文句子")}}));
}

}  // namespace
