// The video player driven as a learner drives it: the sample video lesson
// handed over, the picture and the subtitle pane placed, the subtitle offset
// and its write-back, the cover, the usage hint and the settings at closing.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <cstdlib>
#include <filesystem>

#include "learner_input.h"
#include "lesson/lesson_excerpts.h"
#include "lesson/video/playvideosrtform.h"
#include "lesson/video/video_page_text.h"
#include "lesson_fixture.h"
#include "page_input.h"
#include "platform/codepage.h"
#include "platform/media/videosurface.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/dialogs.h"
#include "player/panes/lesson_panes.h"
#include "player/testsupport/frame_check.h"
#include "player/testsupport/size_check.h"
#include "player/testsupport/skin_click.h"
#include "player/testsupport/text_check.h"
#include "player/waveform/whole_file_bar.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/groups.h"
#include "window_manager.h"

namespace lesson::video {
namespace {

namespace fs = std::filesystem;
using namespace player;

// Works on copies of the sample clip and its book in home, so a write-back cannot change the
// samples. Input prompts are served from a queue and their texts recorded, so a test can script
// what the learner types and also prove that no prompt appeared.
class VideoWindowTest : public lesson::test::LessonWindowTest {
protected:
    void SetUp() override {
        LessonWindowTest::SetUp();
        // copy_file throws when the target exists, so neither name may be in home before this
        // loop.
        for (const char* name : {"clip.mkv", "clip.vtj"})
            fs::copy_file(fs::path(CVN_SOURCE_DIR) / "lesson/video/samples" / name, home.path(name));
        // Prompts consume the queue from the front. With nothing queued the reply is a null
        // QString, which reads as an empty answer, and the prompt text is recorded either way.
        platform::ui::setInputObserver([this](const platform::ui::InputRequest& r) {
            asked << r.prompt;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    void TearDown() override {
        // The observer captured this fixture, so it is taken out before the base tears down and
        // the object goes away.
        platform::ui::setInputObserver({});
        LessonWindowTest::TearDown();
    }
    // The main window's hand-over of a video with its subtitle lesson.
    void openVideo(bool userLesson = false, const QString& name = "clip.mkv") {
        // The pointer keeps the derived type for the calls below, while window owns the form from
        // the next line on.
        auto* video = new PlayVideoSrtForm;
        window.reset(video);
        if (userLesson) {
            video->SetPlayingUserLesson();
        } else {
            // Both branches settle where the lesson comes from before any file is opened. The
            // default is the imported kind, which several tests rely on for the settings written
            // at closing.
            playerState().g_nLessonSource = kSourceImported;
            video->NotFormalLesson(0);
        }
        video->OpenSndFile(path(name));
        video->OpenLessonEx(path("clip.vtj"), -2, -1, 0, 0);
        video->showPlayer();
        video->Rewind();
        // A video that failed to open leaves no subtitle pane to wait for. Returning here lets the
        // test for a broken file look at the unloaded window instead of failing on the pane.
        if (video->isUnloaded()) return;
        // An ASSERT ends this helper and not the calling test, which carries on with its next
        // statement.
        ASSERT_TRUE(video->scriptPane()->isLoaded()) << "the subtitle pane did not load";
        waitUntilThePageTakesInput();
    }
    // The cast holds because openVideo puts a PlayVideoSrtForm into window. Call it after
    // openVideo and not between a window.reset() and the next openVideo, when window is empty.
    PlayVideoSrtForm& video() { return static_cast<PlayVideoSrtForm&>(*window); }
    std::string book() { return cvn::test::readFile(home.path("clip.vtj")); }
    // Clicks the first skin image with the given tag and returns at once, so the failure below is
    // reached when no image carries it.
    void clickBox(const QString& tag) {
        for (SkinImage* box : window->findChildren<SkinImage*>())
            if (box->tag() == tag) return QTest::mouseClick(box, Qt::LeftButton);
        ADD_FAILURE() << tag.toStdString();
    }

    // answers holds the replies still to be given, asked the prompts seen so far. A test that
    // counts prompts has to clear asked first.
    QStringList answers, asked;
};

TEST_F(VideoWindowTest, StartsOneSecondInWithSubtitlesBelowAndMovesThemRight) {
    // When the variable is unset this is empty and no picture is saved; the checks run the same
    // either way.
    const QByteArray shots = qgetenv("CVN_SCREENSHOTS");
    openVideo();
    PlayerState& s = window->state();
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
    EXPECT_EQ(s.g_nCurPos, 1000);
    EXPECT_EQ(s.g_nLessonSentenceNum, 4);
    EXPECT_EQ(s.g_nCurSentenceNo, 0);
    // Below: the picture over the splitter over the pane; the cover hidden over the pane.
    const QRect picture = video().picture()->geometry(), pane = window->scriptPane()->geometry();
    EXPECT_TRUE(video().scriptBottom());
    EXPECT_EQ(video().splitter()->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_LT(picture.bottom(), video().splitter()->geometry().top());
    EXPECT_LT(video().splitter()->geometry().bottom(), pane.top());
    EXPECT_EQ(video().cover()->geometry(), pane);
    EXPECT_FALSE(video().cover()->isVisible());
    // The picture takes two thirds of the height from its own top to the window's bottom. At the
    // design size that is 609 - 151 = 458 pixels, giving 305; one pixel is allowed for rounding
    // from twips.
    EXPECT_NEAR(picture.height(), (window->height() - picture.top()) * 2 / 3, 1);

    click("btPlay");
    // Drawn frames show that the video really runs, which the status alone would not prove.
    ASSERT_TRUE(waitFor([&] { return video().picture()->framesDrawn() >= 3; }));
    pump(300);
    if (!shots.isEmpty()) window->grab().save(QString(shots) + "/video_bottom.png");

    // "字幕右置" moves the pane beside the picture while the video plays on.
    clickBox("ckScriptRight");
    EXPECT_FALSE(video().scriptBottom());
    EXPECT_EQ(s.g_nPlayerStatus, kStatusPlaying);
    EXPECT_EQ(video().splitter()->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_LT(video().picture()->geometry().right(), window->scriptPane()->geometry().left());
    // The choice is stored at the click, before any close. The default passed here is "1", so
    // reading "0" means the value was written.
    EXPECT_EQ(GetAppSetting(vtrmain::g_szAppName, "User", "ScriptBottom", "1"), "0");
    pump(300);
    if (!shots.isEmpty()) window->grab().save(QString(shots) + "/video_right.png");
    click("btStop");

    // The next window starts with the pane on the right.
    window.reset();
    openVideo();
    EXPECT_FALSE(video().scriptBottom());
    EXPECT_EQ(video().splitter()->cursor().shape(), Qt::SizeHorCursor);
}

// The offset is a running sum kept in the core, and closing the window adds that sum to the times
// in the book. The steps end at 250, which the checks on the breaks and on the file then use.
TEST_F(VideoWindowTest, SubtitleOffsetsAddUpAndAreWrittenBackAtClose) {
    const std::string before = book();
    openVideo();
    const auto& b = window->core().breaks();
    const int fileLength = window->state().g_nFileLength;
    // The last subtitle ends at 11367. The media has to be longer, or the later check on that end
    // could not tell a shifted end from one stretched to the end of the file.
    ASSERT_GT(fileLength, 11367);
    // Accepted answers add up: 500, then 500 - 250 = 250, later 250 + 300 = 550, 450 and 250
    // again. Refused answers keep the sum and show a message; an empty one and "0.4", which rounds
    // to 0, keep it silently.
    struct Step {
        const char* answer;
        int offset;           // the sum afterwards
        const char* message;  // shown, or none
    } steps[] = {
        {"500", 500, nullptr},
        {"-250", 250, nullptr},
        {"abc", 250, "误差时间输入错误"},
        {"0", 250, "误差时间输入错误"},
        {"", 250, nullptr},
        {"0.4", 250, nullptr},
        {"99999", 250, "误差时间输入错误"},  // beyond the video
        {"+300", 550, nullptr},
        {"-100", 450, nullptr},
        {"-200", 250, nullptr},
    };
    for (const Step& step : steps) {
        messages.clear();
        // The queue is replaced, not appended to, so a reply left over from one step cannot reach
        // the next.
        answers = {QString::fromUtf8(step.answer)};
        video().lbAdjust_Click();
        EXPECT_EQ(window->core().m_nSubtitleOffset, step.offset) << step.answer;
        // Joining the list makes one comparison cover both cases: an empty string means no
        // message, and a second message would add a "|" and fail.
        EXPECT_EQ(messages.join("|"), step.message ? QString::fromUtf8(step.message) : QString())
            << step.answer;
    }
    // The first subtitle starts at 1000 in the sample, so the sum of 250 moves it to 1250 while
    // the window is still open.
    EXPECT_EQ(b.start(0), 1250);
    EXPECT_EQ(b.end(3), 11367 + 250);  // a real last line is not stretched to the end
    // Only while idle: playing, nothing is asked.
    click("btPlay");
    // The steps above filled asked, so it is emptied to make the check below speak for this click
    // alone.
    asked.clear();
    video().lbAdjust_Click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(messages.last(), QString::fromUtf8("只能在静止状态下才能调整字幕误差,请先停止播放。"));
    click("btStop");

    EXPECT_EQ(book(), before);  // nothing reaches the book before it closes
    window->close();
    const std::string after = book();
    // Write-back changes times in place. Equal sizes also keep the fixed record positions below
    // meaningful in both copies.
    ASSERT_EQ(after.size(), before.size());
    // The book holds one 2048-byte record per subtitle, with the start time at byte 2020 and the
    // end time at byte 2024.
    for (std::size_t r = 0; r < 4; ++r) {
        auto timeAt = [&](const std::string& bytes, std::size_t at) {
            std::int32_t v = 0;
            // Reads a little-endian 32-bit value from its highest byte down, so bytes E2 04 00 00
            // give 0x4E2 = 1250. Without the cast to unsigned char, a byte such as E2 could be
            // sign-extended and overwrite the higher bits.
            for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[r * 2048 + at + i]);
            return v;
        };
        EXPECT_EQ(timeAt(after, 2020), timeAt(before, 2020) + 250) << r;
        EXPECT_EQ(timeAt(after, 2024), timeAt(before, 2024) + 250) << r;
        // The part of the record ahead of the two times has to survive byte for byte.
        EXPECT_EQ(after.substr(r * 2048, 2020), before.substr(r * 2048, 2020)) << r;
    }
}

TEST_F(VideoWindowTest, ClosingWithoutAnOffsetLeavesTheBookUntouchedAndKeepsTheVideoKeys) {
    const std::string before = book();
    // The time stamp catches a rewrite with identical bytes, which comparing the contents would
    // miss.
    const auto time = fs::last_write_time(home.path("clip.vtj"));
    openVideo();
    clickBox("ckShowEnglish");  // English off: the subtitles are shown again without it
    EXPECT_EQ(window->lesson().state().m_bShowEnglish, 0);
    window->close();
    EXPECT_EQ(book(), before);
    EXPECT_EQ(fs::last_write_time(home.path("clip.vtj")), time);
    // A lesson made from a subtitle file keeps the English choice, not the Chinese one.
    EXPECT_EQ(GetUserSetting("VideoShouldShowEnglish", "x"), "0");
    // The default "x" comes back when a key has no stored value, so these two lines prove that
    // closing wrote neither the Chinese choice nor the general English key.
    EXPECT_EQ(GetUserSetting("VideoShouldShowChinese", "x"), "x");
    EXPECT_EQ(GetUserSetting("ShouldShowEnglish", "x"), "x");
    EXPECT_GE(mainWindowShown, 1);
}

TEST_F(VideoWindowTest, F2CoversTheSubtitlesWhereverThePaneIs) {
    openVideo();
    key(Qt::Key_F2);
    EXPECT_TRUE(video().cover()->isVisible());
    EXPECT_EQ(video().cover()->geometry(), window->scriptPane()->geometry());
    clickBox("ckScriptRight");
    EXPECT_TRUE(video().cover()->isVisible());
    // The cover was already showing when the pane moved, so it has to be placed again with the
    // pane and not just when F2 is pressed.
    EXPECT_EQ(video().cover()->geometry(), window->scriptPane()->geometry());
    key(Qt::Key_F2);
    EXPECT_FALSE(video().cover()->isVisible());
    // The arrows step by a second, as L and K do.
    key(Qt::Key_Right);
    EXPECT_EQ(window->state().g_nCurPos, 2000);
    // From 2000 the three steps give 1000, then 0, and the third stays at 0 instead of going to
    // -1000.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(window->state().g_nCurPos, 0);
}

// Answering Yes leaves the hint on for the next press, and No stores "0" so that later presses
// play without it. The test runs through three presses on different subtitles to see all of this.
TEST_F(VideoWindowTest, ALeftPressOnASubtitlePlaysItAndAsksTheUsageHintUntilNo) {
    openVideo();
    const QString hint = VideoPageText::usageHintText();
    answer = platform::ui::kAnswerYes;
    press("ste1", Qt::LeftButton);
    // The press travels through the web page and comes back later, so the result is waited for and
    // not read at once.
    ASSERT_TRUE(waitFor([&] { return messages.contains(hint); }));
    EXPECT_EQ(window->state().g_nCurSentenceNo, 1);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusPlaying);
    EXPECT_TRUE(window->core().MyIsButtonEnabled("btMarkSentence"));
    click("btStop");
    answer = platform::ui::kAnswerNo;
    // The hint from the first press is still in the list and would satisfy the next wait at once.
    messages.clear();
    press("ste2", Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return messages.contains(hint); }));
    EXPECT_EQ(GetUserSetting("DictUsageHint", "1"), "0");
    click("btStop");
    messages.clear();
    press("ste3", Qt::LeftButton);
    // A missing hint cannot be waited for. The test waits for the subtitle to become current, then
    // gives a late hint 200 ms to show up before checking that there is none.
    ASSERT_TRUE(waitFor([&] { return window->state().g_nCurSentenceNo == 3; }));
    pump(200);
    EXPECT_FALSE(messages.contains(hint));
}

TEST_F(VideoWindowTest, DraggingTheSplitterSharesTheSpaceUntilTheRelease) {
    openVideo();
    QWidget* splitter = video().splitter();
    const int pictureHeight = video().picture()->height(),
              paneBottom = window->scriptPane()->geometry().bottom();
    // Positions are relative to the splitter, which itself moves during a drag. sendEvent delivers
    // straight to the widget before returning, so no event loop is needed between the steps.
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, splitter->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(splitter, &event);
    };
    mouse(QEvent::MouseButtonPress, {10, 1}, Qt::LeftButton);
    // Movement counts from the far edge of the splitter: with a splitter 4 pixels high, y = 24
    // moves it by 20. A position inside the splitter moves nothing.
    mouse(QEvent::MouseMove, {10, splitter->height() + 20}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {10, splitter->height() + 20}, Qt::NoButton);
    EXPECT_EQ(video().picture()->height(), pictureHeight + 20);
    EXPECT_EQ(window->scriptPane()->geometry().bottom(), paneBottom);       // the pane keeps its bottom edge
    mouse(QEvent::MouseMove, {10, splitter->height() + 20}, Qt::NoButton);  // no drag after the release
    EXPECT_EQ(video().picture()->height(), pictureHeight + 20);
}

TEST_F(VideoWindowTest, DigestToPellowHandsTheCurrentSubtitleOverOrSaysWhyNot) {
    openVideo();
    const auto folder = home.path("pellow");
    // The hand-over does not create the install folder, as the second half of the test shows, so
    // it has to exist here.
    fs::create_directories(folder);
    platform::registry::write(platform::registry::kCurrentUser, "SOFTWARE\\Corvanesoft\\Pellow",
                              "InstallPath", folder.string() + "/");
    video().DigestToPellow();
    // The file has the English line first and the Chinese one second, each ended by CR LF. The
    // Chinese text is written in the ANSI code page, so the expected text is converted before
    // comparing.
    EXPECT_EQ(
        cvn::test::readFile(folder / "DigestFile.txt"),
        "Welcome to the video lesson.\r\n" + platform::codepage::utf8ToAnsi(" 欢迎来到视频课. ") + "\r\n");
    // A folder that cannot be written: a message names the file, nothing is left behind.
    platform::registry::write(platform::registry::kCurrentUser, "SOFTWARE\\Corvanesoft\\Pellow",
                              "InstallPath", home.path("missing/folder").string() + "/");
    messages.clear();
    video().DigestToPellow();
    // This stops the test when the list is empty, since the next line indexes it.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("DigestFile.txt"));
    // Not even the parent folder may be created by the failed attempt.
    EXPECT_FALSE(fs::exists(home.path("missing")));
}

// The same file is reached here through the window's excerpts object instead of the form's own
// method, so both paths must give the same text.
TEST_F(VideoWindowTest, TheExcerptDialogsSentenceProductChoiceHandsTheSubtitleOverWithoutAClip) {
    openVideo();
    const auto folder = home.path("pellow");
    fs::create_directories(folder);
    platform::registry::write(platform::registry::kCurrentUser, "SOFTWARE\\Corvanesoft\\Pellow",
                              "InstallPath", folder.string() + "/");
    // What the excerpt dialog's OK calls for the sentence product.
    window->excerpts().DigestToPellow();
    EXPECT_EQ(
        cvn::test::readFile(folder / "DigestFile.txt"),
        "Welcome to the video lesson.\r\n" + platform::codepage::utf8ToAnsi(" 欢迎来到视频课. ") + "\r\n");
    // A clip would go into this folder, so its absence shows that text alone was handed over.
    EXPECT_FALSE(fs::exists(folder / "usersnd")) << "the video hands no clip";
}

// Keys pressed while the page has the focus may pass through the page and come back to the window.
// Exact positions after each key show that such a key is not acted on twice.
TEST_F(VideoWindowTest, KeysActOnceFromTheSubtitlesAndHStepsBackOneFromATouchingStart) {
    openVideo();
    ASSERT_TRUE(cvn::test::startWindow(*window));
    // Qt WebEngine takes mouse and keyboard input in an inner widget, the view's focus proxy, so
    // the click and the focus check go to that widget.
    QWidget* surface = window->scriptPane()->englishPane()->view()->focusProxy();
    // The click is for the focus alone. It goes near the bottom-right corner because a left press
    // on a subtitle would start it playing.
    ASSERT_TRUE(cvn::test::clickOn(*surface, Qt::LeftButton, Qt::NoModifier,
                                   QPoint(surface->width() - 12, surface->height() - 12)));
    ASSERT_TRUE(waitFor([&] { return surface->hasFocus(); }, 10000))
        << "the subtitles did not take the focus";
    PlayerState& s = window->state();
    auto type = [&](Qt::Key key) {
        ASSERT_TRUE(cvn::test::keyToFocus(key));
        pump(400);  // time for a key the page leaves unused to come back from it
    };
    // Read after the click, so the steps are measured from wherever the position then is.
    const int head = s.g_nCurPos;
    type(Qt::Key_L);
    EXPECT_EQ(s.g_nCurPos, head + 1000) << "L steps once";
    type(Qt::Key_Right);
    EXPECT_EQ(s.g_nCurPos, head + 2000) << "the right arrow steps once";
    // Subtitles that touch: the first ends where the second starts.
    auto& breaks = window->core().breaks();
    // In the sample the first subtitle ends at 3082 and the second starts at 3882. Closing that
    // gap makes position 3882 both an end and a start, which is the case H has to decide.
    breaks.m_anSentenceEnd[0] = breaks.start(1);
    // J brings the position exactly onto the shared edge; the two assertions hold the test there,
    // since H is only of interest from that point.
    type(Qt::Key_J);
    ASSERT_EQ(s.g_nCurSentenceNo, 1);
    ASSERT_EQ(s.g_nCurPos, breaks.start(1));
    type(Qt::Key_H);
    EXPECT_EQ(s.g_nCurSentenceNo, 0) << "H from a touching start goes to the subtitle before";
}

// F11, F12 and F2 are toggles, so a key handled twice would look as if it had done nothing.
// Checking the state after each press exposes that.
TEST_F(VideoWindowTest, FunctionKeysFromTheSubtitlesActOnce) {
    openVideo();
    ASSERT_TRUE(cvn::test::startWindow(*window));
    // The learner hides both languages: the subtitles then show on demand only.
    for (const char* box : {"ckShowEnglish", "ckShowChinese"})
        for (SkinImage* image : window->findChildren<SkinImage*>())
            if (image->tag() == box) {
                ASSERT_TRUE(cvn::test::clickOn(*image));
            }
    LessonPageText& l = window->lesson();
    // Both languages must be off first, as the keys under test switch the on-demand display used
    // in that state.
    ASSERT_EQ(l.state().m_bShowEnglish, 0);
    ASSERT_EQ(l.state().m_bShowChinese, 0);
    platform::web::WebPane* pane = window->scriptPane()->pane(panes::FrameId::CurESentence);
    ASSERT_NE(pane, nullptr) << "no current-English pane";
    // Hiding the languages changes what the pane shows, so the page has to be ready again before a
    // click can give it the focus.
    ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(*pane));
    QWidget* surface = pane->view()->focusProxy();
    ASSERT_TRUE(cvn::test::clickOn(*surface, Qt::LeftButton, Qt::NoModifier,
                                   QPoint(surface->width() - 12, surface->height() - 12)));
    ASSERT_TRUE(waitFor([&] { return surface->hasFocus(); }, 10000))
        << "the subtitles did not take the focus";
    auto type = [&](Qt::Key key) {
        ASSERT_TRUE(cvn::test::keyToFocus(key));
        pump(400);  // time for a key the page leaves unused to come back from it
    };
    // Each toggle once: a second run would take it back.
    type(Qt::Key_F11);
    // These flags use -1 for on and 0 for off, so the value goes 0, -1 and back to 0 over two
    // presses.
    EXPECT_EQ(l.state().m_bAutoShowCurESentence, -1) << "F11 toggled the English display twice or not at all";
    type(Qt::Key_F12);
    EXPECT_EQ(l.state().m_bAutoShowCurCSentence, -1) << "F12 toggled the Chinese display twice or not at all";
    type(Qt::Key_F11);
    EXPECT_EQ(l.state().m_bAutoShowCurESentence, 0);
    type(Qt::Key_F2);
    EXPECT_TRUE(video().cover()->isVisible()) << "F2 covers the subtitles";
    type(Qt::Key_F2);
    EXPECT_FALSE(video().cover()->isVisible());
}

TEST_F(VideoWindowTest, OneFrameWithoutLeftAndBottomEdgesAtEverySize) {
    // The interface folder is set before openVideo because the window is built there.
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    openVideo();
    ASSERT_TRUE(cvn::test::startWindow(*window));
    auto shoot = [&](const QString& name) {
        if (const char* folder = std::getenv("CVN_SHOT_DIR"))
            window->grab().save(QString(folder) + "/" + name);
    };
    // Collects the frame checks that must hold at any size. The caller's text says which size
    // failed, since the same lines run several times.
    auto check = [&](const std::string& when) {
        EXPECT_EQ(player::test::frameFaults(*window, player::test::kFrameTop | player::test::kFrameRight)
                      .join("; ")
                      .toStdString(),
                  "")
            << when;
        // A piece that does not exist passes as well as a hidden one; what counts is that none of
        // these edges shows.
        for (const char* hidden : {"ImgLeft", "ImgDown", "ImgDownLeft", "ImgDownRight"})
            for (QLabel* piece : window->findChildren<QLabel*>(hidden))
                EXPECT_FALSE(piece->isVisible()) << hidden << " shows " << when;
        int corners = 0;
        // Each visible piece adds 1, so the sum counts the corners on screen, and both a missing
        // corner and a doubled one fail.
        for (QLabel* piece : window->findChildren<QLabel*>("imgTopRight")) corners += piece->isVisible();
        EXPECT_EQ(corners, 1) << "one top-right corner " << when;
        // The window buttons keep their designed distances from the right edge.
        for (const auto& [tag, distance] : {std::pair{"btWinHelp", 98}, {"btWinMin", 77}, {"btWinClose", 34}})
            for (SkinImage* b : window->findChildren<SkinImage*>())
                if (b->tag() == tag) {
                    // At a width of 1100 the close button sits at x = 1066, the minimise button at
                    // 1023 and the help button at 1002.
                    EXPECT_EQ(b->x(), window->width() - distance) << tag << " " << when;
                }
    };
    check("at the start");
    shoot("video-frame-start.png");
    // One size is larger and one smaller than the design size of 801 by 609, so the frame is both
    // stretched and squeezed.
    for (const QSize size : {QSize(1100, 760), QSize(700, 500)}) {
        window->resize(size);
        pump(100);
        check(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        shoot(QString("video-frame-%1x%2.png").arg(size.width()).arg(size.height()));
    }
    ASSERT_TRUE(cvn::test::maximiseByClick(*window));
    check("maximised");
    shoot("video-frame-maximised.png");
}

// What a current-sentence pane shows that lies below its bottom (0 when all shows).
int hiddenBelow(platform::web::WebPane& pane) {
    // The range measures the laid-out contents, not the body's own box. Text ending at 93.2 in a
    // pane 90 high gives 94 + 6 - 90 = 10 hidden pixels, the 6 being spare room below the text. A
    // pane with room to spare gives a negative number, so callers test for <= 0.
    return pane
        .evaluateKit(
            "(() => { const r = document.createRange(); r.selectNodeContents(document.body);"
            " return Math.ceil(r.getBoundingClientRect().bottom) + 6 - window.innerHeight; })()")
        .toInt();
}

TEST_F(VideoWindowTest, TextsReadWholeAtTheDesignSizeAndNarrower) {
    openVideo();
    ASSERT_TRUE(cvn::test::startWindow(*window));
    auto shoot = [&](const QString& name) {
        if (const char* folder = std::getenv("CVN_SHOT_DIR"))
            window->grab().save(QString(folder) + "/" + name);
    };
    const QStringList texts = {"lbCurSentenceNo", "lbTotal",    "lbInfo0",  "lbInfo2",
                               "lbRepeatStatus",  "lbCheckbox", "lbAdjust", "lbTitle"};
    PlayerState& s = window->state();
    // Fifteen twips make a pixel here, so the design size is 801 by 609.
    const QSize design(12015 / 15, 9135 / 15);
    for (const QSize size : {design, QSize(700, design.height())}) {
        const std::string at = std::to_string(size.width()) + " px wide";
        window->resize(size);
        pump(150);
        EXPECT_EQ(player::test::textFaults(*window, texts).join("; ").toStdString(), "") << at;
        // The repeat brings up lbRepeatStatus, so the texts are checked a second time while it
        // shows.
        click("btRepeatSentence");
        ASSERT_EQ(s.g_nPlayerStatus, kStatusRepeating) << at;
        auto* span = window->findChild<QLabel*>("lbRepeatStatus");
        ASSERT_TRUE(span && span->isVisible()) << at;
        // The label must be at least as wide as its text when drawn in its own font, or the end
        // would be cut off.
        EXPECT_GE(span->width(), span->fontMetrics().horizontalAdvance(span->text())) << at;
        EXPECT_EQ(player::test::textFaults(*window, texts).join("; ").toStdString(), "")
            << "repeating at " << at;
        pump(300);
        shoot(QString("video-repeat-%1.png").arg(size.width()));
        // Back to idle, so that the next width starts the repeat afresh.
        click("btStop");
    }
    // Both languages hidden: the current-sentence panes show their prompts whole, at
    // the design size and narrower, the subtitles below the picture and beside it.
    for (const char* box : {"ckShowEnglish", "ckShowChinese"}) {
        for (SkinImage* image : window->findChildren<SkinImage*>())
            if (image->tag() == box) {
                ASSERT_TRUE(cvn::test::clickOn(*image));
            }
        // Switching a language shows the subtitles again, so the pane must finish loading before
        // the next box is clicked.
        ASSERT_TRUE(waitFor([&] { return window->scriptPane()->isLoaded(); }));
    }
    auto* panes = window->scriptPane();
    // The subtitles start below the picture. The second pass clicks ckScriptRight once and does
    // not undo it, so the rest of the test runs with them on the right.
    for (const bool right : {false, true}) {
        if (right) {
            for (SkinImage* image : window->findChildren<SkinImage*>())
                if (image->tag() == "ckScriptRight") {
                    ASSERT_TRUE(cvn::test::clickOn(*image));
                }
        }
        for (const QSize size : {design, QSize(800, design.height()), QSize(700, design.height())}) {
            window->resize(size);
            pump(400);
            for (const auto id : {panes::FrameId::CurESentence, panes::FrameId::CurCSentence}) {
                platform::web::WebPane* pane = panes->pane(id);
                ASSERT_NE(pane, nullptr);
                // The page lays itself out some time after the resize, so the measure is repeated
                // for up to three seconds before it counts as a failure.
                EXPECT_TRUE(waitFor([&] { return hiddenBelow(*pane) <= 0; }, 3000))
                    << panes::frameName(id).toStdString() << " hides " << hiddenBelow(*pane) << " px at "
                    << size.width() << (right ? " px, subtitles right" : " px, subtitles below");
            }
            shoot(QString("video-prompts-%1%2.png").arg(size.width()).arg(right ? "-right" : ""));
        }
    }
    // English back, and F12 shows the current Chinese sentence above it, whole.
    for (SkinImage* image : window->findChildren<SkinImage*>())
        if (image->tag() == "ckShowEnglish") {
            ASSERT_TRUE(cvn::test::clickOn(*image));
        }
    ASSERT_TRUE(waitFor([&] { return window->scriptPane()->isLoaded(); }));
    key(Qt::Key_F12);
    platform::web::WebPane* chinese = panes->pane(panes::FrameId::CurCSentence);
    ASSERT_NE(chinese, nullptr);
    // The prompt names the key F12, so the text no longer containing it is the sign that the
    // sentence has replaced the prompt. Measuring earlier would test the prompt again.
    EXPECT_TRUE(waitFor(
        [&] { return !chinese->evaluateKit("document.body.innerText").toString().contains("F12"); }, 3000));
    EXPECT_TRUE(waitFor([&] { return hiddenBelow(*chinese) <= 0; }, 3000))
        << "the current Chinese sentence hides " << hiddenBelow(*chinese) << " px";
    shoot("video-current-chinese-700-right.png");
}

TEST_F(VideoWindowTest, UnderAWindowManagerTheSubtitlesFillEverySizeAndNoneIsSmallerThanDesigned) {
    cvn::test::WindowManager manager;
    ASSERT_TRUE(manager.running());
    openVideo();
    ASSERT_TRUE(cvn::test::startWindow(*window));
    // QRect::bottom() is top + height - 1, so 1 is added to get the real edge. The 30 twips are 2
    // pixels: in a window 609 high the pane has to end at 607.
    auto check = [&](const std::string& when) {
        // The subtitles below the picture end 30 design twips above the bottom.
        EXPECT_EQ(window->scriptPane()->geometry().bottom() + 1, window->height() - 2) << when;
        EXPECT_EQ(player::test::rulerFaults(window->strip()).join("; ").toStdString(), "") << when;
        EXPECT_EQ(player::test::cutTopRow(*window, 66).join("; ").toStdString(), "") << when;
    };
    // Each pair is the size asked for and the size expected. Asking for 640 by 480 gives 801 by
    // 609, as the window does not go below its design size.
    const std::pair<QSize, QSize> sizes[] = {{{1000, 700}, {1000, 700}}, {{640, 480}, {801, 609}}};
    ASSERT_TRUE(player::test::takesTheSizesAskedFromOutside(*window, sizes, check, "video-wm"));
    ASSERT_TRUE(cvn::test::maximiseByClick(*window));
    check("maximised");
}

TEST_F(VideoWindowTest, AWholeFileBarPressNamesTheSubtitleItLandsOn) {
    const QByteArray shots = qgetenv("CVN_SCREENSHOTS");
    openVideo();
    ASSERT_TRUE(cvn::test::startWindow(*window));
    QWidget* bar = window->strip().wholeFileBar();
    PlayerState& s = window->state();
    // The sample is shorter than the waveform window, where a press only beeps: the
    // bar takes it as twice as long (its subtitles in the first half).
    s.g_nFileLength *= 2;
    // Confirms that doubling was enough: the file must now be longer than the waveform window for
    // the press to move the position.
    ASSERT_LT(window->core().waveWindow().m_nWindowLen, s.g_nFileLength);
    // The bar spans the whole video: a press a little into the third subtitle.
    const int at = window->core().breaks().start(2) + 300;
    // Multiplying before dividing keeps the fraction, and 64 bits keep the product from
    // overflowing on long videos. With a bar 775 wide and a length of 24000, position 7536 gives x
    // = 243. A pixel is then about 31 ms, well within the 300 ms margin.
    const int x = static_cast<int>(static_cast<long long>(at) * bar->width() / s.g_nFileLength);
    ASSERT_TRUE(cvn::test::clickOn(*bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, bar->height() / 2)));
    pump(200);
    ASSERT_GE(s.g_nCurSentenceNo, 1) << "the press landed on a later subtitle";
    // The label counts from 1 and the state from 0, so subtitle index 2 reads 3 of 4.
    EXPECT_EQ(window->lessonInfoText(), QString::fromUtf8("当前句子：%1/4").arg(s.g_nCurSentenceNo + 1))
        << window->lessonInfoText().toStdString();
    if (!shots.isEmpty()) window->grab().save(QString(shots) + "/video_whole_bar.png");
}

TEST_F(VideoWindowTest, AWindowDestroyedWithoutACloseStillReportsAFailedWriteBack) {
    openVideo();
    answers = {"500"};
    video().lbAdjust_Click();
    // A non-zero sum is what makes the window write the book at all; without it the failure below
    // could not occur.
    ASSERT_EQ(window->core().m_nSubtitleOffset, 500);
    // The book cannot be written back: a folder stands where it was.
    fs::remove(home.path("clip.vtj"));
    // A directory under that name makes opening the file for writing fail, whatever rights the
    // test runs with.
    fs::create_directory(home.path("clip.vtj"));
    messages.clear();
    // Destroys the form with no close() before it, so the write-back and its message have to come
    // from the destruction itself.
    window.reset();
    EXPECT_TRUE(messages.join('|').contains(QString::fromUtf8("字幕时间没有能够写回课文：clip.vtj")))
        << messages.join('|').toStdString();
}

TEST_F(VideoWindowTest, WordSummaryKeepsTheBookOpenAroundItsDialog) {
    openDictionary();
    openVideo();
    const int slot = window->lesson().state().m_hBook;
    // A slot above 0 stands for an open book; later comparisons expect this same number, so
    // closing and reopening under another slot would show.
    ASSERT_GT(slot, 0);
    // No marked word: the learner is told how to mark one; the book was never closed.
    messages.clear();
    video().WordSummary(-1, -1);
    // last() needs a non-empty list, so the test stops here if no message came.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8("文章中必须有生词或关键词")));
    EXPECT_EQ(window->lesson().state().m_hBook, slot);
    // Characters 1 and 2 enclose the marked word, which gives the summary something to show.
    // Neither v nor a space is a hex digit, so both escapes end where they should.
    ASSERT_GE(bindings::pellow::bcSentence_Modify(slot, window->core().GetSentenceNoInAll(0),
                                                  QString::fromUtf8("Welcome to the \x01video\x02 lesson."),
                                                  std::nullopt, std::nullopt),
              0);
    // -1 is no valid slot, so if the dialog never appears the comparison after the call fails.
    int openWhileShown = -1;
    QTimer poll;
    // WordSummary does not return while its dialog is open, so the timer looks at the book from
    // inside the dialog's event loop and then closes it. Other modal windows are left alone.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "TWordSummaryForm") return;
        openWhileShown = window->lesson().state().m_hBook;
        modal->close();
    });
    poll.start(50);
    video().WordSummary(-1, 0);
    // The callback refers to local variables, so the timer is stopped as soon as the call returns.
    poll.stop();
    EXPECT_EQ(openWhileShown, slot) << "the book stays open while the dialog shows";
    EXPECT_EQ(window->lesson().state().m_hBook, slot);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(VideoWindowTest, AVideoThatDoesNotOpenUnloadsTheWindowAndLeavesTheBook) {
    // 4096 equal bytes form no media container, so the file exists but cannot be opened as a
    // video.
    cvn::test::writeFile(home.path("broken.mkv"), std::string(4096, 'x'));
    const std::string before = book();
    openVideo(false, "broken.mkv");
    EXPECT_TRUE(window->isUnloaded());
    EXPECT_FALSE(messages.isEmpty());
    // The learner must get back to the main window, since the player has nothing to show.
    EXPECT_GE(mainWindowShown, 1);
    EXPECT_EQ(book(), before);
}

}  // namespace
}  // namespace lesson::video
