// A fresh process that makes the main window, opens the MP3 it is given (its
// digest made anew) and, with the player idle and the waveform drawn, writes the
// steady clock's reading into the file it is given: the driver subtracts the
// moment it started this process.
//   startup_bench_open_hour <mp3> <time file>
#include <cstdio>

#include "player/core/player_state.h"
#include "player/playfileexform.h"
#include "process_times.h"
#include "window_bench.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    cvn::bench::WindowBenchHome home(
        {.folders = {"vtr", "wavegraph", "alltmpfile", "tmpwav"}, .menuForm = true});
    PlayFileExForm window;
    window.show();
    window.BrowseSndFile(QString::fromLocal8Bit(argv[1]));
    window.QWidget::repaint();
    const double done = cvn::bench::wallSeconds();
    if (window.state().g_nPlayerStatus != player::kStatusIdle || window.state().g_bDigestReady == 0) return 3;
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) return 4;
    std::fprintf(out, "%.6f\n", done);
    std::fclose(out);
    return 0;
}
