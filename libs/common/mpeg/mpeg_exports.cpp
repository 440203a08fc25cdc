// Exported MP3 functions of the common library: MP3-to-WAV conversion (whole file, on a
// worker thread, a span), the duration, and the digest worker.
#include "mpeg/mpeg_exports.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>

#include "mpeg/mp3_convert.h"
#include "mpeg/mp3_digest.h"
#include "mpeg/worker_thread.h"
#include "platform/export.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/messages.h"
#include "wave/digest_file.h"

namespace {

// Terminal percentages of the workers: 1000 when the job ended (finished or cancelled),
// 1001 when it failed, so a polling dialog always stops and can tell the two apart.
constexpr int kEnded = 1000;
constexpr int kFailed = 1001;
// The size counts the terminating zero, so the longest path a job takes is 199 bytes.
constexpr size_t kJobPath = 200;

// Copies the path with its terminator. A null path or one of 200 bytes or more is refused and
// leaves the field as it was, so a path is never cut short.
bool copyPath(char (&field)[kJobPath], const char* path) {
    if (!path) return false;
    const size_t n = std::strlen(path);
    if (n >= kJobPath) return false;
    std::memcpy(field, path, n + 1);
    return true;
}

// Gives the target the source's file times. Callers do this only after a run that ended as Done.
void copySourceTimes(const char* source, const char* target) {
    platform::files::copyTimes(platform::paths::fromAnsi(source), platform::paths::fromAnsi(target));
}

// The one background conversion of the process. The paths are copies because the caller's strings
// may be gone while the thread still reads them. While it runs, only the two atomics carry news:
// percentage goes out to the poller, cancel comes in.
struct ConvertJob {
    char source[kJobPath] = {};
    char target[kJobPath] = {};
    std::atomic<int> percentage{0};
    std::atomic<int> cancel{0};
    mpeg::WorkerThread worker;
    // At unload a running conversion is asked to stop and joined before its fields go away.
    ~ConvertJob() {
        cancel.store(1);
        worker.join();
    }
};
ConvertJob convertJob;

// The one digest job, filled by vcInitMakingDigestProcess and then run on the caller's thread or
// on the worker. Both ways of running it use the same fields.
struct DigestJob {
    char source[kJobPath] = {};
    char digest[kJobPath] = {};
    // Set by the caller before the thread starts; atomics keep a late call well-defined.
    std::atomic<int> interval{40};
    std::atomic<int> start{0};
    std::atomic<int> end{-1};
    std::atomic<int> cancel{0};
    std::atomic<int> percentage{0};
    mpeg::WorkerThread worker;
    ~DigestJob() {
        cancel.store(1);
        worker.join();
    }
};
DigestJob digestJob;

// Converts on the caller's thread. A null path returns before elapsedSeconds is written; after a
// failed conversion the time is still reported.
int convertSync(const char* mp3, const char* wav, int window, int* elapsedSeconds) {
    if (!mp3 || !wav) return -1;
    if (window) {
        platform::ui::sendMessage(window, 0x401, 0, 0x640000);
        // Puts the position at 0 with the same message that later carries each percentage.
        platform::ui::sendMessage(window, 0x402, 0, 0);
    }
    // A steady clock keeps the measured time right when the system time is changed meanwhile.
    const auto started = std::chrono::steady_clock::now();
    int sent = 0;
    const mpeg::ConvertProgress progress = [&](uint64_t consumed, uint64_t size) {
        const int p = mpeg::percentOf(consumed, size);
        // Only a rise is sent, so repeated calls within one percent cost no message and the bar
        // never moves back.
        if (p > sent && window) {
            sent = p;
            platform::ui::sendMessage(window, 0x402, p, 0);
        }
        // True means go on; vcCancelConvert reaches only the worker's conversion.
        return true;
    };
    const mpeg::ConvertStatus status = mpeg::convertMp3ToWav(mp3, wav, progress);
    if (elapsedSeconds)
        *elapsedSeconds = static_cast<int>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
                .count());
    if (status != mpeg::ConvertStatus::Done) return -1;
    copySourceTimes(mp3, wav);
    return 0;
}

// Body of the worker thread. The final percentage is stored last, after the file times are copied,
// so a poller that sees 1000 finds the thread done with the target.
void runConvertJob() {
    ConvertJob& job = convertJob;
    int published = 0;
    const mpeg::ConvertProgress progress = [&](uint64_t consumed, uint64_t size) {
        const int p = mpeg::percentOf(consumed, size);
        if (p > published) {
            published = p;
            job.percentage.store(p);
        }
        // False asks the conversion to stop, so a cancel takes effect at the next progress call.
        return job.cancel.load() == 0;
    };
    const mpeg::ConvertStatus status = mpeg::convertMp3ToWav(job.source, job.target, progress);
    if (status == mpeg::ConvertStatus::Done) copySourceTimes(job.source, job.target);
    const bool ended = status == mpeg::ConvertStatus::Done || status == mpeg::ConvertStatus::Cancelled;
    job.percentage.store(ended ? kEnded : kFailed);
}

// Setting bit 0x20 turns 'W' (0x57) into 'w' (0x77), so ".WAV" and ".Wav" match too. Only the name
// is looked at, not the file's content.
bool endsWithWav(const char* path) {
    const size_t n = std::strlen(path);
    if (n < 4) return false;
    const char* s = path + n - 4;
    return s[0] == '.' && (s[1] | 0x20) == 'w' && (s[2] | 0x20) == 'a' && (s[3] | 0x20) == 'v';
}

// Takes the interval but not the span, which only runMp3Digest reads. Returns 1 for a finished or
// cancelled run, where runMp3Digest returns 0.
int runWaveDigest() {
    DigestJob& job = digestJob;
    int published = job.percentage.load();
    const auto progress = [&](uint64_t, uint64_t bytesRead, uint64_t dataSize) {
        const int p = mpeg::percentOf(bytesRead, dataSize);
        // The limit of 100 keeps running values apart from the terminal 1000 and 1001.
        if (p > published && p <= 100) {
            published = p;
            job.percentage.store(p);
        }
        return job.cancel.load() == 0;
    };
    const auto result = cvn::wave::makeWaveDigest(job.source, job.digest, job.interval.load(), progress);
    if (result.status == cvn::wave::DigestRunResult::Done) copySourceTimes(job.source, job.digest);
    const bool ended = result.status == cvn::wave::DigestRunResult::Done ||
                       result.status == cvn::wave::DigestRunResult::Cancelled;
    job.percentage.store(ended ? kEnded : kFailed);
    return ended ? 1 : -1;
}

int runMp3Digest() {
    DigestJob& job = digestJob;
    mpeg::DigestRequest request;
    // The settings are copied into the request before the work begins, so a later
    // vcSetDigestInterval does not alter this run.
    request.intervalMs = job.interval;
    request.startMs = job.start;
    request.endMs = job.end;
    // The last callback answers true to stop, the opposite of the progress callback in
    // runWaveDigest.
    const mpeg::DigestStatus status = mpeg::makeMp3Digest(
        job.source, job.digest, request, [&](int p) { job.percentage.store(p); },
        [&] { return job.cancel.load() != 0; });
    const bool ended = status == mpeg::DigestStatus::Done || status == mpeg::DigestStatus::Cancelled;
    job.percentage.store(ended ? kEnded : kFailed);
    return ended ? 0 : -1;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcMp3ToWav(const char* mp3Path, const char* wavPath, int* elapsedSeconds) {
    return convertSync(mp3Path, wavPath, 0, elapsedSeconds);
}

CVN_EXPORT int CVN_STDCALL vcMp3ToWavShowProgress(const char* mp3Path, const char* wavPath,
                                                  int progressWindow, int* elapsedSeconds) {
    return convertSync(mp3Path, wavPath, progressWindow, elapsedSeconds);
}

CVN_EXPORT int CVN_STDCALL vcMp3ToWavByThread(const char* mp3Path, const char* wavPath) {
    // Waits for a running conversion, since its thread still reads the paths replaced below. This
    // can block for the rest of that conversion unless it was cancelled first.
    convertJob.worker.join();
    if (!copyPath(convertJob.source, mp3Path) || !copyPath(convertJob.target, wavPath)) return 0;
    convertJob.cancel.store(0);
    // Reset before the start, or an early poll could read the previous job's 1000 and take the new
    // one for ended.
    convertJob.percentage.store(0);
    return convertJob.worker.start(runConvertJob) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcGetMp3ToWavPercentage() {
    return convertJob.percentage.load();
}

// Only raises the flag and returns at once; the job has stopped when the percentage reads 1000 or
// 1001.
CVN_EXPORT void CVN_STDCALL vcCancelConvert() {
    convertJob.cancel.store(1);
}

CVN_EXPORT int CVN_STDCALL vcExtractMp3ToWav(const char* mp3Path, const char* wavPath, int startMs, int endMs,
                                             int reduce) {
    if (!mp3Path || !wavPath) return -1;
    return mpeg::extractMp3ToWav(mp3Path, wavPath, startMs, endMs, reduce != 0) == mpeg::ConvertStatus::Done
               ? 0
               : -1;
}

CVN_EXPORT int CVN_STDCALL vcGetMp3FileLengthInTime(const char* mp3Path) {
    return mp3Path ? mpeg::mp3DurationMs(mp3Path) : 0;
}

CVN_EXPORT int CVN_STDCALL vcInitMakingDigestProcess(const char* sourcePath, const char* digestPath,
                                                     int intervalMs) {
    // A digest still on the worker must end before its paths and settings are overwritten.
    digestJob.worker.join();
    digestJob.source[0] = digestJob.digest[0] = 0;
    if (!copyPath(digestJob.source, sourcePath) || !copyPath(digestJob.digest, digestPath)) {
        // The source may already be copied when the digest path is refused; blanking both leaves
        // no half-set job.
        digestJob.source[0] = digestJob.digest[0] = 0;
        return -1;
    }
    digestJob.interval = intervalMs;
    digestJob.start = 0;
    digestJob.end = -1;
    digestJob.cancel.store(0);
    digestJob.percentage.store(0);
    return 1;
}

// Call it between the setup and the start: vcInitMakingDigestProcess puts the span back to 0 and
// -1.
CVN_EXPORT void CVN_STDCALL vcSetDigestInterval(int startMs, int endMs) {
    digestJob.start = startMs;
    digestJob.end = endMs;
}

// Runs the digest on the calling thread and returns when it has ended; the argument is unused.
CVN_EXPORT int CVN_STDCALL vcMakeWaveDigestThread(void*) {
    return runWaveDigest();
}

CVN_EXPORT int CVN_STDCALL vcMakeMp3DigestThread(void*) {
    return runMp3Digest();
}

// The source's extension picks the kind of digest. The run's return value is dropped here, so the
// outcome shows only in the percentage. Cancel flag and percentage are reset by the setup, not
// here.
CVN_EXPORT int CVN_STDCALL vcCreateMakingDigestThread() {
    digestJob.worker.join();
    const bool wave = endsWithWav(digestJob.source);
    return digestJob.worker.start([wave] { wave ? runWaveDigest() : runMp3Digest(); }) ? 1 : 0;
}

// The flag stays set until the next vcInitMakingDigestProcess.
CVN_EXPORT void CVN_STDCALL vcCancelMakeDigest() {
    digestJob.cancel.store(1);
}

CVN_EXPORT int CVN_STDCALL vcGetMakeDigestPercentage() {
    return digestJob.percentage.load();
}
