// What Google Benchmark programs over an hour of sound share: a program folder
// holding "hour.mp3" and the main that runs the benchmarks under a GUI application.
#pragma once

#include "test_env.h"

namespace cvn::bench {

// A private program folder with "hour.mp3" (an hour at 128 kbit/s: tones of 3.5 s,
// each followed by 0.5 s of silence, so a pause every 4 s) and an "alltmpfile" folder.
struct HourOfTonesHome {
    cvn::test::TempHome home;
    HourOfTonesHome();
};

// Runs the registered benchmarks under a GUI application with null media output.
int runBenchmarksInGuiApp(int argc, char** argv);

}  // namespace cvn::bench
