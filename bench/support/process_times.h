// CPU and wall time of a call in this process or of another program run to its
// end, for benchmarks that set the suite against a public tool.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace cvn::bench {

struct Times {
    double cpu = 0;   // seconds, all threads
    double wall = 0;  // seconds
};

// The CPU time this process has used so far (all threads), in seconds.
double processCpuSeconds();
// A steady clock in seconds.
double wallSeconds();

Times timeCall(const std::function<void()>& call);
// Starts args[0] with its output thrown away; its process id.
pid_t startProgram(const std::vector<std::string>& args);
// Runs args[0] with its output thrown away and waits for it; a start failure or
// an exit other than 0 ends this process with a message.
Times timeProgram(const std::vector<std::string>& args);
// Runs a shell command; a failure ends this process with a message.
void runCommand(const std::string& command);

}  // namespace cvn::bench
