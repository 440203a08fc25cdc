// Figures of the lesson panes, printed one per line (run under xvfb-run):
//   - OpenLessonEx of a 2,000-sentence script to panes that answer events (a
//     hit test in the laid-out page), with the web engine warm (the median of
//     five loads);
//   - ThinkEnglish: recitation on, until the page has every word hidden;
//   - one search step (the median of 200 steps through the text).
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "figures.h"
#include "media_fixtures.h"
#include "platform/codepage.h"
#include "player/main/playfileexform.h"
#include "player/panes/lesson_panes.h"
#include "player/panes/lesson_text.h"
#include "window_bench.h"

namespace fs = std::filesystem;

using cvn::bench::median;
using cvn::bench::msSince;

int main() {
    cvn::bench::WindowBenchHome home(
        {.folders = {"vtr", "wavegraph", "alltmpfile", "tmpwav", "listen", "segment"}, .menuForm = true});

    cvn::test::writeMp3(home.path("long.mp3"), cvn::test::speech("Good morning."), 64);
    std::string script;
    for (int i = 0; i < 2000; ++i) {
        script += "Sentence number " + std::to_string(i) + " says something about the weather today.\r\n";
        script +=
            platform::codepage::utf8ToAnsi("这是第" + std::to_string(i) + "句，说的是今天的天气.") + "\r\n";
    }
    cvn::test::writeFile(home.path("long.txt"), script);

    PlayFileExForm window;
    window.show();
    window.BrowseSndFile(QString::fromStdString(home.path("long.mp3").string()));
    panes::LessonText& lesson = window.lesson();
    if (!window.scriptPane()->englishPane() || !lesson.hasEnglishSentence(1999)) {
        std::fprintf(stderr, "the script did not load\n");
        return 1;
    }
    std::vector<double> loads;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        window.OpenLessonEx("alltmpfile/tmpscript.dat", -2, -1, 0, 0);
        // Answering events: the page is laid out where the learner clicks.
        const QVariant hit = window.scriptPane()->englishPane()->evaluateKit(
            "(function(){var e=document.elementFromPoint(60,20);return e?e.tagName:'';})()");
        if (hit.toString().isEmpty()) std::fprintf(stderr, "the pane did not answer a hit test\n");
        loads.push_back(msSince(t));
    }
    std::printf("OpenLessonEx, 2000 sentences, warm engine: %.0f ms (median of 5), best %.0f ms\n",
                median(loads), *std::min_element(loads.begin(), loads.end()));

    // Recitation over the whole text, as over a medium with a sentence per line.
    window.state().g_nSentenceCount = 2000;
    QElapsedTimer t;
    t.start();
    lesson.ThinkEnglish(false);
    // The changes are applied in page order: once the last word is grey, all are.
    const QVariant colour = window.scriptPane()->englishPane()->evaluateKit(
        "(function(){var l=document.querySelectorAll('label[id^=ste]');var "
        "a=l[l.length-1].querySelectorAll('a');"
        "return l[l.length-1].id+' '+getComputedStyle(a[a.length-1]).color;})()");
    std::printf("ThinkEnglish to every word hidden: %.0f ms (last word: %s)\n", msSince(t),
                qPrintable(colour.toString()));

    std::vector<double> steps;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer s;
        s.start();
        window.SearchWord("English", "weather", 0);
        steps.push_back(msSince(s));
    }
    std::printf("Search step: %.1f ms (median of 200), largest %.1f ms\n", median(steps),
                *std::max_element(steps.begin(), steps.end()));
    return 0;
}
