// Figures of the video player, printed one per line (run under xvfb-run):
//   - a two-hour video with a 1,500-line book: the hand-over to the first frame
//     drawn with the subtitle pane loaded (the median of three);
//   - a subtitle offset on 5,000 entries with the marks bar painted again;
//   - the subtitle times of a 5,000-record book written back (the median of five);
//   - the sentence repeat with margins: how far past its end the sound plays
//     before it is back at the start (50 loops, measured on the sound as played).
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figures.h"
#include "heard_loops.h"
#include "lesson/video/playvideosrtform.h"
#include "lesson/video/script_book.h"
#include "lesson/video/video_policy.h"
#include "media_fixtures.h"
#include "platform/media/mediaplayer.h"
#include "platform/media/videosurface.h"
#include "platform/ui/dialogs.h"
#include "player/core/manual_clock.h"
#include "player/core/player_core.h"
#include "player/panes/lesson_panes.h"
#include "player/waveform/marks_bar.h"
#include "player/waveform/waveform_strip.h"
#include "player/window/handoff.h"
#include "qt_core_app.h"
#include "recording_view.h"
#include "ui/bindings/pellowdll.h"
#include "window_bench.h"

namespace fs = std::filesystem;
namespace pellow = bindings::pellow;

namespace {

using cvn::bench::median;
using cvn::bench::msSince;

std::string srtTime(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

// A book of `count` subtitles of 1 s every `everyMs`.
QString makeBook(cvn::test::TempHome& home, const std::string& name, int count, int everyMs) {
    std::string srt;
    for (int i = 0; i < count; ++i) {
        const int start = 1000 + i * everyMs;
        srt += std::to_string(i + 1) + "\r\n" + srtTime(start) + " --> " + srtTime(start + 1000) +
               "\r\nLine " + std::to_string(i) + " of the film says something.\r\n\r\n";
    }
    cvn::test::writeFile(home.path(name + ".srt"), srt);
    const QString book = QString::fromStdString(home.path(name + ".vtj").string());
    pellow::bcPellowBook_ImportSrt("film.mkv", QString::fromStdString(home.path(name + ".srt").string()),
                                   book);
    return book;
}

// A two-hour video: a small moving picture at two frames a second and a quiet tone.
QString twoHourVideo() {
    const fs::path folder = fs::path(CVN_BENCH_DATA);
    const fs::path video = folder / "two_hours.mkv";
    if (!fs::exists(video)) {
        fs::create_directories(folder);
        const std::string command =
            "ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=2:duration=7200 -f lavfi -i "
            "sine=frequency=300:sample_rate=8000:duration=7200 -c:v libx264 -preset ultrafast -c:a libopus "
            "-b:a "
            "8k -ac 1 \"" +
            video.string() + "\"";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "the video was not made\n");
    }
    return QString::fromStdString(video.string());
}

void openFigures(cvn::test::TempHome& home) {
    const QString video = twoHourVideo();
    const QString book = makeBook(home, "film", 1500, 4000);
    std::vector<double> opens;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        auto* window = new lesson::video::PlayVideoSrtForm;
        window->NotFormalLesson(0);
        window->OpenSndFile(video);
        window->OpenLessonEx(book, -2, -1, 0, 0);
        window->showPlayer();
        window->Rewind();
        window->btPlay_Click();
        cvn::test::waitFor([&] { return window->picture()->framesDrawn() >= 1; }, 20000);
        opens.push_back(msSince(t));
        if (!window->scriptPane()->isLoaded()) std::fprintf(stderr, "the subtitles did not load\n");
        window->close();
        delete window;
    }
    std::printf(
        "2-hour video, 1500-line book: hand-over to the first frame with subtitles: %.0f ms (median of 3)\n",
        median(opens));
}

void offsetFigures(cvn::test::TempHome& home) {
    const QString book = makeBook(home, "offset", 5000, 1400);
    lesson::video::PlayVideoSrtForm window;
    window.NotFormalLesson(0);
    window.OpenSndFile(twoHourVideo());
    window.OpenLessonEx(book, -2, -1, 0, 0);
    window.showPlayer();
    platform::ui::setInputObserver([](const platform::ui::InputRequest&) { return QString("300"); });
    std::vector<double> offsets;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        window.lbAdjust_Click();
        window.strip().marksBar()->repaint();  // painted now, not at the next event
        offsets.push_back(msSince(t));
    }
    platform::ui::setInputObserver({});
    std::printf("offset on %d entries with the marks bar painted: %.2f ms (median of 5)\n",
                window.state().g_nLessonSentenceNum, median(offsets));
}

void writeBackFigures(cvn::test::TempHome& home) {
    const int count = 5000;
    const QString book = makeBook(home, "writeback", count, 1400);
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
        writes.push_back(msSince(t));
    }
    std::printf("write-back of a %d-record book: %.1f ms (median of 5)\n", count, median(writes));
}

// The sound goes to a WAV file with a click 10 ms after the repeat's start; each
// loop's length in that sound, less the span's, is how far past the end it played.
void marginRepeatFigures(cvn::test::TempHome& home) {
    cvn::test::Pcm tone;
    tone.tone(4000, 440, 0.02);
    const int a = 1000, b = 1400;  // the subtitle; the repeat runs over [700, 1700]
    tone.click(static_cast<std::size_t>(tone.rate) * (a - 300 + 10) / 1000);
    const fs::path wav = home.path("margin.wav"), heard = home.path("margin-heard.wav");
    cvn::test::writeWav(wav, tone);
    platform::media::MediaOutputs outputs = platform::media::MediaOutputs::null();
    outputs.audioFile = QString::fromStdString(heard.string());
    {
        const lesson::video::VideoPolicy policy;
        player::PlayerState state;
        platform::media::MediaPlayer media(outputs);
        player::ManualClock clock(player::ManualClock::Pace::RealTime);
        player::test::RecordingView view(player::test::mainWindowTags());
        player::PlayerCore core(state, media, clock, view, policy);
        core.SetFileName(QString::fromStdString(wav.string()));
        state.g_nFileLength = core.GetFileLength() - 400;
        core.breaks().assign({a}, {b});
        state.g_nLessonSentenceNum = 1;
        core.SetStatus(player::kStatusIdle);
        core.SetCurSentenceEx(0);
        core.btRepeatSentence_Click();
        const std::uintmax_t enough = 55u * 22050 * 2 * (b - a + 600) / 1000;
        clock.advanceUntil([&] { return fs::exists(heard) && fs::file_size(heard) > enough; }, 120000);
    }
    const std::vector<double> past = cvn::bench::loopOvershootsMs(heard, b - a + 600);
    if (past.empty()) return (void)std::printf("margin repeat: no loop heard\n");
    std::printf(
        "margin repeat (%d loops, sound as played): past the end by %.2f ms median, %.2f ms at most\n",
        static_cast<int>(past.size()), median(past), *std::max_element(past.begin(), past.end()));
}

}  // namespace

int main() {
    cvn::bench::WindowBenchHome home(
        {.folders = {"vtr", "wavegraph", "alltmpfile", "tmpwav", "booklib", "segment"}, .menuForm = true});
    writeBackFigures(home);
    marginRepeatFigures(home);
    offsetFigures(home);
    openFigures(home);
    return 0;
}
