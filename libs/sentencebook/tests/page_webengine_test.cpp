// A lesson page opened in the web engine the players use: its sentence, word,
// Chinese and comment elements are reachable by id, and book text stays text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <filesystem>
#include <string>

#include "book_api.h"
#include "book_fixture.h"
#include "platform/codepage.h"
#include "qt_app.h"
#include "test_env.h"

using namespace booktest;

// The call in this file passes null for the results firstRecord, count, titleWritten, degrees,
// starts and ends, and also for commentBodyStyle, and still expects 1.
extern "C" int bcPellowBook_MakeHtml(int slot, const char* englishPage, const char* chinesePage,
                                     const char* commentPage, const char* tablePage, int lessonNo,
                                     unsigned char showTitles, int englishColour, int textColour,
                                     int commentColour, int keywordColour, int colourKeywords,
                                     int boldNewwords, int* firstRecord, int* count, int* titleWritten,
                                     int* degrees, const char* bodyStyle, const char* fontStyle,
                                     const char* commentBodyStyle, int* starts, int* ends, int blankFlags,
                                     unsigned char onlyDegreeOne);

namespace {

// Runs a local event loop, since the web engine's signals and callbacks arrive through it and a
// plain sleep would hold them up. The condition is polled every 10 ms until it holds or the limit
// timer ends the loop.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(10);
    limit.start(timeoutMs);
    loop.exec();
    // Asked once more after the loop, so the result tells a met condition from a timeout.
    return done();
}

// Makes the asynchronous script call look synchronous by waiting up to 10 seconds for its
// callback. If none arrives, the returned value is an invalid QVariant.
QVariant evaluate(QWebEnginePage& page, const QString& script) {
    QVariant result;
    // Kept apart from the result because a script may legitimately deliver an empty value.
    bool finished = false;
    page.runJavaScript(script, [&](const QVariant& v) {
        result = v;
        finished = true;
    });
    waitFor([&] { return finished; }, 10000);
    return result;
}

}  // namespace

TEST(LessonPageInWebEngine, IdsAreReachable) {
    cvn::test::TempHome home;
    // The suite's one application, kept to the program's end as in the other window tests:
    // ending it closes the display, where Mesa's software OpenGL driver leaves memory that
    // the leak check can no longer name once the driver is unloaded.
    cvn::test::guiApp();

    // Written into the page unescaped, this text would run as a script and set window.injected,
    // which is looked up further down.
    CSentence one = sentence("", platform::codepage::utf8ToAnsi("你好 <script>window.injected=1</script>"));
    one.SetEnglish("Hello \x01world\x02 & more");
    one.SetComment("Line one\r\nLine two");
    CSentence two = sentence("Second one.", platform::codepage::utf8ToAnsi("第二"));
    // The title is record 0, so the two sentences are records 1 and 2, and their elements end in
    // those numbers: ste1, ste2, stc1.
    writeBook("book.dat", {title("Lesson"), one, two});
    const int slot = bcPellowBook_Open("book.dat", "rb");
    ASSERT_GT(slot, 0);
    std::filesystem::create_directories("alltmpfile");
    // The names are given with backslashes, while the pages are opened below with forward slashes,
    // so the library has to translate the separator.
    ASSERT_EQ(bcPellowBook_MakeHtml(slot, "alltmpfile\\tmpehtml.htm", "alltmpfile\\tmpchtml.htm",
                                    "alltmpfile\\tmpcommenthtml.htm", "alltmpfile\\tmpechtml.htm", 0, 1,
                                    0x000080, 0x000000, 0x008000, 0xff0000, -1, -1, nullptr, nullptr, nullptr,
                                    nullptr, "FONT-SIZE: 12pt; FONT-FAMILY: Arial", "FONT-SIZE: 12pt",
                                    nullptr, nullptr, nullptr, 2, 0),
              1);
    bcPellowBook_Close(slot);

    QWebEngineView view;
    view.resize(640, 480);
    view.show();
    QWebEnginePage& page = *view.page();
    bool loaded = false, ok = false;
    // Connected before the first load so that its signal cannot be missed. The handler also serves
    // the second page.
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool success) {
        loaded = true;
        ok = success;
    });
    const auto table = std::filesystem::absolute("alltmpfile/tmpechtml.htm");
    page.load(QUrl::fromLocalFile(QString::fromStdString(table.string())));
    // Finished and successful are checked separately: a failed load also ends the wait, and the
    // next line then reports it.
    ASSERT_TRUE(waitFor([&] { return loaded; }, 30000));
    ASSERT_TRUE(ok);
    // The && guards return null for a missing element instead of throwing. The entries that use
    // ste1 directly do throw if it is absent; the list then comes back empty and the size check
    // fails.
    const QString script = QStringLiteral(
        "(function() {"
        "  var $ = function(id) { return document.getElementById(id); };"
        "  return [ $('ste1') && $('ste1').tagName, $('ste2') && $('ste2').tagName,"
        "           $('stc1') && $('stc1').textContent, $('No1') && $('No1').tagName,"
        "           $('Blk0') && $('Blk0').tagName, $('answ0') && $('answ0').getAttribute('name'),"
        "           $('ste1').querySelector('#wrd0').textContent, $('ste1').textContent,"
        "           String(window.injected), $('table1') && $('table1').tagName,"
        "           getComputedStyle($('ste1')).color ];"
        "})()");
    const QVariantList r = evaluate(page, script).toList();
    ASSERT_EQ(r.size(), 11);
    EXPECT_EQ(r[0].toString(), "LABEL");
    EXPECT_EQ(r[1].toString(), "LABEL");
    EXPECT_EQ(r[2].toString(), QString::fromUtf8("你好 <script>window.injected=1</script>"));
    EXPECT_EQ(r[3].toString(), "TD");
    EXPECT_EQ(r[4].toString(), "INPUT");
    // The keyword has been replaced by a blank, an input field, and its answer is kept in the name
    // attribute of answ0.
    EXPECT_EQ(r[5].toString(), "world");
    EXPECT_EQ(r[6].toString(), "Hello");
    // An input field has no text content, so the spaces on both sides of "world" meet and give two
    // in a row.
    EXPECT_EQ(r[7].toString(), "Hello  & more");
    EXPECT_EQ(r[8].toString(), "undefined");
    EXPECT_EQ(r[9].toString(), "TABLE");
    // The colour was passed as 0x000080, so the lowest byte is blue.
    EXPECT_EQ(r[10].toString(), "rgb(0, 0, 128)");  // the colour style is valid CSS now

    // Still true from the first page; left so, the next wait would end before the comment page has
    // loaded.
    loaded = false;
    const auto comments = std::filesystem::absolute("alltmpfile/tmpcommenthtml.htm");
    page.load(QUrl::fromLocalFile(QString::fromStdString(comments.string())));
    ASSERT_TRUE(waitFor([&] { return loaded; }, 30000));
    // innerText reflects the lines as rendered. A position above 0 means that the second line was
    // found after other text; a missing one would give -1.
    EXPECT_EQ(evaluate(page, "document.getElementById('stz1').innerText.indexOf('Line two') > 0").toBool(),
              true);
    EXPECT_EQ(evaluate(page, "document.getElementById('br1').tagName").toString(), "BR");
}
