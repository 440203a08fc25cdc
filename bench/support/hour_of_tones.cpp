/*
 * Builds the hour-long MP3 from one repeated minute and runs the registered benchmarks inside a Qt
 * application.
 */
#include "hour_of_tones.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>

#include "media_fixtures.h"

namespace cvn::bench {

HourOfTonesHome::HourOfTonesHome() {
    cvn::test::Pcm minute;
    // 15 times 3.5 s plus 0.5 s makes 60 s.
    for (int i = 0; i < 15; ++i) minute.tone(3500, 300 + 20 * i).silence(500);
    cvn::test::Pcm hour;
    for (int i = 0; i < 60; ++i) hour.append(minute);
    cvn::test::writeMp3(home.path("hour.mp3"), hour, 128);
    std::filesystem::create_directories(home.path("alltmpfile"));
}

int runBenchmarksInGuiApp(int argc, char** argv) {
    qputenv("CVN_MEDIA_OUTPUT", "null");
    // Qt is shown only the program name, so the flags are left for the benchmark library.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

}  // namespace cvn::bench
