// The programs a test started and left running when it ended. Every process a
// test program starts, and every process those start, carries the program's mark
// in its environment; the web engine's helpers (they end with the engine that
// started them) are not counted.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace cvn::test {

struct RunningProgram {
    pid_t pid;
    std::string name;
};

// Puts this program's mark into its environment: first thing in main, before any
// process is started.
void markTheProcessesStartedFromHere();
// The marked processes running now, this one aside.
std::vector<RunningProgram> programsLeftRunning();
// Asks each to end, then ends those still running 2 s later.
void endPrograms(const std::vector<RunningProgram>& programs);
// Waits up to timeoutMs for the marked programs called name to end by themselves;
// false, when some were still running then, and those are ended.
bool endedWithin(const std::string& name, int timeoutMs);

}  // namespace cvn::test
