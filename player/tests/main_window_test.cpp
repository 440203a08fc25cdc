// The main window: load, status rows on screen, keys, the file menu and the
// recent files, the dialogs library's messages, closing and the start page's samples.
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include "learner_input.h"
#include "left_programs.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/messages.h"
#include "platform/web/webpane.h"
#include "player/testsupport/window_fixture.h"
#include "qt_app.h"
#include "ui/core/settings.h"
#include "ui/windows/menuform.h"

using namespace player;
using namespace player::test;

namespace {

void drop(QWidget* target, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropEvent(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropEvent);
}

}  // namespace

TEST_F(WindowTest, LoadLeavesTheWindowWithoutMediumAndTheLinksPanel) {
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusNoFile);
    EXPECT_EQ(window->state().g_nStopMode, 1);
    EXPECT_EQ(window->findChild<QLabel*>("lbTitle")->text(), "CorvaneBrellin4.5");
    EXPECT_TRUE(window->linksPanel()->isVisible());
    EXPECT_FALSE(window->startPane()->isVisible());
    EXPECT_FALSE(window->scriptPane()->isVisible());
    EXPECT_TRUE(window->core().MyIsButtonEnabled("btOpenFile"));
    for (const char* tag : {"btCloseFile", "btPlay", "btStop", "btPrev", "btNext"})
        EXPECT_FALSE(window->core().MyIsButtonEnabled(tag)) << tag;
    EXPECT_TRUE(window->core().timerPlay->isEnabled());
    EXPECT_FALSE(window->core().timerPosition->isEnabled());
}

TEST_F(WindowTest, OpenPlayAndCloseShowTheirStatus) {
    openSound(spoken("lesson.mp3"));
    ASSERT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    EXPECT_EQ(window->labelText(PlayerLabel::Status), QString::fromUtf8("状态：静止"));
    EXPECT_TRUE(window->labelText(PlayerLabel::Total).startsWith(QString::fromUtf8("总长 00:0")));
    EXPECT_EQ(window->labelText(PlayerLabel::CurSentenceNo), QString::fromUtf8("当前句子：1/1"));
    EXPECT_FALSE(window->linksPanel()->isVisible());
    EXPECT_TRUE(window->findChild<QWidget*>("cbSpeed")->isVisible());
    click("btPlay");
    EXPECT_EQ(window->labelText(PlayerLabel::Status), QString::fromUtf8("状态：正常播放"));
    EXPECT_TRUE(cvn::test::waitFor([&] { return window->media().positionMs() > 300; }))
        << "the sound did not play on; position " << window->media().positionMs();
    EXPECT_TRUE(window->labelText(PlayerLabel::Position).startsWith(QString::fromUtf8("当前位置 00:00:")));
    if (const char* folder = std::getenv("CVN_SHOT_DIR"))
        window->grab().save(QString(folder) + "/main-playing.png");
    window->btCloseFile_Click();
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusNoFile);
    EXPECT_EQ(window->state().g_nFileType, kTypeNone);
    EXPECT_EQ(window->media().openState(), platform::media::OpenState::Closed);
    EXPECT_TRUE(window->linksPanel()->isVisible());
}

TEST_F(WindowTest, DropsOpenOnlyAnEmptyWindow) {
    const QString wav = spoken("drop.wav");
    drop(window.get(), wav);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    EXPECT_EQ(window->state().g_nFileType, kTypeWav);
    drop(window.get(), wav);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QString::fromUtf8("要用拖放方式打开文件")));
}

TEST_F(WindowTest, KeysActThroughEnabledButtonsAndNeedAltWhileDictating) {
    openSound(spoken("keys.wav", {"One two three four.", "Five six seven eight."}));
    // The waveform's progress window took the activation while the sound opened.
    ASSERT_TRUE(cvn::test::startWindow(*window));
    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(cvn::test::keyToFocus(key, modifiers));
    };
    // Stop while idle: its button is off, nothing happens.
    press(Qt::Key_S);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    window->dictation().m_bDictating = -1;
    press(Qt::Key_F);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    press(Qt::Key_Space);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    press(Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusPreview);
    ASSERT_TRUE(cvn::test::waitFor([&] { return window->state().g_nPlayerStatus == kStatusIdle; }));
    press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusPlaying);
    window->dictation().m_bDictating = 0;
    press(Qt::Key_D);
    EXPECT_EQ(window->labelText(PlayerLabel::Status), QString::fromUtf8("状态：暂停"));
    press(Qt::Key_D);
    EXPECT_EQ(window->labelText(PlayerLabel::Status), QString::fromUtf8("状态：正常播放"));
    press(Qt::Key_S);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    // One sentence: the sentence repeat and play-sentence buttons are off, so are their keys.
    press(Qt::Key_R);
    press(Qt::Key_G);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    const int position = window->state().g_nCurPos;
    press(Qt::Key_Right);  // fast forward is off while idle
    EXPECT_EQ(window->state().g_nCurPos, position);
}

TEST_F(WindowTest, TheFileMenuCallsTheWindowByNameAndKeepsTheRecentFiles) {
    MenuForm* menus = vtrmain::g_menuForm;
    ASSERT_TRUE(menus);
    // No user-lesson window is registered: their items stay hidden.
    window->btOpenFile_click();
    QTest::qWait(50);
    menus->muFile->hide();
    EXPECT_FALSE(menus->muOpenLesson->isVisible());
    EXPECT_FALSE(menus->muRecentAll->menuAction()->isVisible());

    const QString first = spoken("first.wav");
    QString answer = first;
    PlayFileExForm::g_openDialogAnswer = &answer;
    menus->muOpenSndFile->trigger();
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    EXPECT_EQ(GetUserSetting("RecentFile0", ""), first);
    EXPECT_EQ(GetUserSetting("RecentFileType0", ""), "11");
    EXPECT_EQ(GetUserSetting("LastDir", ""), QString::fromStdString(home.home().string()) + "/");
    EXPECT_TRUE(menus->muRecentAll->menuAction()->isVisible());
    EXPECT_TRUE(menus->muRecent[0]->isVisible());
    EXPECT_FALSE(menus->muRecent[1]->isVisible());
    window->btCloseFile_Click();
    // A recent item opens its file with its stored type.
    menus->muRecent[0]->trigger();
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    EXPECT_EQ(window->state().g_nFileType, kTypeWav);
    window->btCloseFile_Click();
    // The reviewer is built beside the tests: the item starts it without a word
    // (with nothing to review in this folder it says so, answered at once here, and
    // ends by itself; one still running after a while is ended).
    messages.clear();
    menus->muReview->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(cvn::test::endedWithin("cvnreviewer", 20000)) << "the reviewer did not end by itself";
}

TEST_F(WindowTest, ClosingAsksToSaveChangedBreaksAndWritesTheSentenceFile) {
    const QString wav = spoken("breaks.wav", {"One two three.", "Four five six.", "Seven eight nine."});
    openSound(wav);
    PlayerState& s = window->state();
    ASSERT_EQ(s.g_nSentenceCount, 1);
    // Two breaks as the splitting commands leave them.
    s.g_nSentenceCount = 3;
    s.g_anSentenceStart[1] = spans[1].first - 100;
    s.g_anSentenceStart[2] = spans[2].first - 100;
    s.g_aBookmarks[0].position = 1234;
    std::strcpy(s.g_aBookmarks[0].name, "mark");
    s.g_nSentenceDirty = -1;
    answer = platform::ui::kAnswerYes;
    window->btCloseFile_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), QString::fromUtf8("新断点或书签没有被保存，保存吗？"));
    const std::string bytes = cvn::test::readFile(home.path("vtr/breaks.vtr"));
    ASSERT_EQ(bytes.size(), 320u + 12u);
    auto int32At = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(int32At(0), 1234);
    EXPECT_EQ(bytes.substr(4, 5), std::string("mark\0", 5));
    EXPECT_EQ(int32At(320), 0);
    EXPECT_EQ(int32At(324), spans[1].first - 100);
    EXPECT_EQ(int32At(328), spans[2].first - 100);

    // Opened again the breaks come back; No leaves the file as it was.
    openSound(wav);
    EXPECT_EQ(s.g_nSentenceCount, 3);
    EXPECT_EQ(window->sentenceList().entries().size(), 3);
    EXPECT_EQ(s.g_aBookmarks[0].position, 1234);
    s.g_anSentenceStart[1] += 50;
    s.g_nSentenceDirty = -1;
    answer = platform::ui::kAnswerNo;
    window->btCloseFile_Click();
    EXPECT_EQ(cvn::test::readFile(home.path("vtr/breaks.vtr")), bytes);
    EXPECT_EQ(s.g_nSentenceDirty, 0);
    // Unchanged breaks: nothing is asked.
    messages.clear();
    openSound(wav);
    window->btCloseFile_Click();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WindowTest, UnloadStopsPlayingAndClosesTheMedium) {
    openSound(spoken("unload.wav"));
    click("btPlay");
    pump(200);
    window->state().g_nSentenceDirty = -1;
    window->close();
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusNoFile);
    EXPECT_TRUE(window->state().g_szMediaFile.isEmpty());
    EXPECT_EQ(messages.size(), 1);  // the save question of closing
    EXPECT_FALSE(vtrmain::g_menuForm);
}

TEST_F(WindowTest, TheStartPagesSampleLinksOpenTheSampleLessons) {
    bool cancel = false;
    window->wbAdv_BeforeNavigate2(QUrl("https://example.invalid/page.htm"), cancel);
    EXPECT_FALSE(cancel);
    window->wbAdv_BeforeNavigate2(QUrl("https://example.invalid/mp3lrcsample.htm"), cancel);
    EXPECT_TRUE(cancel);
    // No lesson player yet: the sample sound plays here with its lesson in the script pane.
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    EXPECT_TRUE(window->state().g_szMediaFile.endsWith("sample_cvn.mp3"));
    EXPECT_EQ(window->state().g_nLessonSource, kSourceImported);
    EXPECT_GT(window->state().g_nFileLength, 15000);
    EXPECT_TRUE(std::filesystem::exists(home.path("alltmpfile/tmplesson.dat")));
    window->btCloseFile_Click();
    // The video sample is not installed: its import fails and the open says so.
    cancel = false;
    window->wbAdv_BeforeNavigate2(QUrl("https://example.invalid/videosrtsample.htm"), cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusNoFile);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8("无法播放该文件")));
}

TEST_F(WindowTest, TheDialogsLibraryMessagesReachTheWindowProcedures) {
    const platform::ui::WindowHandle handle = window->handle();
    EXPECT_EQ(platform::ui::sendMessage(handle, 2260, 120, 80), 0);
    EXPECT_EQ(GetUserSetting("NotebookFormLeft", ""), "120");
    EXPECT_EQ(GetUserSetting("NotebookFormTop", ""), "80");
    // A source sentence outside the window's sentences changes nothing and says nothing.
    EXPECT_TRUE(platform::ui::postMessage(handle, 2261, 7));
    QTest::qWait(20);
    EXPECT_TRUE(messages.isEmpty());
}
