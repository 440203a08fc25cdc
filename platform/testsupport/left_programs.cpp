#include "left_programs.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace cvn::test {

namespace {

constexpr char kMarkName[] = "CVN_TEST_PROGRAM_PID";

// A process's state and start time (in clock ticks after boot) from its stat line;
// false when it has gone.
bool readStat(const std::filesystem::path& process, char& state, unsigned long long& started) {
    std::ifstream stat(process / "stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const auto name = line.rfind(')');  // a program's name may hold spaces and brackets
    if (name == std::string::npos) return false;
    std::istringstream fields(line.substr(name + 1));
    fields >> state;
    std::string skipped;
    for (int field = 4; field < 22; ++field) fields >> skipped;  // the 22nd field is the start time
    return static_cast<bool>(fields >> started);
}

// A /proc file's text, empty when the process went meanwhile (a read of a process
// that has just ended fails, which a stream iterator would throw out of the test).
std::string fileText(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    char block[4096];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;) text.append(block, std::size_t(got));
    ::close(fd);
    return text;
}

bool isRunning(pid_t pid) {
    char state = 0;
    unsigned long long started = 0;
    return readStat("/proc/" + std::to_string(pid), state, started) && state != 'Z' && state != 'X';
}

}  // namespace

void markTheProcessesStartedFromHere() {
    setenv(kMarkName, std::to_string(getpid()).c_str(), 1);
}

std::vector<RunningProgram> programsLeftRunning() {
    const std::string mark = std::string(kMarkName) + "=" + std::to_string(getpid());
    char state = 0;
    unsigned long long ownStart = 0;
    readStat("/proc/self", state, ownStart);
    std::vector<RunningProgram> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string id = entry.path().filename().string();
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::atoi(id.c_str());
        unsigned long long started = 0;
        // Only what started after this program can be its.
        if (pid == getpid() || !readStat(entry.path(), state, started) || started < ownStart) continue;
        if (state == 'Z' || state == 'X') continue;
        std::string name = fileText(entry.path() / "comm");
        if (!name.empty() && name.back() == '\n') name.pop_back();
        if (name.rfind("QtWebEngineProc", 0) == 0) continue;
        const std::string environment = fileText(entry.path() / "environ");
        std::size_t at = 0;
        for (std::size_t end; (end = environment.find('\0', at)) != std::string::npos; at = end + 1)
            if (environment.compare(at, end - at, mark) == 0) {
                found.push_back({pid, name});
                break;
            }
    }
    return found;
}

void endPrograms(const std::vector<RunningProgram>& programs) {
    for (const RunningProgram& program : programs) kill(program.pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (const RunningProgram& program : programs) {
        while (isRunning(program.pid) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (isRunning(program.pid)) kill(program.pid, SIGKILL);
    }
}

bool endedWithin(const std::string& name, int timeoutMs) {
    auto named = [&name] {
        std::vector<RunningProgram> found = programsLeftRunning();
        std::erase_if(found, [&name](const RunningProgram& p) { return p.name != name; });
        return found;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<RunningProgram> running = named();
    while (!running.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running = named();
    }
    endPrograms(running);
    return running.empty();
}

}  // namespace cvn::test
