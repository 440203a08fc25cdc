// Figures of the cloze exercise on a 1,000-sentence lesson, one per line (run
// under xvfb-run), each the median of five or six runs with the web engine warm,
// and the machine's load averages before and after:
//   - from the cloze procedure (random words, one in three) to the first blank
//     having the focus;
//   - marking with about half of the blanks right, and trying again, each until
//     the page has done what the step asked of it;
//   - the problem page and the answer page together.
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "exercises/cloze/cloze_launch.h"
#include "exercises/cloze/clozeform.h"
#include "figures.h"
#include "platform/codepage.h"
#include "platform/ui/desktop.h"
#include "platform/web/webpane.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "window_bench.h"

namespace fs = std::filesystem;

namespace {

using cvn::bench::median;
using cvn::bench::msSince;
using cvn::bench::pump;

struct BenchHost : cloze::ClozeHost {
    int slot = -1;
    ClozeForm* form = nullptr;
    fs::path folder;
    int clozeBookSlot() const override { return slot; }
    int clozeLessonNo() const override { return 0; }
    bool clozeOnlyMarked() const override { return false; }
    void hideForCloze() override {}
    void showAfterCloze() override {}
    void DoCloze(int showChinese, int mode, int wordSource, int difficulty) override {
        form = cloze::startCloze(*this, {showChinese, mode, wordSource, difficulty}, folder);
    }
};

// The first line of /proc/loadavg: the load averages over 1, 5 and 15 minutes.
std::string loadAverages() {
    char line[128] = {};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(line, sizeof line, f)) line[0] = 0;
        std::fclose(f);
    }
    std::string text(line);
    const std::size_t third = text.find(' ', text.find(' ', text.find(' ') + 1) + 1);
    return text.substr(0, third);
}

struct Figures {
    std::vector<double> starts, marks, retries, prints;
    int blanks = 0;
};

// One exercise: opened, every other blank filled, marked, tried again, printed.
// Each step is timed until the page answers after it, so what the step asked of
// the page is done.
bool measureRun(BenchHost& host, Figures& figures, bool keepStart) {
    QElapsedTimer t;
    t.start();
    host.DoCloze(0, 1, 4, 3);
    if (!host.form) {
        std::fprintf(stderr, "the cloze window did not open\n");
        return false;
    }
    platform::web::WebPane* pane = host.form->pane();
    auto focused = [&] { return pane->evaluateKit("document.activeElement.id").toString() == "Blk0"; };
    while (!focused() && t.elapsed() < 10000) pump(5);
    if (keepStart) figures.starts.push_back(msSince(t));
    figures.blanks = host.form->words().size();
    // Every other blank gets its word.
    pane->evaluateKit(
        "(function(){var i=document.getElementsByTagName('input');for(var k=0;k<i.length;k+=2)"
        "i[k].value=document.getElementById('answ'+i[k].id.substring(3)).getAttribute('name');})()");
    auto settle = [&] { pane->evaluateKit("1"); };
    settle();
    t.restart();
    host.form->lbSubmit_click();
    settle();
    figures.marks.push_back(msSince(t));
    t.restart();
    host.form->lbRedo_click();
    settle();
    figures.retries.push_back(msSince(t));
    t.restart();
    host.form->lbPrintProblem_click();
    host.form->lbPrintAnswer_click();
    figures.prints.push_back(msSince(t));
    host.form->close();
    pump(100);
    return true;
}

}  // namespace

int main() {
    cvn::bench::WindowBenchHome home({.folders = {"alltmpfile"}});
    SaveUserSetting("ClozePrintProblemHint", "0");
    platform::ui::setOpenUrlObserver([](const QUrl&) { return true; });

    std::string lyrics = "$Long lesson||long.mp3\r\n";
    for (int i = 0; i < 1000; ++i) {
        lyrics += "[00:00.50]Sentence number " + std::to_string(i) +
                  " says something about the weather and the people today.\r\n";
        lyrics +=
            platform::codepage::utf8ToAnsi("这是第" + std::to_string(i) + "句，说的是今天的天气和人们.") +
            "\r\n";
    }
    cvn::test::writeFile(home.path("long.lrc"), lyrics);
    auto path = [&](const char* name) { return QString::fromStdString(home.path(name).string()); };
    if (bindings::pellow::bcPellowBook_ImportMp3Lrc(path("long.mp3"), path("long.lrc"), path("long.dat"), 0,
                                                    0, 1, 0)
            .value_or(-1) != 0) {
        std::fprintf(stderr, "the lesson was not imported\n");
        return 1;
    }
    BenchHost host;
    host.folder = home.path("alltmpfile");
    host.slot = bindings::pellow::bcPellowBook_Open(path("long.dat"), "r+b").value_or(-1);

    std::printf("load averages before: %s\n", loadAverages().c_str());
    Figures figures;
    for (int run = 0; run < 6; ++run)
        if (!measureRun(host, figures, run > 0)) return 1;  // the first run warms the engine
    std::printf("lesson: 1000 sentences, %d random blanks (one word in three)\n", figures.blanks);
    std::printf("DoCloze to the first blank focused (incl. the 200 ms focus delay): %.0f ms (median of 5)\n",
                median(figures.starts));
    std::printf("marking, until the page has shown the marks: %.1f ms (median of 6)\n",
                median(figures.marks));
    std::printf("trying again, until the page has emptied the blanks: %.1f ms (median of 6)\n",
                median(figures.retries));
    std::printf("problem and answer pages: %.1f ms (median of 6)\n", median(figures.prints));
    std::printf("load averages after: %s\n", loadAverages().c_str());
    return 0;
}
