/*
 * Builds and tears down a real player window for each test, and makes the sounds and break files
 * it opens. SetUp prepares the program folder and the globals before the window is constructed,
 * and the other methods then work on that window. Files go into the fixture's home, where a sound
 * and its breaks share a base name.
 */
#include "window_fixture.h"

#include <QApplication>

#include "learner_input.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "program_home.h"
#include "qt_app.h"
#include "skin_click.h"
#include "ui/core/globals.h"
#include "ui/windows/menuform.h"

namespace player::test {

void WindowTest::SetUp() {
    setUpProgramHome(home, {"vtr", "wavegraph", "alltmpfile", "tmpwav", "listen", "segment"}, messages,
                     answer);
    vtrmain::g_szNotebookName = "NOTEBOOK";
    vtrmain::g_szVersion = "450";
    vtrmain::g_bWebOnline = 0;
    vtrmain::loadMenuForm();
    window = std::make_unique<PlayFileExForm>();
    window->show();
}

void WindowTest::TearDown() {
    // The window goes first, while the observer is still set; then both statics are cleared so
    // that the next test starts without them.
    window.reset();
    platform::ui::setMessageObserver({});
    PlayFileExForm::g_openDialogAnswer = nullptr;
}

QString WindowTest::spoken(const QString& name, const std::vector<std::string>& sentences) {
    const cvn::test::SpokenText text = cvn::test::speakSentences(sentences, 600, 300);
    const auto file = home.path(name.toStdString());
    if (name.endsWith(".mp3"))
        cvn::test::writeMp3(file, text.pcm, 64);
    else
        cvn::test::writeWav(file, text.pcm);
    // Replaced by each call, so it describes the latest sound only.
    spans = text.spansMs;
    return QString::fromStdString(file.string());
}

void WindowTest::writeSentenceFile(const QString& base, const std::vector<std::int32_t>& starts) {
    // 320 zero bytes come before the starts, which follow as raw 4-byte integers: two starts make
    // 328 bytes.
    std::string bytes(320, '\0');
    bytes.append(reinterpret_cast<const char*>(starts.data()), starts.size() * 4);
    cvn::test::writeFile(home.path("vtr/" + base.toStdString() + ".vtr"), bytes);
}

void WindowTest::openSound(const QString& file) {
    window->BrowseSndFile(file);
}

void WindowTest::click(const QString& tag) {
    // A failed assertion returns from click only; the calling test runs on.
    if (QApplication::activeWindow() != window.get()) {
        ASSERT_TRUE(cvn::test::startWindow(*window));
    }
    ASSERT_TRUE(cvn::test::clickOnTag(*window, tag));
}

void WindowTest::pump(int ms) {
    cvn::test::pump(ms);
}

::testing::AssertionResult WindowTest::startAsInstalled(bool withMenus) {
    window.reset();  // its unloading takes the menus with it
    if (withMenus) vtrmain::loadMenuForm();
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    window = std::make_unique<PlayFileExForm>();
    return cvn::test::startWindow(*window);
}

}  // namespace player::test
