/*
 * Runs each window test against a freshly built player window whose settings, folders and player
 * state are set up first. Message boxes are answered by a handler that also logs their text in
 * messages, so tests run without a person. Tests then create speech files with spoken, load them
 * with openSound and let events run with pump.
 */
#include "window_fixture.h"

#include <QApplication>

#include "core/globals.h"
#include "platform/registry.h"
#include "platform/ui/dialogs.h"
#include "qt_app.h"
#include "windows/menuform.h"

namespace player::test {

void WindowTest::SetUp() {
    cvn::test::guiApp();
    platform::registry::reload();
    vtrmain::g_szAppName = vtrmain::kSettingsApplication;
    vtrmain::g_szAppPath = QString::fromStdString(home.home().string());
    vtrmain::g_szInterfaceRoot = vtrmain::g_szAppPath + "\\vtrinterface";
    vtrmain::g_szNotebookName = "NOTEBOOK";
    vtrmain::g_szVersion = "450";
    vtrmain::g_bWebOnline = 0;
    for (const char* folder : {"vtr", "wavegraph", "alltmpfile", "tmpwav", "listen", "segment"})
        std::filesystem::create_directories(home.path(folder));
    platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& r) {
        messages << r.text;
        // Zero means no answer was chosen: a Yes/No box then gets Yes, other boxes Ok.
        if (answer) return answer;
        return r.buttons == platform::ui::MessageButtons::YesNo ? int(platform::ui::kAnswerYes)
                                                                : int(platform::ui::kAnswerOk);
    });
    playerState() = PlayerState{};
    vtrmain::loadMenuForm();
    window = std::make_unique<PlayFileExForm>();
    window->show();
}

void WindowTest::TearDown() {
    window.reset();
    // The handler captured this, which dangles once gtest destroys the fixture after the test.
    platform::ui::setMessageObserver({});
    PlayFileExForm::g_openDialogAnswer = nullptr;
}

QString WindowTest::spoken(const QString& name, const std::vector<std::string>& sentences) {
    const cvn::test::SpokenText text = cvn::test::speakSentences(sentences, 600, 300);
    const auto file = home.path(name.toStdString());
    // The match is case-sensitive; other endings get wave data.
    if (name.endsWith(".mp3"))
        cvn::test::writeMp3(file, text.pcm, 64);
    else
        cvn::test::writeWav(file, text.pcm);
    // Overwritten by each call, so spans describes the latest file only.
    spans = text.spansMs;
    return QString::fromStdString(file.string());
}

void WindowTest::openSound(const QString& file) {
    window->BrowseSndFile(file);
}

void WindowTest::pump(int ms) {
    cvn::test::pump(ms);
}

}  // namespace player::test
