/*
 * Runs the real cloze window against an imported lesson, with the test object itself acting as the
 * host. SetUp() installs the observers, opens the book and marks its words; start() then goes
 * through DoCloze(), as the dialog does, and waits for the page. The helpers read and drive that
 * page by script through the form's pane, so they need a live form. Waiting is done by running a
 * local event loop, since the page answers asynchronously.
 */
#include "cloze_fixture.h"

#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <tuple>

#include "platform/codepage.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/web/webpane.h"
#include "qt_app.h"
#include "ui/bindings/pellowdll.h"

namespace cloze::test {

std::string lessonLyrics() {
    return platform::codepage::utf8ToAnsi(
        "$Lesson one||lesson.mp3\r\n"
        "[00:00.50]Tom and Jerry like cheese.\r\n"
        "汤姆和杰瑞喜欢奶酪。\r\n"
        "[00:02.00]Jerry sees a mouse.\r\n"
        "杰瑞看见一只老鼠。\r\n"
        "[00:04.00]They all run away.\r\n"
        "他们都跑开了。\r\n");
}

void ClozeTest::SetUp() {
    cvn::test::guiApp();
    platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& r) {
        messages << r.text;
        // A nonzero answer is given to every box until the test changes it; with 0 a yes/no box
        // gets Yes and any other box OK.
        return answer ? answer
                      : (r.buttons == platform::ui::MessageButtons::YesNo ? platform::ui::kAnswerYes
                                                                          : platform::ui::kAnswerOk);
    });
    platform::ui::setOpenUrlObserver([this](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    // Comes before the marking calls, which work on the slot it sets.
    openBook(lessonLyrics());
    // Key words: "Jerry" and "cheese" of the first sentence, "Jerry" of the second; "mouse" is new.
    // (record, word number, its length)
    for (auto [record, word, length] : {std::tuple{1, 2, 5}, {1, 4, 6}, {2, 0, 5}})
        ASSERT_TRUE(
            bindings::pellow::bcSentence_SetKeywordByNo(slot, record, word, length, -1).value_or(false));
    // Words count from 0: "Jerry sees a mouse" has mouse at 3, with 5 letters.
    ASSERT_TRUE(bindings::pellow::bcSentence_SetNewwordByNo(slot, 2, 3, 5, -1).value_or(false));
}

void ClozeTest::openBook(const std::string& lyrics, const std::string& name) {
    // Lets a test replace the book opened by SetUp() without leaving that one open.
    if (slot > 0) bindings::pellow::bcPellowBook_Close(slot);
    auto path = [&](const char* extension) {
        return QString::fromStdString(home.path(name + extension).string());
    };
    cvn::test::writeFile(home.path(name + ".lrc"), lyrics);
    ASSERT_EQ(
        bindings::pellow::bcPellowBook_ImportMp3Lrc(path(".mp3"), path(".lrc"), path(".dat"), 0, 0, 1, 0)
            .value_or(-1),
        0);
    slot = bindings::pellow::bcPellowBook_Open(path(".dat"), "r+b").value_or(-1);
    ASSERT_GT(slot, 0);
}

void ClozeTest::TearDown() {
    if (form) form->close();
    // Lets events queued by the closing run while the book is still open.
    pump(50);
    if (slot > 0) bindings::pellow::bcPellowBook_Close(slot);
    // Both observers capture this object, so they must be gone before it is destroyed.
    platform::ui::setMessageObserver({});
    platform::ui::setOpenUrlObserver({});
}

void ClozeTest::DoCloze(int showChinese, int mode, int wordSource, int difficulty) {
    // Recorded before the window starts, so the arguments can be checked even if no form comes
    // back.
    doCloze = {showChinese, mode, wordSource, difficulty};
    form = startCloze(*this, {showChinese, mode, wordSource, difficulty}, folder());
}

ClozeForm* ClozeTest::start(int mode, int wordSource, int showChinese, int difficulty) {
    DoCloze(showChinese, mode, wordSource, difficulty);
    // A sheet without blanks never gets a focused one; the test for a missing Blk0 ends the wait
    // there instead of using up the 20 seconds.
    if (form)
        waitFor([this] { return !focused().isEmpty() || page("document.getElementById('Blk0')").isNull(); },
                20000);
    return form;
}

QVariant ClozeTest::page(const QString& script) {
    return form->pane()->evaluateKit(script);
}

void ClozeTest::pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ClozeTest::waitFor(const std::function<bool()>& done, int ms) {
    // Only the pauses of 20 ms are counted, not the time done() takes, so the real wait can be
    // longer than ms.
    for (int waited = 0; waited < ms && !done(); waited += 20) pump(20);
    return done();
}

QString ClozeTest::focused() {
    return page(
               "document.activeElement && document.activeElement.tagName === 'INPUT' ? "
               "document.activeElement.id : ''")
        .toString();
}

QString ClozeTest::value(int n) {
    return page(QString("document.getElementById('Blk%1').value").arg(n)).toString();
}

void ClozeTest::focusBlank(int n) {
    // The view needs the widget focus as well, or the element focused in the page would not be the
    // one receiving keys.
    form->pane()->view()->setFocus();
    page(QString("document.getElementById('Blk%1').focus()").arg(n));
}

void ClozeTest::key(Qt::Key k, const QString& text) {
    // The page counts the key releases it sees, so the test goes on once this key is handled.
    const QString released =
        "window.cvnKeyUps === undefined && (window.cvnKeyUps = 0,"
        " window.addEventListener('keyup', function () { window.cvnKeyUps++; }, true)), window.cvnKeyUps";
    // The first call also installs the counter and returns 0, so it has to run before the events
    // are sent.
    const int before = page(released).toInt();
    // The web view takes its input through an inner widget, its focus proxy; events sent to the
    // view itself would not reach the page.
    QWidget* target = form->pane()->view()->focusProxy();
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    EXPECT_TRUE(waitFor([&] { return page(released).toInt() > before; }, 20000)) << "the page saw no key";
}

QStringList ClozeTest::listed() const {
    QStringList words;
    for (int i = 0; i < form->lsWord->count(); ++i) words << form->lsWord->item(i)->text();
    return words;
}

}  // namespace cloze::test
