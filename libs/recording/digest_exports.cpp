// Exports of the library's digests: the synchronous maker, thinning, the digest
// job, the one open digest with its drawings and sentence search, and the
// learner-voice envelope.
#include "qbsupervtr_exports.h"

#include <algorithm>
#include <QString>

#include "digest_job.h"
#include "digest_tools.h"
#include "hxcomm_imports.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "wave/digest_file.h"

using platform::codepage::fromC;
namespace rec = cvn::recording;

namespace {

constexpr unsigned kPbmSetPos = 0x0402;
constexpr const char* kLearnerWav = "tmpwav\\tmpmic.wav";
constexpr const char* kLearnerDigest = "tmpwav\\tmpmic.tmp";

// What lasts between calls of the exports: one open digest, the silence settings and the two
// envelopes. The settings start at threshold 0 and one step, which vcMakeSentence uses if
// vcSetSilentParam was never called.
struct State {
    cvn::wave::CWaveDigestFile openDigest;
    int silenceThreshold = 0;
    int silenceSteps = 1;
    rec::Envelope learner{};
    rec::Envelope source{};  // no function fills it: only its centre line is drawn
};

// The state is built on first use, so no export depends on the order in which static objects are
// initialised.
State& state() {
    static State s;
    return s;
}

// Shared by the source and learner drawings; the caller keeps ownership of the digest file, and a
// handle without a canvas draws nothing.
void paintColumns(std::FILE* digest, int hdc, int height, int width, int startMs, int bytesPerPoint, int bottom) {
    platform::canvas::Canvas* canvas = platform::canvas::canvasFor(hdc);
    if (!canvas) return;
    cvn::wave::DigestPaint paint;
    paint.height = height;
    paint.width = width;
    // Negative times count as 0, and the division rounds down, so all times within one step start
    // at the same digest byte.
    paint.startByte = std::max(0, startMs) / rec::kStepMs;
    paint.bytesPerPoint = bytesPerPoint;
    paint.bottom = bottom != 0;
    cvn::wave::paintDigestColumns(digest, *canvas, paint);
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcSimpleMakeDigestFile(const char* timeSource, const char* wavPath, const char* digestPath,
                                                  int progressBar) {
    // Starting below zero lets 0 percent be sent as the first position.
    int lastSent = -1;
    auto progress = [&](std::uint64_t steps, std::uint64_t bytesRead, std::uint64_t dataSize) {
        if (progressBar != 0 && dataSize > 0 && steps % cvn::wave::kDigestReportSteps == 0) {
            // Multiplying first, in 64 bits, keeps the fraction: 5000 of 20000 bytes gives 25,
            // where dividing first would give 0.
            const int percent = static_cast<int>(bytesRead * 100 / dataSize);
            // The bar gets a message only when the whole percentage has grown, so it never moves
            // back and is not flooded with equal values.
            if (percent > lastSent) {
                platform::ui::sendMessage(progressBar, kPbmSetPos, percent);
                lastSent = percent;
            }
        }
        // True lets the maker go on; this synchronous run offers no way to cancel.
        return true;
    };
    const auto result = cvn::wave::makeWaveDigest(fromC(wavPath), fromC(digestPath), rec::kStepMs, progress);
    if (result.status != cvn::wave::DigestRunResult::Done) return -1;
    // Reached only after a complete digest; a null or empty timeSource leaves out the time step.
    if (timeSource && *timeSource) vcSetSameFileTime(timeSource, digestPath);
    return 1;
}

// Rewrites the digest in place. The caller gets no result, so an unreadable file or a length of
// zero or less simply changes nothing.
CVN_EXPORT void CVN_STDCALL vcAdjustDigestFile(const char* digestPath, int lengthMs) {
    rec::thinDigest(fromC(digestPath), lengthMs);
}

// The strings are copied because the worker thread goes on using them after this call has
// returned. Starting waits for a previous job to end, so the call can block; 1 means only that the
// thread was started, and the outcome comes from the polled percentage.
CVN_EXPORT int CVN_STDCALL vcMakeDigestFile(const char* source, const char* workWav, const char* digestPath) {
    return rec::digestJob().start(std::string(fromC(source)), std::string(fromC(workWav)),
                                  std::string(fromC(digestPath)))
               ? 1
               : 0;
}

// Only raises a flag that the worker reads at its next progress report, so the job may still be
// running when this returns. A cancelled job ends with 1000, the same value as a finished one.
CVN_EXPORT void CVN_STDCALL vcCancelMakeDigest() { rec::digestJob().cancel(); }
CVN_EXPORT int CVN_STDCALL vcGetMakeDigestPercentage() { return rec::digestJob().percentage(); }

// Makes this digest the one that the source drawings and the sentence search use. Returns its
// length, or -1 if it cannot be opened.
CVN_EXPORT int CVN_STDCALL vcOpenDigestFile(const char* path) {
    auto& digest = state().openDigest;
    if (!digest.Open(fromC(path))) return -1;
    // A running worker has its own copies of its paths, so changing this one does not redirect it.
    rec::digestJob().digestPath = digest.path();
    const std::int64_t n = digest.length();
    // Lengths beyond the int range are reported as the largest int, which keeps them from looking
    // like the -1 of a failure.
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
}

CVN_EXPORT void CVN_STDCALL vcCloseDigestFile() { state().openDigest.Close(); }

CVN_EXPORT void CVN_STDCALL vcDrawSrcDigestWave(int hdc, int height, int width, int startMs, int bytesPerPoint,
                                                int bottom) {
    auto& digest = state().openDigest;
    if (digest.isOpen()) paintColumns(digest.file(), hdc, height, width, startMs, bytesPerPoint, bottom);
}

// The learner's digest is opened anew for each drawing, so a newly made one shows at the next
// repaint, and the source digest held in the state is not disturbed. The path is relative, so it
// depends on the current directory.
CVN_EXPORT void CVN_STDCALL vcDrawManVoiceDigestWave(int hdc, int height, int width, int startMs, int bytesPerPoint,
                                                     int bottom) {
    cvn::wave::CWaveDigestFile learner;
    if (learner.Open(kLearnerDigest)) paintColumns(learner.file(), hdc, height, width, startMs, bytesPerPoint, bottom);
}

CVN_EXPORT void CVN_STDCALL vcDrawHalfDigestWave(int hdc, int height, int width, int startMs, int bytesPerPoint) {
    auto& digest = state().openDigest;
    platform::canvas::Canvas* canvas = platform::canvas::canvasFor(hdc);
    if (digest.isOpen() && canvas) rec::drawHalfDigest(digest.file(), *canvas, height, width, startMs, bytesPerPoint);
}

CVN_EXPORT void CVN_STDCALL vcSetSilentParam(int threshold, int silenceMs) {
    state().silenceThreshold = threshold;
    // The duration is kept as a count of digest steps: anything shorter than one step, negative
    // values included, becomes 1, and 1024 is the upper limit.
    state().silenceSteps = std::clamp(silenceMs / rec::kStepMs, 1, 1024);
}

// Searches the whole open digest with the settings of the last vcSetSilentParam call, so that call
// belongs before this one. Without an open digest the answer is -1 and nothing is written.
CVN_EXPORT int CVN_STDCALL vcMakeSentence() {
    auto& digest = state().openDigest;
    if (!digest.isOpen()) return -1;
    return cvn::wave::writeAutoSentenceFile(digest.readAll(), "tmp.sen", state().silenceThreshold,
                                            state().silenceSteps, rec::kStepMs);
}

// Fills the learner envelope that vcDrawManWave paints, or, with clear set, zeroes it without
// reading the recording. Returns 0 for a whole recording, 1 when only its beginning fitted, and -1
// after telling the user why it failed; the envelope is then all zero.
CVN_EXPORT int CVN_STDCALL vcSetVisualWaveDataMan(int clear) {
    auto& envelope = state().learner;
    if (clear != 0) {
        envelope.fill(0);
        return 0;
    }
    // Both failing cases set the text and the two successful ones return, so the message box is
    // reached with a message.
    const char* message = nullptr;
    switch (rec::buildEnvelope(kLearnerWav, envelope)) {
        case rec::EnvelopeResult::Whole: return 0;
        case rec::EnvelopeResult::Cut: return 1;
        case rec::EnvelopeResult::CannotOpen: message = "临时文件打不开。ErrorNo 69"; break;
        case rec::EnvelopeResult::NotWave: message = "不是wave声音文件,无法播放。ErrorNo 71"; break;
    }
    platform::ui::messageBox(QString::fromUtf8(message), QString::fromUtf8("Quenby超级Vantor"));
    return -1;
}

// Paints from memory only, so repaints do not touch the recording; a new one shows after
// vcSetVisualWaveDataMan has run again.
CVN_EXPORT void CVN_STDCALL vcDrawManWave(int hdc, int height) {
    if (platform::canvas::Canvas* canvas = platform::canvas::canvasFor(hdc))
        rec::drawEnvelope(*canvas, height, state().learner);
}

CVN_EXPORT void CVN_STDCALL vcDrawSrcWave(int hdc, int height) {
    if (platform::canvas::Canvas* canvas = platform::canvas::canvasFor(hdc))
        rec::drawEnvelope(*canvas, height, state().source);
}
