// The processor cores this process may run on (its affinity, which a container,
// a cgroup or taskset can make fewer than the machine's), and work started on
// some of them only.
#pragma once

#include <functional>

#include "platform/export.h"

namespace platform::process {

// The cores the calling thread may run on; at least 1.
PLATFORM_API int usableCores();

// Runs start() with the calling thread kept off `spared` of its cores, so the
// threads start() makes, and theirs, leave those cores to the rest of the program;
// the calling thread gets all its cores back afterwards. With no more cores than
// spared, start() runs as it is.
PLATFORM_API void startOffSpareCores(int spared, const std::function<void()>& start);

}  // namespace platform::process
