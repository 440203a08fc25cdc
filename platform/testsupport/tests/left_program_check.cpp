// Two tests that start a program: one ends it, one leaves it running. The check
// that the shared test main fails the second alone, naming what it left, and ends
// that program (the next test finds it gone).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t left = 0;

pid_t startSleep() {
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST(LeftProgram, EndsWhatItStarts) {
    const pid_t pid = startSleep();
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

TEST(LeftProgram, StartsOneAndGoes) {
    left = startSleep();
    ASSERT_GT(left, 0);
}

TEST(LeftProgram, FindsTheProgramLeftEnded) {
    ASSERT_GT(left, 0);
    int status = 0;
    EXPECT_EQ(waitpid(left, &status, 0), left);
    EXPECT_TRUE(WIFSIGNALED(status));
}

}  // namespace
