#include "platform/files.h"

#include <gtest/gtest.h>

#include "test_env.h"

namespace fs = std::filesystem;
using namespace platform::files;

TEST(Files, CopiedTimesMatchToTheNanosecond) {
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("src.mp3"), "a");
    cvn::test::writeFile(home.path("dst.tmp"), "b");
    FileTimes t{};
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
    EXPECT_FALSE(writeAtomically(home.path("no/such/folder/x"), std::string_view("x")));
    EXPECT_EQ(readAll(target), "new contents");
    EXPECT_EQ(readAll(home.path("missing")), std::nullopt);
}
