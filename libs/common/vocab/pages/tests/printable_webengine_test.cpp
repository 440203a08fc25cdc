// The printable problem and answer pages made from a cloze page of the
// sentence-book library open in the web engine and print to PDF with their
// numbered blanks and options.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/codepage.h"
#include "qt_app.h"
#include "test_env.h"
#include "vocab/pages/pages.h"

extern "C" {
// These declarations are written out here and not taken from a header. With C linkage the linker
// does not compare parameter lists, so a change to one of the definitions must be repeated here by
// hand.
int bcPellowBook_Open(const char* path, const char* mode);
int bcPellowBook_Close(int slot);
int bcPellowBook_WriteSentence(int slot, const char* english, const char* chinese, const char* comment,
                               int soundFlag, int startMs, int endMs);
int bcPellowBook_MakeClozeHtml(int slot, int blankFlags, int unused, const char* page, int lessonNo,
                               unsigned char showTitles, int* firstRecord, int* count, int* titleWritten,
                               int* degrees, const char* bodyStyle);
}

namespace {

using cvn::test::waitFor;

// Turns the web engine's asynchronous calls into blocking ones: each method starts the work and
// then waits until a callback sets a flag or the time runs out. The load callback is connected
// once in the constructor and serves all later calls of open.
class Browser {
public:
    Browser() {
        view.resize(800, 600);
        view.show();
        // The lambda keeps the address of this object, so a Browser must stay where it was built
        // while its view is alive.
        QObject::connect(view.page(), &QWebEnginePage::loadFinished, [this](bool ok) {
            loaded = true;
            loadedOk = ok;
        });
    }
    bool open(const std::filesystem::path& file) {
        // Cleared before the load starts; otherwise the second open would see the flag left by the
        // first page and return at once.
        loaded = false;
        // The path is made absolute because a file URL cannot refer to the current directory.
        view.page()->load(
            QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(file).string())));
        // False both when the load fails and when nothing is reported within 30 seconds.
        return waitFor([&] { return loaded; }, 30000) && loadedOk;
    }
    QString bodyText() {
        QString text;
        bool finished = false;
        // The script result arrives later through the callback, which writes into the locals
        // above; the wait below keeps this function running meanwhile. If no result comes in time,
        // the text is empty and the checks on its content fail.
        view.page()->runJavaScript("document.body.innerText", [&](const QVariant& v) {
            text = v.toString();
            finished = true;
        });
        waitFor([&] { return finished; }, 10000);
        return text;
    }
    QByteArray pdf() {
        QByteArray bytes;
        bool finished = false;
        // Printing also delivers its bytes through a callback, and an empty array means that it
        // failed or took too long.
        view.page()->printToPdf(
            [&](const QByteArray& result) {
                bytes = result;
                finished = true;
            },
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)));
        waitFor([&] { return finished; }, 30000);
        return bytes;
    }
    QWebEngineView view;
    bool loaded = false, loadedOk = false;
};

std::string ansi(const char* utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

TEST(PrintablePagesInWebEngine, ProblemAndAnswerPagesPrint) {
    cvn::test::TempHome home;
    // Qt requires this attribute to be set before the application object exists, so it stands
    // ahead of guiApp.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    cvn::test::guiApp();

    // A lesson whose new words (marked 03..04) become the blanks.
    std::filesystem::create_directories("alltmpfile");
    const int slot = bcPellowBook_Open("lesson.dat", "wb");
    ASSERT_GT(slot, 0);
    // The literal is split after \x03 because a hex escape takes in every hex digit that follows,
    // and the 'a' of "apples" is one. "\x03pears" needs no split, since 'p' is not a hex digit.
    ASSERT_GT(bcPellowBook_WriteSentence(slot,
                                         "I like \x03"
                                         "apples\x04 and \x03pears\x04.",
                                         ansi("我喜欢苹果和梨。").c_str(), "", 0, -1, -1),
              0);
    // The angle brackets around "the" check that sentence text is still shown as text after
    // passing through both page writers.
    ASSERT_GT(bcPellowBook_WriteSentence(slot,
                                         "An \x03"
                                         "apple\x04 a day keeps <the> doctor away.",
                                         ansi("一天一个苹果。").c_str(), "", 0, -1, -1),
              0);
    bcPellowBook_Close(slot);
    const int book = bcPellowBook_Open("lesson.dat", "rb");
    ASSERT_GT(book, 0);
    ASSERT_EQ(bcPellowBook_MakeClozeHtml(book, 1, 0, "alltmpfile\\tmpclzehtml.htm", -1, 1, nullptr, nullptr,
                                         nullptr, nullptr, "FONT-SIZE: 12pt"),
              4);
    bcPellowBook_Close(book);

    // The choice list as the cloze window writes it, one word a line.
    cvn::test::writeFile(home.path("alltmpfile/ClzChoice.txt"), "apple\r\napples\r\npears\r\n");
    // The functions get paths with backslashes while the test writes and opens the same files with
    // forward slashes, so both spellings have to reach one folder.
    ASSERT_EQ(vcGenPrintableHtml("alltmpfile\\tmpclzehtml.htm", "alltmpfile\\ClozeProblem.htm",
                                 "alltmpfile\\ClzChoice.txt", -1, 1),
              1);
    // The same file now serves as the answer list, which is consumed one line per blank. It is
    // therefore rewritten in the order of the blanks: apples, pears, apple. With the earlier order
    // the first blank would read "apple".
    cvn::test::writeFile(home.path("alltmpfile/ClzChoice.txt"), "apples\r\npears\r\napple\r\n");
    ASSERT_EQ(vcGenPrintableHtml("alltmpfile\\tmpclzehtml.htm", "alltmpfile\\ClozeAnswer.htm",
                                 "alltmpfile\\ClzChoice.txt", 0, 0),
              1);

    Browser browser;
    ASSERT_TRUE(browser.open(home.path("alltmpfile/ClozeProblem.htm")));
    const QString problem = browser.bodyText();
    // Numbering runs through the whole page, so the blank of the second sentence is 3 and does not
    // start again at 1.
    EXPECT_TRUE(problem.contains("I like [1]_____________ and [2]_____________.")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("An [3]_____________ a day keeps <the> doctor away."))
        << problem.toStdString();
    // Finding this heading shows that the engine decoded the page's GBK bytes correctly.
    EXPECT_TRUE(problem.contains(QString::fromUtf8("选项："))) << problem.toStdString();
    EXPECT_TRUE(problem.contains("1) apple")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("3) pears")) << problem.toStdString();
    // Pictures are saved only when the environment variable names a folder; the test result does
    // not depend on them.
    if (const char* shots = std::getenv("CVN_SCREENSHOT_DIR"))
        browser.view.grab().save(QString::fromUtf8(shots) + "/cloze_problem.png");
    const QByteArray problemPdf = browser.pdf();
    EXPECT_TRUE(problemPdf.startsWith("%PDF")) << problemPdf.size();
    // The lower bound rules out a result that has the PDF signature but hardly any content.
    EXPECT_GT(problemPdf.size(), 2000);

    ASSERT_TRUE(browser.open(home.path("alltmpfile/ClozeAnswer.htm")));
    const QString answer = browser.bodyText();
    // innerText leaves out the bold and underline tags, so the answers read as part of the
    // sentence.
    EXPECT_TRUE(answer.contains("I like apples and pears.")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("An apple a day")) << answer.toStdString();
    EXPECT_FALSE(answer.contains("____"));
    if (const char* shots = std::getenv("CVN_SCREENSHOT_DIR"))
        browser.view.grab().save(QString::fromUtf8(shots) + "/cloze_answer.png");
    const QByteArray answerPdf = browser.pdf();
    EXPECT_TRUE(answerPdf.startsWith("%PDF"));
    EXPECT_GT(answerPdf.size(), 2000);
}

}  // namespace
