// The common library's digest functions: synchronous makers, digest handles
// 1 to 9 for drawing and for the automatic sentence file.
#include "wave/digest_exports.h"

#include <cstdint>
#include <memory>

#include "core/slot_table.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "platform/ui/messages.h"
#include "wave/digest_file.h"

using cvn::wave::CWaveDigestFile;
using platform::codepage::fromC;

namespace {

// Message number that gives a progress bar its new position; makeDigest sends percentages with it,
// so the receiving bar needs a range of 0 to 100.
constexpr unsigned kPbmSetPos = 0x0402;

// Handles 1..9, used from the callers' UI thread.
hxcomm::SlotTable<CWaveDigestFile>& digests() {
    // Built on the first call, so the table does not depend on the order in which static objects
    // are initialised.
    static hxcomm::SlotTable<CWaveDigestFile> table;
    return table;
}

// The table keeps ownership of the digest; callers test the pointer for null before they use it.
CWaveDigestFile* digestFor(int handle) {
    return digests().get(handle);
}

void drawDigest(CWaveDigestFile& digest, int hdc, int height, int width, int startMs, int bytesPerPoint,
                int msPerByte) {
    platform::canvas::Canvas* canvas = platform::canvas::canvasFor(hdc);
    if (!canvas || msPerByte <= 0) return;
    cvn::wave::DigestPaint paint;
    paint.height = height;
    paint.width = width;
    // Rounds down to a whole digest byte: 130 ms at 40 ms a byte starts at byte 3. A negative
    // start draws from byte 0. The check above keeps the division from meeting a zero msPerByte.
    paint.startByte = startMs > 0 ? startMs / msPerByte : 0;
    paint.bytesPerPoint = bytesPerPoint;
    cvn::wave::paintDigestColumns(digest.file(), *canvas, paint);
}

// Returns the milliseconds of sound covered, or -1 when the run did not end as Done. A
// progressWindow of 0 turns the messages off.
int makeDigest(const char* wavPath, const char* digestPath, int intervalMs, int progressWindow) {
    // Starts below zero so that a first report of 0 percent is sent too.
    int lastSent = -1;
    auto progress = [&](std::uint64_t steps, std::uint64_t bytesRead, std::uint64_t dataSize) {
        // The dataSize test guards the division below, and the step test limits how often a
        // percentage is worked out at all.
        if (progressWindow != 0 && dataSize > 0 && steps % cvn::wave::kDigestReportSteps == 0) {
            const int percent = static_cast<int>(bytesRead * 100 / dataSize);
            // Sends only rising values, so the window gets no repeated message while the whole
            // percentage stays the same.
            if (percent > lastSent) {
                platform::ui::sendMessage(progressWindow, kPbmSetPos,
                                          percent);
                lastSent = percent;
            }
        }
        return true;
    };
    const auto result = cvn::wave::makeWaveDigest(fromC(wavPath), fromC(digestPath), intervalMs, progress);
    if (result.status != cvn::wave::DigestRunResult::Done) return -1;
    // Counted in 64 bits and then capped at the largest int: 250 steps of 40 ms give 10000.
    const std::uint64_t covered = result.steps * static_cast<std::uint64_t>(intervalMs);
    return covered > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(covered);
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcDigestFile_Open(const char* path) {
    // Asked before the file is opened, so a full table costs no file access. The digest is handed
    // to the table only after Open succeeds; until then the unique_ptr frees it on failure.
    if (!digests().hasFree()) return -1;
    auto digest = std::make_unique<CWaveDigestFile>();
    if (!digest->Open(fromC(path))) return -1;
    return digests().adopt(std::move(digest));
}

CVN_EXPORT void CVN_STDCALL vcDigestFile_Close(int handle) {
    digests().release(handle);
}

// A handle with no digest behind it draws nothing, and the caller gets no sign of it.
CVN_EXPORT void CVN_STDCALL vcDigestFile_Draw(int handle, int hdc, int height, int width, int startMs,
                                              int bytesPerPoint, int msPerByte) {
    if (CWaveDigestFile* digest = digestFor(handle))
        drawDigest(*digest, hdc, height, width, startMs, bytesPerPoint, msPerByte);
}

CVN_EXPORT int CVN_STDCALL vcDigestFile_MakeAutoSentenceFile(int handle, const char* outputPath, int threshold,
                                                             int minSilence, int msPerByte) {
    CWaveDigestFile* digest = digestFor(handle);
    if (!digest) return -1;
    return cvn::wave::writeAutoSentenceFile(digest->readAll(), fromC(outputPath), threshold, minSilence, msPerByte);
}

CVN_EXPORT int CVN_STDCALL vcMakeWaveDigestFile(const char* wavPath, const char* digestPath, int intervalMs) {
    return makeDigest(wavPath, digestPath, intervalMs, 0);
}

CVN_EXPORT int CVN_STDCALL vcMakeWaveDigestFileShowProgress(const char* wavPath, const char* digestPath,
                                                            int intervalMs, int progressWindow) {
    return makeDigest(wavPath, digestPath, intervalMs, progressWindow);
}

// Needs no handle: the digest lives only for this call. The result 0 says that the digest was
// opened, since drawDigest reports nothing back.
CVN_EXPORT int CVN_STDCALL vcDrawWaveDigestFile(const char* digestPath, int hdc, int height, int width,
                                                int msPerByte) {
    CWaveDigestFile digest;
    if (!digest.Open(fromC(digestPath))) return -1;
    // drawDigest refuses a step of 0 or less, so 1 stands in for it. With a start of 0 ms the
    // first byte is 0 whatever the step is.
    drawDigest(digest, hdc, height, width, 0, 1, msPerByte > 0 ? msPerByte : 1);
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcDrawDigestFile(const char* digestPath, int hdc, int height, int width,
                                            int msPerByte) {
    return vcDrawWaveDigestFile(digestPath, hdc, height, width, msPerByte);
}
