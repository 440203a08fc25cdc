// A fresh process that, in the order of the program's start-up with a file on its
// command line, starts the digest, makes the main window and opens the MP3 it is
// given (its digest made anew) and, with the player idle and the waveform drawn, writes the
// steady clock's readings into the file it is given: at main, with the program
// folder and application made, with the window shown, and at the end. The driver
// subtracts the moment it started this process.
//   startup_bench_open_hour <mp3> <time file>
#include <cstdio>

#include "player/core/player_state.h"
#include "player/playfileexform.h"
#include "process_times.h"
#include "ui/core/early_digest.h"
#include "window_bench.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const double atMain = cvn::bench::wallSeconds();
    cvn::bench::WindowBenchHome home(
        {.folders = {"vtr", "wavegraph", "alltmpfile", "tmpwav"}, .menuForm = true});
    const double appMade = cvn::bench::wallSeconds();
    // As the program's start-up does with its command-line file.
    vtrmain::startDigestEarly(QString::fromLocal8Bit(argv[1]));
    PlayFileExForm window;
    window.show();
    const double shown = cvn::bench::wallSeconds();
    window.BrowseSndFile(QString::fromLocal8Bit(argv[1]));
    window.QWidget::repaint();
    const double done = cvn::bench::wallSeconds();
    if (window.state().g_nPlayerStatus != player::kStatusIdle || window.state().g_bDigestReady == 0) return 3;
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) return 4;
    std::fprintf(out, "%.6f %.6f %.6f %.6f\n", done, atMain, appMade, shown);
    std::fclose(out);
    return 0;
}
