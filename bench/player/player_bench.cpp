// Figures of the player, printed one per line (run under xvfb-run or with
// QT_QPA_PLATFORM=offscreen; `taskset -c 0` for the one-core figures):
//   - the digest worker alone on a one-hour 128 kbit/s MP3;
//   - the main window's open of that MP3 to idle with the waveform ready, without
//     its digest (the worker runs behind the progress dialog) and with it;
//   - how far past B a repeated span A-B plays before it is back at A (50 loops,
//     measured on the sound mpv plays): the median and the largest, in ms.
// The one-hour MP3 is made on the first run (LAME through ffmpeg) and kept.
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "figures.h"
#include "heard_loops.h"
#include "libs/common/wave/digest_scale.h"
#include "media_fixtures.h"
#include "platform/media/mediaplayer.h"
#include "player/main/playfileexform.h"
#include "qt_core_app.h"
#include "ui/bindings/hxcomm2013.h"
#include "window_bench.h"

namespace fs = std::filesystem;

namespace {

using cvn::bench::median;

const fs::path kData = CVN_BENCH_DATA;

// Ten minutes of pink noise with a tone, six times over: one hour of 128 kbit/s stereo.
fs::path oneHour() {
    const fs::path path = kData / "one_hour.mp3";
    if (fs::exists(path)) return path;
    fs::create_directories(kData);
    const fs::path ten = kData / "ten_minutes.mp3";
    const std::string cmd =
        "ffmpeg -v error -y -f lavfi -i anoisesrc=color=pink:amplitude=0.25:sample_rate=44100:duration=600 "
        "-f lavfi -i sine=frequency=330:sample_rate=44100:duration=600 "
        "-filter_complex \"[0][1]amix=inputs=2,pan=stereo|c0=c0|c1=0.7*c0\" -c:a libmp3lame -b:a 128k "
        "-write_xing 0 -f mp3 \"" +
        ten.string() + "\"";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "cannot make %s\n", ten.c_str());
        std::exit(1);
    }
    std::ifstream in(ten, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::ofstream out(path.string() + ".part", std::ios::binary);
    for (int i = 0; i < 6; ++i) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    fs::rename(path.string() + ".part", path);
    return path;
}

double workerSeconds(const QString& mp3, const QString& digest) {
    QElapsedTimer clock;
    clock.start();
    bindings::hxcomm::vcInitMakingDigestProcess(mp3, digest, cvn::wave::kDigestStepMs);
    bindings::hxcomm::vcCreateMakingDigestThread();
    while (bindings::hxcomm::vcGetMakeDigestPercentage().value_or(1001) < 1000) QThread::msleep(2);
    return clock.nsecsElapsed() / 1e9;
}

double openSeconds(PlayFileExForm& window, const QString& mp3) {
    QElapsedTimer clock;
    clock.start();
    window.BrowseSndFile(mp3);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (window.state().g_nPlayerStatus != player::kStatusIdle || window.state().g_bDigestReady == 0)
        std::fprintf(stderr, "the open did not end idle with a digest\n");
    window.btCloseFile_Click();
    return seconds;
}

void openFigures(const fs::path& home) {
    const QString mp3 = QString::fromStdString(oneHour().string());
    const QString digest = QString::fromStdString((home / "wavegraph" / "one_hour.tmp").string());
    std::vector<double> worker, without, with;
    PlayFileExForm window;
    for (int run = 0; run < 3; ++run) {
        fs::remove(digest.toStdString());
        worker.push_back(workerSeconds(mp3, digest));
        fs::remove(digest.toStdString());
        without.push_back(openSeconds(window, mp3));
        with.push_back(openSeconds(window, mp3));
    }
    std::printf("one-hour MP3, digest worker alone:         %.3f s (median of 3)\n", median(worker));
    std::printf("open to idle, digest made behind the dialog: %.3f s (worker + %.3f s)\n", median(without),
                median(without) - median(worker));
    std::printf("open to idle, digest already there:         %.3f s\n", median(with));
}

// The loop is measured on what mpv plays: the sound goes to a WAV file, with a
// click 10 ms after A; each loop's length in that sound, less B - A, is how far
// past B the span played before it was back at A.
void loopFigures(const fs::path& home) {
    cvn::test::Pcm tone;
    tone.tone(3000, 440, 0.02);
    const int a = 1000, b = 1400;
    tone.click(static_cast<std::size_t>(tone.rate) * (a + 10) / 1000);
    const fs::path wav = home / "loop.wav";
    const fs::path heard = home / "loop-heard.wav";
    cvn::test::writeWav(wav, tone);
    platform::media::MediaOutputs outputs = platform::media::MediaOutputs::null();
    outputs.audioFile = QString::fromStdString(heard.string());
    {
        platform::media::MediaPlayer player(outputs);
        // Everything before the sound starts: the file keeps all it is given.
        player.open(QString::fromStdString(wav.string()));
        player.setLoop(a, b);
        player.setPositionMs(a);
        player.play();
        cvn::test::waitFor(
            [&] { return fs::exists(heard) && fs::file_size(heard) > 60u * 22050 * 2 * (b - a) / 1000; },
            30000);
    }
    const std::vector<double> past = cvn::bench::loopOvershootsMs(heard, b - a);
    if (past.empty()) {
        std::printf("A-B loop: no loop heard\n");
        return;
    }
    std::printf("A-B loop (%d loops, sound as played): past B by %.2f ms median, %.2f ms at most\n",
                static_cast<int>(past.size()), median(past), *std::max_element(past.begin(), past.end()));
}

}  // namespace

int main() {
    cvn::bench::WindowBenchHome home(
        {.folders = {"vtr", "wavegraph", "alltmpfile", "tmpwav"}, .menuForm = true});
    loopFigures(home.home());
    openFigures(home.home());
    return 0;
}
