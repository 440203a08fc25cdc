// The MPEG decoder against the mpg123 program, in one run on the same files: the CPU time of
// vcMp3ToWav against `mpg123 -w` on ten minutes of 128 kbit/s joint stereo, and of the
// one-hour MP3 digest against a full decode by `mpg123 -q -t`, with the digest's wall time.
// Each figure is the median of five runs. Our calls are timed in this process, so loading
// the library is not counted; mpg123's start-up (timed on a file of one frame) is taken off
// its figures. The MP3s (generated speech and music) are made on the first run and kept.
//   mpeg_bench [data folder]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "figures.h"
#include "process_times.h"

extern "C" {
int vcMp3ToWav(const char* mp3Path, const char* wavPath, int* elapsedSeconds);
int vcInitMakingDigestProcess(const char* sourcePath, const char* digestPath, int intervalMs);
int vcMakeMp3DigestThread(void*);
int vcGetMakeDigestPercentage();
}

namespace fs = std::filesystem;
using cvn::bench::runCommand;
using cvn::bench::timeCall;
using cvn::bench::timeProgram;
using cvn::bench::Times;

namespace {

constexpr int kRuns = 5;

// The median CPU and the median wall time of kRuns runs.
Times medianOf(const std::function<Times()>& run) {
    std::vector<double> cpu, wall;
    for (int i = 0; i < kRuns; ++i) {
        const Times t = run();
        cpu.push_back(t.cpu);
        wall.push_back(t.wall);
    }
    return {cvn::bench::median(cpu), cvn::bench::median(wall)};
}

// Speech from espeak-ng and a synthesised melody, taking turns every half minute with the
// other quietly beneath, in stereo with a quieter second channel: 128 kbit/s joint stereo.
fs::path makeProgramme(const fs::path& data, const char* name, int seconds) {
    const fs::path mp3 = data / name;
    if (fs::exists(mp3)) return mp3;
    fs::create_directories(data);
    const fs::path speech = data / "speech.wav";
    if (!fs::exists(speech)) {
        const fs::path text = data / "speech.txt";
        std::FILE* f = std::fopen(text.c_str(), "w");
        const char* words[] = {"listen", "to",     "each", "sentence", "then",   "say",     "it",
                               "again",  "slowly", "the",  "train",    "leaves", "at",      "seven",
                               "could",  "you",    "tell", "me",       "way",    "station", "please"};
        unsigned seed = 7;
        for (int line = 0; line < 60; ++line) {
            const int n = 6 + line % 9;
            for (int i = 0; i < n; ++i) {
                seed = seed * 1103515245u + 12345u;
                std::fprintf(f, "%s%s", i ? " " : "", words[(seed >> 16) % (sizeof words / sizeof *words)]);
            }
            std::fprintf(f, ".\n");
        }
        std::fclose(f);
        runCommand("espeak-ng -s 160 -f '" + text.string() + "' -w '" + speech.string() + "'");
    }
    const std::string d = std::to_string(seconds);
    runCommand(
        "ffmpeg -v error -y -stream_loop -1 -i '" + speech.string() +
        "' -f lavfi -i "
        "\"aevalsrc=exprs='0.25*sin(2*PI*t*220*pow(2,floor(mod(t*4,8))/12))+0.12*sin(2*PI*t*110*pow(2,"
        "floor(mod(t,4))*5/12))+0.05*sin(2*PI*t*880*pow(2,floor(mod(t*8,5))/"
        "12))|0.22*sin(2*PI*t*220*pow(2,floor("
        "mod(t*4,8))/12)+0.3)+0.12*sin(2*PI*t*165)+0.05*sin(2*PI*t*660*pow(2,floor(mod(t*8,7))/"
        "12))':s=44100:d=" +
        d +
        "\" -filter_complex \"[0]aresample=44100,pan=stereo|c0=c0|c1=0.85*c0,volume='if(lt(mod(t,60),30),1.0,"
        "0.15)':eval=frame[s];[1]volume='if(lt(mod(t,60),30),0.2,1.0)':eval=frame[m];[s][m]amix=inputs=2:"
        "duration=shortest:normalize=0\" -t " +
        d + " -c:a libmp3lame -b:a 128k -joint_stereo 1 '" + mp3.string() + ".part.mp3'");
    fs::rename(mp3.string() + ".part.mp3", mp3);
    return mp3;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path data = argc > 1 ? fs::path(argv[1]) : fs::path(CVN_BENCH_DATA);
    std::printf("Preparing the MP3s in %s ...\n", data.c_str());
    const fs::path ten = makeProgramme(data, "ten_minutes.mp3", 600);
    const fs::path hour = makeProgramme(data, "one_hour.mp3", 3600);
    const fs::path frame = data / "one_frame.mp3";
    if (!fs::exists(frame))
        runCommand("ffmpeg -v error -y -i '" + ten.string() + "' -t 0.02 -c copy '" + frame.string() + "'");
    const fs::path wav = data / "out.wav";
    const fs::path digest = data / "out.tmp";

    std::printf("Timing, %d runs each ...\n", kRuns);
    const Times startup = medianOf([&] { return timeProgram({"mpg123", "-q", "-t", frame.string()}); });
    const Times ours = medianOf([&] {
        fs::remove(wav);
        return timeCall([&] {
            if (vcMp3ToWav(ten.c_str(), wav.c_str(), nullptr) != 0) std::exit(1);
        });
    });
    const Times theirs = medianOf([&] {
        fs::remove(wav);
        return timeProgram({"mpg123", "-q", "-w", wav.string(), ten.string()});
    });
    const Times digestTimes = medianOf([&] {
        return timeCall([&] {
            vcInitMakingDigestProcess(hour.c_str(), digest.c_str(), 40);
            vcMakeMp3DigestThread(nullptr);
            if (vcGetMakeDigestPercentage() != 1000) std::exit(1);
        });
    });
    const Times decodeHour = medianOf([&] { return timeProgram({"mpg123", "-q", "-t", hour.string()}); });
    fs::remove(wav);

    const double mpg123Wav = theirs.cpu - startup.cpu;
    const double mpg123Hour = decodeHour.cpu - startup.cpu;
    std::printf("\nmedian of %d runs                          CPU s    wall s\n", kRuns);
    std::printf("mpg123 start-up (one frame)              %7.3f  %7.3f\n", startup.cpu, startup.wall);
    std::printf("vcMp3ToWav, 10 min                       %7.3f  %7.3f\n", ours.cpu, ours.wall);
    std::printf("mpg123 -w, 10 min (less start-up)        %7.3f  %7.3f\n", mpg123Wav, theirs.wall);
    std::printf("MP3 digest, 1 hour                       %7.3f  %7.3f\n", digestTimes.cpu, digestTimes.wall);
    std::printf("mpg123 -q -t, 1 hour (less start-up)     %7.3f  %7.3f\n", mpg123Hour, decodeHour.wall);
    std::printf("\nvcMp3ToWav CPU / mpg123 -w CPU          %6.2f  (target at most 0.75)  load %s\n",
                ours.cpu / mpg123Wav, cvn::bench::loadAverage().c_str());
    std::printf("digest CPU / mpg123 -q -t CPU           %6.2f  (target at most 0.5)   load %s\n",
                digestTimes.cpu / mpg123Hour, cvn::bench::loadAverage().c_str());
    std::printf("digest wall time                        %6.2f s (target at most 0.5 s; %u cores)\n",
                digestTimes.wall, std::thread::hardware_concurrency());
    return 0;
}
