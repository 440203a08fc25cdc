// Figures of the lesson player, each beside its target with the machine's load
// (run under xvfb-run or scripts/own-display.sh):
//   - a launch as with an MP3 and its LRC on the command line (the main window
//     shown, the sound opened and handed to the lesson player at once, as the
//     program's start-up does) to the lesson idle: every pane loaded, the
//     first sentence highlighted in the page, the strip painted; median of 5 fresh
//     processes;
//   - the first lesson after launch, from the open (a second after the first window
//     shows, as a learner's first click comes; the engine kept warm from the window's
//     showing on, as the program does) to idle; median of 5 fresh processes;
//   - a later lesson in the same process, a second after the one before closed
//     (median of 5), without a digest, a reload
//     with new pages (OpenLessonEx "", -1, regenerate), median of 5;
//   - Alt+H twice (all marks off and on, until the page shows them), median of 5;
//   - recitation start and stop (until the page shows the last sentence covered or
//     back), median of 5;
//   - a sentence change while playing until the page shows the new highlight (the next
//     sentence, and a jump of seven that always scrolls), median of 50;
//   - the hand-over of a lesson of 15,001 entries, later in the process.
// The lessons' digests exist (made once by the driver): a lesson opened before.
//   lesson_bench          (LESSON_BENCH_COLD=1: nothing kept warm, to compare)
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "figures.h"
#include "lesson/lesson_registration.h"
#include "lesson/playlessonexform.h"
#include "media_fixtures.h"
#include "platform/web/warm_engine.h"
#include "platform/web/webpane.h"
#include "player/handoff.h"
#include "player/panes/lesson_panes.h"
#include "player/playfileexform.h"
#include "process_times.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "window_bench.h"

namespace fs = std::filesystem;
using lesson::PlayLessonExForm;

namespace {

using cvn::bench::median;
using cvn::bench::msSince;

std::string tag(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "[%02d:%02d.%02d]", ms / 60000, ms / 1000 % 60, ms % 1000 / 10);
    return text;
}

// count sentences of stepMs each (a tone, then silence) as an MP3 and its LRC.
void writeLesson(const cvn::test::TempHome& home, const std::string& name, int count, int stepMs) {
    cvn::test::Pcm pcm;
    pcm.silence(300);
    for (int i = 0; i < count; ++i)
        pcm.tone(stepMs * 2 / 3, 300 + i % 7 * 40).silence(stepMs - stepMs * 2 / 3);
    cvn::test::writeMp3(home.path(name + ".mp3"), pcm, 64);
    std::string lrc;
    for (int i = 0; i < count; ++i)
        lrc += tag(300 + i * stepMs) + "Sentence number " + std::to_string(i) +
               " says something about the weather.\r\n";
    cvn::test::writeFile(home.path(name + ".lrc"), lrc);
}

QString importLesson(const cvn::test::TempHome& home, const std::string& name) {
    const QString book = QString::fromStdString("alltmpfile/" + name + ".dat");
    bindings::pellow::bcPellowBook_ImportMp3Lrc(QString::fromStdString(home.path(name + ".mp3").string()),
                                                QString::fromStdString(home.path(name + ".lrc").string()),
                                                book, 0, 0, 0, 0);
    return book;
}

bool highlighted(PlayLessonExForm& window, int n) {
    platform::web::WebPane* pane = window.scriptPane()->englishPane();
    if (!pane) return false;
    const QString colour =
        pane->evaluateKit(
                QString("(function(){var e=document.getElementById('ste%1');return e?e.style.color:'';})()")
                    .arg(n))
            .toString();
    return !colour.isEmpty() && colour != "rgb(0, 0, 0)";
}

// One hand-over as the main window makes it, until idle with the first sentence highlighted.
// The window before closes first; the next opens the learner's pause later (the
// main window back, the open dialog answered).
double handOver(std::unique_ptr<PlayLessonExForm>& window, const QString& sound, const QString& book,
                int pauseMs = 1000) {
    window.reset();
    cvn::bench::pump(pauseMs);
    QElapsedTimer t;
    t.start();
    window = std::make_unique<PlayLessonExForm>();
    window->NotFormalLesson(0);
    window->OpenSndFile(sound);
    const double sound_ms = msSince(t);
    window->OpenLessonEx(book, -2, -1, 0, 0);
    const double lesson_ms = msSince(t);
    window->showPlayer();
    if (qEnvironmentVariableIsSet("LESSON_BENCH_PARTS"))
        std::printf("  (window + sound %.0f ms, lesson %.0f ms)\n", sound_ms, lesson_ms - sound_ms);
    while (!highlighted(*window, window->state().g_nCurSentenceNo)) QCoreApplication::processEvents();
    QCoreApplication::processEvents();  // the strip's paint
    return msSince(t);
}

// Recitation on (every word covered) and off (every word back), each until the
// page shows it on the last sentence; median of 5 each.
void printRecitationTimes(PlayLessonExForm& window) {
    platform::web::WebPane* pane = window.scriptPane()->englishPane();
    auto lastWordCovered = [&] {
        const QString last = QString::number(window.state().g_nLessonSentenceNum - 1);
        return pane->evaluateKit("getComputedStyle(document.getElementById('ste" + last +
                                 "').children[2]).backgroundColor")
                   .toString() == "rgb(224, 224, 224)";
    };
    std::vector<double> starts, stops;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        window.ThinkEnglish(0);
        while (!lastWordCovered()) QCoreApplication::processEvents();
        starts.push_back(msSince(t));
        t.restart();
        window.btStopThinking_Click();
        while (lastWordCovered()) QCoreApplication::processEvents();
        stops.push_back(msSince(t));
    }
    std::printf("recitation start, 1000 sentences: %.0f ms (median of 5), largest %.0f ms\n", median(starts),
                *std::max_element(starts.begin(), starts.end()));
    std::printf("recitation stop, 1000 sentences: %.0f ms (median of 5), largest %.0f ms\n", median(stops),
                *std::max_element(stops.begin(), stops.end()));
}

constexpr int kFreshRuns = 5;

// The lesson player the main window handed the lesson to, once shown.
PlayLessonExForm* shownLessonPlayer() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* player = qobject_cast<PlayLessonExForm*>(top); player && player->isVisible()) return player;
    return nullptr;
}

// A fresh process as the program starts (the engine kept warm, the main window
// shown) that opens sound (its LRC beside it, its digest made before by the
// driver) at once or a second after the window shows, and writes the steady
// clock at the open and when the lesson is idle into timeFile.
int freshChild(const fs::path& sound, const fs::path& digest, const char* timeFile, bool clickLater) {
    cvn::bench::WindowBenchHome home(
        {.folders = {"vtr", "wavegraph", "alltmpfile", "tmpwav", "booklib", "notebook"}, .menuForm = true});
    SaveAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "0");
    const fs::path ownDigest = home.path("wavegraph") / digest.filename();
    fs::copy_file(digest, ownDigest);
    fs::last_write_time(ownDigest, fs::last_write_time(digest));
    lesson::registerLessonPlayer();
    PlayFileExForm main;
    main.show();
    // As the program's start-up: a command-line sound is handed over as the window
    // shows, and the engine is kept warm from then on (LESSON_BENCH_COLD=1: not, to
    // compare).
    if (clickLater) {
        if (!qEnvironmentVariableIsSet("LESSON_BENCH_COLD")) platform::web::keepEngineWarm();
        cvn::bench::pump(1000);
    }
    const double opened = cvn::bench::wallSeconds();
    main.BrowseSndFile(QString::fromStdString(sound.string()));
    PlayLessonExForm* player = shownLessonPlayer();
    if (!player) return 3;
    QElapsedTimer waited;
    waited.start();
    while (!highlighted(*player, player->state().g_nCurSentenceNo)) {
        if (waited.elapsed() > 60000) {
            std::fprintf(stderr, "the lesson was not shown within a minute\n");
            return 5;
        }
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();  // the strip's paint
    const double idle = cvn::bench::wallSeconds();
    std::FILE* out = std::fopen(timeFile, "w");
    if (!out) return 4;
    std::fprintf(out, "%.6f %.6f\n", opened, idle);
    std::fclose(out);
    std::fflush(nullptr);
    std::_Exit(0);  // the figures are written; the windows' teardown is no part of them
}

struct FreshFigures {
    double launchToIdle = 0;  // seconds from the process's start
    double openToIdle = 0;    // ms from the open a second after the window shows
};

FreshFigures freshFigures(const fs::path& sound, const fs::path& digest) {
    const std::string self = fs::canonical("/proc/self/exe").string();
    const fs::path timeFile = fs::temp_directory_path() / ("lesson_bench_" + std::to_string(getpid()));
    auto run = [&](const char* mode) {
        const double start = cvn::bench::wallSeconds();
        cvn::bench::timeProgram({self, mode, sound.string(), digest.string(), timeFile.string()});
        std::ifstream in(timeFile);
        double opened = 0, idle = 0;
        in >> opened >> idle;
        return std::pair{start, std::pair{opened, idle}};
    };
    std::vector<double> launches, opens;
    for (int i = 0; i < kFreshRuns; ++i) {
        const auto [start, launch] = run("--launch");
        launches.push_back(launch.second - start);
        const auto [ignored, later] = run("--open-later");
        opens.push_back((later.second - later.first) * 1000);
    }
    fs::remove(timeFile);
    return {median(launches), median(opens)};
}

void printFigure(const char* what, double value, const char* unit, double target) {
    std::printf("%-58s %7.*f %s  (target at most %g %s)  load %s\n", what, unit[0] == 's' ? 3 : 0, value,
                unit, target, unit, cvn::bench::loadAverage().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && (std::string(argv[1]) == "--launch" || std::string(argv[1]) == "--open-later"))
        return freshChild(argv[2], argv[3], argv[4], std::string(argv[1]) == "--open-later");
    cvn::bench::WindowBenchHome home(
        {.folders = {"vtr", "wavegraph", "alltmpfile", "tmpwav", "booklib", "notebook"}});
    SaveAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "0");
    player::playerState().g_nLessonSource = player::kSourceUserLesson;  // closing asks nothing
    // As the program's start-up.
    if (!qEnvironmentVariableIsSet("LESSON_BENCH_COLD")) platform::web::keepEngineWarm();

    writeLesson(home, "lesson", 1000, 1100);
    const QString sound = QString::fromStdString(home.path("lesson.mp3").string());
    const QString book = importLesson(home, "lesson");
    const QString digest = vtrmain::g_szAppPath + "/wavegraph/lesson.tmp";

    std::unique_ptr<PlayLessonExForm> window;
    handOver(window, sound, book);  // makes the digest the fresh processes find
    std::printf("median of %d fresh processes, %ld cores\n", kFreshRuns, sysconf(_SC_NPROCESSORS_ONLN));
    const FreshFigures fresh = freshFigures(sound.toStdString(), digest.toStdString());
    printFigure("launch with an MP3 and its LRC to the lesson idle", fresh.launchToIdle, "s", 1.0);
    printFigure("first lesson after launch, 1000 sentences, open to idle", fresh.openToIdle, "ms", 500);

    std::vector<double> warm;
    for (int i = 0; i < 5; ++i) warm.push_back(handOver(window, sound, book));
    printFigure("later lesson, 1000 sentences (median of 5)", median(warm), "ms", 200);
    fs::remove(digest.toStdString());
    std::printf("later lesson, 1000 sentences, its digest made anew: %.0f ms\n",
                handOver(window, sound, book));

    std::vector<double> reloads;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        window->OpenLessonEx(QString(), -1, -1, 0, 0);
        while (!highlighted(*window, window->state().g_nCurSentenceNo)) QCoreApplication::processEvents();
        reloads.push_back(msSince(t));
    }
    printFigure("reload with new pages (median of 5)", median(reloads), "ms", 120);
    // Every tenth sentence marked, then Alt+H twice until the page shows the last mark again.
    for (int n = 0; n < 1000; n += 10) {
        window->core().SetCurSentenceEx(n);
        window->btMarkSentence_Click();
    }
    platform::web::WebPane* pane = window->scriptPane()->englishPane();
    auto lastMark = [&] {
        return pane->evaluateKit("document.getElementById('ste990').style.textDecoration").toString();
    };
    std::vector<double> toggles;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        window->lesson().ShowAllMarkedSentences(false);
        window->lesson().ShowAllMarkedSentences(true);
        while (!lastMark().startsWith("underline")) QCoreApplication::processEvents();
        toggles.push_back(msSince(t));
    }
    std::printf("Alt+H twice, 100 marks: %.0f ms (median of 5)\n", median(toggles));
    printRecitationTimes(*window);

    // In play the next sentence becomes current (the pane scrolls when it runs off the
    // bottom); a jump of seven sentences scrolls every time.
    auto changeTimes = [&](int step) {
        window->core().SetCurSentenceEx(0);
        window->core().btPlay_Click();
        std::vector<double> changes;
        for (int n = 1; n <= 50; ++n) {
            QElapsedTimer t;
            t.start();
            window->core().SetCurSentenceTxt(n * step);
            while (!highlighted(*window, n * step)) QCoreApplication::processEvents();
            changes.push_back(msSince(t));
        }
        window->core().btStop_Click();
        return changes;
    };
    const std::vector<double> next = changeTimes(1);
    std::printf(
        "sentence change in play (next sentence) to the panes: %.1f ms (median of 50), largest %.1f ms\n",
        median(next), *std::max_element(next.begin(), next.end()));
    const std::vector<double> jumps = changeTimes(7);
    std::printf(
        "jump of 7 sentences (always scrolled) to the panes: %.1f ms (median of 50), largest %.1f ms\n",
        median(jumps), *std::max_element(jumps.begin(), jumps.end()));

    writeLesson(home, "large", 15001, 100);
    const QString largeSound = QString::fromStdString(home.path("large.mp3").string());
    const QString largeBook = importLesson(home, "large");
    handOver(window, largeSound, largeBook);  // its digest
    const double large = handOver(window, largeSound, largeBook);
    std::printf("   (%d entries)\n", window->state().g_nLessonSentenceNum);
    printFigure("later lesson, 15001 entries", large, "ms", 1000);
    window.reset();
    return 0;
}
