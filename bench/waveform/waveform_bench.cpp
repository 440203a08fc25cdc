// The sound strip of a one-hour medium (a 90,000-byte digest of speech-like
// levels): painting the 2,560-pixel waveform pane at every zoom through the
// common library's digest drawer, moving the tape head every 100 ms (the columns
// repainted are counted), splitting the medium at its silences as the
// splitting dialog does (the sentence file written and read back), and filling
// the sentence list dialog with 15,000 sentences.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include <QListWidget>
#include "core_fixture.h"

#include "player/dialogs/sentencelistform.h"
#include "player/waveform/wave_graph_pane.h"
#include "player/waveform/waveform_strip.h"

extern "C" {
int vcDigestFile_Open(const char* path);
void vcDigestFile_Draw(int handle, int hdc, int height, int width, int startMs, int bytesPerTwoPixels,
                       int msPerByte);
int vcDigestFile_MakeAutoSentenceFile(int handle, const char* path, int level, int steps, int msPerByte);
int vcReadTmpIdx(std::int32_t* starts, int count);
}

namespace fs = std::filesystem;
using namespace player;

namespace {

constexpr int kHourMs = 3600 * 1000;
constexpr int kWidth = 2560;

// Sentences of 1.5 to 6 s at speech levels, pauses of 0.6 to 1.5 s near silence.
fs::path makeHourDigest() {
    const fs::path folder = fs::temp_directory_path() / "cvn-waveform-bench";
    fs::create_directories(folder);
    const fs::path path = folder / "hour.tmp";
    std::mt19937 rng(7);
    std::vector<unsigned char> bytes;
    while (bytes.size() < kHourMs / player::kDigestStepMs) {
        const int loud = 38 + static_cast<int>(rng() % 113), quiet = 15 + static_cast<int>(rng() % 23);
        for (int i = 0; i < loud; ++i) bytes.push_back(static_cast<unsigned char>(12 + rng() % 100));
        for (int i = 0; i < quiet; ++i) bytes.push_back(static_cast<unsigned char>(rng() % 5));
    }
    bytes.resize(kHourMs / player::kDigestStepMs);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

int hourDigest() {
    static const int handle = vcDigestFile_Open(makeHourDigest().c_str());
    return handle;
}

struct Host : WaveformHost {
    void sentenceAtPress(int, PressOrigin) override {}
};

// Passes the core's drawing calls on to the strip, as a window does.
struct StripView : test::RecordingView {
    explicit StripView(WaveformStrip& strip) : strip(strip) {}
    void repaint(PlayerPane pane) override { strip.repaint(pane); }
    void tapeHeadMoved(int positionMs) override { strip.tapeHeadMoved(positionMs); }
    WaveformStrip& strip;
};

// A shown window with the strip of a one-hour medium, idle.
struct Scene {
    Scene() {
        window.resize(kWidth + 40, 120);
        rig.view.also = &view;
        strip.attach(rig.core, host);
        strip.place(20, 30, kWidth, 51, 9, 11);
        strip.setDigestDrawer([](int hdc, int h, int w, int start, int ratio, int step) {
            vcDigestFile_Draw(hourDigest(), hdc, h, w, start, ratio, step);
        });
        rig.state.g_nFileLength = kHourMs;
        rig.core.SetStatus(kStatusIdle);
        window.show();
        QApplication::processEvents();
    }
    void zoom(int ratio, int start) {
        rig.core.waveWindow().m_nZoomRatio = rig.core.waveWindow().m_nRulerStep = ratio;
        rig.core.CountWindowWidth();
        rig.core.SetWindowStartPos(start);
        QApplication::processEvents();
    }

    test::CoreRig rig;
    Host host;
    QWidget window;
    WaveformStrip strip{&window, WaveformConfig::mainWindow()};
    StripView view{strip};
};

Scene& scene() {
    static Scene* s = new Scene;
    return *s;
}

// A full paint of the pane: the digest, marks and end line drawn, then shown.
void BM_PaintPane(benchmark::State& state) {
    Scene& s = scene();
    const int ratio = static_cast<int>(state.range(0));
    s.zoom(ratio, ratio >= 70 ? 0 : kHourMs / 2);
    for (auto _ : state) {
        s.strip.waveGraph()->invalidate();
        s.strip.waveGraph()->repaint();
    }
    state.counters["span_s"] = s.rig.core.waveWindow().m_nWindowLen / 1000.0;
    state.counters["columns"] = s.strip.waveGraph()->lastPaintedColumns();
}
// Ratio 1 is 20 ms a pixel; 70 shows the whole hour.
BENCHMARK(BM_PaintPane)->Arg(1)->Arg(2)->Arg(8)->Arg(32)->Arg(70)->Unit(benchmark::kMillisecond);

// The position timer's tick while playing: the head moves 100 ms and its columns are repainted.
void BM_MoveHead(benchmark::State& state) {
    Scene& s = scene();
    s.zoom(static_cast<int>(state.range(0)), 600000);
    const int span = s.rig.core.waveWindow().m_nWindowLen;
    int pos = 600000, maxColumns = 0;
    long columns = 0, ticks = 0;
    for (auto _ : state) {
        pos += 100;
        if (pos >= 600000 + span) {  // stay inside the window: paging is a full paint, measured above
            state.PauseTiming();
            pos = 600000;
            s.rig.core.MoveTapeHead(pos);
            QApplication::processEvents();
            state.ResumeTiming();
        }
        s.rig.core.MoveTapeHead(pos);
        QApplication::processEvents();
        const int painted = s.strip.waveGraph()->lastPaintedColumns();
        columns += painted;
        maxColumns = std::max(maxColumns, painted);
        ++ticks;
    }
    state.counters["columns_avg"] = double(columns) / double(ticks);
    state.counters["columns_max"] = maxColumns;
}
BENCHMARK(BM_MoveHead)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

// The split at silences: one pass over the digest writes "tmp.sen", which is read back into the starts.
void BM_SplitAtSilences(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "cvn-waveform-bench";
    fs::current_path(folder);
    const int handle = hourDigest();
    int count = 0;
    for (auto _ : state) {
        count = vcDigestFile_MakeAutoSentenceFile(handle, "tmp.sen", 7, 10, player::kDigestStepMs);
        std::vector<std::int32_t> starts(static_cast<std::size_t>(count) + 201);
        vcReadTmpIdx(starts.data(), count);
        benchmark::DoNotOptimize(starts.data());
    }
    state.counters["sentences"] = count;
}
BENCHMARK(BM_SplitAtSilences)->Unit(benchmark::kMillisecond);

// The sentence list dialog filled with the 15,000 sentences of a long medium, then shown.
void BM_FillSentenceList(benchmark::State& state) {
    Scene& s = scene();
    constexpr int kSentences = 15000;
    s.rig.state.redimSentenceStarts(kSentences + 200);
    for (int i = 0; i < kSentences; ++i) s.rig.state.g_anSentenceStart[static_cast<std::size_t>(i)] = i * 240;
    s.rig.state.g_nSentenceCount = kSentences;
    s.rig.core.DuplicateSentenceInfo();
    SentenceListForm dialog(QString(), &s.window);
    dialog.show();
    for (auto _ : state) {
        dialog.fill(s.rig.core.breaks(), s.rig.state);
        dialog.lsSentence->setCurrentRow(kSentences / 2);
        QApplication::processEvents();
    }
    state.counters["lines"] = dialog.lsSentence->count();
}
BENCHMARK(BM_FillSentenceList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CVN_MEDIA_OUTPUT", "null");
    test::startApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
