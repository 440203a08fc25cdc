/*
 * Drives a real lesson player window from generated speech. A test first has a lesson made:
 * sentences are spoken into an MP3, a lyric file is timed to them, and both are imported as a
 * book. Opening that book creates the window, and the input and query helpers then work on its
 * English pane, so they need an open lesson. The sound path and sentence times are shared state
 * left by the making step, which therefore has to come first.
 */
#include "lesson_fixture.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "learner_input.h"
#include "media_fixtures.h"
#include "page_input.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/web/webpane.h"
#include "player/panes/lesson_panes.h"
#include "player/testsupport/program_home.h"
#include "player/testsupport/skin_click.h"
#include "player/window/handoff.h"
#include "qt_app.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/time_text.h"

namespace lesson::test {

void LessonWindowTest::SetUp() {
    player::test::setUpProgramHome(
        home, {"vtr", "wavegraph", "alltmpfile", "tmpwav", "booklib", "notebook", "segment"}, messages,
        answer);
    vtrmain::g_szNotebookName = "NOTEBOOK";
    vtrmain::g_szVersion = "450";
    // Relative names such as "alltmpfile/tmplesson.dat" are resolved against the temporary program
    // home from here on.
    std::filesystem::current_path(home.home());
    // No main window exists in these tests; the request to show one is only counted.
    player::handOffs().showMainWindow = [this] { ++mainWindowShown; };
    // Closing offers to keep the lesson: the name box is cancelled unless a test answers it.
    PlayLessonExForm::g_nameBoxAnswer = [] { return std::optional<QString>(); };
    // The usage tips stay away from the scenarios.
    SaveAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "0");
}

void LessonWindowTest::TearDown() {
    // The window goes first, while the callbacks it may use are still in place. The callbacks are
    // program-wide and can hold this fixture's address, so they must be cleared before the fixture
    // is gone.
    window.reset();
    PlayLessonExForm::g_nameBoxAnswer = nullptr;
    player::handOffs() = player::HandOffs{};
    platform::ui::setMessageObserver({});
}

QString LessonWindowTest::makeLesson(const std::vector<LessonLine>& lines, const QString& name) {
    std::vector<std::string> spoken;
    // Titles are not spoken, so spans has one entry for each spoken line, not for each line of the
    // lesson.
    for (const LessonLine& line : lines)
        if (!line.title) spoken.push_back(line.english);
    const cvn::test::SpokenText text = cvn::test::speakSentences(spoken, 600, 300);
    spans = text.spansMs;
    sound = path(name + ".mp3");
    cvn::test::writeMp3(home.path((name + ".mp3").toStdString()), text.pcm, 64);
    auto tag = [](int ms) {
        char text[32];
        // A time before the start is raised to 0. Hundredths are cut, not rounded: 61234 ms
        // becomes "[01:01.23]".
        ms = std::max(0, ms);
        std::snprintf(text, sizeof text, "[%02d:%02d.%02d]", ms / 60000, ms / 1000 % 60, ms % 1000 / 10);
        return std::string(text);
    };
    std::string lrc;
    // Counts spoken lines only, to stay in step with spans.
    std::size_t i = 0;
    for (const LessonLine& line : lines) {
        if (line.title) {
            // An empty timed line ends the sentence before the title (an entry without text).
            if (i > 0) lrc += tag(spans[i - 1].second + 150) + "\r\n";
            lrc += "$" + line.english + "\r\n";
            continue;
        }
        // The tag lies 100 ms ahead of the speech: a start at 600 ms is written as "[00:00.50]".
        // After the increment, spans[i - 1] is this sentence, which the title branch relies on: an
        // end at 2000 ms gives an empty line at "[00:02.15]".
        lrc += tag(spans[i++].first - 100) + line.english;
        if (!line.chinese.empty()) lrc += " / " + platform::codepage::utf8ToAnsi(line.chinese);
        lrc += "\r\n";
    }
    // The last sentence has no end: the player ends it with the sound.
    cvn::test::writeFile(home.path((name + ".lrc").toStdString()), lrc);
    // The book's path does not depend on the name, so a second lesson in the same test aims at the
    // same file, and sound and spans then describe the later one.
    const QString book = "alltmpfile/tmplesson.dat";
    const auto imported =
        bindings::pellow::bcPellowBook_ImportMp3Lrc(sound, path(name + ".lrc"), book, 0, 0, 0, 0);
    // A fatal assertion cannot be used in a function that returns a value, so the path is returned
    // even after a failed import.
    EXPECT_GE(imported.value_or(-1), 0) << "the lesson did not import";
    return book;
}

void LessonWindowTest::openLesson(const QString& book, bool hasChinese) {
    // Set before the window exists. The source also decides whether closing offers to keep the
    // lesson, so a test that wants no offer changes it after opening.
    player::playerState().g_nLessonSource = player::kSourceImported;
    window = std::make_unique<PlayLessonExForm>();
    window->NotFormalLesson(hasChinese ? -1 : 0);
    window->OpenSndFile(sound);
    window->OpenLessonEx(book, -2, -1, 0, 0);
    window->showPlayer();
    // A fatal failure leaves only this method; the calling test goes on unless it checks for one.
    ASSERT_TRUE(window->scriptPane()->isLoaded()) << "the lesson panes did not load";
    // A press sent before the page answers is lost, so tests get the window only once input
    // arrives.
    waitUntilThePageTakesInput();
}

void LessonWindowTest::waitUntilThePageTakesInput() {
    platform::web::WebPane* pane = window->scriptPane()->englishPane();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(*pane)) << "the page took no input";
}

void LessonWindowTest::pump(int ms) {
    cvn::test::pump(ms);
}

bool LessonWindowTest::waitFor(const std::function<bool()>& done, int timeoutMs) {
    return cvn::test::waitFor(done, timeoutMs);
}

QVariant LessonWindowTest::evaluate(const QString& script) {
    // There is no check for a missing pane: use this only while the layout shows the English text.
    return window->scriptPane()->englishPane()->evaluateKit(script);
}

// Target is an element id, or "outer>inner" to look up the second id inside the first, as in
// "ste1>wrd0". The answer is the computed value, a bar, then the inline value, so a colour that
// comes from a style sheet alone reads "rgb(255, 0, 0)|". An inner id that is not found gives
// "missing".
QString LessonWindowTest::style(const QString& target, const char* property) {
    return evaluate(
               "(function(){var p='" + target +
               "'.split('>');var e=document.getElementById(p[0]);if(p[1])e=e.querySelector('[id=\"'+p[1]+"
               "'\"]');return e?getComputedStyle(e)['" +
               property + "']+'|'+e.style['" + property + "']:'missing';})()")
        .toString();
}

void LessonWindowTest::press(const QString& target, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    ASSERT_TRUE(cvn::test::pressElement(*window->scriptPane()->englishPane(), target, button, keys))
        << target.toStdString();
}

void LessonWindowTest::click(const QString& tag) {
    if (QApplication::activeWindow() != window.get()) {
        ASSERT_TRUE(cvn::test::startWindow(*window));
    }
    ASSERT_TRUE(cvn::test::clickOnTag(*window, tag));
}

void LessonWindowTest::key(int qtKey, Qt::KeyboardModifiers modifiers) {
    // The key goes to whatever has the focus, so the lesson window must be the active one first.
    if (QApplication::activeWindow() != window.get()) {
        ASSERT_TRUE(cvn::test::startWindow(*window));
    }
    ASSERT_TRUE(cvn::test::keyToFocus(static_cast<Qt::Key>(qtKey), modifiers));
}

}  // namespace lesson::test

namespace lesson::test {

void LessonWindowTest::openDictionary() {
    auto file = [](const char* name) {
        // The handles are global and outlast a test, so each is opened only when it is not
        // positive. An open without a result is stored as -1 and is tried again next time.
        return QString::fromStdString(platform::paths::resourcePath(name).string());
    };
    // A main window closes the sound centre when it unloads: opened again when needed.
    if (vtrmain::g_hEcDict <= 0)
        vtrmain::g_hEcDict =
            bindings::lexpad::bcEcDict_Open(file("cvndictec.idx"), file("cvndictec.lib")).value_or(-1);
    if (vtrmain::g_hSndCenter <= 0)
        vtrmain::g_hSndCenter = bindings::hxcomm::vcSndCenter_Open(-1, 16, 22050, 1).value_or(-1);
    // Takes both handles, so it has to follow the two opens.
    bindings::lexpad::bcNoteDictInitEx(vtrmain::g_hSndCenter, vtrmain::g_hEcDict, vtrmain::g_szAppName,
                                       QString(), 0);
    ASSERT_GT(vtrmain::g_hEcDict, 0) << "the dictionary did not open";
    ASSERT_GT(vtrmain::g_hSndCenter, 0) << "the sound centre did not open";
}

QByteArray LessonWindowTest::notebookData() const {
    QFile file(QString::fromStdString(home.path("notebook/NOTEBOOK.lib").string()));
    // A notebook that cannot be opened and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

::testing::AssertionResult LessonWindowTest::saveWordInPopUp(const QString& target) {
    int popUps = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Other modal windows are left alone.
        if (!modal || modal->objectName() != "TMiniMainForm") return;
        ++popUps;
        if (auto* meaning = modal->findChild<QPlainTextEdit*>("teMean"))
            QTest::keyClick(meaning, Qt::Key_S, Qt::ControlModifier);  // save the word
        // Sent at each tick while the pop-up is up, also when it has no meaning box. Success thus
        // says that the pop-up came and closed; whether the word was stored has to be read from
        // the notebook.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // Started before the press, so that the timer can already serve the pop-up if its modal loop
    // runs before the press returns.
    poll.start(50);
    if (!cvn::test::pressElement(*window->scriptPane()->englishPane(), target, Qt::RightButton,
                                 Qt::NoModifier))
        return ::testing::AssertionFailure()
               << "the press on " << target.toStdString() << " did not reach it";
    // Both conditions are needed: before the pop-up appears there is no modal window either, and
    // the wait would end at once.
    if (!waitFor([&] { return popUps > 0 && QApplication::activeModalWidget() == nullptr; }, 15000))
        return ::testing::AssertionFailure()
               << (popUps ? "the pop-up did not close" : "the right press brought no pop-up");
    return ::testing::AssertionSuccess();
}

}  // namespace lesson::test
