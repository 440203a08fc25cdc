// Starting programs and opening documents or addresses without a shell:
// programs get an argument list, documents go to xdg-open as one argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hxcomm {

// Starts a program found on $PATH (or by its path) with these arguments and
// does not wait for it. False when it cannot be started.
bool startProgram(const std::string& program, const std::vector<std::string>& arguments);

// http, https and mailto addresses and local files (a file:// address or an
// existing path) may be opened; everything else is refused.
bool isAllowedAddress(std::string_view ansiAddress);

// Opens an allowed address or a local file in the desktop's default program.
bool openAddress(std::string_view ansiAddress);

}  // namespace hxcomm
