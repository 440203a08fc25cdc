// The UI thread's work for each recorded buffer while a tape records (the
// buffer written to the tape, its level, WM_KEYUP VK_F4 sent to the main
// window, the level posted to the level bar), timed buffer by buffer over real
// capture fed by ALSA's file plugin at 44.1 kHz 16-bit stereo. Reports the
// median and the 99.9th percentile, and the capture ring's length in seconds.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "capture_feed.h"
#include "platform/audio/capture.h"
#include "platform/ui/messagefilters.h"
#include "test_env.h"

namespace ui = platform::ui;
using Clock = std::chrono::steady_clock;

namespace {

constexpr unsigned kMmWimData = 0x3C0;
constexpr int kBuffers = 20000;

template <typename Fn>
Fn* bind(void* library, const char* name) {
    return reinterpret_cast<Fn*>(::dlsym(library, name));
}

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
}

void BM_TapeBufferWork(benchmark::State& state) {
    // Enough stereo frames for every buffer, and a second more.
    cvn::test::CaptureFeed::instance().setCountingInput(std::uint64_t{kBuffers} * 1256 / 4 + 44100, 2);
    cvn::test::TempHome home;
    void* library = ::dlopen(CVN_BIN_DIR "/libqbsupervtr2013.so", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        state.SkipWithError("libqbsupervtr2013.so does not load");
        return;
    }
    auto setWndProc = bind<int(int, int)>(library, "vcSetWaveInAndOutWndProc");
    auto setMainWnd = bind<int(int)>(library, "vcSetMainWnd");
    auto setLevelBar = bind<int(int)>(library, "vcSetRecordingVolumeBarHandle");
    auto openInput = bind<int(int, int, int)>(library, "vcWaveInOpenForTape");
    auto closeInput = bind<int()>(library, "vcWaveInCloseForTape");
    auto newTape = bind<int(int, int, int, const char*)>(library, "vcNewTapeFile");
    auto record = bind<int()>(library, "vcRecordTape");
    auto closeTape = bind<int(int)>(library, "vcCloseWaveFile");

    int keys = 0, levels = 0;
    const ui::WindowHandle hidden =
        ui::registerWindow([](unsigned, ui::MessageParam, ui::MessageParam) { return ui::MessageResult(0); });
    const ui::WindowHandle main = ui::registerWindow([&](unsigned m, ui::MessageParam, ui::MessageParam) {
        keys += m == ui::kWmKeyUp;
        return ui::MessageResult(0);
    });
    const ui::WindowHandle bar = ui::registerWindow([&](unsigned, ui::MessageParam, ui::MessageParam) {
        ++levels;
        return ui::MessageResult(0);
    });
    setWndProc(0, hidden);
    setMainWnd(main);
    setLevelBar(bar);

    // In front of the library's filter: time what lies behind it.
    std::vector<double> micros;
    micros.reserve(kBuffers);
    ui::FilterId timer = 0;
    timer = ui::installMessageFilter(hidden, [&](unsigned m, ui::MessageParam w, ui::MessageParam l) {
        if (m != kMmWimData) return std::optional<ui::MessageResult>();
        const auto start = Clock::now();
        const ui::MessageResult r = ui::passOn(hidden, timer, m, w, l);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        return std::optional<ui::MessageResult>(r);
    });

    for (auto _ : state) {
        if (openInput(44100, 16, 2) != 1 || newTape(44100, 16, 2, "bench.wav") != 0 || record() != 1) {
            state.SkipWithError("capture fed from a file does not open");
            break;
        }
        while (static_cast<int>(micros.size()) < kBuffers)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        closeInput();
        closeTape(3);
    }
    if (!micros.empty()) {
        state.counters["buffers"] = static_cast<double>(micros.size());
        state.counters["median_us"] = percentile(micros, 0.5);
        state.counters["p999_us"] = percentile(micros, 0.999);
        state.counters["max_us"] = percentile(micros, 1.0);
    }
    if (auto stream = platform::audio::CaptureStream::open({44100, 16, 2}, 1256))
        state.counters["ring_s"] = static_cast<double>(stream->ringBytes()) / 176400.0;
    ui::unregisterWindow(hidden);
    ui::unregisterWindow(main);
    ui::unregisterWindow(bar);
    ::dlclose(library);
}
BENCHMARK(BM_TapeBufferWork)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    cvn::test::CaptureFeed::instance();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
