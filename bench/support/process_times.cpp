/*
 * Measures CPU and wall time as differences, either around a call in this process or around a
 * child started with fork and exec. The child's CPU time comes from wait4, since RUSAGE_SELF
 * covers this process alone. startProgram leaves the waiting to its caller, while timeProgram
 * reaps the child itself.
 */
#include "process_times.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace cvn::bench {

namespace {

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

}  // namespace

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Times timeCall(const std::function<void()>& call) {
    const double c0 = processCpuSeconds(), w0 = wallSeconds();
    call();
    return {processCpuSeconds() - c0, wallSeconds() - w0};
}

pid_t startProgram(const std::vector<std::string>& args) {
    std::fflush(nullptr);  // nothing buffered may be written twice by the child
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execvp needs a null pointer after the last argument.
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp failed; _exit skips the exit handlers copied from the parent,
        // and timeProgram takes 127 as a failure.
        _exit(127);
    }
    return pid;
}

Times timeProgram(const std::vector<std::string>& args) {
    const double w0 = wallSeconds();
    const pid_t pid = startProgram(args);
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    // A child killed by a signal has no exit status, so that case is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        std::exit(1);
    }
    return {seconds(u.ru_utime) + seconds(u.ru_stime), wallSeconds() - w0};
}

void runCommand(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

}  // namespace cvn::bench
