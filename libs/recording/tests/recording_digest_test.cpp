// The recording library's digests: maker, thinning, the digest job, drawing,
// the sentence search and the learner-voice envelope.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QString>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "recording_api.h"
#include "test_env.h"
#include "wave_fixtures.h"

namespace fs = std::filesystem;
using namespace cvn::recording::test;
using namespace cvn::wave::test;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;
using platform::canvas::RecordingCanvas;
using platform::canvas::ScopedCanvasHandle;

namespace {

int waitForJob(const RecordingApi& api) {
    for (int i = 0; i < 2000; ++i) {
        const int p = api.digestPercentage();
        if (p >= 1000) return p;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return api.digestPercentage();
}

std::vector<std::array<int, 4>> lines(const RecordingCanvas& c) {
    std::vector<std::array<int, 4>> v;
    for (const auto& op : c.ops)
        if (op.kind == RecordingCanvas::Op::Line) v.push_back({op.x1, op.y1, op.x2, op.y2});
    return v;
}

// Writes past `bytes` in any file fail as on a full disk while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A 22050 Hz mono 16-bit recording of `samples` samples, all of value v.
std::string steadyRecording(std::size_t samples, std::int16_t v) {
    return pcmWav(1, 22050, 16, samples16(std::vector<std::int16_t>(samples, v)));
}

}  // namespace

TEST(RecordingDigest, SimpleMakerWritesLevelsAndTakesTimes) {
    TempHome home;
    RecordingApi api;
    fs::create_directories(home.path("tmpwav"));
    std::vector<std::int16_t> s(22050, 0);
    for (std::size_t i = 881; i < s.size(); i += 882)
        s[i] = static_cast<std::int16_t>(-256 * static_cast<int>(i / 882));
    writeFile(home.path("tmpwav/tmpmic.wav"), pcmWav(1, 22050, 16, samples16(s)));
    writeFile(home.path("medium.mp3"), "x");
    platform::files::FileTimes t{};
    t.modification = {1300000000, 5};
    t.access = t.modification;
    platform::files::writeTimes(home.path("medium.mp3"), t);

    EXPECT_EQ(api.simpleMakeDigest(nullptr, "tmpwav\\tmpmic.wav", "tmpwav\\tmpmic.tmp", 0), 1);
    const std::string d = readFile(home.path("tmpwav/tmpmic.tmp"));
    ASSERT_EQ(d.size(), 25u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(static_cast<unsigned char>(d[i]), i) << i;
    EXPECT_FALSE(
        platform::files::sameModificationTime(home.path("medium.mp3"), home.path("tmpwav/tmpmic.tmp")));

    EXPECT_EQ(api.simpleMakeDigest("medium.mp3", "tmpwav\\tmpmic.wav", "d.tmp", 0), 1);
    EXPECT_TRUE(platform::files::sameModificationTime(home.path("medium.mp3"), home.path("d.tmp")));
    EXPECT_EQ(api.simpleMakeDigest(nullptr, "missing.wav", "x.tmp", 0), -1);
    EXPECT_EQ(api.simpleMakeDigest(nullptr, "tmpwav\\tmpmic.wav", "nodir\\x.tmp", 0), -1);
    EXPECT_FALSE(fs::exists(home.path("x.tmp")));
}

TEST(RecordingDigest, Thinning) {
    TempHome home;
    RecordingApi api;
    std::string digest;
    for (int i = 0; i < 1000; ++i) digest.push_back(static_cast<char>(i % 100));
    struct Case {
        int lengthMs;
        std::size_t size;
    } cases[] = {{38000, 950}, {40000, 1000}, {45000, 1000}, {39990, 1000}, {0, 1000}};
    for (const Case& c : cases) {
        writeFile(home.path("d.tmp"), digest);
        api.adjustDigest("d.tmp", c.lengthMs);
        const std::string thinned = readFile(home.path("d.tmp"));
        EXPECT_EQ(thinned.size(), c.size) << c.lengthMs;
        if (c.size == 950) {
            std::string expected;
            for (int i = 0; i < 1000; ++i)
                if (i % 20 != 19) expected.push_back(digest[i]);  // bytes 19, 39, ... 999 go
            EXPECT_EQ(thinned, expected);
        }
    }
    api.adjustDigest("missing.tmp", 100);
    EXPECT_FALSE(fs::exists(home.path("missing.tmp")));
}

TEST(RecordingDigest, JobFinishesCancelsAndFails) {
    TempHome home;
    RecordingApi api;
    writeFile(home.path("song.wav"), steadyRecording(22050 * 10, 1000));
    writeFile(home.path("work.wav"), steadyRecording(22050 * 10, 1000));
    ASSERT_NE(api.makeDigest("song.wav", "work.wav", "song.tmp"), 0);
    EXPECT_EQ(waitForJob(api), 1000);
    EXPECT_EQ(readFile(home.path("song.tmp")), std::string(250, '\x03'));
    EXPECT_TRUE(platform::files::sameModificationTime(home.path("song.wav"), home.path("song.tmp")));
    EXPECT_FALSE(fs::exists(home.path("work.wav")));  // a work copy of the source goes
    EXPECT_TRUE(fs::exists(home.path("song.wav")));   // the source itself stays

    // A long source cancelled at once leaves no digest.
    writeFile(home.path("long.wav"), steadyRecording(22050 * 300, 1000));
    ASSERT_NE(api.makeDigest("long.wav", "long.wav", "long.tmp"), 0);
    api.cancelDigest();
    EXPECT_EQ(waitForJob(api), 1000);
    EXPECT_FALSE(fs::exists(home.path("long.tmp")));
    EXPECT_TRUE(fs::exists(home.path("long.wav")));

    // A missing source ends the job with a failure value instead of leaving
    // the poller waiting.
    ASSERT_NE(api.makeDigest("none.wav", "none.wav", "none.tmp"), 0);
    EXPECT_EQ(waitForJob(api), 1001);
    EXPECT_FALSE(fs::exists(home.path("none.tmp")));

    // A digest that cannot be written whole (a full disk, here a file size limit) is a
    // failure too, and leaves no digest behind.
    {
        FileSizeLimit limit(1000);
        ASSERT_NE(api.makeDigest("long.wav", "long.wav", "long.tmp"), 0);
        EXPECT_EQ(waitForJob(api), 1001);
    }
    EXPECT_FALSE(fs::exists(home.path("long.tmp")));
}

TEST(RecordingDigest, DrawingColumnsAndBars) {
    TempHome home;
    RecordingApi api;
    fs::create_directories(home.path("tmpwav"));
    // Bytes 0..3: 128, 64, 0, 128; byte 25 (1000 ms) onwards: 32.
    std::string digest = std::string("\x80\x40\x00\x80", 4) + std::string(21, '\0') + std::string(4, '\x20');
    writeFile(home.path("d.tmp"), digest);
    EXPECT_EQ(api.openDigest("d.tmp"), 29);
    RecordingCanvas canvas;
    ScopedCanvasHandle dc(canvas);
    using L = std::array<int, 4>;

    api.drawSrcDigest(dc.handle(), 100, 4, 0, 1, 0);
    EXPECT_EQ(lines(canvas),
              (std::vector<L>{{0, 50, 4, 50}, {0, 0, 0, 101}, {1, 13, 1, 88}, {2, 25, 2, 76}}));

    // Bars on the bottom edge: a level of 128 reaches the top.
    canvas.ops.clear();
    api.drawSrcDigest(dc.handle(), 100, 2, 0, 1, 1);
    EXPECT_EQ(lines(canvas), (std::vector<L>{{0, 0, 0, 100}}));

    // A 600-pixel pane computes 300 points; the file ends after 29 of them.
    canvas.ops.clear();
    api.drawSrcDigest(dc.handle(), 100, 600, 0, 1, 0);
    EXPECT_EQ(lines(canvas).back()[0], 2 * 29 - 2);

    // Half bars from 1000 ms, one byte per column, then the red end mark.
    canvas.ops.clear();
    canvas.setPen(0x123456, 2);
    api.drawHalfDigest(dc.handle(), 64, 6, 1000, 1);
    ASSERT_EQ(
        lines(canvas),
        (std::vector<L>{
            {0, 63, 6, 63}, {0, 48, 0, 63}, {1, 48, 1, 63}, {2, 48, 2, 63}, {3, 48, 3, 63}, {4, 0, 4, 63}}));
    EXPECT_EQ(canvas.ops.back().colour, 0x0000FFu);
    EXPECT_EQ(canvas.penColour(), 0x123456u);
    EXPECT_EQ(canvas.penWidth(), 2);

    // Huge widths and bytes per point draw what the digest holds, and allocate no more.
    auto columnsOnly = [&] {
        auto all = lines(canvas);
        all.erase(all.begin());  // the centre or bottom line spans the width asked
        return all;
    };
    canvas.ops.clear();
    api.drawSrcDigest(dc.handle(), 100, 600, 0, 1, 0);
    const auto whole = columnsOnly();
    for (int per : {1, 0x7FFFFFFF}) {
        canvas.ops.clear();
        api.drawSrcDigest(dc.handle(), 100, 0x7FFFFFFF, 0, per, 0);
        EXPECT_EQ(columnsOnly(), per == 1 ? whole : std::vector<L>{}) << per;
        canvas.ops.clear();
        api.drawHalfDigest(dc.handle(), 64, 0x7FFFFFFF, 0, per);
        EXPECT_EQ(lines(canvas).back()[0], per == 1 ? 29 : 0) << "the red end mark after what there is";
    }
    api.closeDigest();
    canvas.ops.clear();
    api.drawSrcDigest(dc.handle(), 100, 4, 0, 1, 0);
    EXPECT_TRUE(canvas.ops.empty());

    // The learner digest is drawn from its fixed place.
    writeFile(home.path("tmpwav/tmpmic.tmp"), std::string("\x40\x40", 2));
    api.drawManVoiceDigest(dc.handle(), 100, 2, 0, 1, 0);
    EXPECT_EQ(lines(canvas), (std::vector<L>{{0, 50, 2, 50}, {0, 25, 0, 76}}));
    canvas.ops.clear();
    api.drawManVoiceDigest(dc.handle(), 100, 0x7FFFFFFF, 0, 0x40000000, 0);
    EXPECT_EQ(lines(canvas).size(), 1u) << "only the centre line";
}

TEST(RecordingDigest, SentenceSearchOverTheOpenDigest) {
    TempHome home;
    RecordingApi api;
    EXPECT_EQ(api.makeSentence(), -1);  // no digest open
    writeFile(home.path("d.tmp"), std::string(3, '\0') + std::string(5, '\x30') + std::string(12, '\0') +
                                      std::string(5, '\x30') + std::string(3, '\0'));
    ASSERT_GT(api.openDigest("d.tmp"), 0);
    api.setSilentParam(8, 400);  // 10 steps
    EXPECT_EQ(api.makeSentence(), 2);
    std::int32_t starts[2];
    EXPECT_EQ(api.readTmpIdx(starts, 2), 0);
    EXPECT_EQ(starts[0], 40);
    EXPECT_EQ(starts[1], 18 * 40);
    api.setSilentParam(8, 800);  // 20 steps: one sentence only
    EXPECT_EQ(api.makeSentence(), 0);
    EXPECT_FALSE(fs::exists(home.path("tmp.sen")));
    api.setSilentParam(8, 1000000);  // far above the ring: clamped
    EXPECT_EQ(api.makeSentence(), 0);
    api.closeDigest();
}

TEST(RecordingDigest, LearnerEnvelope) {
    TempHome home;
    RecordingApi api;
    fs::create_directories(home.path("tmpwav"));
    RecordingCanvas canvas;
    ScopedCanvasHandle dc(canvas);
    std::vector<QString> boxes;
    platform::ui::setMessageObserver([&](const platform::ui::MessageRequest& r) {
        boxes.push_back(r.text);
        return 1;
    });

    // 10 s is cut to 165750 samples (result 1); 5 s is shown whole.
    writeFile(home.path("tmpwav/tmpmic.wav"), steadyRecording(220500, -12800));
    EXPECT_EQ(api.setVisualWaveDataMan(0), 1);
    writeFile(home.path("tmpwav/tmpmic.wav"), steadyRecording(110250, -12800));
    EXPECT_EQ(api.setVisualWaveDataMan(0), 0);
    api.drawManWave(dc.handle(), 100);
    auto drawn = lines(canvas);
    ASSERT_EQ(drawn.size(), 601u);
    EXPECT_EQ(drawn[0], (std::array<int, 4>{1, 50 + 50 * 50 / 128, 1, 50 - 50 * 50 / 128}));
    EXPECT_EQ(drawn[599][0], 600);
    EXPECT_EQ(drawn[600], (std::array<int, 4>{0, 50, 600, 50}));

    // Fewer than 600 samples: nothing to average, all columns zero.
    writeFile(home.path("tmpwav/tmpmic.wav"), steadyRecording(599, 30000));
    EXPECT_EQ(api.setVisualWaveDataMan(0), 0);
    canvas.ops.clear();
    api.drawManWave(dc.handle(), 100);
    EXPECT_EQ(lines(canvas), (std::vector<std::array<int, 4>>{{0, 50, 600, 50}}));

    // Clearing; then the failures with their messages.
    writeFile(home.path("tmpwav/tmpmic.wav"), steadyRecording(110250, -12800));
    api.setVisualWaveDataMan(0);
    EXPECT_EQ(api.setVisualWaveDataMan(1), 0);
    canvas.ops.clear();
    api.drawManWave(dc.handle(), 100);
    EXPECT_EQ(lines(canvas).size(), 1u);
    EXPECT_TRUE(boxes.empty());
    writeFile(home.path("tmpwav/tmpmic.wav"), "not a wave file at all");
    EXPECT_EQ(api.setVisualWaveDataMan(0), -1);
    fs::remove(home.path("tmpwav/tmpmic.wav"));
    EXPECT_EQ(api.setVisualWaveDataMan(0), -1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].endsWith("ErrorNo 71"));
    EXPECT_TRUE(boxes[1].endsWith("ErrorNo 69"));
    platform::ui::setMessageObserver({});

    canvas.ops.clear();
    api.drawSrcWave(dc.handle(), 80);
    EXPECT_EQ(lines(canvas), (std::vector<std::array<int, 4>>{{0, 40, 600, 40}}));
}
