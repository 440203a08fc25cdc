// A library opened in the background: the process leaves only after an opening
// under way has ended, before anything of static life is destroyed, since the
// library's initialisers may still use it (Qt's and Mesa's did, and the program
// faulted on its way out when closed during the web engine's opening).
#include "src/background_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Made after the opening began, so destroyed before the library's own object;
// it ends the process with 3 when the opening is still under way by then.
struct OpeningEndedFirst {
    ~OpeningEndedFirst() {
        if (!fs::exists(std::getenv("CVN_SLOW_OPENING_MARK"))) _exit(3);
    }
};

}  // namespace

TEST(BackgroundLibrary, LeavingWaitsForAnOpeningUnderWay) {
    const fs::path mark = fs::path(testing::TempDir()) / ("slow-opening-" + std::to_string(getpid()));
    fs::remove(mark);
    ::setenv("CVN_SLOW_OPENING_MARK", mark.c_str(), 1);
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            static platform::BackgroundLibrary library(CVN_SLOW_OPENING_MODULE, nullptr,
                                                       [](void*, QString&) { return true; });
            library.startLoading();
            static OpeningEndedFirst check;
            std::exit(fs::exists(mark) ? 4 : 0);  // 4: the opening did not run in the background
        },
        ::testing::ExitedWithCode(0), "");
    fs::remove(mark);
}
