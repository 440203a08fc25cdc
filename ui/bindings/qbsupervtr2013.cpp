#include "ui/bindings/qbsupervtr2013.h"

namespace bindings::qbsupervtr {

Library& library() {
    static Library instance("libqbsupervtr2013.so");
    return instance;
}

std::optional<int> vcGetNumBySentenceFile(const QString& path) {
    const std::string ansi = toAnsi(path);
    return call<int>(library(), "vcGetNumBySentenceFile", ansi.c_str());
}

std::optional<int> vcReadSentenceFile(const QString& path, void* bookmarks, std::int32_t* starts) {
    const std::string ansi = toAnsi(path);
    return call<int>(library(), "vcReadSentenceFile", ansi.c_str(), bookmarks, starts);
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
    return call<int>(library(), "vcSimpleMakeDigestFile", timeSource.isEmpty() ? nullptr : source.c_str(),
                     wav.c_str(), digest.c_str(), progressWindow);
}

std::optional<int> vcCanRun(int program) {
    return call<int>(library(), "vcCanRun", program);
}

std::optional<int> vcSetWaveInAndOutWndProc(int window, int inputWindow) {
    return call<int>(library(), "vcSetWaveInAndOutWndProc", window, inputWindow);
}

std::optional<int> vcSetMainWnd(int window) {
    return call<int>(library(), "vcSetMainWnd", window);
}

std::optional<int> vcSetRecordingVolumeBarHandle(int levelBar) {
    return call<int>(library(), "vcSetRecordingVolumeBarHandle", levelBar);
}

std::optional<int> vcNoClose(int window, int on) {
    return call<int>(library(), "vcNoClose", window, on);
}

std::optional<int> vcWaveInOpenForTape(int rate, int bits, int channels) {
    return call<int>(library(), "vcWaveInOpenForTape", rate, bits, channels);
}

std::optional<int> vcWaveInCloseForTape() {
    return call<int>(library(), "vcWaveInCloseForTape");
}

std::optional<int> vcPauseRecording() {
    return call<int>(library(), "vcPauseRecording");
}

std::optional<int> vcRestartRecording() {
    return call<int>(library(), "vcRestartRecording");
}

std::optional<int> vcNewTapeFile(int rate, int bits, int channels, const QString& path) {
    const std::string ansi = toAnsi(path);
    return call<int>(library(), "vcNewTapeFile", rate, bits, channels, ansi.c_str());
}

std::optional<int> vcAppendTapeFile(const QString& path) {
    const std::string ansi = toAnsi(path);
    return call<int>(library(), "vcAppendTapeFile", ansi.c_str());
}

std::optional<TapeFormat> vcGetFileFormat() {
    TapeFormat format;
    if (!callVoid(library(), "vcGetFileFormat", &format.rate, &format.bits, &format.channels))
        return std::nullopt;
    return format;
}

std::optional<int> vcRecordTape() {
    return call<int>(library(), "vcRecordTape");
}

std::optional<int> vcStopRecordTape() {
    return call<int>(library(), "vcStopRecordTape");
}

std::optional<int> vcGotoFileEnd() {
    return call<int>(library(), "vcGotoFileEnd");
}

std::optional<int> vcSetFilePosByTime(int ms) {
    return call<int>(library(), "vcSetFilePosByTime", ms);
}

std::optional<int> vcCloseWaveFile(int mode) {
    return call<int>(library(), "vcCloseWaveFile", mode);
}

std::optional<int> vcSaveTapeFile(const QString& from, const QString& to) {
    const std::string a = toAnsi(from), b = toAnsi(to);
    return call<int>(library(), "vcSaveTapeFile", a.c_str(), b.c_str());
}

std::optional<int> vcDeleteTmpRecordFile(const QString& path) {
    const std::string ansi = toAnsi(path);
    return call<int>(library(), "vcDeleteTmpRecordFile", ansi.c_str());
}

std::optional<int> vcCountDiskSpace(double ms) {
    return call<int>(library(), "vcCountDiskSpace", ms);
}

std::optional<double> vcGetRecordBufLenInTime() {
    return call<double>(library(), "vcGetRecordBufLenInTime");
}

std::optional<int> vcFindLastSlash(const QString& path) {
    const std::string ansi = toAnsi(path);
    return call<int>(library(), "vcFindLastSlash", ansi.c_str());
}

std::optional<int> vcReadTmpIdx(std::int32_t* starts, int count) {
    return call<int>(library(), "vcReadTmpIdx", starts, count);
}

std::optional<int> vcAddBookMark(int time, const QString& name, void* bookmarks) {
    const std::string ansi = toAnsi(name);
    return call<int>(library(), "vcAddBookMark", time, ansi.c_str(), bookmarks);
}

std::optional<int> vcDeleteBookMark(void* bookmarks, int index) {
    return call<int>(library(), "vcDeleteBookMark", bookmarks, index);
}

bool vcDeleteAllBookMark(void* bookmarks) {
    return callVoid(library(), "vcDeleteAllBookMark", bookmarks);
}

std::optional<int> vcGetTotalBookMarks(const void* bookmarks) {
    return call<int>(library(), "vcGetTotalBookMarks", bookmarks);
}

std::optional<int> vcGetBookMarkTime(int index, const void* bookmarks) {
    return call<int>(library(), "vcGetBookMarkTime", index, bookmarks);
}

std::optional<int> vcFillBookMarkList(int listBox, int mediaLengthMs, void* bookmarks) {
    return call<int>(library(), "vcFillBookMarkList", listBox, mediaLengthMs, bookmarks);
}

}  // namespace bindings::qbsupervtr
