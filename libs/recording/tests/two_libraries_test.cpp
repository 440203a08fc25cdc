// Both libraries in one process: each one's exports of the same name keep
// their own behaviour and their own state.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "library_binding.h"
#include "test_env.h"
#include "wave/wave_record.h"
#include "wave_fixtures.h"

using namespace cvn::wave::test;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {
using Extract = int(const char*, const char*, int, int, char*, int);
using Percentage = int();
using Open = int(cvn::wave::WaveFileRecord*);
using Read = int(cvn::wave::WaveFileRecord*, void*, int);
using Init = int(cvn::wave::WaveFileRecord*, int, int, int, const char*);
}  // namespace

TEST(TwoLibraries, EachCutsAsItsOwnLibraryDoes) {
    TempHome home;
    Library common("libhxcomm2013.so"), recording("libqbsupervtr2013.so");
    const std::string data = countingFrames16(1, 8000);
    writeFile(home.path("src.wav"), pcmWav(1, 8000, 16, data));
    auto* commonCut = common.fn<Extract>("vcExtractWaveSeg");
    auto* recordingCut = recording.fn<Extract>("vcExtractWaveSeg");
    ASSERT_NE(commonCut, recordingCut);

    // End -1: to the end of the data in the common library, an empty span in the recording library.
    char buffer[512];
    ASSERT_EQ(commonCut("src.wav", "c.wav", 500, -1, buffer, sizeof buffer), 1);
    EXPECT_EQ(readFile(home.path("c.wav")), pcmWav(1, 8000, 16, data.substr(4000 * 2)));
    ASSERT_EQ(recordingCut("src.wav", "r.wav", 500, -1, buffer, sizeof buffer), 1);
    EXPECT_EQ(readFile(home.path("r.wav")), pcmWav(1, 8000, 16, ""));
    // No buffer: the common library uses its own, the recording library refuses.
    EXPECT_EQ(commonCut("src.wav", "c2.wav", 0, 99, nullptr, 0), 1);
    EXPECT_EQ(readFile(home.path("c2.wav")), pcmWav(1, 8000, 16, data.substr(0, 800 * 2)));
    EXPECT_EQ(recordingCut("src.wav", "r2.wav", 0, 99, nullptr, 0), -1);
}

TEST(TwoLibraries, OpenWaveFilesBelongToTheLibraryThatOpenedThem) {
    TempHome home;
    Library common("libhxcomm2013.so"), recording("libqbsupervtr2013.so");
    writeFile(home.path("a.wav"), pcmWav(1, 8000, 16, samples16({7, 8})));
    cvn::wave::WaveFileRecord r{};
    common.fn<Init>("InitWaveFileObj")(&r, 0, 0, 0, "a.wav");
    ASSERT_EQ(common.fn<Open>("OpenWaveFileToRead")(&r), 1);
    std::int16_t s = 0;
    EXPECT_EQ(recording.fn<Read>("ReadFromWaveFile")(&r, &s, 2), 0);  // unknown to the other library
    EXPECT_EQ(common.fn<Read>("ReadFromWaveFile")(&r, &s, 2), 2);
    EXPECT_EQ(s, 7);
    common.fn<Open>("CloseWaveFile")(&r);
}

TEST(TwoLibraries, EachHasItsOwnDigestJob) {
    TempHome home;
    Library common("libhxcomm2013.so"), recording("libqbsupervtr2013.so");
    writeFile(home.path("a.wav"), pcmWav(1, 22050, 16, samples16(std::vector<std::int16_t>(22050 * 2, 512))));
    auto* start = recording.fn<int(const char*, const char*, const char*)>("vcMakeDigestFile");
    auto* recordingPercentage = recording.fn<Percentage>("vcGetMakeDigestPercentage");
    ASSERT_NE(start("a.wav", "a.wav", "a.tmp"), 0);
    int p = 0;
    for (int i = 0; i < 2000 && (p = recordingPercentage()) < 1000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(p, 1000);
    EXPECT_EQ(readFile(home.path("a.tmp")), std::string(50, '\x02'));
    // The common library's job (its MPEG and WAV digest worker) keeps its own
    // state: the recording library's run did not touch it.
    auto* commonPercentage = common.fn<Percentage>("vcGetMakeDigestPercentage");
    ASSERT_NE(commonPercentage, nullptr);
    EXPECT_NE(commonPercentage, recordingPercentage);
    EXPECT_LT(commonPercentage(), 1000);
}
