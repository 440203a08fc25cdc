// A library that takes a while to open: its initialiser sleeps, then leaves a
// mark in the file CVN_SLOW_OPENING_MARK names, so a test sees whether the
// opening had ended at a given moment.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

struct SlowOpening {
    SlowOpening() {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (const char* mark = std::getenv("CVN_SLOW_OPENING_MARK")) std::ofstream(mark) << "opened";
    }
} slowOpening;

}  // namespace
