// The main window as laid out at its sizes: the heights it takes for what it
// shows, the dictation box over the script pane, the offline panel's links and
// the skinned border tiles; screenshots of each state.
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdlib>

#include "learner_input.h"
#include "platform/paths.h"
#include "player/main/main_layout.h"
#include "player/testsupport/size_check.h"
#include "player/testsupport/skin_click.h"
#include "player/testsupport/window_fixture.h"
#include "player/waveform/wave_graph_pane.h"
#include "player/window/border_tiles.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/groups.h"
#include "window_manager.h"

namespace player::test {
namespace {

class WindowLayout : public WindowTest {
protected:
    void shoot(const char* name) {
        pump(100);
        if (const char* folder = std::getenv("CVN_SCREENSHOT_DIR"))
            window->grab().save(QDir(folder).filePath(name));
    }
    // A new window (it reads its skin and its link settings when it loads).
    void reopenWindow() {
        window.reset();
        window = std::make_unique<PlayFileExForm>();
        window->show();
        pump(50);
    }
    void toggleDictation() {
        QWidget* dictate = window->findChild<QWidget*>("ImgCheckbox");
        ASSERT_NE(dictate, nullptr);
        QTest::mousePress(dictate, Qt::LeftButton);
        QTest::mouseRelease(dictate, Qt::LeftButton);
        pump(50);
    }
    QRect scriptPlace() const {
        main_layout::Input designed;
        designed.height = *main_layout::formHeight(2, false, 0);
        return main_layout::place(designed).script;
    }
    // Waits (bounded) until the window has this size and laid itself out.
    ::testing::AssertionResult sizedTo(QSize size) {
        if (!cvn::test::waitFor([&] { return window->size() == size; }, 5000))
            return ::testing::AssertionFailure()
                   << "the window is " << window->width() << "x" << window->height() << ", not "
                   << size.width() << "x" << size.height();
        pump(100);
        return ::testing::AssertionSuccess();
    }
    // What a learner sees of the window at its size: the text pane down to 8 pixels
    // above the bottom, the ruler labelled as far as the waveform goes, the button
    // row whole and every control of it at its place.
    void checkFollowsItsSize(const std::string& when) {
        EXPECT_GE(window->width(), main_layout::kDesignWidth) << when;
        EXPECT_EQ(window->scriptPane()->geometry().bottom() + 1, window->height() - 8) << "pane " << when;
        EXPECT_EQ(rulerFaults(window->strip()).join("; ").toStdString(), "") << when;
        EXPECT_EQ(cutTopRow(*window, main_layout::kShortcutTop).join("; ").toStdString(), "") << when;
    }
};

TEST_F(WindowLayout, TheWindowTakesTheHeightOfWhatItShows) {
    const int startPage = *main_layout::formHeight(1, false, 0);
    const int compact =
        *main_layout::formHeight(0, false, main_layout::statusTop(main_layout::kWaveGraph.height()));
    const int scriptHeight = *main_layout::formHeight(2, false, 0);
    // No medium: the links panel over the strip.
    EXPECT_EQ(window->size(), QSize(800, startPage));
    EXPECT_TRUE(window->linksPanel()->isVisible());
    EXPECT_EQ(window->linksPanel()->geometry().topLeft(), QPoint(2, 92));
    shoot("layout-no-medium.png");

    // A sound without text: the status row only; dictation gives it the script pane's room.
    const QString mp3 = spoken("plain.mp3");
    openSound(mp3);
    EXPECT_EQ(window->height(), compact);
    shoot("layout-compact.png");
    toggleDictation();
    EXPECT_EQ(window->height(), scriptHeight);
    EXPECT_EQ(window->dictationBox()->parentWidget()->geometry(), scriptPlace());
    EXPECT_TRUE(window->dictationBox()->isVisible());
    shoot("layout-dictation.png");
    toggleDictation();
    EXPECT_EQ(window->height(), compact);
    EXPECT_FALSE(window->scriptPane()->isVisible());
    click("btCloseFile");
    EXPECT_EQ(window->height(), startPage);

    // A sound with a script beside it: the script pane under the status row.
    spoken("talk.mp3");
    cvn::test::writeFile(home.path("talk.txt"), "Good morning.\r\nHow are you?\r\n");
    openSound(path("talk.mp3"));
    ASSERT_EQ(window->state().g_nLessonSource, kSourceScript);
    EXPECT_EQ(window->height(), scriptHeight);
    EXPECT_TRUE(window->scriptPane()->isVisible());
    EXPECT_EQ(window->scriptPane()->geometry(), scriptPlace());
    shoot("layout-script.png");
    // Dictation off again shows the script it covered.
    toggleDictation();
    EXPECT_FALSE(window->scriptPane()->isVisible());
    toggleDictation();
    EXPECT_TRUE(window->scriptPane()->isVisible());
    EXPECT_EQ(window->height(), scriptHeight);

    // A wide window: the strip and the panes follow its width, the caption buttons its right edge.
    window->resize(1400, scriptHeight);
    pump(50);
    EXPECT_EQ(window->strip().waveGraph()->width(), 1400 - 17 - 16);
    EXPECT_EQ(window->scriptPane()->width(), 1400 - 17 - 16);
    for (auto* button : window->findChildren<platform::ui::SkinImage*>())
        if (button->tag() == "btWinClose") {
            EXPECT_EQ(button->x(), 1400 - 34);
        }
    shoot("layout-wide.png");

    // Maximised: the script pane runs to 8 pixels above the bottom; restored, it has its height back.
    window->setGeometry(0, 0, 1600, 1000);  // no window manager sizes it: a large window first
    pump(100);
    window->showMaximized();
    pump(100);
    ASSERT_TRUE(window->isMaximized());
    ASSERT_EQ(window->height(), 1000);
    EXPECT_EQ(window->scriptPane()->geometry().bottom() + 1, 1000 - 8);
    shoot("layout-maximised.png");
    // The window is larger than the screen: its restore button lies beyond the learner's reach.
    window->btWinNormal_click();
    window->resize(800, scriptHeight);
    pump(100);
    EXPECT_EQ(window->scriptPane()->geometry(), scriptPlace());
}

TEST_F(WindowLayout, WebLinksGoOnlyWhereASettingSends) {
    auto webLinks = [&] {
        QList<QLabel*> links;
        for (QLabel* link : window->linksPanel()->findChildren<QLabel*>("lbLink"))
            if (tagOf(link).startsWith("web-")) links << link;
        return links;
    };
    ASSERT_EQ(webLinks().size(), 2);
    for (QLabel* link : webLinks()) EXPECT_FALSE(link->isEnabled());
    SaveUserSetting("WebHomePage", "https://example.org/corvane");
    reopenWindow();
    QStringList tags;
    for (QLabel* link : webLinks())
        if (link->isEnabled()) tags << tagOf(link);
    EXPECT_EQ(tags, QStringList{"web-https://example.org/corvane"});
}

TEST_F(WindowLayout, BorderTilesFollowTheSizeAndAreMadeOnce) {
    // Skin pictures for the four edges and the corners.
    const std::filesystem::path skin = home.path("vtrinterface/PlayLessonForm");
    std::filesystem::create_directories(skin);
    const std::pair<const char*, QSize> pictures[] = {
        {"ImgLeft", {10, 97}},      {"ImgRight", {15, 139}},    {"ImgDown", {318, 27}},
        {"ImgTop", {168, 70}},      {"ImgDownLeft", {177, 61}}, {"ImgDownRight", {96, 50}},
        {"imgTopRight", {139, 80}},
    };
    for (const auto& [name, size] : pictures) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(90, 120, 200));
        ASSERT_TRUE(image.save(QString::fromStdString((skin / (std::string(name) + ".bmp")).string())));
    }
    reopenWindow();
    auto tiles = [&](const char* name) {
        int made = 0, shown = 0;
        for (QLabel* tile : window->findChildren<QLabel*>(name)) {
            if (tile->property("lead").toBool()) continue;  // the copies before the designed tile
            ++made;
            shown += tile->isVisibleTo(window.get());
        }
        return std::pair{made - 1, shown - 1};  // beyond the designed tile
    };
    window->resize(800, 1000);
    pump(50);
    // The left edge's tile is 97 high from 454: four more whole tiles and one cut.
    EXPECT_EQ(tiles("ImgLeft"), std::pair(5, 5));
    window->resize(1400, 600);
    pump(50);
    EXPECT_EQ(tiles("ImgLeft"), std::pair(5, 1));
    const auto bottom = tiles("ImgDown");
    EXPECT_EQ(bottom.second, *border_tiles::extraTiles(176, 318, 1400));
    // Far too small: the left edge keeps its tiles as they were.
    window->SetFormHeight(0);
    pump(50);
    EXPECT_EQ(tiles("ImgLeft"), std::pair(5, 1));
    // Growing again shows the hidden tiles without making new ones.
    window->resize(1400, 1000);
    pump(50);
    EXPECT_EQ(tiles("ImgLeft"), std::pair(5, 5));
    for (QLabel* corner : window->findChildren<QLabel*>("ImgDownRight"))
        EXPECT_EQ(corner->geometry().bottomRight(), QPoint(1399, 999));
    shoot("layout-skinned.png");
}

TEST_F(WindowLayout, WithoutAWindowManagerImposedSizesAreFilledAndNoneIsNarrowerThanDesigned) {
    const QString mp3 = spoken("talk.mp3");
    cvn::test::writeFile(home.path("talk.txt"), "Good morning.\r\nHow are you?\r\n");
    openSound(mp3);
    ASSERT_TRUE(cvn::test::startWindow(*window));
    // Sizes set from outside (a desktop tool, a screen change); narrower ones are asked back.
    const std::pair<QSize, QSize> sizes[] = {{{1000, 650}, {1000, 650}}, {{640, 600}, {800, 600}}};
    for (const auto& [asked, got] : sizes) {
        cvn::test::resizeFromOutside(window->winId(), asked);
        ASSERT_TRUE(sizedTo(got)) << "asked for " << asked.width() << "x" << asked.height();
        checkFollowsItsSize("asked for " + std::to_string(asked.width()) + "x" +
                            std::to_string(asked.height()));
    }
}

TEST_F(WindowLayout, UnderAWindowManagerThePaneRulerAndButtonsFollowEverySize) {
    cvn::test::WindowManager manager;
    ASSERT_TRUE(manager.running());
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    reopenWindow();
    // A sound longer than the widest waveform, with a script beside it.
    cvn::test::SpokenText talk = cvn::test::speakSentences({"Good morning.", "How are you?"});
    talk.pcm.tone(4000, 300, 0.2).silence(60000 - talk.pcm.durationMs());
    ASSERT_TRUE(cvn::test::writeMp3(home.path("long.mp3"), talk.pcm));
    cvn::test::writeFile(home.path("long.txt"), "Good morning.\r\nHow are you?\r\n");
    openSound(path("long.mp3"));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    ASSERT_TRUE(sizedTo(QSize(main_layout::kDesignWidth, *main_layout::formHeight(2, false, 0))));
    checkFollowsItsSize("at the design width");
    shoot("layout-wm-design.png");

    // Sized by the program's own request, then as a window manager or a desktop tool sizes it.
    window->resize(1000, 650);
    ASSERT_TRUE(sizedTo(QSize(1000, 650)));
    checkFollowsItsSize("at 1000x650");
    shoot("layout-wm-1000x650.png");
    cvn::test::resizeFromOutside(window->winId(), QSize(1240, 768));
    ASSERT_TRUE(sizedTo(QSize(1240, 768)));
    checkFollowsItsSize("at 1240x768");
    // Narrower than designed: the window keeps its design width, the button row stays whole.
    cvn::test::resizeFromOutside(window->winId(), QSize(640, 600));
    ASSERT_TRUE(sizedTo(QSize(main_layout::kDesignWidth, 600)));
    checkFollowsItsSize("asked for 640x600");
    window->resize(640, 500);
    ASSERT_TRUE(sizedTo(QSize(main_layout::kDesignWidth, 500)));
    checkFollowsItsSize("asked for 640x500");

    // The caption buttons at their place: maximised and back.
    ASSERT_TRUE(cvn::test::maximiseByClick(*window));
    ASSERT_GT(window->width(), 1000);
    checkFollowsItsSize("maximised");
    shoot("layout-wm-maximised.png");
    ASSERT_TRUE(cvn::test::clickOnTag(*window, "btWinNormal"));
    ASSERT_TRUE(cvn::test::waitFor([&] { return !window->isMaximized(); }, 5000));
    ASSERT_TRUE(sizedTo(QSize(main_layout::kDesignWidth, 500)));
    checkFollowsItsSize("restored");
}

}  // namespace
}  // namespace player::test
