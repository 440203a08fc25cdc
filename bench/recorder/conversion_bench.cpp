// The recorder's conversions on an hour of sound, in one run on the same files:
// a one-hour 128 kbit/s stereo MP3 decoded through Mp3ToWavForm with the process
// held to one core (wall time, and how far the peak memory grew), and that hour's
// WAV encoded at 32 kbit/s by the suite's encoder against `lame -b 32` on the same
// file, also with lame held to the source's rate as ours is (CPU time, median of
// three runs each). The MP3 is made on the first run and kept.
//   recorder_bench [data folder]
#include <sched.h>

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "conversion_forms.h"
#include "figures.h"
#include "process_times.h"
#include "recorder_state.h"
#include "ui/bindings/hxcomm2013.h"

namespace fs = std::filesystem;

namespace {

using cvn::bench::processCpuSeconds;
using cvn::bench::wallSeconds;

// The peak resident memory of this process so far, in kB.
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// CPU time of a program run to its end, its output thrown away.
double programCpu(const std::vector<std::string>& args) {
    return cvn::bench::timeProgram(args).cpu;
}

double medianOf3(const std::function<double()>& run) {
    return cvn::bench::median({run(), run(), run()});
}

fs::path makeHour(const fs::path& data) {
    const fs::path mp3 = data / "one_hour.mp3";
    if (fs::exists(mp3)) return mp3;
    fs::create_directories(data);
    const std::string part = mp3.string() + ".part.mp3";
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i \"aevalsrc=exprs='0.3*sin(2*PI*t*220*pow(2,floor(mod(t*4,8))/12))|"
        "0.25*sin(2*PI*t*330*pow(2,floor(mod(t*3,5))/12))':s=44100:d=3600\" -c:a libmp3lame -b:a 128k "
        "-joint_stereo 1 '" +
        part + "'";
    cvn::bench::runCommand(command);
    fs::rename(part, mp3);
    return mp3;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const fs::path data = argc > 1 ? fs::path(argv[1]) : fs::path(CVN_BENCH_DATA);
    const fs::path mp3 = fs::absolute(makeHour(data));
    const fs::path folder = data / "program";
    fs::create_directories(folder / "tmpwav");
    QDir::setCurrent(QString::fromStdString(folder.string()));

    // MP3 to WAV through the dialog, on one core.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    recorder::g_szMp3File = QString::fromStdString(mp3.string());
    recorder::g_szWorkFile = "tmpwav\\one_hour.wav";
    const long memoryBefore = peakKb();
    const double w0 = wallSeconds();
    recorder::Mp3ToWavForm form;
    if (!form.run()) return 1;
    const double decodeWall = wallSeconds() - w0;
    const long memoryGrowth = peakKb() - memoryBefore;
    cpu_set_t all;
    CPU_ZERO(&all);
    for (int i = 0; i < CPU_SETSIZE; ++i) CPU_SET(i, &all);
    sched_setaffinity(0, sizeof all, &all);

    const fs::path wav = folder / "tmpwav" / "one_hour.wav";
    const fs::path ours = folder / "ours.mp3", theirs = folder / "lame.mp3";
    const double encodeCpu = medianOf3([&] {
        const double c0 = processCpuSeconds();
        if (bindings::hxcomm::vcEncodeWavToMp3(QString::fromStdString(wav.string()),
                                               QString::fromStdString(ours.string()), 32) != 1)
            std::exit(1);
        return processCpuSeconds() - c0;
    });
    const double lameCpu = medianOf3([&] {
        return programCpu({"lame", "--quiet", "-b", "32", wav.string(), theirs.string()});
    });
    // lame lowers the sampling rate for 32 kbit/s by itself; the suite's encoder keeps
    // the source's rate (its MP3s line up in time with their WAVs), so this is the like
    // for like figure.
    const double lameSameRateCpu = medianOf3([&] {
        return programCpu(
            {"lame", "--quiet", "-b", "32", "--resample", "44.1", wav.string(), theirs.string()});
    });

    std::printf("MP3 to WAV, 1 hour 128 kbit/s stereo, one core   wall %7.2f s   peak memory grew %ld kB\n",
                decodeWall, memoryGrowth);
    std::printf("WAV to MP3 at 32 kbit/s, 1 hour                   cpu  %7.2f s\n", encodeCpu);
    std::printf("lame -b 32, same file                             cpu  %7.2f s   ratio %.2f\n", lameCpu,
                encodeCpu / lameCpu);
    std::printf("lame -b 32 --resample 44.1 (the same output rate) cpu  %7.2f s   ratio %.2f\n",
                lameSameRateCpu, encodeCpu / lameSameRateCpu);
    fs::remove(wav);
    return 0;
}
