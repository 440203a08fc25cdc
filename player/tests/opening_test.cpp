// Opening media in the main window: types, companion files, the usable length,
// digests, sentence files and their reset rule, failed opens and videos.
#include <QElapsedTimer>
#include <QFile>

#include "libs/common/wave/digest_scale.h"
#include "player/main/main_layout.h"
#include "player/testsupport/window_fixture.h"
#include "player/window/handoff.h"
#include "qt_app.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/windows/menuform.h"

using namespace player;
using namespace player::test;

namespace {

// A lesson player that notes what it was handed.
class NotingLessonPlayer : public LessonPlayerWindow {
public:
    QString sound, book;
    void NotFormalLesson(int) override {}
    int OpenSndFile(const QString& s) override {
        sound = s;
        return 1;
    }
    void OpenLessonEx(const QString& b, int, int, int, int) override { book = b; }
    bool showPlayer() override { return true; }
    void startTimerHint() override {}
};

class Opening : public WindowTest {
protected:
    void TearDown() override {
        handOffs() = HandOffs{};
        WindowTest::TearDown();
    }
};

}  // namespace

TEST_F(Opening, TypesComeFromTheExtension) {
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"Song.MP3", kTypeMp3}, {"speech.wav", kTypeWav}, {"song.mp3.bak", kTypeOtherSound}};
    const QString source = spoken("source.wav");
    for (const Case& c : cases) {
        QFile::copy(source, path(c.name));
        openSound(path(c.name));
        EXPECT_EQ(window->state().g_nFileType, c.type) << c.name;
        EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle) << c.name;
        click("btCloseFile");
    }
    EXPECT_TRUE(PlayFileExForm::IsSndFile("a/B.WaV"));
    EXPECT_FALSE(PlayFileExForm::IsSndFile("noext"));
    EXPECT_EQ(PlayFileExForm::GetFileTail("a.b.mp3"), "mp3");
    EXPECT_EQ(PlayFileExForm::GetFileTail("noext"), "");
}

TEST_F(Opening, ALyricBesideTheSoundGoesToTheLessonPlayerBeforeAScript) {
    NotingLessonPlayer lessonPlayer;
    QString& sound = lessonPlayer.sound;
    QString& book = lessonPlayer.book;
    handOffs().lessonPlayer = [&]() -> LessonPlayerWindow* { return &lessonPlayer; };
    const QString mp3 = spoken("lesson.mp3");
    cvn::test::writeFile(home.path("lesson.lrc"), "[00:00.30]Good morning.\n[00:02.00]How are you?\n");
    cvn::test::writeFile(home.path("lesson.srt"), "1\n00:00:00,300 --> 00:00:01,000\nSubtitle line\n");
    cvn::test::writeFile(home.path("lesson.txt"), "A script.");
    openSound(mp3);
    EXPECT_EQ(sound, mp3);
    EXPECT_EQ(book, "alltmpfile/tmplesson.dat");
    EXPECT_EQ(window->state().g_nLessonSource, kSourceImported);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusNoFile);  // the lesson player has it
    handOffs().showMainWindow();                                // as it does when it unloads
    const std::string lesson = cvn::test::readFile(home.path("alltmpfile/tmplesson.dat"));
    EXPECT_NE(lesson.find("Good morning"), std::string::npos);
    EXPECT_EQ(lesson.find("Subtitle line"), std::string::npos);
    // Only a script beside it: the main window plays with the script shown.
    std::filesystem::remove(home.path("lesson.lrc"));
    std::filesystem::remove(home.path("lesson.srt"));
    sound.clear();
    openSound(mp3);
    EXPECT_TRUE(sound.isEmpty());
    EXPECT_EQ(window->state().g_nLessonSource, kSourceScript);
    EXPECT_EQ(window->state().g_szScriptFile, path("lesson.txt"));
    EXPECT_TRUE(window->scriptPane()->isVisible());
    click("btCloseFile");
    std::filesystem::remove(home.path("lesson.txt"));
    openSound(mp3);
    EXPECT_EQ(window->state().g_nLessonSource, kSourceNone);
    EXPECT_FALSE(window->scriptPane()->isVisible());
}

TEST_F(Opening, TheUsableLengthDigestAndSentenceFileOfAnMp3) {
    const QString mp3 = spoken("length.mp3", {"One two three four five.", "Six seven eight nine ten."});
    // The stored breaks fit: two sentences.
    writeSentenceFile("length", {0, spans[1].first - 200});
    openSound(mp3);
    PlayerState& s = window->state();
    const int duration = window->media().durationMs();
    const int usable = s.g_nFileLength;
    EXPECT_EQ(usable, duration - 450);
    EXPECT_EQ(s.g_nSentenceCount, 2);
    EXPECT_EQ(s.g_nSentenceCapacity, 202);
    EXPECT_EQ(s.g_nSentenceDirty, 0);
    EXPECT_EQ(window->sentenceList().entries().size(), 2);
    EXPECT_EQ(window->sentenceList().currentIndex(), 0);
    EXPECT_TRUE(window->core().MyIsButtonEnabled("btAutoRepeat"));
    // The digest: one level byte per 40 ms, thinned to the duration less 50 ms, with the medium's time.
    EXPECT_EQ(s.g_bDigestReady, -1);
    EXPECT_GT(window->m_hDigest, 0);
    const auto digestBytes = std::filesystem::file_size(home.path("wavegraph/length.tmp"));
    EXPECT_LE(digestBytes, static_cast<std::uintmax_t>((duration - 50) / cvn::wave::kDigestStepMs + 1));
    EXPECT_GE(digestBytes, static_cast<std::uintmax_t>((duration - 50) / cvn::wave::kDigestStepMs - 2));
    click("btCloseFile");
    EXPECT_EQ(window->m_hDigest, 0);

    // The digest is fresh: opened again, no dialog runs (the file stays as it was).
    const auto digestTime = std::filesystem::last_write_time(home.path("wavegraph/length.tmp"));
    openSound(mp3);
    EXPECT_EQ(std::filesystem::last_write_time(home.path("wavegraph/length.tmp")), digestTime);
    click("btCloseFile");

    // Breaks reaching past this medium are reset to one sentence; closing asks nothing.
    writeSentenceFile("length", {0, 1000, usable});
    const std::string stored = cvn::test::readFile(home.path("vtr/length.vtr"));
    openSound(mp3);
    EXPECT_EQ(s.g_nSentenceCount, 1);
    EXPECT_EQ(s.g_nSentenceDirty, 2);
    EXPECT_EQ(s.g_nSentenceCapacity, 201);
    EXPECT_TRUE(vtrmain::g_menuForm->muSaveSentence->isEnabled());
    EXPECT_EQ(window->core().GetSentenceEndPos(0), s.g_nFileLength);
    messages.clear();
    click("btCloseFile");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(cvn::test::readFile(home.path("vtr/length.vtr")), stored);
}

TEST_F(Opening, AFailedOpenIsKnownAtOnceAndSaysSo) {
    cvn::test::writeFile(home.path("broken.mp3"), std::string(50000, '\x55'));
    QElapsedTimer clock;
    clock.start();
    openSound(path("broken.mp3"));
    EXPECT_LT(clock.elapsed(), 5000);  // far from 10,000 ticks of 10 ms
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusNoFile);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8("无法播放该文件")));
    EXPECT_LT(window->core().m_nReadyTicks, 10000);
    // The window opens the next medium as usual.
    openSound(spoken("after.wav"));
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
}

TEST_F(Opening, AWavWithoutDigestGetsOneAndOtherSoundsShowTheHint) {
    openSound(spoken("plain.wav"));
    EXPECT_EQ(window->state().g_bDigestReady, -1);
    EXPECT_TRUE(std::filesystem::exists(home.path("wavegraph/plain.tmp")));
    click("btCloseFile");
    QFile::copy(path("plain.wav"), path("plain.snd"));
    openSound(path("plain.snd"));
    EXPECT_EQ(window->state().g_nFileType, kTypeOtherSound);
    EXPECT_EQ(window->state().g_bDigestReady, 0);
    EXPECT_TRUE(window->core().showsNoWaveHint());
    EXPECT_TRUE(window->core().timerNoWaveHint->isEnabled());
}

TEST_F(Opening, AVideoWithoutItsPlayerPlaysInTheMainWindow) {
    cvn::test::writeVideo(home.path("clip.avi"), 2);
    window->BrowseVideoFile(path("clip.avi"));
    EXPECT_EQ(window->state().g_nFileType, kTypeVideo);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusPlaying);
    EXPECT_TRUE(window->findChild<QWidget*>("mePlayer")->isVisible());
    // The window takes the script pane's height; the picture fills it under a 20-pixel waveform.
    EXPECT_EQ(window->height(), *main_layout::formHeight(2, false, 0));
    main_layout::Input video;
    video.video = true;
    video.waveHeight = main_layout::kVideoWaveHeight;
    video.height = window->height();
    EXPECT_EQ(window->findChild<QWidget*>("mePlayer")->geometry(), *main_layout::place(video).video);
    if (const char* folder = std::getenv("CVN_SCREENSHOT_DIR"))
        window->grab().save(QString(folder) + "/main-video.png");
    EXPECT_FALSE(window->findChild<QWidget*>("lbCurSentenceNo")->isVisible());
    EXPECT_FALSE(window->findChild<QWidget*>("cbSpeed")->isVisible());
    EXPECT_EQ(window->recentFiles().m_anRecentFileType[0], kTypeVideo);
    click("btCloseFile");
    EXPECT_FALSE(window->findChild<QWidget*>("mePlayer")->isVisible());
    // A dropped path without a dot takes the video road too.
    QFile::copy(path("clip.avi"), path("clipnodot"));
    window->OpenDroppedFile(path("clipnodot"));
    EXPECT_EQ(window->state().g_nFileType, kTypeVideo);
}

// A sound shorter than the 400 ms at its end that are not played has no length
// left, never a negative one: it opens idle with the one sentence of a reset.
TEST_F(Opening, ASoundShorterThanItsUnplayedEndOpensWithLengthZero) {
    cvn::test::Pcm pcm;
    pcm.tone(220);
    for (const char* name : {"blip.mp3", "blip.wav"}) {
        SCOPED_TRACE(name);
        const auto file = home.path(name);
        if (QString(name).endsWith(".mp3"))
            ASSERT_TRUE(cvn::test::writeMp3(file, pcm, 64));
        else
            cvn::test::writeWav(file, pcm);
        messages.clear();
        openSound(QString::fromStdString(file.string()));
        const PlayerState& s = window->state();
        EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
        EXPECT_EQ(s.g_nFileLength, 0);
        EXPECT_EQ(s.g_nSentenceCount, 1);
        EXPECT_EQ(window->labelText(PlayerLabel::Total), QString::fromUtf8("总长 00:00:0"));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        window->btCloseFile_Click();
    }
}
