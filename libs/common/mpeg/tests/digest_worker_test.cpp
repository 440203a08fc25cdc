// The digest worker: WAV and MPEG sources, spans, progress, cancel and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mpeg/mp3_digest.h"
#include "mpeg_fixtures.h"
#include "platform/files.h"
#include "test_env.h"
#include "wave/wave_file.h"

namespace fs = std::filesystem;
using namespace cvn::mpegtest;

namespace {

void makeWav(const fs::path& path, int seconds) {
    cvn::wave::CWaveFile f;
    f.SetFormat(8000, 16, 1, path.string());
    ASSERT_EQ(f.Create(), 1);
    std::vector<int16_t> samples(8000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 80) * 400);
    for (int s = 0; s < seconds; ++s) f.Write(samples.data(), static_cast<uint32_t>(samples.size() * 2));
    ASSERT_EQ(f.Close(), 0);
}

std::vector<int> runDigest(const fs::path& source, const fs::path& digest, int start = 0, int end = -1,
                           bool cancelFirst = false) {
    EXPECT_EQ(vcInitMakingDigestProcess(source.c_str(), digest.c_str(), 40), 1);
    if (start || end != -1) vcSetDigestInterval(start, end);
    if (cancelFirst) vcCancelMakeDigest();
    EXPECT_NE(vcCreateMakingDigestThread(), 0);
    std::vector<int> seen;
    EXPECT_TRUE(waitForEnd(vcGetMakeDigestPercentage, seen));
    return seen;
}

}  // namespace

TEST(MpegDigestWorker, WavSourcesByExtensionInAnyCase) {
    cvn::test::TempHome home;
    makeWav(home.path("a.WAV"), 10);
    const fs::path digest = home.path("a.tmp");
    EXPECT_EQ(runDigest(home.path("a.WAV"), digest).back(), 1000);
    EXPECT_EQ(fs::file_size(digest), 250u);  // 10 s in steps of 40 ms
    EXPECT_TRUE(platform::files::sameModificationTime(home.path("a.WAV"), digest));
    // Cancelled before its first progress check: no digest, and the worker still ends.
    makeWav(home.path("long.wav"), 100);
    EXPECT_EQ(runDigest(home.path("long.wav"), home.path("long.tmp"), 0, -1, true).back(), 1000);
    EXPECT_FALSE(fs::exists(home.path("long.tmp")));
}

TEST(MpegDigestWorker, MpegSpanWithProgressInTenths) {
    cvn::test::TempHome home;
    // Ends in ".wav.mp3": an MPEG source.
    const fs::path mp3 = makeMp3(home.path("talk.wav.mp3"), {.seconds = 30, .quality = "-b:a 64k"});
    const fs::path digest = home.path("talk.tmp");
    const std::vector<int> seen = runDigest(mp3, digest, 10000, 20000);
    EXPECT_EQ(seen.back(), 1000);
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i] % 10, 0);
        EXPECT_LT(seen[i], seen[i + 1]);
    }
    EXPECT_NEAR(static_cast<double>(fs::file_size(digest)), 250.0, 2.0);
    EXPECT_TRUE(platform::files::sameModificationTime(mp3, digest));
    // The whole file: one byte per 40 ms; the tone's level is well above silence.
    EXPECT_EQ(runDigest(mp3, digest).back(), 1000);
    EXPECT_NEAR(static_cast<double>(fs::file_size(digest)), 750.0, 30.0);
    const auto levels = readBytes(digest);
    int loud = 0;
    for (uint8_t v : levels) loud += v > 5;
    EXPECT_GT(loud, static_cast<int>(levels.size()) / 3);
}

TEST(MpegDigestWorker, CancelledDigestIsDeletedOldOrNew) {
    cvn::test::TempHome home;
    const fs::path mp3 = makeMp3(home.path("talk.mp3"), {.seconds = 30});
    const fs::path digest = home.path("talk.tmp");
    // Cancelled at once, in parts or in one run: the worker ends and no digest is left, not
    // even the one made before.
    writeBytes(digest, std::vector<uint8_t>(100, 7));
    EXPECT_EQ(runDigest(mp3, digest, 0, -1, true).back(), 1000);
    EXPECT_FALSE(fs::exists(digest));
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        writeBytes(digest, std::vector<uint8_t>(100, 7));
        mpeg::DigestRequest request;
        request.threads = threads;
        // One run: cancelled after a few frames. In parts: cancelled from the first look,
        // also when every part has ended before the watcher looks at all.
        int checks = 0;
        const auto cancelled = [&] { return ++checks > (threads == 1 ? 3 : 0); };
        EXPECT_EQ(mpeg::makeMp3Digest(mp3.string(), digest.string(), request, {}, cancelled),
                  mpeg::DigestStatus::Cancelled);
        EXPECT_FALSE(fs::exists(digest));
        EXPECT_TRUE(fs::exists(mp3));
    }
}

TEST(MpegDigestWorker, MissingSourceEndsAsFailureWithoutDigest) {
    cvn::test::TempHome home;
    for (const char* name : {"missing.mp3", "missing.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(runDigest(home.path(name), home.path("x.tmp")).back(), 1001);
        EXPECT_FALSE(fs::exists(home.path("x.tmp")));
    }
}

TEST(MpegDigestWorker, ASourceWithoutSoundLeavesNoDigest) {
    cvn::test::TempHome home;
    // A WAV whose header promises a data chunk that holds nothing.
    std::string emptyWav =
        "RIFF" + std::string("\x24\0\0\0", 4) + "WAVEfmt " + std::string("\x10\0\0\0\x01\0\x01\0", 8) +
        std::string("\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0", 12) + "data" + std::string(4, '\0');
    std::string noise;
    for (unsigned i = 0; i < 300000; ++i) noise += static_cast<char>((i * 7919u + i / 13) & 0xFFu);
    struct Source {
        const char* name;
        std::string bytes;
    };
    for (const Source& s :
         {Source{"empty.mp3", ""}, Source{"text.mp3", "This is a text, not a sound.\r\n"},
          Source{"noise.mp3", noise}, Source{"empty.wav", ""}, Source{"text.wav", "not a wave"},
          Source{"nodata.wav", emptyWav}, Source{"noise.wav", noise}}) {
        SCOPED_TRACE(s.name);
        fs::remove_all(home.path("wavegraph"));
        fs::create_directories(home.path("wavegraph"));
        cvn::test::writeFile(home.path(s.name), s.bytes);
        const fs::path digest = home.path("wavegraph/x.tmp");
        EXPECT_EQ(runDigest(home.path(s.name), digest).back(), 1001);
        EXPECT_FALSE(fs::exists(digest));
        EXPECT_TRUE(fs::is_empty(home.path("wavegraph")));
    }
}
