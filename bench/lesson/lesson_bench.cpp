// Figures of the lesson player, each beside its target with the machine's load
// (run under xvfb-run or scripts/own-display.sh; beside_busy.sh runs it beside
// busy processes). A lesson is "on screen" when every pane of its layout shows its
// page painted, the first sentence is highlighted in the page and the strip has
// been painted. Each target figure is the median of 5 fresh processes, each
// started as the program starts (the main window shown, the engine kept warm from
// then on):
//   - a launch as with an MP3 and its LRC on the command line (the sound handed to
//     the lesson player as the main window shows), from the process's start;
//   - the first lesson after launch, from the open a second after the window shows
//     (as a learner's first click comes);
//   - a later lesson, opened a second after the one before was closed;
//   - a reload with new pages (OpenLessonEx "", -1, regenerate);
//   - a later lesson of 15,001 entries.
// Then, in this process: Alt+H twice, recitation start and stop, a sentence change
// while playing until the page shows it (medians). The lessons' digests exist
// (made once here first): lessons opened before.
//   lesson_bench          (LESSON_BENCH_COLD=1: nothing kept warm, to compare)
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "figures.h"
#include "lesson/lesson_registration.h"
#include "lesson/playlessonexform.h"
#include "media_fixtures.h"
#include "platform/web/warm_engine.h"
#include "platform/web/webpane.h"
#include "player/main/playfileexform.h"
#include "player/panes/lesson_panes.h"
#include "player/window/handoff.h"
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

constexpr int kFreshRuns = 5;
constexpr int kLearnerPauseMs = 1000;  // from a window shown to the learner's next click
constexpr int kLongestWaitMs = 60000;

const std::vector<std::string> kFolders = {"vtr", "wavegraph", "alltmpfile", "tmpwav", "booklib", "notebook"};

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

// Every pane of the layout shows its page painted.
bool panesShown(PlayLessonExForm& window) {
    const panes::LessonPanes& panes = *window.scriptPane();
    for (const panes::PaneFrame& frame : panes.arrangement().frames) {
        const platform::web::WebPane* pane = panes.pane(frame.id);
        if (!pane || !pane->isPageShown()) return false;
    }
    return true;
}

// When a lesson came, in ms from its open: the current sentence highlighted in the
// page (what earlier figures of this bench timed), and the lesson on screen (every
// pane painted too, and the strip); negative when it never did.
struct Came {
    double highlighted = -1;
    double onScreen = -1;
};

// Waits, at most a minute, until the lesson opened at since is on screen (the
// highlight is asked first: the page answers only between its tasks).
Came waitUntilOnScreen(PlayLessonExForm& window, const QElapsedTimer& since) {
    auto waitFor = [&](const std::function<bool()>& done) {
        while (!done()) {
            if (since.elapsed() > kLongestWaitMs) {
                std::fprintf(stderr, "the lesson was not on screen within a minute\n");
                return false;
            }
            QCoreApplication::processEvents();
        }
        return true;
    };
    Came came;
    if (!waitFor([&] { return highlighted(window, window.state().g_nCurSentenceNo); })) return came;
    came.highlighted = msSince(since);
    if (!waitFor([&] { return panesShown(window); })) return came;
    QCoreApplication::processEvents();
    came.onScreen = msSince(since);
    return came;
}

// The lesson player the main window handed the lesson to, once shown.
PlayLessonExForm* shownLessonPlayer() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* player = qobject_cast<PlayLessonExForm*>(top); player && player->isVisible()) return player;
    return nullptr;
}

// The lesson opened from the main window as the learner opens it, to on screen.
Came openFromMainWindow(PlayFileExForm& main, const fs::path& sound, PlayLessonExForm*& player) {
    QElapsedTimer t;
    t.start();
    main.BrowseSndFile(QString::fromStdString(sound.string()));
    player = shownLessonPlayer();
    return player ? waitUntilOnScreen(*player, t) : Came{};
}

// What a fresh process measures.
enum class Run { Launch, Later, Large };

// A fresh process as the program starts (the main window shown, the engine kept
// warm from then on; LESSON_BENCH_COLD=1: not) that opens the lessons (their LRC
// beside them, their digests copied from the driver's) and writes its figures to
// figureFile, each as on screen, then highlighted: a launch as the clock's
// seconds (the driver read it at the start), the others in milliseconds.
int freshChild(Run run, const std::vector<fs::path>& digests, const fs::path& sound, const char* figureFile) {
    cvn::bench::WindowBenchHome home({.folders = kFolders, .menuForm = true});
    SaveAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "0");
    for (const fs::path& digest : digests) {
        const fs::path own = home.path("wavegraph") / digest.filename();
        fs::copy_file(digest, own);
        fs::last_write_time(own, fs::last_write_time(digest));
    }
    lesson::registerLessonPlayer();
    PlayFileExForm main;
    main.show();
    std::vector<double> figures;
    PlayLessonExForm* player = nullptr;
    auto add = [&figures](const Came& came) {
        figures.push_back(came.onScreen);
        figures.push_back(came.highlighted);
        return came.onScreen >= 0;
    };
    if (run == Run::Launch) {
        // As the program's start-up: a command-line sound is handed over as the window shows.
        const Came launch = openFromMainWindow(main, sound, player);
        if (launch.onScreen < 0) return 5;
        const double now = cvn::bench::wallSeconds();
        figures = {now, now - (launch.onScreen - launch.highlighted) / 1000};
    } else {
        if (!qEnvironmentVariableIsSet("LESSON_BENCH_COLD")) platform::web::keepEngineWarm();
        cvn::bench::pump(kLearnerPauseMs);
        if (!add(openFromMainWindow(main, sound, player))) return 5;
        // The learner closes it and opens it again a second later. The close comes
        // from the event loop, as a click does: the window goes then, and its
        // engine with it, not during the next opening.
        QTimer::singleShot(0, player, &PlayLessonExForm::btWinClose_click);
        cvn::bench::pump(kLearnerPauseMs);
        if (!add(openFromMainWindow(main, sound, player))) return 5;
        if (run == Run::Later) {
            cvn::bench::pump(kLearnerPauseMs);
            QElapsedTimer t;
            t.start();
            player->OpenLessonEx(QString(), -1, -1, 0, 0);
            if (!add(waitUntilOnScreen(*player, t))) return 5;
        }
    }
    std::FILE* out = std::fopen(figureFile, "w");
    if (!out) return 4;
    for (double figure : figures) std::fprintf(out, "%.6f\n", figure);
    std::fclose(out);
    std::fflush(nullptr);
    std::_Exit(0);  // the figures are written; the windows' teardown is no part of them
}

const char* runName(Run run) {
    return run == Run::Launch ? "--launch" : run == Run::Later ? "--later" : "--large";
}

// Each figure of kFreshRuns fresh processes of one kind: its values, in the order
// the child writes them (a launch: seconds from the process's start).
std::vector<std::vector<double>> freshFigures(Run run, const std::vector<fs::path>& digests,
                                              const fs::path& sound) {
    const std::string self = fs::canonical("/proc/self/exe").string();
    const fs::path figureFile = fs::temp_directory_path() / ("lesson_bench_" + std::to_string(getpid()));
    std::vector<std::string> args{self, runName(run), figureFile.string(), sound.string()};
    for (const fs::path& digest : digests) args.push_back(digest.string());
    std::vector<std::vector<double>> figures;
    for (int i = 0; i < kFreshRuns; ++i) {
        const double start = cvn::bench::wallSeconds();
        cvn::bench::timeProgram(args);
        std::ifstream in(figureFile);
        std::vector<double> values;
        for (double value = 0; in >> value;) values.push_back(value);
        if (run == Run::Launch)
            for (double& value : values) value -= start;
        if (figures.size() < values.size()) figures.resize(values.size());
        for (std::size_t k = 0; k < values.size(); ++k) figures[k].push_back(values[k]);
    }
    fs::remove(figureFile);
    return figures;
}

void printFigure(const char* what, const std::vector<double>& values, const char* unit, double target) {
    std::printf("%-58s %7.*f %s  (target at most %g %s)  load %s\n", what, unit[0] == 's' ? 3 : 0,
                median(values), unit, target, unit, cvn::bench::loadAverage().c_str());
}

// A figure of the fresh processes (the k-th they write) beside its target, with
// when its sentence was highlighted in the page.
void printFreshFigure(const char* what, const std::vector<std::vector<double>>& figures, std::size_t k,
                      const char* unit, double target) {
    printFigure(what, figures.at(2 * k), unit, target);
    std::printf("   its sentence highlighted in the page (before the painting): %.*f %s\n",
                unit[0] == 's' ? 3 : 0, median(figures.at(2 * k + 1)), unit);
}

// One hand-over in this process as the main window makes it, to on screen. The
// window before closes first; the next opens the learner's pause later.
double handOver(std::unique_ptr<PlayLessonExForm>& window, const QString& sound, const QString& book) {
    window.reset();
    cvn::bench::pump(kLearnerPauseMs);
    QElapsedTimer t;
    t.start();
    window = std::make_unique<PlayLessonExForm>();
    window->NotFormalLesson(0);
    window->OpenSndFile(sound);
    window->OpenLessonEx(book, -2, -1, 0, 0);
    window->showPlayer();
    return waitUntilOnScreen(*window, t).onScreen;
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

// In play the next sentence becomes current (the pane scrolls when it runs off the
// bottom); a jump of seven sentences scrolls every time.
void printSentenceChangeTimes(PlayLessonExForm& window) {
    auto changeTimes = [&](int step) {
        window.core().SetCurSentenceEx(0);
        window.core().btPlay_Click();
        std::vector<double> changes;
        for (int n = 1; n <= 50; ++n) {
            QElapsedTimer t;
            t.start();
            window.core().SetCurSentenceTxt(n * step);
            while (!highlighted(window, n * step)) QCoreApplication::processEvents();
            changes.push_back(msSince(t));
        }
        window.core().btStop_Click();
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
}

// Every tenth sentence marked, then Alt+H twice until the page shows the last mark again.
void printMarkToggleTimes(PlayLessonExForm& window) {
    for (int n = 0; n < 1000; n += 10) {
        window.core().SetCurSentenceEx(n);
        window.btMarkSentence_Click();
    }
    platform::web::WebPane* pane = window.scriptPane()->englishPane();
    auto lastMark = [&] {
        return pane->evaluateKit("document.getElementById('ste990').style.textDecoration").toString();
    };
    std::vector<double> toggles;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        window.lesson().ShowAllMarkedSentences(false);
        window.lesson().ShowAllMarkedSentences(true);
        while (!lastMark().startsWith("underline")) QCoreApplication::processEvents();
        toggles.push_back(msSince(t));
    }
    std::printf("Alt+H twice, 100 marks: %.0f ms (median of 5)\n", median(toggles));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]).starts_with("--")) {
        const std::string mode = argv[1];
        const Run run = mode == "--launch" ? Run::Launch : mode == "--later" ? Run::Later : Run::Large;
        return freshChild(run, std::vector<fs::path>(argv + 4, argv + argc), argv[3], argv[2]);
    }
    cvn::bench::WindowBenchHome home({.folders = kFolders});
    SaveAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "0");
    player::playerState().g_nLessonSource = player::kSourceUserLesson;  // closing asks nothing
    // As the program's start-up.
    if (!qEnvironmentVariableIsSet("LESSON_BENCH_COLD")) platform::web::keepEngineWarm();

    writeLesson(home, "lesson", 1000, 1100);
    writeLesson(home, "large", 15001, 100);
    const QString sound = QString::fromStdString(home.path("lesson.mp3").string());
    const QString largeSound = QString::fromStdString(home.path("large.mp3").string());
    const QString book = importLesson(home, "lesson");
    const QString largeBook = importLesson(home, "large");
    const fs::path digest = home.path("wavegraph/lesson.tmp");
    const fs::path largeDigest = home.path("wavegraph/large.tmp");

    // The digests the fresh processes find.
    std::unique_ptr<PlayLessonExForm> window;
    handOver(window, largeSound, largeBook);
    handOver(window, sound, book);
    window.reset();

    std::printf("median of %d fresh processes, %ld cores\n", kFreshRuns, sysconf(_SC_NPROCESSORS_ONLN));
    const auto launch = freshFigures(Run::Launch, {digest}, sound.toStdString());
    printFreshFigure("launch with an MP3 and its LRC to the lesson on screen", launch, 0, "s", 1.0);
    const auto later = freshFigures(Run::Later, {digest}, sound.toStdString());
    printFreshFigure("first lesson after launch, 1000 sentences, open to on screen", later, 0, "ms", 500);
    printFreshFigure("later lesson, 1000 sentences", later, 1, "ms", 200);
    printFreshFigure("reload with new pages, 1000 sentences", later, 2, "ms", 120);
    const auto large = freshFigures(Run::Large, {largeDigest}, largeSound.toStdString());
    std::printf("first lesson after launch, 15001 entries: %.0f ms (median)\n", median(large.at(0)));
    printFreshFigure("later lesson, 15001 entries", large, 1, "ms", 1000);

    handOver(window, sound, book);
    fs::remove(digest);
    std::printf("later lesson, 1000 sentences, its digest made anew: %.0f ms\n",
                handOver(window, sound, book));
    printMarkToggleTimes(*window);
    printRecitationTimes(*window);
    printSentenceChangeTimes(*window);
    window.reset();
    return 0;
}
