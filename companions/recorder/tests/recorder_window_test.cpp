// The recorder's window over real capture fed from a file, libmpv with null
// output, LAME and the suite's decoder: recording, appending, playing, saving,
// closing with the conversions, discarding, pausing, and the mended failures.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "capture_feed.h"
#include "media_fixtures.h"
#include "module1.h"
#include "platform/audio/capture.h"
#include "platform/registry.h"
#include "platform/ui/dialogs.h"
#include "playfileform.h"
#include "qt_app.h"
#include "recorder_state.h"
#include "tape_view.h"
#include "test_env.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/qbsupervtr2013.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using namespace recorder;
using cvn::test::readFile;
using cvn::test::waitFor;

// Drives PlayFileForm through its toolbar keys and follows the result in the session's state, the
// panels, the recorder's globals and the files under a temporary home. The fixture stands in for
// the user: message boxes are recorded in messages and answered from answers, and the file dialog
// returns nextFile, so a test sets these before the click that needs them. The window is not made
// in SetUp but by load(), which leaves a test room to change the input or the registry first.
// Recording runs on fed capture, so tests wait for a recorded length and not for a time.
class RecorderWindowTest : public ::testing::Test {
protected:
    // Runs before the first SetUp, so the feed exists by the time guiApp is called.
    static void SetUpTestSuite() { cvn::test::CaptureFeed::instance(); }

    void SetUp() override {
        cvn::test::guiApp();
        // Has to follow guiApp: on Unix the Qt application takes the locale from the environment,
        // and libmpv needs the C number format.
        std::setlocale(LC_NUMERIC, "C");
        // Two minutes of a counting pattern at 22050 Hz mono.
        cvn::test::CaptureFeed::instance().setCountingInput(22050 * 120, 1);
        fs::create_directories(home.path("tmpwav"));
        g_szRecorderFolder = QDir::currentPath();
        // Without a queued answer a question gets Yes and any other box OK. A queued answer goes
        // to the next box of whatever kind, so a test queues one only when the next box is the one
        // it means.
        ui::setMessageObserver([this](const ui::MessageRequest& request) {
            messages.push_back(request.text);
            if (answers.empty())
                return request.buttons == ui::MessageButtons::YesNo ? int(ui::kAnswerYes)
                                                                    : int(ui::kAnswerOk);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        PlayFileForm::g_fileDialog = [this](const FileDialogRequest&) {
            return QString::fromStdString(nextFile.string());
        };
    }
    void TearDown() override {
        // An input still open is closed while its window exists. After Exit the form is already
        // unloaded and this is skipped.
        if (window && !window->isUnloaded()) bindings::qbsupervtr::vcWaveInCloseForTape();
        // The form goes before the hidden windows whose handles load() gave to the capture
        // binding.
        window.reset();
        hidden.reset();
        // Both hooks hold this fixture's pointer and outlive it, so they are emptied before the
        // next test makes its own.
        ui::setMessageObserver({});
        PlayFileForm::g_fileDialog = {};
    }

    void load() {
        hidden = std::make_unique<HiddenWindows>();
        // The handles are handed over before Form_Load because loading already tries the input
        // device.
        bindings::qbsupervtr::vcSetWaveInAndOutWndProc(hidden->hided, hidden->hidedIn);
        window = std::make_unique<PlayFileForm>();
        window->Form_Load();
        window->show();
    }
    RecorderSession& s() { return window->session(); }
    bool on(const char* key) { return window->IsToolButtonEnabled(key); }
    void click(const char* key) { window->tbMain_ButtonClick(key); }
    // Records until at least ms more are on the tape, then stops.
    void recordFor(double ms) {
        // A failed ASSERT in here leaves only this helper, and the calling test runs on. The
        // length waited for is that of the current take, since m_dRecordedMs restarts at 0 when
        // recording begins.
        click("btRecordTape");
        ASSERT_EQ(s().m_nStatus, kRecording);
        ASSERT_TRUE(waitFor([&] { return s().m_dRecordedMs >= ms; }, 20000));
        click("btStop");
    }
    fs::path tempFile() const { return home.path("tmpwav") / "临时录音文件.wav"; }
    // Loads the window and opens a second of tone written as mp3 for appending; the MP3's bytes.
    std::string openMp3(const fs::path& mp3) {
        EXPECT_TRUE(cvn::test::writeMp3(mp3, cvn::test::Pcm().tone(1000), 64));
        // Read before the window touches the file, so that a caller can tell later whether it was
        // replaced.
        const std::string bytes = readFile(mp3);
        load();
        nextFile = mp3;
        click("btOpenAppend");
        return bytes;
    }
    bool told(const char* utf8) const {
        for (const QString& m : messages)
            if (m.contains(QString::fromUtf8(utf8))) return true;
        return false;
    }
    void screenshot(const char* name) {
        // Gives the window time to paint before it is grabbed. The picture is for looking at;
        // nothing is compared with it.
        cvn::test::pump(150);
        window->grab().save(QString(CVN_BIN_DIR) + "/" + name);
    }

    cvn::test::TempHome home;
    std::unique_ptr<HiddenWindows> hidden;
    std::unique_ptr<PlayFileForm> window;
    std::vector<QString> messages;
    std::deque<int> answers;
    fs::path nextFile;
};

// One take goes through its whole life: recorded, played, appended to, saved as WAV and closed
// into an MP3. The steps build on one another, so first, total and tapeFrames are kept for
// comparison before a later step changes the tape or removes the file.
TEST_F(RecorderWindowTest, RecordPlayAppendSaveAndCloseToMp3) {
    load();
    EXPECT_EQ(s().m_nStatus, kIdle);
    for (const char* key : {"btRecordTape", "btOpenAppend", "btSetting", "btMixer", "btHelp", "btExit"})
        EXPECT_TRUE(on(key)) << key;
    for (const char* key : {"btCloseFile", "btSaveTape", "btPlayFile", "btStop", "btClear"})
        EXPECT_FALSE(on(key)) << key;
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(window->tape()->lbWindowRule(i)->text(), "00:00:0");
    EXPECT_EQ(window->panelText(3), "Corvanesoft");
    EXPECT_EQ(window->formatLabel()->text(), QString::fromUtf8("文件格式：采样频率 22050，1 声道，16 位"));
    screenshot("cvnrecorder-idle.png");

    click("btRecordTape");
    ASSERT_TRUE(waitFor([&] { return s().m_dRecordedMs >= 600; }, 20000));
    // A loaded machine can hand over more than a second in one buffer.
    EXPECT_TRUE(window->panelText(3).startsWith(QString::fromUtf8(" 文件总长: 00:0")));
    EXPECT_TRUE(on("btStop") && on("btPause") && !on("btExit"));
    screenshot("cvnrecorder-recording.png");
    click("btStop");
    ASSERT_EQ(s().m_nStatus, kFileOnTape);
    const int first = g_nTapeLength;
    EXPECT_GE(first, 600);
    EXPECT_TRUE(fs::exists(tempFile()));
    EXPECT_EQ(window->panelText(1), QString::fromUtf8("临时录音文件已生成"));
    EXPECT_EQ(window->tape()->lbWindowRule(10)->text(), TimeStr2(first));
    EXPECT_TRUE(on("btSaveTape") && on("btClear") && !on("btCloseFile"));

    // Play to the end: the recording is back on the tape as the temporary file.
    click("btPlayFile");
    EXPECT_EQ(s().m_nStatus, kPlaying);
    screenshot("cvnrecorder-playing.png");
    // The limit follows the tape: its own length in ms and 8 seconds for starting and ending the
    // playback.
    ASSERT_TRUE(waitFor([&] { return s().m_nStatus == kFileOnTape; }, first + 8000));
    EXPECT_EQ(g_szWorkFile, kTempRecordFile);
    // The playing position beside the level bar goes with the playback.
    EXPECT_TRUE(window->findChild<QLabel*>("lbPos")->text().isEmpty());
    EXPECT_TRUE(on("btSaveTape") && on("btClear"));

    // Record again: it appends and marks where.
    recordFor(300);
    // The new part starts where the old tape ended, which is the position btGotoRecordStartPos
    // returns to.
    EXPECT_EQ(s().m_nRecordStartPos, first);
    EXPECT_GE(g_nTapeLength, first + 300);
    EXPECT_TRUE(on("btGotoRecordStartPos"));
    const int total = g_nTapeLength;

    nextFile = home.path("take.wav");
    click("btSaveTape");
    // Saving takes the temporary file away and leaves the tape on the named one, so the buttons
    // change to those of a named file although the state is still kFileOnTape.
    EXPECT_FALSE(fs::exists(tempFile()));
    EXPECT_TRUE(fs::exists(nextFile));
    EXPECT_EQ(window->panelText(1), QString::fromUtf8("可添加的文件已打开"));
    EXPECT_TRUE(on("btCloseFile") && !on("btSaveTape"));
    EXPECT_TRUE(window->windowTitle().contains("take.wav"));
    // Counted now, because closing in this save mode deletes the WAV.
    const long long tapeFrames = cvn::test::readWav(nextFile).frames();
    EXPECT_NEAR(tapeFrames, static_cast<long long>(total) * 22050 / 1000, 23);  // the tape counts whole ms

    // Save mode 0 after a save (no open command): converted without a question.
    g_nSaveMode = 0;
    // Emptied so that the check after the click sees only what closing says.
    messages.clear();
    click("btCloseFile");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(s().m_nStatus, kIdle);
    EXPECT_FALSE(fs::exists(nextFile));
    ASSERT_TRUE(fs::exists(home.path("take.mp3")));
    // Decoded back to WAV so that the length can be counted in samples; 0 is the result for
    // success.
    ASSERT_EQ(bindings::hxcomm::vcMp3ToWav(QString::fromStdString(home.path("take.mp3").string()),
                                           QString::fromStdString(home.path("decoded.wav").string())),
              0);
    const cvn::test::Pcm decoded = cvn::test::readWav(home.path("decoded.wav"));
    // The MP3 holds whole frames of 576 samples: the encoder's delay of 576, the
    // tape, and the encoder's end padding (to a whole frame, at least 576 to flush).
    EXPECT_EQ(decoded.frames() % 576, 0);
    // For a tape of 22050 samples, 576 of delay and at least 576 of padding make 23202, and the
    // next whole frame ends at 41 * 576 = 23616. The padding is then 23616 - 22626 = 990, between
    // 576 and 1152.
    const long long padding = static_cast<long long>(decoded.frames()) - tapeFrames - 576;
    EXPECT_GE(padding, 576);
    EXPECT_LT(padding, 2 * 576);
}

TEST_F(RecorderWindowTest, AnMp3IsReplacedOnlyWhenSomethingWasRecordedOntoIt) {
    const fs::path mp3 = home.path("song.mp3");
    const std::string original = openMp3(mp3);
    ASSERT_EQ(s().m_nStatus, kFileOnTape);
    // The tape works on the decoded copy in tmpwav while g_szMp3File remembers which MP3 it came
    // from, the one to replace on closing.
    EXPECT_EQ(g_szMp3File.toStdString(), mp3.string());
    const fs::path work = home.path("tmpwav") / "song.wav";
    EXPECT_TRUE(fs::exists(work));
    EXPECT_EQ(window->panelText(1), QString::fromUtf8("可添加的文件已打开"));
    click("btCloseFile");
    EXPECT_EQ(readFile(mp3), original) << "nothing recorded, nothing changed";
    EXPECT_TRUE(fs::exists(work)) << "the decoded copy stays";

    // nextFile still names the song, so the same MP3 is opened a second time.
    click("btOpenAppend");
    ASSERT_EQ(s().m_nStatus, kFileOnTape);
    const int before = g_nTapeLength;
    recordFor(500);
    EXPECT_EQ(s().m_nRecordStartPos, before);
    // Mode 2 leaves a plain WAV as it is, but a take recorded onto an opened MP3 is encoded back
    // into it all the same.
    g_nSaveMode = 2;  // whatever the save mode
    click("btCloseFile");
    EXPECT_NE(readFile(mp3), original);
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(s().m_nStatus, kIdle);
}

TEST_F(RecorderWindowTest, ClearAndExitWithoutSavingLeaveNoTemporaryFile) {
    load();
    recordFor(200);
    ASSERT_TRUE(fs::exists(tempFile()));
    // Only the first click is answered No and keeps the take. The second finds the queue empty and
    // gets the default Yes.
    answers = {ui::kAnswerNo};
    click("btClear");
    EXPECT_EQ(s().m_nStatus, kFileOnTape);
    click("btClear");
    EXPECT_TRUE(told("真的要作废刚才录的东西？"));
    EXPECT_EQ(s().m_nStatus, kIdle);
    EXPECT_FALSE(fs::exists(tempFile()));

    recordFor(200);
    // No to the question about saving still lets the exit go on; the take is dropped with its
    // file.
    answers = {ui::kAnswerNo};
    click("btExit");
    EXPECT_TRUE(told("您刚录的东西还没有保存。要保存吗？"));
    EXPECT_TRUE(window->isUnloaded());
    EXPECT_FALSE(fs::exists(tempFile()));
}

TEST_F(RecorderWindowTest, PauseHoldsTheRecordingAndResumeGoesOn) {
    load();
    click("btRecordTape");
    ASSERT_TRUE(waitFor([&] { return s().m_dRecordedMs >= 300; }, 20000));
    click("btPause");
    EXPECT_EQ(window->panelText(1), QString::fromUtf8("暂停"));
    // The pause button is also the way back, so it stays on while Stop and Exit are off until the
    // recording resumes.
    EXPECT_TRUE(on("btPause") && on("btMixer") && on("btHelp"));
    EXPECT_FALSE(on("btStop") || on("btExit") || on("btRecordTape"));
    cvn::test::pump(150);  // buffers already queued may still arrive
    // Taken after the late buffers are in, so the count must now stay exactly the same.
    const double held = s().m_dRecordedMs;
    cvn::test::pump(400);
    EXPECT_EQ(s().m_dRecordedMs, held);
    click("btPause");
    EXPECT_EQ(window->panelText(1), QString::fromUtf8("正在录音"));
    EXPECT_TRUE(on("btStop"));
    ASSERT_TRUE(waitFor([&] { return s().m_dRecordedMs >= held + 300; }, 20000));
    const double recorded = s().m_dRecordedMs;
    click("btStop");
    // Buffers may still come in between reading the count and the stop. One of 1256 bytes lasts
    // about 28.5 ms at 44100 bytes a second, so 60 ms leaves room for two.
    EXPECT_NEAR(g_nTapeLength, recorded, 60);
}

TEST_F(RecorderWindowTest, FailedOpensAndSavesKeepTheRecordingSafe) {
    load();
    // A WAV the library refuses: the empty tape again, so Record does not create over it.
    const fs::path bad = home.path("bad.wav");
    cvn::test::writeFile(bad, "not a wave file at all");
    nextFile = bad;
    click("btOpenAppend");
    EXPECT_EQ(s().m_nStatus, kIdle);
    // The file name has to fall back together with the state, or the take below would go into
    // bad.wav.
    EXPECT_EQ(g_szWorkFile, kTempRecordFile);
    // An MP3 that does not decode: the conversion ends with a message.
    cvn::test::writeFile(home.path("bad.mp3"), std::string(4000, 'x'));
    // 4000 bytes of the letter x hold no MP3 frame, so this failure comes from the conversion and
    // not from opening a WAV.
    nextFile = home.path("bad.mp3");
    messages.clear();
    click("btOpenAppend");
    EXPECT_TRUE(told("无法将MP3文件转换成WAV文件"));
    EXPECT_EQ(s().m_nStatus, kIdle);
    // A take right after both failures shows that the recorder still works and writes to the
    // temporary file.
    recordFor(200);
    EXPECT_EQ(readFile(bad), "not a wave file at all");
    EXPECT_TRUE(fs::exists(tempFile()));

    // A save that fails keeps the recording on the tape.
    nextFile = home.path("no such folder") / "x.wav";
    messages.clear();
    click("btSaveTape");
    EXPECT_TRUE(told("文件保存失败。"));
    // The take is still the unsaved temporary file, so Save stays on for another try under a
    // different name.
    EXPECT_EQ(s().m_nStatus, kFileOnTape);
    EXPECT_TRUE(on("btSaveTape"));
    EXPECT_TRUE(fs::exists(tempFile()));
}

TEST_F(RecorderWindowTest, AMissingInputDeviceIsSaidLeavesExitAndComesBack) {
    // A card that does not exist: not "busy", but none.
    platform::registry::write("HKCU", std::string(platform::audio::kAudioSettingsKey),
                              std::string(platform::audio::kCaptureDeviceValue), "hw:97,0");
    // Loaded only after the setting is written, so that the first attempt to open the input
    // already fails.
    load();
    EXPECT_TRUE(told("没有找到录音设备，暂时无法录音。"));
    EXPECT_FALSE(told("占用"));
    // The toolbar waits for the device; nothing there to choose, so the message sends nobody there.
    EXPECT_FALSE(told("录音设置"));
    EXPECT_TRUE(told("自动继续"));
    screenshot("recorder-without-device.png");
    EXPECT_FALSE(on("btRecordTape"));
    EXPECT_TRUE(on("btExit"));
    // Only the stored device changes and no button is pressed: the window has to find the input
    // again by itself within 5 seconds.
    platform::registry::write("HKCU", std::string(platform::audio::kAudioSettingsKey),
                              std::string(platform::audio::kCaptureDeviceValue), "default");
    EXPECT_TRUE(waitFor([&] { return on("btRecordTape"); }, 5000));
    EXPECT_EQ(s().m_bWaveInOpen, -1);
}

TEST_F(RecorderWindowTest, TheWindowIsLeftThroughExitOnlyAndItsTitleShowsThePathAsOnDisk) {
    load();
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "the close box is away";
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Corvane录音机[ tmpwav/临时录音文件.wav ]"));
    // close() sends a close event and hides the window only if the event is accepted, so a window
    // still visible has refused it.
    window->close();
    EXPECT_TRUE(window->isVisible()) << "a close request from the window system is refused";
}

TEST_F(RecorderWindowTest, TheLevelBarMovesWithTheInputAndStaysOnItsScale) {
    // A loud tone after silence: the bar must show both, within 0..128.
    cvn::test::Pcm input;
    // Replaces the counting pattern from SetUp, and has to be set before load() because the level
    // bar takes input before Record is pressed.
    input.silence(400).tone(20000, 440, 0.8);
    cvn::test::CaptureFeed::instance().setInput(input);
    load();
    QProgressBar* bar = window->levelBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 128);
    click("btRecordTape");
    ASSERT_EQ(s().m_nStatus, kRecording);
    // Holds the bar's value only when it differs from the last one noted, so two entries prove a
    // movement. The bar is looked at whenever waitFor checks its condition, so a change between
    // two checks can go unnoticed.
    std::vector<int> seen;
    ASSERT_TRUE(waitFor(
        [&] {
            if (seen.empty() || seen.back() != bar->value()) seen.push_back(bar->value());
            return s().m_dRecordedMs >= 1500;
        },
        20000));
    screenshot("recorder_level_while_recording.png");
    click("btStop");
    // Also keeps max_element below from being read on an empty list.
    ASSERT_GE(seen.size(), 2u) << "the bar never moved while recording";
    for (int v : seen) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 128);
    }
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 20) << "a loud tone shows as a high level";
    // The ruler shows the recorded length once the recording stops.
    EXPECT_NE(window->tape()->lbWindowRule(10)->text(), QString("00:00:0"));
}

TEST_F(RecorderWindowTest, ExitAfterOpeningAnMp3WithoutRecordingLeavesNoDecodedCopy) {
    const fs::path mp3 = home.path("song.mp3");
    const std::string original = openMp3(mp3);
    ASSERT_EQ(s().m_nStatus, kFileOnTape);
    const fs::path work = home.path("tmpwav") / "song.wav";
    ASSERT_TRUE(fs::exists(work));
    // Closing the file leaves the decoded copy in tmpwav, but leaving the program removes it, and
    // the MP3 keeps its bytes in both cases.
    click("btExit");
    EXPECT_TRUE(window->isUnloaded());
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(readFile(mp3), original);
}

TEST_F(RecorderWindowTest, AFailedEncodingKeepsTheWavAndTheFileToLearn) {
    load();
    recordFor(1500);
    nextFile = home.path("take.wav");
    click("btSaveTape");
    ASSERT_TRUE(fs::exists(nextFile));
    // Set by hand so that the test can see whether a failed conversion changes the file to learn.
    g_szLearnFile = "learn.wav";
    g_nSaveMode = 0;
    messages.clear();
    {
        // The MP3 cannot grow past 2000 bytes: the encoder fails.
        cvn::test::FileSizeLimit limit(2000);
        // The limit covers only this click and ends with the block. Even at 16 kbit/s, the lowest
        // rate in the settings, a take of 1500 ms needs about 3000 bytes, so 2000 are too few.
        click("btCloseFile");
    }
    EXPECT_TRUE(told("无法将WAV文件转换成MP3文件"));
    EXPECT_TRUE(fs::exists(nextFile));
    // The part already written is removed too, so no broken MP3 lies beside the WAV.
    EXPECT_FALSE(fs::exists(home.path("take.mp3")));
    EXPECT_EQ(g_szLearnFile, "learn.wav");
    EXPECT_EQ(s().m_nStatus, kIdle);
    // The name is a global and would otherwise reach the tests that follow.
    g_szLearnFile.clear();
}

TEST_F(RecorderWindowTest, TheTapeTakesClicksOnlyWithAFileOnItAndToHeadRewinds) {
    load();
    window->piFile_MouseDown(4000);
    EXPECT_EQ(s().m_nPlayFrom, 0) << "state 0 takes no click";
    recordFor(800);
    // Read after the recording, since a click is turned into a time by the tape's length and the
    // bar's width.
    const int length = g_nTapeLength;
    const int width = window->tape()->fileWidth();
    // A click on the far edge means the end of the tape exactly, while the head stops 90 twips
    // short of it.
    window->piFile_MouseDown(width);
    EXPECT_EQ(s().m_nPlayFrom, length);
    EXPECT_EQ(window->tape()->headLeft(), width - 90);
    window->piFile_MouseDown(width / 2);
    // Halving the width and the length both drop fractions, so the two may differ by a few ms.
    EXPECT_NEAR(s().m_nPlayFrom, length / 2, 2);
    EXPECT_EQ(window->panelText(2), positionText(s().m_nPlayFrom));
    click("btToHead");
    EXPECT_EQ(s().m_nPlayFrom, 0);
    EXPECT_EQ(window->panelText(2), QString::fromUtf8("当前位置 00:00:0"));
}

TEST_F(RecorderWindowTest, AppendingToAnEightBitFileReopensTheInputInItsFormat) {
    // A 60-second 11025 Hz 8-bit mono WAV (the counting input is 16-bit; the level does not matter).
    std::string wav = "RIFF";
    // One byte a sample, so 60 seconds are 661500 bytes, and the byte rate in the header equals
    // the sample rate.
    const std::uint32_t data = 11025 * 60;
    const auto le32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    // The size after RIFF leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. The pieces with zero bytes carry an explicit length, or the
    // string would end at the first zero. 128 is silence in unsigned 8-bit sound.
    wav += le32(36 + data) + "WAVEfmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(11025) +
           le32(11025) + std::string("\x01\x00\x08\x00", 4) + "data" + le32(data) +
           std::string(data, char(128));
    cvn::test::writeFile(home.path("old.wav"), wav);
    load();
    nextFile = home.path("old.wav");
    click("btOpenAppend");
    ASSERT_EQ(s().m_nStatus, kFileOnTape);
    // The file's format wins over the settings, whose default is 22050 Hz and 16 bits, and the
    // input is open again afterwards.
    EXPECT_EQ(window->formatLabel()->text(), QString::fromUtf8("文件格式：采样频率 11025，1 声道，8 位"));
    EXPECT_EQ(s().m_bWaveInOpen, -1);
    click("btRecordTape");
    ASSERT_TRUE(waitFor([&] { return s().m_dRecordedMs > 0; }, 20000));
    // The fed capture is not paced: a loaded machine may have recorded more than a second by now.
    EXPECT_TRUE(window->panelText(3).startsWith(QString::fromUtf8(" 文件总长: 01:"))) << window->panelText(3).toStdString();
    click("btStop");
    // In this mode closing leaves the WAV and makes no MP3.
    g_nSaveMode = 2;
    click("btCloseFile");
    EXPECT_TRUE(fs::exists(home.path("old.wav")));
    EXPECT_FALSE(fs::exists(home.path("old.mp3")));
    // Growth beyond the bytes written above shows that the take went into old.wav itself.
    EXPECT_GT(fs::file_size(home.path("old.wav")), wav.size());
}

}  // namespace
