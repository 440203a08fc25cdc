// A test that overruns on purpose: the check that the shared test main's watchdog
// stops the program within its limit and names the test that overran.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(Watchdog, OverrunsItsLimit) {
    std::this_thread::sleep_for(std::chrono::seconds(60));
}
