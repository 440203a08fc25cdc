/*
 * Passes calls on to the exports of the same names in libqbsupervtr2013.so, through the one
 * library object that library() returns. Text goes through toAnsi into a local string first, so
 * the bytes behind c_str() stay valid until the export returns. Bookmark blocks arrive as void
 * pointers and are given their record type by block() just before the call. Numbers, window
 * handles and arrays go through unchecked, so their ranges and sizes are the caller's duty. Where
 * a wrapper returns an optional, callers must allow for an empty one before they use the number.
 */
#include "ui/bindings/qbsupervtr2013.h"

#include "qbsupervtr_exports.h"

namespace bindings::qbsupervtr {

// The static local is built on the first call and then shared, so the wrappers below all work on
// the same library object and whatever state the library keeps between calls.
Library& library() {
    static Library instance("libqbsupervtr2013.so");
    return instance;
}

namespace {

// The caller's block of 20 bookmark records, as the library declares it.
cvn::recording::BookmarkRecord* block(void* bookmarks) {
    // The cast checks nothing: a pointer to another type or to a shorter block still compiles, so
    // the caller must really pass the full block of records.
    return static_cast<cvn::recording::BookmarkRecord*>(bookmarks);
}
// Overload for the wrappers that only read the bookmarks; it keeps the block const all the way to
// the export.
const cvn::recording::BookmarkRecord* block(const void* bookmarks) {
    return static_cast<const cvn::recording::BookmarkRecord*>(bookmarks);
}

}  // namespace

std::optional<int> vcGetNumBySentenceFile(const QString& path) {
    const std::string ansi = toAnsi(path);
    return CVN_CALL_EXPORT(library(), vcGetNumBySentenceFile, ansi.c_str());
}

// No capacity goes along with starts, so the caller must size that array for the file before the
// call.
std::optional<int> vcReadSentenceFile(const QString& path, void* bookmarks, std::int32_t* starts) {
    const std::string ansi = toAnsi(path);
    return CVN_CALL_EXPORT(library(), vcReadSentenceFile, ansi.c_str(), block(bookmarks), starts);
}

// The export is told to expect count entries, and nothing here compares that with the real size of
// starts.
bool vcWriteExtraFileData(const QString& mediaPath, const std::int32_t* starts, int count) {
    const std::string ansi = toAnsi(mediaPath);
    return CVN_CALL_EXPORT(library(), vcWriteExtraFileData, ansi.c_str(), starts, count);
}

// The plain bool leaves only success or not, so a caller cannot tell from it why the file was not
// adjusted.
bool vcAdjustDigestFile(const QString& digestPath, int lengthMs) {
    const std::string ansi = toAnsi(digestPath);
    return CVN_CALL_EXPORT(library(), vcAdjustDigestFile, ansi.c_str(), lengthMs);
}

std::optional<int> vcSetVisualWaveDataMan(int clear) {
    return CVN_CALL_EXPORT(library(), vcSetVisualWaveDataMan, clear);
}

// The three converted strings are separate locals because the export needs all three pointers at
// the same time.
std::optional<int> vcSimpleMakeDigestFile(const QString& timeSource, const QString& wavPath,
                                          const QString& digestPath, int progressWindow) {
    const std::string source = toAnsi(timeSource), wav = toAnsi(wavPath), digest = toAnsi(digestPath);
    // An empty time source becomes a null pointer, not a pointer to an empty string; that is how
    // the export is told there is no file to take times from.
    return CVN_CALL_EXPORT(library(), vcSimpleMakeDigestFile, timeSource.isEmpty() ? nullptr : source.c_str(),
                           wav.c_str(), digest.c_str(), progressWindow);
}

std::optional<int> vcCanRun(int program) {
    return CVN_CALL_EXPORT(library(), vcCanRun, program);
}

// Both windows travel as integer handles, not as widget pointers.
std::optional<int> vcSetWaveInAndOutWndProc(int window, int inputWindow) {
    return CVN_CALL_EXPORT(library(), vcSetWaveInAndOutWndProc, window, inputWindow);
}

std::optional<int> vcSetMainWnd(int window) {
    return CVN_CALL_EXPORT(library(), vcSetMainWnd, window);
}

std::optional<int> vcSetRecordingVolumeBarHandle(int levelBar) {
    return CVN_CALL_EXPORT(library(), vcSetRecordingVolumeBarHandle, levelBar);
}

std::optional<int> vcNoClose(int window, int on) {
    return CVN_CALL_EXPORT(library(), vcNoClose, window, on);
}

std::optional<int> vcWaveInOpenForTape(int rate, int bits, int channels) {
    return CVN_CALL_EXPORT(library(), vcWaveInOpenForTape, rate, bits, channels);
}

std::optional<int> vcWaveInCloseForTape() {
    return CVN_CALL_EXPORT(library(), vcWaveInCloseForTape);
}

std::optional<int> vcPauseRecording() {
    return CVN_CALL_EXPORT(library(), vcPauseRecording);
}

std::optional<int> vcRestartRecording() {
    return CVN_CALL_EXPORT(library(), vcRestartRecording);
}

// The format comes before the path here, in the same rate, bits, channels order as
// vcWaveInOpenForTape.
std::optional<int> vcNewTapeFile(int rate, int bits, int channels, const QString& path) {
    const std::string ansi = toAnsi(path);
    return CVN_CALL_EXPORT(library(), vcNewTapeFile, rate, bits, channels, ansi.c_str());
}

std::optional<int> vcAppendTapeFile(const QString& path) {
    const std::string ansi = toAnsi(path);
    return CVN_CALL_EXPORT(library(), vcAppendTapeFile, ansi.c_str());
}

// The export fills the three fields through pointers, and its own result only says whether it did.
// The fields start at 0.
std::optional<TapeFormat> vcGetFileFormat() {
    TapeFormat format;
    // A zero or absent result gives nullopt, so a caller never sees a format of zeros or a partly
    // filled one as if it had been read.
    if (!CVN_CALL_EXPORT(library(), vcGetFileFormat, &format.rate, &format.bits, &format.channels))
        return std::nullopt;
    return format;
}

std::optional<int> vcRecordTape() {
    return CVN_CALL_EXPORT(library(), vcRecordTape);
}

std::optional<int> vcStopRecordTape() {
    return CVN_CALL_EXPORT(library(), vcStopRecordTape);
}

std::optional<int> vcGotoFileEnd() {
    return CVN_CALL_EXPORT(library(), vcGotoFileEnd);
}

std::optional<int> vcSetFilePosByTime(int ms) {
    return CVN_CALL_EXPORT(library(), vcSetFilePosByTime, ms);
}

std::optional<int> vcCloseWaveFile(int mode) {
    return CVN_CALL_EXPORT(library(), vcCloseWaveFile, mode);
}

// Source first, target second; both are plain strings, so swapped arguments would compile
// unnoticed.
std::optional<int> vcSaveTapeFile(const QString& from, const QString& to) {
    const std::string a = toAnsi(from), b = toAnsi(to);
    return CVN_CALL_EXPORT(library(), vcSaveTapeFile, a.c_str(), b.c_str());
}

std::optional<int> vcDeleteTmpRecordFile(const QString& path) {
    const std::string ansi = toAnsi(path);
    return CVN_CALL_EXPORT(library(), vcDeleteTmpRecordFile, ansi.c_str());
}

// The time is a double here, while vcSetFilePosByTime takes whole milliseconds.
std::optional<int> vcCountDiskSpace(double ms) {
    return CVN_CALL_EXPORT(library(), vcCountDiskSpace, ms);
}

std::optional<double> vcGetRecordBufLenInTime() {
    return CVN_CALL_EXPORT(library(), vcGetRecordBufLenInTime);
}

bool vcCloseQuestionIdx() {
    return CVN_CALL_EXPORT(library(), vcCloseQuestionIdx);
}

bool vcCloseWzFile() {
    return CVN_CALL_EXPORT(library(), vcCloseWzFile);
}

// The library is given the converted bytes, not the QString, so its result need not match a
// QString index when a character before the slash takes more than one byte.
std::optional<int> vcFindLastSlash(const QString& path) {
    const std::string ansi = toAnsi(path);
    return CVN_CALL_EXPORT(library(), vcFindLastSlash, ansi.c_str());
}

// Unlike vcReadSentenceFile, this call passes a count with the array; it must not exceed the
// entries that starts really has.
std::optional<int> vcReadTmpIdx(std::int32_t* starts, int count) {
    return CVN_CALL_EXPORT(library(), vcReadTmpIdx, starts, count);
}

// The block is passed writable because the new bookmark is stored in the caller's memory, which
// stays the caller's.
std::optional<int> vcAddBookMark(int time, const QString& name, void* bookmarks) {
    const std::string ansi = toAnsi(name);
    return CVN_CALL_EXPORT(library(), vcAddBookMark, time, ansi.c_str(), block(bookmarks));
}

// The block comes first and the index second, the reverse of vcGetBookMarkTime; the index is not
// checked here.
std::optional<int> vcDeleteBookMark(void* bookmarks, int index) {
    return CVN_CALL_EXPORT(library(), vcDeleteBookMark, block(bookmarks), index);
}

bool vcDeleteAllBookMark(void* bookmarks) {
    return CVN_CALL_EXPORT(library(), vcDeleteAllBookMark, block(bookmarks));
}

std::optional<int> vcGetTotalBookMarks(const void* bookmarks) {
    return CVN_CALL_EXPORT(library(), vcGetTotalBookMarks, block(bookmarks));
}

std::optional<int> vcGetBookMarkTime(int index, const void* bookmarks) {
    return CVN_CALL_EXPORT(library(), vcGetBookMarkTime, index, block(bookmarks));
}

// Needs a writable block even though it fills a list, so a caller that holds only a const block
// cannot use it.
std::optional<int> vcFillBookMarkList(int listBox, int mediaLengthMs, void* bookmarks) {
    return CVN_CALL_EXPORT(library(), vcFillBookMarkList, listBox, mediaLengthMs, block(bookmarks));
}

}  // namespace bindings::qbsupervtr
