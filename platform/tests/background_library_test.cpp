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
// it ends the process with 3 when the opening is still under way by then, and
// otherwise clears the opening's mark away.
struct OpeningEndedFirst {
    ~OpeningEndedFirst() {
        const fs::path mark = std::getenv("CVN_SLOW_OPENING_MARK");
        if (!fs::exists(mark)) _exit(3);
        fs::remove(mark);
    }
};

}  // namespace

TEST(BackgroundLibrary, LeavingWaitsForAnOpeningUnderWay) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            // This runs in a process of its own, which names its own mark.
            const fs::path mark = fs::path(testing::TempDir()) / ("slow-opening-" + std::to_string(getpid()));
            ::setenv("CVN_SLOW_OPENING_MARK", mark.c_str(), 1);
            static platform::BackgroundLibrary library(CVN_SLOW_OPENING_MODULE, nullptr,
                                                       [](void*, QString&) { return true; });
            library.startLoading();
            static OpeningEndedFirst check;
            std::exit(fs::exists(mark) ? 4 : 0);  // 4: the opening did not run in the background
        },
        ::testing::ExitedWithCode(0), "");
}
