// The common library's file-level WAV functions: parameters, length, cutting a
// span, and the sound-output test.
#include "wave/wave_exports.h"

#include <QCoreApplication>
#include <QThread>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/codepage.h"
#include "platform/export.h"
#include "wave/segment.h"
#include "wave/wave_file.h"

using platform::codepage::fromC;

CVN_EXPORT int CVN_STDCALL vcGetWaveFilePara(const char* path, int* para) {
    if (!para) return -1;
    return cvn::wave::ReadWaveFilePara(fromC(path), para);
}

CVN_EXPORT int CVN_STDCALL vcGetWaveFileLenInTime(const char* path) {
    int para[5] = {};
    if (cvn::wave::ReadWaveFilePara(fromC(path), para) != 1) return -1;
    return para[4];
}

// Copies start..end ms of the source into a new WAV; an end below 0 copies to
// the end of the data; without a buffer the copy goes in 2048-byte blocks.
CVN_EXPORT int CVN_STDCALL ExtractWaveSeg(const char* source, const char* target, int startMs, int endMs, char* buffer,
                                          int bufferSize) {
    cvn::wave::SegmentRequest r;
    r.source = fromC(source);
    r.target = fromC(target);
    r.startMs = startMs;
    r.endMs = endMs;
    r.negativeEndMeansToEnd = true;
    r.buffer = buffer;
    r.bufferSize = bufferSize;
    return cvn::wave::extractWaveSegment(r);
}

CVN_EXPORT int CVN_STDCALL vcExtractWaveSeg(const char* source, const char* target, int startMs, int endMs,
                                            char* buffer, int bufferSize) {
    return ExtractWaveSeg(source, target, startMs, endMs, buffer, bufferSize);
}

// The number of sound output devices: ALSA playback devices of the sound cards.
CVN_EXPORT int CVN_STDCALL vcIfAudioReady() {
    std::error_code ec;
    int count = 0;
    for (std::filesystem::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') ++count;
    }
    return count;
}

// Lets waiting windows, timers and posted messages run: one pass over the
// events queued for the calling thread when it is the application's thread.
CVN_EXPORT int CVN_STDCALL DoEvents() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return 0;
}
