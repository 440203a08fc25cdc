// Finding a record's source sound on a case-sensitive file system.
#pragma once

#include <string>
#include <string_view>

namespace pellow {

// The stored path when it exists as written (or nothing matches); otherwise
// the file found by matching every component without regard to case, so
// books written with lower-cased paths still find their sound.
std::string resolveSoundPath(std::string_view stored);

}  // namespace pellow
