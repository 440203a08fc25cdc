// Figures of the lesson player, printed one per line (run under xvfb-run):
//   - hand-over to idle (NotFormalLesson, OpenSndFile, OpenLessonEx, shown; every
//     pane loaded, the first sentence highlighted in the page, the strip painted)
//     of a 1,000-sentence MP3 + LRC lesson: in a fresh process, with the web
//     engine started (median of 5), and without a digest (it is built first);
//   - a reload with new pages (OpenLessonEx "", -1, regenerate), median of 5;
//   - Alt+H twice (all marks off and on, until the page shows them), median of 5;
//   - recitation start and stop (until the page shows the last sentence covered or
//     back), median of 5;
//   - a sentence change while playing until the page shows the new highlight (the next
//     sentence, and a jump of seven that always scrolls), median of 50;
//   - the hand-over of a lesson of 15,001 entries.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bindings/pellowdll.h"
#include "core/globals.h"
#include "core/settings.h"
#include "figures.h"
#include "lesson/playlessonexform.h"
#include "media_fixtures.h"
#include "platform/web/webpane.h"
#include "player/handoff.h"
#include "player/panes/lesson_panes.h"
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
double handOver(std::unique_ptr<PlayLessonExForm>& window, const QString& sound, const QString& book) {
    window.reset();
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

}  // namespace

int main() {
    cvn::bench::WindowBenchHome home(
        {.folders = {"vtr", "wavegraph", "alltmpfile", "tmpwav", "booklib", "notebook"}});
    SaveAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "0");
    player::playerState().g_nLessonSource = player::kSourceUserLesson;  // closing asks nothing

    writeLesson(home, "lesson", 1000, 1100);
    const QString sound = QString::fromStdString(home.path("lesson.mp3").string());
    const QString book = importLesson(home, "lesson");
    const QString digest = vtrmain::g_szAppPath + "/wavegraph/lesson.tmp";

    std::unique_ptr<PlayLessonExForm> window;
    // The first hand-over builds the digest (and starts the web engine); the next
    // in a new window of this process is timed as the fresh-process figure would
    // be less the engine: both are printed.
    const double withoutDigestCold = handOver(window, sound, book);
    std::printf("hand-over, 1000 sentences, fresh process, digest built first: %.0f ms\n", withoutDigestCold);
    std::vector<double> warm;
    for (int i = 0; i < 5; ++i) warm.push_back(handOver(window, sound, book));
    std::printf("hand-over, 1000 sentences, web engine started, fresh digest: %.0f ms (median of 5)\n",
                median(warm));
    fs::remove(digest.toStdString());
    std::printf("hand-over, 1000 sentences, web engine started, digest built first: %.0f ms\n",
                handOver(window, sound, book));

    std::vector<double> reloads;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        window->OpenLessonEx(QString(), -1, -1, 0, 0);
        while (!highlighted(*window, window->state().g_nCurSentenceNo)) QCoreApplication::processEvents();
        reloads.push_back(msSince(t));
    }
    std::printf("reload with new pages: %.0f ms (median of 5)\n", median(reloads));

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
        window->btPlay_Click();
        std::vector<double> changes;
        for (int n = 1; n <= 50; ++n) {
            QElapsedTimer t;
            t.start();
            window->core().SetCurSentenceTxt(n * step);
            while (!highlighted(*window, n * step)) QCoreApplication::processEvents();
            changes.push_back(msSince(t));
        }
        window->btStop_Click();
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
    std::printf("hand-over, 15001 entries, fresh digest: %.0f ms (%d entries)\n",
                handOver(window, largeSound, largeBook), window->state().g_nLessonSentenceNum);
    window.reset();
    return 0;
}
