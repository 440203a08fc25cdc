// Work started off the spare cores: the threads it makes run on the other cores
// and count only those; the starting thread keeps all of its own.
#include "platform/cores.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

namespace {

// Runs body on a thread of its own, kept to the first `cores` of this process's cores.
template <typename Body>
void onCores(int cores, Body body) {
    std::thread([&] {
        cpu_set_t all, first;
        CPU_ZERO(&all);
        CPU_ZERO(&first);
        ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
        for (int core = 0, taken = 0; core < CPU_SETSIZE && taken < cores; ++core)
            if (CPU_ISSET(core, &all)) CPU_SET(core, &first), ++taken;
        ASSERT_EQ(sched_setaffinity(0, sizeof first, &first), 0);
        body();
    }).join();
}

TEST(Cores, ThreadsStartedOffTheSpareCoresCountTheRestAndTheStarterKeepsAll) {
    if (platform::process::usableCores() < 4) GTEST_SKIP() << "fewer than 4 cores";
    struct Case {
        int cores, spared, seenByTheWork;
    };
    for (const Case c : {Case{4, 2, 2}, Case{4, 3, 1}, Case{2, 2, 2}, Case{3, 0, 3}}) {
        SCOPED_TRACE(testing::Message() << c.cores << " cores, " << c.spared << " spared");
        onCores(c.cores, [&] {
            int seen = 0;
            platform::process::startOffSpareCores(
                c.spared, [&] { std::thread([&] { seen = platform::process::usableCores(); }).join(); });
            EXPECT_EQ(seen, c.seenByTheWork);
            EXPECT_EQ(platform::process::usableCores(), c.cores);
        });
    }
}

}  // namespace
