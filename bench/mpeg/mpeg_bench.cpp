// Decoding speed of the suite's MPEG decoder against libmpg123 on the same 10-minute
// 128 kbit/s 44.1 kHz stereo MP3 in the same run, and the digest worker on a one-hour MP3.
// The MP3s are made on the first run (LAME through ffmpeg) and kept in the build folder.
#include <benchmark/benchmark.h>
#include <mpg123.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mpeg/decoder_session.h"

extern "C" {
int vcInitMakingDigestProcess(const char* sourcePath, const char* digestPath, int intervalMs);
int vcMakeMp3DigestThread(void*);
int vcGetMakeDigestPercentage();
}

namespace fs = std::filesystem;

namespace {

const fs::path kData = CVN_BENCH_DATA;

// Pink noise with a tone: a full spectrum, so every part of the decoder works.
fs::path tenMinutes() {
    const fs::path path = kData / "ten_minutes.mp3";
    if (fs::exists(path)) return path;
    fs::create_directories(kData);
    const std::string cmd =
        "ffmpeg -v error -y -f lavfi -i anoisesrc=color=pink:amplitude=0.25:sample_rate=44100:duration=600 "
        "-f lavfi -i sine=frequency=330:sample_rate=44100:duration=600 "
        "-filter_complex \"[0][1]amix=inputs=2,pan=stereo|c0=c0|c1=0.7*c0\" -c:a libmp3lame -b:a 128k "
        "-write_xing 0 -f mp3 \"" +
        path.string() + ".part\" && mv \"" + path.string() + ".part\" \"" + path.string() + "\"";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "cannot make %s\n", path.c_str());
    return path;
}

// Six ten-minute streams one after the other: one hour of 128 kbit/s stereo.
fs::path oneHour() {
    const fs::path path = kData / "one_hour.mp3";
    if (fs::exists(path)) return path;
    const fs::path ten = tenMinutes();
    if (!fs::exists(ten)) return path;
    std::ifstream in(ten, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::ofstream out(path.string() + ".part", std::ios::binary);
    for (int i = 0; i < 6; ++i) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    fs::rename(path.string() + ".part", path);
    return path;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int64_t decodeOurs(const fs::path& file) {
    mpeg::DecoderSession session(file.string());
    int64_t frames = 0;
    while (session.nextBlock() == 0) frames += session.block().frames;
    return frames;
}

int64_t decodeMpg123(const fs::path& file) {
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    int64_t bytes = 0;
    if (h && mpg123_open(h, file.c_str()) == MPG123_OK) {
        static std::vector<unsigned char> buffer(1 << 16);
        size_t done = 0;
        int r;
        while ((r = mpg123_read(h, buffer.data(), buffer.size(), &done)) == MPG123_OK ||
               r == MPG123_NEW_FORMAT)
            bytes += static_cast<int64_t>(done);
        bytes += static_cast<int64_t>(done);
        mpg123_close(h);
    }
    mpg123_delete(h);
    return bytes / 4;
}

void BM_DecodeTenMinutes(benchmark::State& state) {
    const fs::path file = tenMinutes();
    int64_t frames = 0;
    for (auto _ : state) benchmark::DoNotOptimize(frames = decodeOurs(file));
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(frames) / 44100.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeTenMinutes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Mpg123TenMinutes(benchmark::State& state) {
    const fs::path file = tenMinutes();
    int64_t frames = 0;
    for (auto _ : state) benchmark::DoNotOptimize(frames = decodeMpg123(file));
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(frames) / 44100.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mpg123TenMinutes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Both decoders in turn, on one thread's CPU time; the best of each over the iterations.
void BM_RatioToMpg123(benchmark::State& state) {
    const fs::path file = tenMinutes();
    double ours = 1e9, theirs = 1e9;
    for (auto _ : state) {
        double t0 = threadSeconds();
        benchmark::DoNotOptimize(decodeOurs(file));
        double t1 = threadSeconds();
        benchmark::DoNotOptimize(decodeMpg123(file));
        double t2 = threadSeconds();
        ours = std::min(ours, t1 - t0);
        theirs = std::min(theirs, t2 - t1);
    }
    state.counters["ours_s"] = ours;
    state.counters["mpg123_s"] = theirs;
    state.counters["ratio"] = ours / theirs;
}
BENCHMARK(BM_RatioToMpg123)->Unit(benchmark::kMillisecond)->Iterations(5);

// The digest worker's MPEG path on one hour of sound (run on the calling thread).
void BM_DigestOneHour(benchmark::State& state) {
    const fs::path file = oneHour();
    const fs::path digest = kData / "one_hour.tmp";
    for (auto _ : state) {
        vcInitMakingDigestProcess(file.c_str(), digest.c_str(), 40);
        vcMakeMp3DigestThread(nullptr);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::error_code ec;
    state.counters["digest_bytes"] = static_cast<double>(fs::file_size(digest, ec));
    state.counters["result"] = vcGetMakeDigestPercentage();
    state.counters["max_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_DigestOneHour)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    mpg123_init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mpg123_exit();
    return 0;
}
