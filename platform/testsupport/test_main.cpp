// The main of every test program: runs its tests in one process under a watchdog
// that names the test that overran its time limit and ends the program, and fails
// a test that leaves a program it started running.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "left_programs.h"
#include "platform/leak_check.h"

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

// A program a test started has ended, or is ending, when the test does: one still
// running a moment later fails the test, and is ended.
class LeftProgramCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        using cvn::test::programsLeftRunning;
        std::vector<cvn::test::RunningProgram> left = programsLeftRunning();
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (!left.empty() && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            left = programsLeftRunning();
        }
        if (left.empty()) return;
        std::string names;
        for (const cvn::test::RunningProgram& program : left)
            names += (names.empty() ? "" : ", ") + program.name + " (" + std::to_string(program.pid) + ")";
        ADD_FAILURE() << "the test left running what it started: " << names;
        cvn::test::endPrograms(left);
    }
};

// Seconds one test (or the time between two) may take: $CVN_TEST_TIME_LIMIT, else 120.
int timeLimitSeconds() {
    const char* value = std::getenv("CVN_TEST_TIME_LIMIT");
    const int seconds = value ? std::atoi(value) : 0;
    return seconds > 0 ? seconds : 120;
}

// Where every thread of the program is, printed by gdb when it is installed, so
// that a report of a hang says where it hangs.
void printStacks() {
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string command = "command -v gdb >/dev/null && timeout 60 gdb -p " + std::to_string(getpid()) +
                                " -batch -nx -ex 'thread apply all bt 40' </dev/null 1>&2 2>/dev/null";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "(no stacks: gdb is not installed)\n");
}

// The processes this program started, and theirs (a web engine's helpers): they
// would hold the test's output open after the program is gone.
std::vector<pid_t> descendants() {
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const auto name = line.rfind(')');  // a program's name may hold spaces and brackets
        if (name == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + name + 1, " %c %d", &state, &parent) == 2)
            children.emplace(parent, std::atoi(line.c_str()));
    }
    std::vector<pid_t> found{getpid()};
    for (std::size_t next = 0; next < found.size(); ++next) {
        const auto [first, last] = children.equal_range(found[next]);
        for (auto child = first; child != last; ++child) found.push_back(child->second);
    }
    found.erase(found.begin());
    return found;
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
        printStacks();
        for (const pid_t process : descendants()) kill(process, SIGKILL);
        std::fflush(stderr);
        std::_Exit(124);
    }
}

}  // namespace

int main(int argc, char** argv) {
    cvn::test::markTheProcessesStartedFromHere();
    testing::InitGoogleTest(&argc, argv);
    // A test's end reaches the listeners last appended first: the check of its
    // programs comes before its result is printed.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new ActivityListener);
    listeners.Append(new LeftProgramCheck);
    if (!testing::GTEST_FLAG(list_tests)) std::thread(watch, timeLimitSeconds()).detach();
    const int result = RUN_ALL_TESTS();
    // Leaks are looked for after the last test, while every thread still waits as it
    // did in the tests (a build without AddressSanitizer looks for none).
    activity().set("the leak check, after the last test");
    platform::checkForLeaksNow();
    return result;
}
