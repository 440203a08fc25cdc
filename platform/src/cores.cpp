/*
 * Counts the cores the calling thread may use, and runs a callback with that thread kept off the
 * last few. On Linux new threads inherit their creator's affinity, so those the callback starts
 * stay confined after the caller's mask is restored. If confining is impossible, the callback runs
 * anyway.
 */
#include "platform/cores.h"

#include <sched.h>

#include <thread>

namespace platform::process {

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? static_cast<int>(machine) : 1;
}

void startOffSpareCores(int spared, const std::function<void()>& start) {
    cpu_set_t all;
    CPU_ZERO(&all);
    if (spared <= 0 || ::sched_getaffinity(0, sizeof all, &all) != 0 || CPU_COUNT(&all) <= spared) {
        start();
        return;
    }
    // The last cores of the set are spared.
    cpu_set_t confined = all;
    // With cores 0 to 7 and `spared` 2, this clears 7 and 6.
    for (int core = CPU_SETSIZE - 1, left = spared; core >= 0 && left > 0; --core) {
        if (!CPU_ISSET(core, &confined)) continue;
        CPU_CLR(core, &confined);
        --left;
    }
    const bool isConfined = ::sched_setaffinity(0, sizeof confined, &confined) == 0;
    start();
    if (isConfined) ::sched_setaffinity(0, sizeof all, &all);
}

}  // namespace platform::process
