// Starting programs without a shell: a program gets an argument list.
#pragma once

#include <string>
#include <vector>

namespace hxcomm {

// Starts a program found on $PATH (or by its path) with these arguments and
// does not wait for it. False when it cannot be started.
bool startProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace hxcomm
