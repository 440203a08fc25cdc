// The main of every test program: runs its tests in one process under a watchdog
// that names the test that overran its time limit and ends the program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// What the program is doing and since when. Made once and never destroyed, so
// the watchdog may read it while the program ends.
struct Activity {
    std::mutex lock;
    std::string what = "starting up, before the first test";
    Clock::time_point since = Clock::now();

    void set(std::string now) {
        std::lock_guard guard(lock);
        what = std::move(now);
        since = Clock::now();
    }
};

Activity& activity() {
    static Activity* instance = new Activity;
    return *instance;
}

class ActivityListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override {
        activity().set(std::string("the test ") + test.test_suite_name() + "." + test.name());
    }
    void OnTestEnd(const testing::TestInfo& test) override {
        activity().set(std::string("the end of the test suite or the start of the next test after ") +
                       test.test_suite_name() + "." + test.name());
    }
    void OnTestProgramEnd(const testing::UnitTest&) override {
        activity().set("the program's end, after its last test");
    }
};

// Seconds one test (or the time between two) may take: $CVN_TEST_TIME_LIMIT, else 120.
int timeLimitSeconds() {
    const char* value = std::getenv("CVN_TEST_TIME_LIMIT");
    const int seconds = value ? std::atoi(value) : 0;
    return seconds > 0 ? seconds : 120;
}

[[noreturn]] void watch(int limitSeconds) {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        Activity& now = activity();
        std::lock_guard guard(now.lock);
        if (Clock::now() - now.since < std::chrono::seconds(limitSeconds)) continue;
        std::fprintf(stderr, "\nWatchdog: %s ran longer than %d s; the program is stopped.\n",
                     now.what.c_str(), limitSeconds);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(124);
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ActivityListener);
    if (!testing::GTEST_FLAG(list_tests)) std::thread(watch, timeLimitSeconds()).detach();
    return RUN_ALL_TESTS();
}
