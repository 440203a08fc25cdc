// A test that overruns on purpose: the check that the shared test main's watchdog
// stops the program within its limit, names the test that overran, and ends the
// processes the program started, which would hold its output open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

TEST(Watchdog, OverrunsItsLimit) {
    if (fork() == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(60));
}
