// Figures of the alignment editor, printed one per line (run under xvfb-run or
// with QT_QPA_PLATFORM=offscreen):
//   - opening a 2,000-sentence lesson (1,000 of them aligned) on a one-hour MP3
//     whose digest is there, to idle (median of 5);
//   - saving a span with its checks against every other sentence (median of 50);
//   - how far past its end a repeated span plays before the player reports it
//     back at its start (50 loops, polled every millisecond).
// The one-hour MP3 (a quiet tone, LAME) is made on the first run and kept.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "figures.h"
#include "media_fixtures.h"
#include "platform/media/mediaplayer.h"
#include "player/core/player_state.h"
#include "ui/bindings/library.h"
#include "ui/bindings/pellowdll.h"
#include "userlesson/editlessonform.h"
#include "userlesson/lesson_book.h"
#include "window_bench.h"

namespace fs = std::filesystem;
using userlesson::EditLessonForm;

namespace {

using cvn::bench::median;

const fs::path kData = CVN_BENCH_DATA;
constexpr int kSentences = 2000;
constexpr int kSentenceMs = 1800;

fs::path oneHourMp3() {
    const fs::path path = kData / "one_hour_tone.mp3";
    if (fs::exists(path)) return path;
    fs::create_directories(kData);
    cvn::test::Pcm pcm;
    pcm.tone(3600 * 1000, 300, 0.05);
    // A constant bit rate needs no Info frame: the encoded frames are what counts.
    cvn::test::writeMp3(kData / "part.mp3", pcm, 32);
    if (!fs::exists(kData / "part.mp3") || fs::file_size(kData / "part.mp3") < 3600u * 32000 / 8 * 9 / 10) {
        std::fprintf(stderr, "cannot make the one-hour MP3\n");
        std::exit(1);
    }
    fs::rename(kData / "part.mp3", path);
    return path;
}

// 2,000 sentences; the first 1,000 aligned 1.8 s apart.
void makeLesson(const QString& mp3) {
    std::string lines;
    for (int i = 0; i < kSentences; ++i)
        lines += "Sentence number " + std::to_string(i + 1) + " of the lesson.\r\n";
    cvn::test::writeFile("alltmpfile/lines.txt", lines);
    bindings::call<int>(bindings::pellow::library(), "bcPellowBook_ConvertFromLineFileEx",
                        "booklib/bench.dat", "alltmpfile/lines.txt", 0);
    userlesson::LessonBook book("booklib/bench.dat", "r+b");
    for (int i = 0; i < kSentences / 2; ++i) {
        book.setSoundFile(i, mp3);
        book.setSpan(i, i * kSentenceMs, i * kSentenceMs + kSentenceMs - 300);
    }
}

void openAndSaveFigures(const QString& mp3) {
    std::vector<double> opens;
    for (int run = 0; run < 6; ++run) {
        QElapsedTimer clock;
        clock.start();
        EditLessonForm editor;
        editor.OpenLesson("booklib/bench.dat", mp3);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (editor.status() != userlesson::kEditIdle || editor.sentenceList()->count() != kSentences)
            std::fprintf(stderr, "the lesson did not open to idle\n");
        // The first run makes the digest behind its dialog.
        if (run > 0) opens.push_back(seconds);
        if (run < 5) continue;

        std::vector<double> saves;
        player::PlayerState& s = player::playerState();
        for (int i = kSentences / 2; i < kSentences / 2 + 50; ++i) {
            editor.sentenceList()->setCurrentRow(i);
            editor.lsWord_Click();
            editor.SetClipStatus(2);
            s.g_nRepeatStartPos = i * kSentenceMs;
            s.g_nRepeatEndPos = i * kSentenceMs + kSentenceMs - 300;
            QElapsedTimer save;
            save.start();
            editor.btSave_Click();
            saves.push_back(save.nsecsElapsed() / 1e6);
            editor.btStop_Click();
        }
        std::printf(
            "2,000-sentence lesson on a one-hour MP3 with its digest, open to idle: %.3f s (median of 5)\n",
            median(opens));
        std::printf(
            "save of a span with its checks (and the saved span's start): %.2f ms median, %.2f ms at most\n",
            median(saves), *std::max_element(saves.begin(), saves.end()));

        // A span of 400 ms repeated by the player itself; the position is polled every millisecond.
        editor.SetClipStatus(2);
        s.g_nRepeatStartPos = 600000;
        s.g_nRepeatEndPos = 600400;
        editor.btPlaySeg_click();
        std::vector<double> late;
        QElapsedTimer clock2;
        clock2.start();
        int previous = editor.player().positionMs();
        double loopStart = -1;
        while (late.size() < 50 && clock2.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            editor.player().processEvents();
            const int p = editor.player().positionMs();
            const double now = clock2.nsecsElapsed() / 1e6;
            if (loopStart < 0 && p >= 600000 && p < 600100) loopStart = now - (p - 600000);
            if (loopStart >= 0 && p < previous - 200) {
                late.push_back(now - loopStart - 400);
                loopStart = now - (p - 600000);
            }
            previous = p;
            QThread::usleep(1000);
        }
        editor.btStop_Click();
        if (late.empty())
            std::printf("span loop: no loop seen\n");
        else
            std::printf(
                "span loop (%d loops, as the position reports it): back at the start %.1f ms past the end "
                "(median), %.1f ms at most\n",
                static_cast<int>(late.size()), median(late), *std::max_element(late.begin(), late.end()));
    }
}

}  // namespace

int main() {
    cvn::bench::WindowBenchHome home({.folders = {"booklib", "wavegraph", "alltmpfile", "tmpwav"}});
    const QString mp3 = QString::fromStdString(oneHourMp3().string());
    makeLesson(mp3);
    openAndSaveFigures(mp3);
    return 0;
}
