// A sound whose subtitle file gives no sentence to read, opened as a learner
// opens it (the open button, the file menu, the open dialog): the program says
// the file did not import in a real message box and plays the sound without a
// lesson, never an empty lesson of one sentence.
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include "learner_input.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "player/testsupport/open_through_dialog.h"
#include "player/testsupport/window_fixture.h"
#include "qt_app.h"
#include "ui/core/globals.h"
#include "ui/windows/menuform.h"

using namespace player;
using namespace player::test;

namespace {

class SubtitleMessage : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(startAsInstalled(true));
        ASSERT_TRUE(cvn::test::waitFor([&] { return window->windowHandle()->isExposed(); }));
    }
};

// UTF-16 with its byte-order mark, CR LF line ends.
std::string utf16File(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : text) bytes += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    return bytes;
}

TEST_F(SubtitleMessage, ASubtitleOfOnlyArabicIsToldAndTheSoundPlaysWithoutALesson) {
    const QString sound = spoken("arabic.mp3", {"Good morning."});
    // Arabic, and a line of only marks the learner's panes cannot show as text.
    cvn::test::writeFile(home.path("arabic.srt"),
                         utf16File(u"1\r\n00:00:00,300 --> 00:00:01,500\r\n"
                                   u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645\r\n\r\n"
                                   u"2\r\n00:00:01,600 --> 00:00:02,000\r\n\u200F\u200E\r\n"));
    platform::ui::setMessageObserver({});  // the real box, as the learner sees it
    QString told;
    const auto box = cvn::test::whenModalShows<QMessageBox>(
        [&](QMessageBox& shown) {
            told = shown.text();
            cvn::test::pump(100);
            if (const char* folder = std::getenv("CVN_SCREENSHOT_DIR"))
                shown.screen()->grabWindow(0).save(QDir(folder).filePath("subtitle-without-text.png"));
            ASSERT_TRUE(cvn::test::clickOn(*shown.button(QMessageBox::Ok)));
        },
        60000);
    cvn::test::openSoundThroughTheOpenDialog(*window, *vtrmain::g_menuForm->muFile, sound);
    ASSERT_TRUE(cvn::test::waitFor([&] { return box->finished || box->answered; }, 60000));
    EXPECT_EQ(told, QString::fromUtf8("字幕或歌词文件没有能够导入：arabic.srt。本文件将不带课文播放。"));
    ASSERT_TRUE(cvn::test::waitFor([&] { return window->state().g_nPlayerStatus == kStatusIdle; }, 30000))
        << "the sound did not open after the message";
    EXPECT_EQ(window->state().g_nLessonSource, kSourceNone);
    EXPECT_FALSE(std::filesystem::exists(home.path("alltmpfile/tmplesson.dat")));
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
