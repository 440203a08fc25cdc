// The pop-up dictionary from the export call to the window on screen, and on to
// its word sound playing (espeak-ng speech through the sound centre and libmpv).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>

#include "lexpad_exports.h"
#include "library_state.h"
#include "mini_main_form.h"
#include "popup_exports.h"
#include "qt_app.h"
#include "sound/sound_centre.h"
#include "test_env.h"

namespace {

void BM_PopupShownThenSounding(benchmark::State& state) {
    cvn::test::guiApp();
    cvn::test::TempHome home;
    const int slot = bcEcDict_Open(CVN_BUILT_DICT "/cvndictec.idx", CVN_BUILT_DICT "/cvndictec.lib");
    lexpad::libraryState().soundCentre = vcSndCenter_Open(-1, 16, 22050, 1);
    double shownTotal = 0;
    double soundTotal = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        // Negative means not seen yet; the timer callback relies on that to record only the first
        // moment the window is visible.
        double shown = -1;
        double sounding = -1;
        QTimer poll;
        // Polls every millisecond, which limits how finely both moments are resolved. Sound is
        // looked for only once the window has been seen, and closing the window then ends the
        // pass.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            lexpad::TMiniMainForm* window = lexpad::openPopupWindow();
            if (!window) return;
            if (shown < 0 && window->isVisible()) shown = clock.nsecsElapsed() / 1e6;
            if (shown >= 0 && window->mciPlayer().isPlaying()) {
                sounding = clock.nsecsElapsed() / 1e6;
                window->close();
            }
        });
        poll.start(1);
        clock.start();
        // The timer can fire only while events are being processed, so both times are filled in
        // during this call; poll is stopped as soon as it returns.
        bcEcDict_PopSearchWnd(0, slot, "stopped", 100, 100, 50, 20, nullptr, 1, 1);
        poll.stop();
        // The library expects seconds: a sound heard after 250 ms is reported as 0.25. The
        // reported time therefore covers the whole way to the sound, and the counters below split
        // it at the window's appearance.
        state.SetIterationTime(sounding / 1000);
        shownTotal += shown;
        soundTotal += sounding - shown;
    }
    state.counters["shown_ms"] = shownTotal / static_cast<double>(state.iterations());
    state.counters["sound_after_shown_ms"] = soundTotal / static_cast<double>(state.iterations());
    vcSndCenter_Close(lexpad::libraryState().soundCentre);
    bcEcDict_Close(slot);
}
BENCHMARK(BM_PopupShownThenSounding)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
