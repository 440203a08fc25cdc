/*
 * Wraps the sentence-file and digest exports, converting paths to ANSI and passing the callers'
 * buffers straight through. Wrappers returning an optional hand back the export's result; those
 * returning bool only tell whether it could be bound and called, not whether anything was written.
 */
#include "bindings/qbsupervtr2013.h"

namespace bindings::qbsupervtr {

Library& library() {
    static Library instance("libqbsupervtr2013.so");
    return instance;
}

std::optional<int> vcGetNumBySentenceFile(const QString& path) {
    const std::string ansi = toAnsi(path);
    return call<int>(library(), "vcGetNumBySentenceFile", ansi.c_str());
}

// The export gets no buffer sizes, so the caller must provide enough room in both blocks
// beforehand.
std::optional<int> vcReadSentenceFile(const QString& path, void* bookmarks, std::int32_t* starts) {
    const std::string ansi = toAnsi(path);
    return call<int>(library(), "vcReadSentenceFile", ansi.c_str(), bookmarks, starts);
}

// The order differs from reading: here the starts and their count come before the bookmarks.
bool vcWriteSentenceFile(const QString& path, const std::int32_t* starts, int count, const void* bookmarks) {
    const std::string ansi = toAnsi(path);
    return callVoid(library(), "vcWriteSentenceFile", ansi.c_str(), starts, count, bookmarks);
}

bool vcWriteExtraFileData(const QString& mediaPath, const std::int32_t* starts, int count) {
    const std::string ansi = toAnsi(mediaPath);
    return callVoid(library(), "vcWriteExtraFileData", ansi.c_str(), starts, count);
}

bool vcAdjustDigestFile(const QString& digestPath, int lengthMs) {
    const std::string ansi = toAnsi(digestPath);
    return callVoid(library(), "vcAdjustDigestFile", ansi.c_str(), lengthMs);
}

std::optional<int> vcSetVisualWaveDataMan(int clear) {
    return call<int>(library(), "vcSetVisualWaveDataMan", clear);
}

std::optional<int> vcSimpleMakeDigestFile(const QString& timeSource, const QString& wavPath,
                                          const QString& digestPath, int progressWindow) {
    const std::string source = toAnsi(timeSource), wav = toAnsi(wavPath), digest = toAnsi(digestPath);
    // An empty time source crosses as a null pointer rather than as an empty string, which is how
    // the export is told there is none.
    return call<int>(library(), "vcSimpleMakeDigestFile", timeSource.isEmpty() ? nullptr : source.c_str(),
                     wav.c_str(), digest.c_str(), progressWindow);
}

}  // namespace bindings::qbsupervtr
