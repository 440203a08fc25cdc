// Figures of the video player, printed one per line (run under xvfb-run):
//   - the subtitle times of a 5,000-record book written back after an offset
//     (the median of five writes).
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bindings/pellowdll.h"
#include "lesson/video/script_book.h"
#include "player/core/sentence_breaks.h"
#include "test_env.h"

namespace pellow = bindings::pellow;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string srtTime(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

// A book of `count` subtitles of 1 s each, 400 ms apart.
QString makeBook(cvn::test::TempHome& home, int count) {
    std::string srt;
    for (int i = 0; i < count; ++i) {
        const int start = 1000 + i * 1400;
        srt += std::to_string(i + 1) + "\r\n" + srtTime(start) + " --> " + srtTime(start + 1000) +
               "\r\nLine " + std::to_string(i) + " of the film says something.\r\n\r\n";
    }
    cvn::test::writeFile(home.path("film.srt"), srt);
    const QString book = QString::fromStdString(home.path("film.vtj").string());
    pellow::bcPellowBook_ImportSrt("film.mkv", QString::fromStdString(home.path("film.srt").string()), book);
    return book;
}

void writeBackFigures(cvn::test::TempHome& home) {
    const int count = 5000;
    const QString book = makeBook(home, count);
    if (pellow::bcGetPellowBookSentenceNum(book).value_or(-1) != count) {
        std::fprintf(stderr, "the book was not made\n");
        return;
    }
    const int slot = pellow::bcPellowBook_Open(book, "rb").value_or(-1);
    pellow::LessonPagesRequest request;
    request.slot = slot;
    request.englishPage = QString::fromStdString(home.path("e.htm").string());
    request.soundPositions = true;
    pellow::LessonPagesResult pages;
    pellow::bcPellowBook_MakeHtml(request, pages);
    auto [starts, ends] = lesson::video::entriesFromPages(count, pages.starts, pages.ends, pages.count);
    lesson::video::ScriptWriteBack plan;
    plan.capture(starts, ends, lesson::video::storedTimesIn(slot));
    pellow::bcPellowBook_Close(slot);

    player::SentenceBreaks breaks;
    breaks.assign(starts, ends);
    std::vector<double> writes;
    for (int run = 0; run < 5; ++run) {
        breaks.shift(run % 2 ? -300 : 300, count, count * 1400 + 2000);
        QElapsedTimer t;
        t.start();
        if (!lesson::video::writeScriptTimes(book, plan, breaks.m_anSentenceStart, breaks.m_anSentenceEnd))
            std::fprintf(stderr, "the write-back failed\n");
        writes.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::printf("write-back of a %d-record book: %.1f ms (median of 5)\n", count, median(writes));
}

}  // namespace

int main() {
    cvn::test::TempHome home;
    writeBackFigures(home);
    return 0;
}
