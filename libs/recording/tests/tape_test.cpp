// Tape recording over real capture fed by ALSA's file plugin: the new tape's
// header, appending and re-recording, the error messages, levels, one F4 per
// buffer, pausing, closing, and the wave-out calls' effect on the device.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "capture_feed.h"
#include "platform/ui/dialogs.h"
#include "qt_core_app.h"
#include "tape_api.h"
#include "test_env.h"
#include "wave_fixtures.h"

namespace fs = std::filesystem;
using namespace cvn::recording::test;
using cvn::test::CaptureFeed;
using cvn::test::countingPcm16;
using cvn::test::readFile;
using cvn::test::writeFile;
using cvn::wave::test::fmtBody;
using cvn::wave::test::riffFile;

namespace {

// Lowest byte first, as RIFF sizes are stored: 38 gives 26 00 00 00.
std::string le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// A tape as a new recording leaves it: 18-byte "fmt " chunk, both sizes right.
std::string newTapeBytes(int rate, int bits, int channels, const std::string& data) {
    // The RIFF size leaves out its own 8 bytes. It is 4 for "WAVE", 8 + 18 for the format chunk
    // and 8 for the data header, 38, plus the samples; the samples themselves begin at byte 46.
    return "RIFF" + le32(static_cast<std::uint32_t>(38 + data.size())) + "WAVE" + "fmt " + le32(18) +
           fmtBody(1, channels, rate, bits, 2) + "data" + le32(static_cast<std::uint32_t>(data.size())) +
           data;
}

// Gives each test its own home, windows and list of shown messages around the library. Tests set
// the feed's input, open the input, open a tape and then record while waitFor runs.
class TapeTest : public ::testing::Test {
protected:
    // Runs once before the first test, so that the capture feed and the Qt application exist
    // before any device is opened.
    static void SetUpTestSuite() {
        CaptureFeed::instance();
        cvn::test::coreApp();
    }
    void SetUp() override {
        messages.clear();
        // Answers OK in place of a dialog and keeps text and caption joined by a bar. It captures
        // this, which is why TearDown removes it.
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& r) {
            messages.push_back(r.text.toStdString() + "|" + r.caption.toStdString());
            return platform::ui::kAnswerOk;
        });
        api.setWndProc(0, windows.hiddenWindow);
        api.setMainWnd(windows.mainWindow);
        // Sends the range message at once, so levels already holds one entry when a test body
        // begins.
        api.setLevelBar(windows.levelBar);
    }
    // The input is closed before the tape, so no more buffers come in for a tape being closed.
    // Tests that have closed either already may do so again.
    void TearDown() override {
        api.closeInput();
        api.closeTape(0);
        platform::ui::setMessageObserver({});
    }
    // Records `buffers` buffers onto the open tape and stops.
    void recordBuffers(int buffers) {
        // The count starts afresh, so n below numbers the buffers of this recording only.
        windows.f4 = 0;
        // Stopping from within the F4 of the last wanted buffer makes the tape's length exact;
        // stopping after the wait could let further buffers in.
        windows.onF4 = [this, buffers](int n) {
            if (n == buffers) api.stopRecord();
        };
        // A fatal assertion in a helper leaves only the helper, so the calling test carries on
        // after a failure here.
        ASSERT_EQ(api.record(), 1);
        ASSERT_TRUE(cvn::test::waitFor([&] { return windows.f4 >= buffers; }, 60000));
        windows.onF4 = nullptr;
    }

    cvn::test::TempHome home;
    TapeApi api;
    RecorderWindows windows;
    std::vector<std::string> messages;
};

TEST_F(TapeTest, NewTapeHoldsTheCapturedSamplesFromTheFirstWithAnExactHeader) {
    const std::string input = countingPcm16(22050 * 2, 1);
    // The input is set before the device is opened, so the samples on the tape can be compared
    // with it from byte 0.
    CaptureFeed::instance().setInput(input);
    ASSERT_EQ(api.openInput(22050, 16, 1), 1);
    ASSERT_EQ(api.newTape(22050, 16, 1, "tmpwav\\tape.wav"), -1) << "no folder yet";
    EXPECT_EQ(messages, std::vector<std::string>{"无法创建临时磁带文件。ErrorNo 19|Quenby超级Vantor"});
    fs::create_directories(home.path("tmpwav"));
    ASSERT_EQ(api.newTape(22050, 16, 1, "tmpwav\\tape.wav"), 0);
    recordBuffers(10);
    // The second stop repeats the recorded length: 12560 bytes at 44100 bytes a second are 284 ms,
    // rounded down. One buffer is 1256 bytes, or 628 samples.
    EXPECT_EQ(api.stopRecord(), 10 * 1256 * 1000 / 44100);
    EXPECT_EQ(api.closeTape(3), 0);
    EXPECT_EQ(windows.f4, 10) << "one F4 per buffer written";
    const std::string expected = newTapeBytes(22050, 16, 1, input.substr(0, 10 * 1256));
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of bytes of sound.
    EXPECT_TRUE(readFile(home.path("tmpwav/tape.wav")) == expected);

    // Reopened for appending, it reports what was recorded.
    EXPECT_EQ(api.appendTape("tmpwav\\tape.wav"), 10 * 1256 * 1000 / 44100);
    // Starting at zero proves that the values come from the file's header through the call.
    int rate = 0, bits = 0, channels = 0;
    api.getFormat(&rate, &bits, &channels);
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(api.closeTape(2), 0);
    EXPECT_TRUE(readFile(home.path("tmpwav/tape.wav")) == expected)
        << "a tape closed unrecorded stays as it was";
}

TEST_F(TapeTest, ReRecordingCutsTheTapeAtTheNewEnd) {
    // A ten-second tape at 22050 Hz, 16-bit mono; re-recorded from 2000 ms.
    const std::string old = countingPcm16(220500, 1, 500000);
    writeFile(home.path("ten.wav"), riffFile({{"fmt ", fmtBody(1, 1, 22050, 16)}, {"data", old}}));
    const std::string input = countingPcm16(22050, 1);
    CaptureFeed::instance().setInput(input);
    ASSERT_EQ(api.openInput(22050, 16, 1), 1);
    ASSERT_EQ(api.appendTape("ten.wav"), 10000);
    // 2000 ms at 44100 bytes a second are 88200 bytes. This file has a 16-byte format chunk, so
    // its samples begin at 44, not at 46 as in a new tape.
    EXPECT_EQ(api.posByTime(2000), 44 + 88200);
    EXPECT_EQ(api.timeToOffset(2000), 44 + 88200);
    recordBuffers(5);
    EXPECT_EQ(api.closeTape(2), 0);
    // The tape now holds 88200 + 5 * 1256 = 94480 bytes, far fewer than the 441000 before, so what
    // followed the new end must have been cut.
    const std::string data = old.substr(0, 88200) + input.substr(0, 5 * 1256);
    EXPECT_TRUE(readFile(home.path("ten.wav")) ==
                riffFile({{"fmt ", fmtBody(1, 1, 22050, 16)}, {"data", data}}))
        << "88200 bytes kept, the new data after them, the old tail gone, RIFF size = file size - 8";

    // Appending goes on at the end; negative times do not reach the header.
    ASSERT_EQ(api.appendTape("ten.wav"), static_cast<int>(data.size() * 1000 / 44100));
    // The result is a byte offset in the file, 44 + 94480 = 94524, not a time.
    EXPECT_EQ(api.gotoEnd(), static_cast<int>(44 + data.size()));
    EXPECT_EQ(api.posByTime(-500), 44);
    // An offset inside the header is moved up to the first sample, so recording there cannot
    // overwrite the header.
    EXPECT_EQ(api.posByOffset(3), 44);
    api.closeTape(2);
}

TEST_F(TapeTest, AppendTakesAConsistentDataSize) {
    const std::string samples = countingPcm16(4410, 1);  // 8820 bytes: 200 ms at 22050 Hz
    const std::string fmt = fmtBody(1, 1, 22050, 16);
    // The RIFF size is 0 in this hand-made header, and the tape is still accepted.
    const std::string header = "RIFF" + le32(0) + "WAVE" + "fmt " + le32(16) + fmt + "data";
    struct Case {
        const char* what;
        std::string file;
        int ms;
    } cases[] = {
        {"declared size fits", riffFile({{"fmt ", fmt}, {"data", samples}}), 200},
        {"a chunk follows", riffFile({{"fmt ", fmt}, {"data", samples}, {"LIST", std::string(20, 'x')}}),
         200},
        {"size 0: a recorder died", header + le32(0) + samples, 200},
        {"size past the end", header + le32(1000000) + samples, 200},
        {"no chunk after the size", header + le32(4410) + samples, 200},
    };
    // The declared data size counts only if the file ends there or another chunk follows. In the
    // last case 4410 of 8820 bytes are declared, but more samples stand where a chunk should
    // begin, so the whole 200 ms is taken and not 100.
    for (const Case& c : cases) {
        writeFile(home.path("a.wav"), c.file);
        EXPECT_EQ(api.appendTape("a.wav"), c.ms) << c.what;
        EXPECT_EQ(api.closeTape(2), 0);
        // Wrong sizes in the header are not put right by opening and closing; the bytes change
        // only after recording.
        EXPECT_EQ(readFile(home.path("a.wav")), c.file) << c.what << ": unrecorded, unchanged";
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(TapeTest, AppendErrorsShowTheirNumbers) {
    // The length 14 is given because the literal contains zero bytes; without it the string would
    // end after the fourth byte.
    writeFile(home.path("song.wav"),
              std::string("ID3\x03\x00\x00\x00\x00\x00\x00\xff\xfb\x90\x64", 14) + std::string(400, '\x55'));
    writeFile(home.path("nofmt.wav"), riffFile({{"data", "abcd"}}));
    // A format chunk of 12 bytes is shorter than the 16 that a PCM format takes.
    writeFile(home.path("short.wav"), riffFile({{"fmt ", std::string(12, '\1')}, {"data", "abcd"}}));
    writeFile(home.path("float.wav"), riffFile({{"fmt ", fmtBody(3, 1, 22050, 32)}, {"data", "abcd"}}));
    writeFile(home.path("nodata.wav"), riffFile({{"fmt ", fmtBody(1, 1, 22050, 16)}}));
    // Four bytes are not even a whole RIFF header, so this fails as a read error before the type
    // of file is considered.
    writeFile(home.path("tiny.wav"), "RIFF");
    // Spacing and punctuation differ from text to text and are compared byte for byte, so keep
    // them as they stand.
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"missing.wav", "文件打不开。 ErrorNo 18"},
        {"tiny.wav", "文件读错误 。ErrorNo 21.1"},
        {"song.wav", "不是wave声音文件,无法播放。 ErrorNo 22"},
        {"nofmt.wav", "无效的wave声音文件,无法播放。 ErrorNo 23"},
        {"short.wav", "无效的wave声音文件,无法播放。 ErrorNo 24"},
        {"float.wav", "无效的wave声音文件,无法播放。ErrorNo 25"},
        {"nodata.wav", "无效的wave声音文件,无法播放。 ErrorNo 27"},
    };
    for (const Case& c : cases) {
        // Cleared for each file, so the comparison also proves that one failure shows exactly one
        // message.
        messages.clear();
        EXPECT_EQ(api.appendTape(c.path), -1) << c.path;
        EXPECT_EQ(messages, std::vector<std::string>{std::string(c.message) + "|Quenby超级Vantor"}) << c.path;
    }
}

TEST_F(TapeTest, AReadOnlyWaveCannotBeAppendedTo) {
    // Root opens a read-only file for writing, so the check runs in a child
    // that has given root up.
    const fs::path folder = home.root() / "shared";
    fs::create_directories(folder);
    writeFile(folder / "ro.wav", riffFile({{"fmt ", fmtBody(1, 1, 22050, 16)}, {"data", "abcd"}}));
    ::chmod(home.root().c_str(), 0755);
    ::chmod(folder.c_str(), 0755);
    ::chmod((folder / "ro.wav").c_str(), 0444);
    const std::string path = (folder / "ro.wav").string();
    // The child works on copies of the fixture, and what it finds reaches the parent only through
    // its exit status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since a process that has given up root may no longer change it.
        // Status 2 keeps a failure to drop root apart from a wrong result, which is 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const int result = api.appendTape(path.c_str());
        const bool told =
            messages.size() == 1 &&
            messages[0] == "无法以添加方式打开该文件。该文件可能是只读文件。 ErrorNo 20|Quenby超级Vantor";
        ::_exit(result == -1 && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(TapeTest, LevelsOfSilenceAndFullScale) {
    // One buffer of silence, one at full scale and four more of silence; 1256 bytes are 628
    // samples of 16 bits.
    std::string input(1256, '\0');
    // The length 2 is needed because the literal starts with a zero byte; without it nothing would
    // be added.
    for (int i = 0; i < 628; ++i) input += std::string("\x00\x80", 2);  // -32768
    input += std::string(1256 * 4, '\0');
    CaptureFeed::instance().setInput(input);
    // The range message came from SetUp, before any input was open.
    ASSERT_FALSE(windows.levels.empty());
    EXPECT_EQ(windows.levels[0].message, kPbmSetRange);
    EXPECT_EQ(windows.levels[0].lParam, 128 << 16);
    ASSERT_EQ(api.openInput(22050, 16, 1), 1);
    // Waits for the range message and the positions of the first two buffers, which are checked in
    // that order.
    ASSERT_TRUE(cvn::test::waitFor([&] { return windows.levels.size() >= 3; }));
    EXPECT_EQ(windows.levels[1].message, kPbmSetPos);
    EXPECT_EQ(windows.levels[1].wParam, 0);
    // The negative extreme reaches the top of the range, 128.
    EXPECT_EQ(windows.levels[2].wParam, 128);
    EXPECT_EQ(windows.f4, 0) << "the level moves while nothing is recorded";
}

TEST_F(TapeTest, EightBitLevelsAndBufferFigures) {
    // Eight-bit samples are unsigned with silence at 0x80, so zero bytes are the loudest negative
    // value here and not silence.
    std::string input(1256, '\x80');
    input += std::string(1256, '\0');
    input += std::string(1256 * 4, '\x80');
    CaptureFeed::instance().setInput(input);
    ASSERT_EQ(api.openInput(11025, 8, 2), 1);
    ASSERT_TRUE(cvn::test::waitFor([&] { return windows.levels.size() >= 3; }));
    EXPECT_EQ(windows.levels[1].wParam, 0);
    EXPECT_EQ(windows.levels[2].wParam, 128);
    // 11025 Hz in stereo at one byte per sample is 22050 bytes a second, and 1256 / 22050 is 56.96
    // ms. The format set next has twice the rate, so a buffer lasts half as long.
    EXPECT_NEAR(api.bufferMs(), 56.96, 0.01);
    api.setFormat(22050, 16, 1);
    EXPECT_NEAR(api.bufferMs(), 28.48, 0.01);
    // 60 seconds at 44100 bytes are 2646000 bytes, reported in units of 1000 and not 1024.
    EXPECT_EQ(api.diskSpace(60000), 2646);
    // No format: no figures, and no division by zero.
    api.setFormat(0, 0, 0);
    EXPECT_EQ(api.bufferMs(), 0.0);
    EXPECT_EQ(api.diskSpace(60000), 0);
    EXPECT_EQ(api.waveOutPos(), 0);
    EXPECT_EQ(api.waveOutOpen(), -1);
}

TEST_F(TapeTest, MessagesPassOnAndCloseDropsWaitingBuffers) {
    CaptureFeed::instance().setInput(countingPcm16(22050 * 4, 1));
    ASSERT_EQ(api.openInput(22050, 16, 1), 1);
    // Buffers reach the hidden window although no tape is open.
    ASSERT_TRUE(cvn::test::waitFor([&] { return windows.buffersSeen() >= 8; }));
    // The callback window's own handler sees every message after the library.
    platform::ui::sendMessage(windows.hiddenWindow, 0x1234, 5, 6);
    EXPECT_EQ(windows.hidden.back().message, 0x1234u);
    // Called directly, the procedure also passes the message on and hands back the handler's
    // result, 0.
    EXPECT_EQ(api.hidedWndProcIn(windows.hiddenWindow, 0x4321, 0, 0), 0);
    EXPECT_EQ(windows.hidden.back().message, 0x4321u);

    // Buffers were reported but not handled yet: closing takes them back.
    EXPECT_EQ(api.closeInput(), 0);
    const int seen = windows.buffersSeen();
    // Twenty rounds of the event loop would deliver any buffer message still queued at the close.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(windows.buffersSeen(), seen) << "no buffer after the close";
    EXPECT_NE(api.closeInput(), 0) << "closing again is safe";
    EXPECT_EQ(api.openInput(22050, 24, 1), 0) << "a format the device cannot take";
    // The refused open leaves no device behind that could be closed.
    EXPECT_NE(api.closeInput(), 0);
}

TEST_F(TapeTest, PauseStopsTheBuffersAndWaveOutLetsTheDeviceGo) {
    CaptureFeed::instance().setInput(countingPcm16(22050 * 4, 1));
    ASSERT_EQ(api.openInput(22050, 16, 1), 1);
    fs::create_directories(home.path("tmpwav"));
    ASSERT_EQ(api.newTape(22050, 16, 1, "tmpwav\\t.wav"), 0);
    ASSERT_EQ(api.record(), 1);
    ASSERT_TRUE(cvn::test::waitFor([&] { return windows.f4 >= 3; }));
    EXPECT_EQ(api.pause(), 0);
    // Buffers reported before the pause may still be queued; they are handled first, so that the
    // count taken next is stable.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    const int paused = windows.f4;
    // The second round waits for events as well, which gives a device that was still running time
    // to show itself.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(windows.f4, paused) << "no buffers while paused";
    EXPECT_EQ(api.restart(), 0);
    ASSERT_TRUE(cvn::test::waitFor([&] { return windows.f4 >= paused + 3; }));

    // Playback marks the device: recorded buffers are ignored from then on.
    EXPECT_EQ(api.waveOutOpen(), 0);
    // The same two rounds as for the pause: settle first, then watch. Here the levels must stand
    // still along with the F4 count.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    const int ignored = windows.f4;
    const std::size_t levels = windows.levels.size();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(windows.f4, ignored);
    EXPECT_EQ(windows.levels.size(), levels);
    // Kind 5 closes the capture only while it is the recording input.
    EXPECT_EQ(api.waveOutClose(5), 0);
    EXPECT_EQ(api.waveOutClose(14), 13);
    EXPECT_EQ(api.waveOutClose(4), 0);
    // Opening again makes the device the recording input once more, so kind 5 now does close it.
    ASSERT_EQ(api.openInput(22050, 16, 1), 1);
    EXPECT_EQ(api.waveOutClose(5), 0);
    EXPECT_NE(api.closeInput(), 0) << "kind 5 closed the device";
    // The tape's length matches every F4 counted, so the ignored buffers added nothing. The LL
    // keeps the product from overflowing an int, which it would from 1710 buffers on.
    EXPECT_EQ(api.stopRecord(), static_cast<int>(windows.f4 * 1256LL * 1000 / 44100));
}

TEST_F(TapeTest, AFailedWriteStopsRecordingAndCountsOnlyWrittenBytes) {
    const std::string input = countingPcm16(22050 * 2, 1);
    CaptureFeed::instance().setInput(input);
    ASSERT_EQ(api.openInput(22050, 16, 1), 1);
    fs::create_directories(home.path("tmpwav"));
    ASSERT_EQ(api.newTape(22050, 16, 1, "tmpwav\\full.wav"), 0);
    // The file may not grow past three buffers and 600 bytes.
    const rlim_t limit = 46 + 3 * 1256 + 600;
    // The limit is 4414 bytes: after the 46-byte header and three buffers, only 600 of the fourth
    // buffer's 1256 bytes fit.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with an
    // error that the library can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. Keeping the hard one lets the test raise it again without
    // privileges.
    rlimit small{limit, old.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ASSERT_EQ(api.record(), 1);
    // The result is kept and asserted only after the limit and the signal are restored; a fatal
    // failure before that would leave both in force for later tests.
    const bool told = cvn::test::waitFor([&] { return !messages.empty(); }, 30000);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(told);
    EXPECT_EQ(messages, std::vector<std::string>{"write error. ErrorNo 36|"});
    EXPECT_EQ(windows.f4, 3) << "the buffer that failed is not counted";
    // The 600 bytes that did reach the file count although their buffer got no F4: 4368 bytes are
    // 99 ms.
    EXPECT_EQ(api.stopRecord(), static_cast<int>((3 * 1256 + 600) * 1000LL / 44100));
    EXPECT_EQ(api.closeTape(3), 0);
    EXPECT_TRUE(readFile(home.path("tmpwav/full.wav")) ==
                newTapeBytes(22050, 16, 1, input.substr(0, 3 * 1256 + 600)));
}

TEST_F(TapeTest, SavingMovesOrCopiesAndKeepsTheWorkFileOnFailure) {
    writeFile(home.path("work.wav"), "one");
    // An older file under the target name is replaced without an error.
    writeFile(home.path("out.wav"), "old");
    EXPECT_EQ(api.saveTape("work.wav", "out.wav"), 0);
    EXPECT_EQ(readFile(home.path("out.wav")), "one");
    EXPECT_FALSE(fs::exists(home.path("work.wav")));

    writeFile(home.path("work.wav"), "two");
    EXPECT_EQ(api.saveTape("work.wav", "nofolder\\out.wav"), -1);
    EXPECT_EQ(readFile(home.path("work.wav")), "two") << "nothing is lost when the save fails";

    // Across file systems the rename fails and the copy is used.
    const fs::path shm = "/dev/shm";
    struct stat a {
    }, b{};
    // The copy path is tested only where /dev/shm exists and lies on another device than the home;
    // elsewhere this part is passed over.
    if (::stat(shm.c_str(), &a) == 0 && ::stat(home.home().c_str(), &b) == 0 && a.st_dev != b.st_dev) {
        // The process id keeps test runs at the same time apart, since this folder is shared by
        // the whole machine.
        const fs::path work = shm / ("cvn-tape-" + std::to_string(::getpid()) + ".wav");
        writeFile(work, "three");
        EXPECT_EQ(api.saveTape(work.c_str(), "out.wav"), 0);
        EXPECT_EQ(readFile(home.path("out.wav")), "three");
        // After a copy the work file is removed as well, so both ways of saving end alike.
        EXPECT_FALSE(fs::exists(work));
    }
    EXPECT_EQ(api.deleteTmp("out.wav"), 0);
    // The first call removed the file, so the second finds nothing and reports it.
    EXPECT_EQ(api.deleteTmp("out.wav"), -1);
}

}  // namespace
