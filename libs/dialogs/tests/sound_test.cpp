// Spelling contrast, similarity scores and the sibling-program services (what
// is started with which arguments, what the hand-off file holds, and the
// explanations when a program is missing).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "library_state.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "settings_store.h"
#include "sibling_programs.h"
#include "sibling_services.h"
#include "spelling.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using namespace lexpad;
using Canvas = platform::canvas::RecordingCanvas;

// The coloured letters of one row, as "letter:colour" pieces.
std::string row(const Canvas& canvas, int y) {
    // Black letters stand alone, green ones get "g" and red ones "r". The colour value has red in
    // its lowest byte, so 0x0000FF is red. A "?r" is therefore a drawn question mark in red, while
    // a "?" after a letter means an unexpected colour.
    std::string out;
    for (const auto& op : canvas.ops)
        if (op.kind == Canvas::Op::Text && op.y1 == y)
            out += op.text + (op.colour == 0          ? ""
                              : op.colour == 0x008000 ? "g"
                              : op.colour == 0x0000FF ? "r"
                                                      : "?");
    return out;
}

TEST(Spelling, ContrastRowsMarkMissedAndWrongLetters) {
    // Letters of the reference that were missed are green in the top row, and wrong letters of the
    // answer are red in the bottom row. For "becuase" the swapped a and u are marked in both rows.
    // For "bec" the four missing letters become four red question marks.
    const struct {
        const char* reference;
        std::string answer;
        const char* top;
        const char* bottom;
    } cases[] = {
        {"because", "becuase", "becagugse", "becurarse"},
        {"because", "bec", "becagugsgeg", "bec?r?r?r?r"},
        {"cat", "cats", "cat", "catsr"},
        {"cat", std::string(99, 'x'), "cgagtg", "Troror"},  // "Too long." drawn over the reference's width
    };
    for (const auto& c : cases) {
        Canvas canvas;
        // The drawing function takes a handle, so the canvas is registered for this turn of the
        // loop. Each case gets a new canvas, which keeps the rows of the previous case out.
        const platform::canvas::ScopedCanvasHandle handle(canvas);
        DrawSpellingContrast(handle.handle(), c.reference, c.answer);
        EXPECT_EQ(row(canvas, 0), c.top) << c.reference << " / " << c.answer;
        // For the overlong answer only the first three letters with their colours are compared,
        // "Tr", "or" and "or"; how the rest is drawn is left open.
        if (c.answer.size() < 99)
            EXPECT_EQ(row(canvas, 22), c.bottom) << c.reference << " / " << c.answer;
        else
            EXPECT_EQ(row(canvas, 22).substr(0, 6), c.bottom);
    }
}

TEST(Spelling, SimilarityScores) {
    // Equal words, ignoring case, score 50000. Otherwise the cases count down from 30000: 250 for
    // a letter not in common, 1000 for a length that differs by one, 4000 for different first
    // letters. The order of the words matters: "cat" against "cart" gives 29000, the reverse
    // 28750, because the letters in common are measured against the first word.
    const struct {
        const char* a;
        const char* b;
        int score;
    } cases[] = {
        {"Apple", "apple", 50000},
        {"cat", "cart", 29000},        // one letter more is allowed at length 3
        {"table", "tablespoon", 1},    // too long, but the first three letters agree
        {"abcdef", "axyzwv", 0},       // less than half in common
        {"cart", "cat", 29000 - 250},  // the first word longer: 3 of 4 letters, one letter less
        {"bear", "beer", 29750},
        {"bear", "pear", 30000 - 250 - 4000},  // the first letters differ
        {"", "", 50000},
        {"", "a", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(WordSimilarity(c.a, c.b), c.score) << c.a << " / " << c.b;
    // One longest common subsequence is "bcba": the letters keep their order but need not be
    // adjacent.
    EXPECT_EQ(LcsLength("abcbdab", "bdcaba"), 4);
    EXPECT_EQ(LcsLength(std::string(150, 'a'), std::string(150, 'a')), 99) << "words are read up to 99 bytes";
    // The bytes 1 to 4 are the markers around key words; they vanish and the blanks between the
    // words stay.
    EXPECT_EQ(StripMarks("\x01key\x02 and \x03new\x04"), "key and new");
    EXPECT_EQ(FormatFixed(2.345, 1), "2.3");
    EXPECT_EQ(FormatFixed(2, 0), "2");
}

// A sibling program that writes the arguments it was started with.
class SiblingTest : public ::testing::Test {
protected:
    fs::path install(const std::string& product, const std::string& program) {
        const fs::path folder = home.path(product);
        fs::create_directories(folder);
        std::ofstream(folder / program)
            << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/argv.txt\"\n";
        fs::permissions(folder / program, fs::perms::owner_all);
        return folder;
    }
    // The program runs as a process of its own, so its output is awaited for up to 10 seconds. The
    // shell creates the file before printf fills it, hence the short extra sleep. An argv.txt left
    // by an earlier start would be returned at once and has to be removed first.
    std::string argumentsOf(const fs::path& folder) {
        QElapsedTimer clock;
        clock.start();
        while (!fs::exists(folder / "argv.txt") && clock.elapsed() < 10000) QThread::msleep(10);
        QThread::msleep(50);
        return cvn::test::readFile(folder / "argv.txt");
    }
    // The texts pile up over the whole test, so later checks look at messages.back() or at the
    // total count.
    void answerMessages(int answer) {
        platform::ui::setMessageObserver([this, answer](const platform::ui::MessageRequest& request) {
            messages.push_back(request.text.toStdString());
            return answer;
        });
    }
    // The observers refer to this fixture and to locals of a test, so they are removed before the
    // next test runs.
    void TearDown() override {
        platform::ui::setMessageObserver({});
        platform::ui::setOpenUrlObserver({});
    }
    cvn::test::TempHome home;
    std::vector<std::string> messages;
};

TEST_F(SiblingTest, SearchStartsTheProgramWithTheWordAsOneArgument) {
    const fs::path folder = install("dict", "cvndict.exe");
    // The path is stored with a trailing backslash here and with a slash in the tests below; the
    // program is found either way.
    WriteVbSetting("CvnDict", "User", "InstallPath", folder.string() + "\\");
    // Quotes, blanks and the semicolon must reach the program untouched. A shell or a split at
    // blanks would spread the word over more than the one line expected after "Search".
    SearchInSiblingProduct(SiblingProduct::ContextDictionary, "ice \"cream\"; rm -rf", nullptr);
    EXPECT_EQ(argumentsOf(folder), "Search\nice \"cream\"; rm -rf\n");
    // A word that begins with dashes is never read as an option of the program.
    fs::remove(folder / "argv.txt");
    // Only the leading dashes go: "--version -ing" becomes "version -ing" and keeps its inner
    // dash. A word of nothing but dashes and blanks leaves no arguments at all.
    SearchInSiblingProduct(SiblingProduct::ContextDictionary, "--version -ing", nullptr);
    EXPECT_EQ(argumentsOf(folder), "Search\nversion -ing\n");
    EXPECT_TRUE(siblingSearchArguments("-- -").empty());
}

TEST_F(SiblingTest, AMissingProgramIsExplainedAndYesOpensItsPage) {
    // The folder exists and is configured but holds another program, so it is the missing file
    // that leads to the message.
    const fs::path folder = install("pellow", "other.exe");
    WritePellowSetting("InstallPath", folder.string() + "/");
    libraryState().applicationName = "zudovadavirazer";
    // The address of the page is built from this setting of the host application and the page name
    // of the product, here "pellow.htm".
    WriteVbSetting("zudovadavirazer", "user", "PrimaryWebBase", "https://maker.example/");
    std::vector<QUrl> opened;
    // The observer receives the address in place of a browser, and its true reports the page as
    // opened.
    platform::ui::setOpenUrlObserver([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    answerMessages(platform::ui::kAnswerYes);
    SearchInSiblingProduct(SiblingProduct::Sentence, "word", nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("现在您还没有购买安装《Pellow3》(或更高版本)"), std::string::npos);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "https://maker.example/pellow.htm");
}

TEST_F(SiblingTest, DigestHandsTheWordToTheVocabularyProgram) {
    const fs::path folder = install("tamrik", "tamrik9.exe");
    WriteVbSetting("tamrik7", "User", "InstallPath", folder.string() + "/");
    answerMessages(platform::ui::kAnswerOk);

    // No user set up, or a user name that is no plain name: the message, no file, no start.
    for (const char* user : {"", "../x", "a/b"}) {
        // The empty entry writes nothing and so tests a missing name. It has to come first,
        // because the next two entries store a name that stays. Both of those contain a slash,
        // which would lead out of the plain file name.
        if (*user) WriteVbSetting("tamrik7", "User", "name", user);
        DigestToTamrik("Pellow", "stop", "[st0p]", "v. halt", "", nullptr);
    }
    EXPECT_EQ(messages.size(), 3u);
    for (const std::string& message : messages)
        EXPECT_NE(message.find("请先在《Tamrik》中登记一个用户名"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "argv.txt"));

    WriteVbSetting("tamrik7", "User", "name", "alice");
    // With a valid name and its .ile entry in place, only the tmpfile folder is missing, so the
    // next message has another cause than the three before.
    fs::create_directories(folder / "alice.ile");
    DigestToTamrik("Pellow", "stop", "[st0p]", "v. halt", "", nullptr);
    EXPECT_NE(messages.back().find("摘录文件无法生成"), std::string::npos) << "no tmpfile folder";

    fs::create_directories(folder / "tmpfile");
    const std::string meaning = platform::codepage::utf8ToAnsi("停止\r\n阻止");
    // Every carriage return and line feed in a field becomes one blank: the "\r\n" in the meaning
    // turns into two, the "\n" in the sentence into one. This keeps each field on its own line of
    // the file, which is read by line position and by the marks # and @.
    DigestToTamrik("Pellow", "stop", "[st0p]", meaning, "It stopped.\nSo did I.", nullptr);
    EXPECT_EQ(argumentsOf(folder), "digest\nalice.ile\n-1\ntmppellowdigest.txt\n");
    EXPECT_EQ(cvn::test::readFile(folder / "tmpfile" / "tmppellowdigest.txt"),
              "Pellow\r\n#stop\r\n@[st0p]\r\n" + platform::codepage::utf8ToAnsi("停止  阻止") +
                  "\r\nIt stopped. So did I.\r\n");
}

}  // namespace
