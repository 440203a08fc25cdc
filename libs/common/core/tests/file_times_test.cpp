/*
 * Checks how file times are compared, copied and turned into dates. Each test builds its files in
 * its own TempHome, gives some of them a fixed modification time through setModification, and then
 * calls the library with names relative to that home. Fixed times in the past keep the comparisons
 * independent of how fast the test runs.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "core/files.h"
#include "platform/files.h"
#include "test_env.h"

namespace fs = std::filesystem;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// Sets access and modification to the same whole second. ASSERT_TRUE needs a void function and, on
// failure, leaves only this helper, so the calling test runs on.
void setModification(const fs::path& p, time_t seconds) {
    platform::files::FileTimes t;
    t.access = {seconds, 0};
    t.modification = {seconds, 0};
    ASSERT_TRUE(platform::files::writeTimes(p, t));
}

TEST(FileTimes, FreshnessRule) {
    TempHome home;
    writeFile(home.path("song.mp3"), "audio");
    writeFile(home.path("wavegraph/song.tmp"), "digest");
    setModification(home.path("song.mp3"), 1700000000);
    EXPECT_EQ(vcIsSameTimeFiles("song.mp3", "wavegraph\\song.tmp"), 0);
    // Success is 0 here, while the comparison answers 1 for equal times.
    EXPECT_EQ(vcSetSameFileTime("song.mp3", "wavegraph\\song.tmp"), 0);
    EXPECT_EQ(vcIsSameTimeFiles("song.mp3", "wavegraph\\song.tmp"), 1);
    writeFile(home.path("song.mp3"), "audio again");  // written again: stale
    EXPECT_EQ(vcIsSameTimeFiles("song.mp3", "wavegraph\\song.tmp"), 0);
}

TEST(FileTimes, UnreadableFilesAreNeverTheSameTime) {
    TempHome home;
    writeFile(home.path("a"), "a");
    // Two failed lookups must not compare as equal.
    EXPECT_EQ(vcIsSameTimeFiles("missing1", "missing2"), 0);
    EXPECT_EQ(vcIsSameTimeFiles("a", "missing"), 0);
    EXPECT_EQ(vcSetSameFileTime("missing", "a"), -1);
}

TEST(FileTimes, CopyNewerFile) {
    TempHome home;
    writeFile(home.path("src"), "source");
    setModification(home.path("src"), 1600000000);
    EXPECT_NE(vcCopyNewerFile("src", "dst"), 0);  // a missing target is replaced
    EXPECT_EQ(readFile(home.path("dst")), "source");
    EXPECT_EQ(vcIsSameTimeFiles("src", "dst"), 1);

    // The target now has other text and a later time, 1650000000 against 1600000000, so an
    // unwanted copy would show in its content.
    writeFile(home.path("dst"), "newer target");
    setModification(home.path("dst"), 1650000000);
    EXPECT_EQ(vcCopyNewerFile("src", "dst"), 0);
    EXPECT_EQ(readFile(home.path("dst")), "newer target");
    // A missing source gives the same 0 as a target that is already newer.
    EXPECT_EQ(vcCopyNewerFile("missing", "dst"), 0);

    setModification(home.path("src"), 1660000000);
    EXPECT_NE(vcCopyNewerFile("src", "dst"), 0);
    EXPECT_EQ(readFile(home.path("dst")), "source");
}

TEST(FileTimes, Dates) {
    TempHome home;
    writeFile(home.path("f"), "x");
    setModification(home.path("f"), 1700000000);  // 2023-11-14 22:13:20 UTC
    int y = 0, m = 0, d = 0;
    vcGetFileTime("f", &y, &m, &d);
    // Packs the date into one number: 2023 * 10000 + 11 * 100 + 14 = 20231114.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20231114);
    vcGetFileTime("missing", &y, &m, &d);
    // 1 January 1601 is the zero point of Windows file times, given for a file that cannot be
    // read.
    EXPECT_EQ(y * 10000 + m * 100 + d, 16010101);

    // Creation time in local time: today's date for a file made just now.
    int hour = -1, minute = -1;
    vcGetFileTimeEx("f", &y, &m, &d, &hour, &minute, nullptr);
    time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(y, local.tm_year + 1900);
    EXPECT_GE(hour, 0);
    EXPECT_GE(minute, 0);
    vcGetFileTimeEx("f", &y, &m, &d, nullptr, nullptr, nullptr);  // hour and minute are optional
}

}  // namespace
