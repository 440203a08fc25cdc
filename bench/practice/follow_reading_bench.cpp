// Follow-reading at minute 50 of a one-hour 128 kbit/s MP3: Page Down to the
// standard playing (clip cut, its digest made, the player started), and the end
// of a 10 s recording to its waveform drawn (digest made and painted).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdio>

#include "follow_reading_devices.h"
#include "hour_of_tones.h"
#include "media_fixtures.h"
#include "platform/canvas.h"
#include "platform/media/mediaplayer.h"
#include "platform/paths.h"
#include "qt_core_app.h"
#include "sentence.h"
#include "sentence_sound_source.h"
#include "wave/digest_file.h"
#include "wave/digest_scale.h"

namespace {

// Both benchmarks run against one shared lesson, built on first use: a sentence record pointing
// into the hour-long MP3, and a recording written to disk. The first drives the playback devices
// from that record until the player's position moves. The second makes a digest from the recorded
// file, then reads it back from disk and paints it into an off-screen image.
struct Lesson : cvn::bench::HourOfTonesHome {
    CSentence record{};
    Lesson() {
        record.Clear();
        record.SetEnglish("A sentence at minute fifty.");
        record.SetSoundFile("hour.mp3");
        // In milliseconds: 50 * 60 * 1000 = 3,000,000, so the sentence runs from 3,000,000 to
        // 3,003,500, a 3.5 s clip.
        record.start = 50 * 60 * 1000;
        record.end = record.start + 3500;
        cvn::test::Pcm ten;
        ten.tone(10000);
        cvn::test::writeWav(home.path("alltmpfile/tmpuser.wav"), ten);
    }
};

// Built at the first call, not at load, and kept until exit; both benchmarks call it before their
// loops, so the set-up is not timed.
Lesson& lesson() {
    static Lesson instance;
    return instance;
}

void BM_PageDownToStandardPlaying(benchmark::State& state) {
    Lesson& l = lesson();
    lexpad::FollowReadingDevices devices;
    for (auto _ : state) {
        const lexpad::SentenceSound sound = lexpad::sentenceSoundOf(l.record, {});
        devices.setStandard(sound);
        devices.playStandard();
        // The Playing state alone does not end the wait: the position must also have left zero.
        // The player pointer may still be null, so it is tested first.
        cvn::test::waitFor([&] {
            auto* p = devices.standard().mediaPlayer();
            return p && p->playState() == platform::media::PlayState::Playing && p->positionMs() > 0;
        });
        // Stopping readies the next iteration and is kept out of the figure.
        state.PauseTiming();
        devices.stopStandard();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageDownToStandardPlaying)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StopToWaveformDrawn(benchmark::State& state) {
    // Called only for its side effect: the recording must be on disk before the loop.
    lesson();
    QImage pane(652, 74, QImage::Format_RGB32);
    for (auto _ : state) {
        cvn::wave::makeWaveDigest(lexpad::kRecordFile, lexpad::kRecordDigest, cvn::wave::kDigestStepMs);
        QPainter painter(&pane);
        // The image is reused, so each pass wipes the previous waveform first.
        painter.fillRect(pane.rect(), Qt::white);
        platform::canvas::PainterCanvas canvas(painter);
        canvas.setPen(0x0000FF, 1);
        std::FILE* f = std::fopen(platform::paths::fromAnsi(lexpad::kRecordDigest).c_str(), "rb");
        cvn::wave::DigestPaint paint;
        paint.height = 74;
        paint.width = 652;
        cvn::wave::paintDigestColumns(f, canvas, paint);
        std::fclose(f);
    }
}
BENCHMARK(BM_StopToWaveformDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return cvn::bench::runBenchmarksInGuiApp(argc, argv);
}
