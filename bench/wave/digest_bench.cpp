// Digest of a one-hour 44.1 kHz 16-bit stereo WAV (about 635 MB). The WAV is
// made once in the temporary folder and read once before timing, so the runs
// read it from the page cache. The first run's digest is checked against the
// step-by-step definition (one step per read, level of the step's last sample,
// right channel).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "wave/digest_file.h"
#include "wave/digest_level.h"
#include "wave/wave_file.h"

namespace fs = std::filesystem;
using namespace cvn::wave;

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 3600;

fs::path benchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return fs::path(tmp && *tmp ? tmp : "/tmp") / "cvn-wave-bench";
}

std::string wavPath() { return platform::paths::toAnsi(benchFolder() / "hour.wav"); }
std::string digestPath() { return platform::paths::toAnsi(benchFolder() / "hour.tmp"); }

// Speech-like noise whose loudness changes every step, so every level byte differs.
void makeHourWav() {
    fs::create_directories(benchFolder());
    int para[5] = {};
    if (ReadWaveFilePara(wavPath(), para) == 1 && para[4] == kSeconds * 1000) return;
    CWaveFile w;
    w.SetFormat(kRate, 16, 2, wavPath());
    if (w.Create() != 1) std::abort();
    std::mt19937 rng(1);
    std::vector<std::int16_t> block(2 * kRate);
    for (int s = 0; s < kSeconds; ++s) {
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<std::int16_t>(static_cast<int>(rng() % 65536) - 32768);
        w.Write(block.data(), static_cast<std::uint32_t>(block.size() * 2));
    }
    if (w.Close() != 0) std::abort();
}

void warmPageCache() {
    std::FILE* f = platform::paths::openFile(wavPath(), "rb");
    std::vector<char> buf(8 << 20);
    while (std::fread(buf.data(), 1, buf.size(), f) > 0) {
    }
    std::fclose(f);
}

// The definition: one step (1764 frames, 7056 bytes) per read.
std::string stepByStepDigest() {
    CWaveFile w;
    w.SetFormatBlock({}, wavPath());
    if (w.OpenToRead() != 1) std::abort();
    const int s = digestSamplesPerStep(kRate, 40);
    std::vector<std::uint8_t> step(static_cast<std::size_t>(s) * 4);
    std::string out;
    for (int n; (n = w.Read(step.data(), static_cast<std::uint32_t>(step.size()))) > 0;)
        out.push_back(static_cast<char>(sampleLevel(step.data() + (n / 4 - 1) * 4 + 2, 2)));
    return out;
}

void BM_DigestOfOneHourWav(benchmark::State& state) {
    static bool checked = false;
    for (auto _ : state) {
        const DigestRunResult r = makeWaveDigest(wavPath(), digestPath(), 40);
        if (r.status != DigestRunResult::Done) state.SkipWithError("digest failed");
        benchmark::DoNotOptimize(r.steps);
    }
    if (!checked) {
        checked = true;
        const auto made = platform::files::readAll(platform::paths::fromAnsi(digestPath()));
        if (!made || *made != stepByStepDigest()) state.SkipWithError("digest differs from the step-by-step definition");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSeconds * kRate * 4);
    state.counters["steps"] = kSeconds * 25;
}
BENCHMARK(BM_DigestOfOneHourWav)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    makeHourWav();
    warmPageCache();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
