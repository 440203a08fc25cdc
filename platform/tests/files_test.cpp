/*
 * Checks the file helpers on real files, in a folder of each test's own: copied times, writes that
 * replace a file whole or not at all, and the mode a file ends up with. Each test prepares files,
 * calls the helpers and reads the result back from disk. The umask belongs to the whole process,
 * so the mode test saves it and puts it back before its first mode check.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_env.h"

namespace fs = std::filesystem;
using namespace platform::files;

TEST(Files, CopiedTimesMatchToTheNanosecond) {
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("src.mp3"), "a");
    cvn::test::writeFile(home.path("dst.tmp"), "b");
    FileTimes t{};
    // Seconds, then nanoseconds. The odd last digits matter: a copy cut to microseconds would give
    // 987654000 and fail the check below.
    t.access = {1000000000, 123456789};
    t.modification = {1200000000, 987654321};
    ASSERT_TRUE(writeTimes(home.path("src.mp3"), t));
    EXPECT_FALSE(sameModificationTime(home.path("src.mp3"), home.path("dst.tmp")));
    ASSERT_TRUE(copyTimes(home.path("src.mp3"), home.path("dst.tmp")));
    EXPECT_TRUE(sameModificationTime(home.path("src.mp3"), home.path("dst.tmp")));
    EXPECT_EQ(readTimes(home.path("dst.tmp"))->modification.tv_nsec, 987654321);
    // Unreadable times are never "the same".
    EXPECT_FALSE(sameModificationTime(home.path("missing1"), home.path("missing2")));
    EXPECT_FALSE(copyTimes(home.path("missing1"), home.path("dst.tmp")));
}

TEST(Files, AtomicWriteReplacesOrLeavesTheTargetAlone) {
    cvn::test::TempHome home;
    fs::path target = home.path("book.dat");
    cvn::test::writeFile(target, "old");
    EXPECT_TRUE(writeAtomically(target, std::string_view("new contents")));
    EXPECT_EQ(cvn::test::readFile(target), "new contents");
    // The callback fails after writing some text; its false must reach the caller, and "half" must
    // not reach the target.
    EXPECT_FALSE(writeAtomically(target, [](std::FILE* f) {
        std::fputs("half", f);
        return false;
    }));
    EXPECT_EQ(cvn::test::readFile(target), "new contents");
    int entries = 0;
    for (auto& e : fs::directory_iterator(home.home())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // no temporary file left behind
    // Missing parent folders are not made; the write just fails.
    EXPECT_FALSE(writeAtomically(home.path("no/such/folder/x"), std::string_view("x")));
    EXPECT_EQ(readAll(target), "new contents");
    EXPECT_EQ(readAll(home.path("missing")), std::nullopt);
}

TEST(Files, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    cvn::test::TempHome home;
    auto modeOf = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; };
    const mode_t previous = ::umask(077);
    EXPECT_TRUE(writeAtomically(home.path("new.dat"), std::string_view("x")));
    // The test puts no file at this name itself, yet replace succeeds, so the temporary exists as
    // soon as its name is returned.
    const fs::path temporary = temporaryBeside(home.path("moved.dat"));
    ASSERT_FALSE(temporary.empty());
    EXPECT_TRUE(replace(temporary, home.path("moved.dat")));
    ::umask(022);
    EXPECT_TRUE(writeAtomically(home.path("shared.dat"), std::string_view("x")));
    ::umask(previous);
    // New files get 0666 less the umask: 077 leaves 0600 and 022 leaves 0644.
    EXPECT_EQ(modeOf(home.path("new.dat")), fs::perms(0600));
    EXPECT_EQ(modeOf(home.path("moved.dat")), fs::perms(0600));
    EXPECT_EQ(modeOf(home.path("shared.dat")), fs::perms(0644));

    // A replaced file keeps its own mode, whatever the umask says.
    fs::permissions(home.path("shared.dat"), fs::perms(0640));
    EXPECT_TRUE(writeAtomically(home.path("shared.dat"), std::string_view("again")));
    EXPECT_EQ(modeOf(home.path("shared.dat")), fs::perms(0640));
    const fs::path another = temporaryBeside(home.path("shared.dat"));
    // This target already exists, so its 0640 wins over the temporary's mode; moved.dat had no
    // earlier mode to keep.
    EXPECT_TRUE(replace(another, home.path("shared.dat")));
    EXPECT_EQ(modeOf(home.path("shared.dat")), fs::perms(0640));
}
