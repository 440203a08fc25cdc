/*
 * Gives Qt code typed access to the exports of one shared library. Each wrapper converts its
 * QString arguments to ANSI strings, makes the call through CVN_CALL_EXPORT on the single Library
 * object, and hands back the result. Those that return an optional keep "no result" apart from a
 * returned number, 0 included; the bool ones carry no number. Handles from the open calls are
 * plain ints that the caller keeps and passes back.
 */
#include "ui/bindings/hxcomm2013.h"

#include <QByteArray>

#include <vector>

#include "core/diagnostics.h"
#include "core/file_exports.h"
#include "core/strings.h"
#include "mpeg/mpeg_exports.h"
#include "sound/mp3_encode.h"
#include "sound/sound_centre_exports.h"
#include "vocab/pages/pages.h"
#include "wave/digest_exports.h"
#include "window/news_exports.h"
#include "window/web_exports.h"
#include "window/window_exports.h"

namespace bindings::hxcomm {

Library& library() {
    // Constructed on the first call and shared by every wrapper from then on; C++ makes this
    // initialisation happen once even with several threads.
    static Library instance("libhxcomm2013.so");
    return instance;
}

std::optional<int> vcLoadHxcommon() {
    return CVN_CALL_EXPORT(library(), vcLoadHxcommon);
}

// The number returned is the handle that the other vcSndCenter calls take first.
std::optional<int> vcSndCenter_Open(int speech, int bits, int rate, int channels) {
    return CVN_CALL_EXPORT(library(), vcSndCenter_Open, speech, bits, rate, channels);
}

std::optional<int> vcSndCenter_IsTtsAvailable(int handle) {
    return CVN_CALL_EXPORT(library(), vcSndCenter_IsTtsAvailable, handle);
}

std::optional<int> vcSndCenter_SetTtsVoiceName(int handle, const QString& name) {
    // The local string owns the bytes behind c_str() until the call has returned; the other text
    // wrappers follow the same pattern.
    const std::string ansi = toAnsi(name);
    return CVN_CALL_EXPORT(library(), vcSndCenter_SetTtsVoiceName, handle, ansi.c_str());
}

std::optional<int> vcSndCenter_AddSndLib(int handle, const QString& indexPath, const QString& dataPath,
                                         int kind, int skip) {
    const std::string index = toAnsi(indexPath), data = toAnsi(dataPath);
    return CVN_CALL_EXPORT(library(), vcSndCenter_AddSndLib, handle, index.c_str(), data.c_str(), kind, skip);
}

bool vcSndCenter_Close(int handle) {
    // The handle is passed by value, so the caller has to forget its own copy; PlayFileExForm sets
    // its to -1.
    return CVN_CALL_EXPORT(library(), vcSndCenter_Close, handle);
}

std::optional<QByteArray> vcReadUrlContent(const QString& address, int size) {
    // Sizes of 10 or less, negative ones included, are refused before any buffer is made or the
    // library is called.
    if (size <= 10) return std::nullopt;
    const std::string ansi = toAnsi(address);
    // The library is told only size, so the 200 extra zeroed bytes lie beyond the length it is
    // given.
    std::vector<char> buffer(static_cast<std::size_t>(size) + 200, '\0');
    auto read = CVN_CALL_EXPORT(library(), vcReadUrlContent, ansi.c_str(), buffer.data(), size);
    // A missing result and a negative count both become nullopt, while a count of 0 gives an empty
    // array.
    if (!read || *read < 0) return std::nullopt;
    // Never returns more than was asked for: with size 1000 and a reported 1200, the result holds
    // 1000 bytes.
    return QByteArray(buffer.data(), qMin(*read, size));
}

std::optional<int> vcHtmlHelp(const QString& helpReference) {
    const std::string ansi = toAnsi(helpReference);
    return CVN_CALL_EXPORT(library(), vcHtmlHelp, ansi.c_str());
}

std::optional<int> vcHttpPage(const QString& address) {
    const std::string ansi = toAnsi(address);
    return CVN_CALL_EXPORT(library(), vcHttpPage, ansi.c_str());
}

std::optional<int> vcGenPrintableHtml(const QString& source, const QString& target, const QString& options,
                                      int problem, int numbered) {
    const std::string s = toAnsi(source), t = toAnsi(target), o = toAnsi(options);
    // Empty options are sent as a null pointer, not as an empty string.
    return CVN_CALL_EXPORT(library(), vcGenPrintableHtml, s.c_str(), t.c_str(),
                           options.isEmpty() ? nullptr : o.c_str(), problem, numbered);
}

std::optional<int> vcSetMoveWindowProc(int window, int flag) {
    return CVN_CALL_EXPORT(library(), vcSetMoveWindowProc, window, flag);
}

std::optional<int> vcSetMaxViewedMsg(int number) {
    return CVN_CALL_EXPORT(library(), vcSetMaxViewedMsg, number);
}

// The paths are passed only here. The thread start, percentage and cancel calls below take no path
// or handle, so a caller cannot use them to single out one of several jobs.
std::optional<int> vcInitMakingDigestProcess(const QString& source, const QString& digest, int stepMs) {
    const std::string from = toAnsi(source), to = toAnsi(digest);
    return CVN_CALL_EXPORT(library(), vcInitMakingDigestProcess, from.c_str(), to.c_str(), stepMs);
}

std::optional<int> vcCreateMakingDigestThread() {
    return CVN_CALL_EXPORT(library(), vcCreateMakingDigestThread);
}

std::optional<int> vcGetMakeDigestPercentage() {
    return CVN_CALL_EXPORT(library(), vcGetMakeDigestPercentage);
}

bool vcCancelMakeDigest() {
    return CVN_CALL_EXPORT(library(), vcCancelMakeDigest);
}

bool vcCancelConvert() {
    return CVN_CALL_EXPORT(library(), vcCancelConvert);
}

// The number returned is the handle for drawing, for making the sentence file and for closing.
std::optional<int> vcDigestFile_Open(const QString& digestPath) {
    const std::string ansi = toAnsi(digestPath);
    return CVN_CALL_EXPORT(library(), vcDigestFile_Open, ansi.c_str());
}

bool vcDigestFile_Close(int handle) {
    return CVN_CALL_EXPORT(library(), vcDigestFile_Close, handle);
}

// Height comes before width. Both are ints, so swapping them would compile without complaint.
bool vcDigestFile_Draw(int handle, int canvasHandle, int height, int width, int startMs,
                       int bytesPerTwoPixels, int msPerByte) {
    return CVN_CALL_EXPORT(library(), vcDigestFile_Draw, handle, canvasHandle, height, width, startMs,
                           bytesPerTwoPixels, msPerByte);
}

std::optional<int> vcDigestFile_MakeAutoSentenceFile(int handle, const QString& path, int level, int steps,
                                                     int msPerByte) {
    const std::string ansi = toAnsi(path);
    return CVN_CALL_EXPORT(library(), vcDigestFile_MakeAutoSentenceFile, handle, ansi.c_str(), level, steps,
                           msPerByte);
}

// The text is converted first, so the library sees ANSI bytes rather than QString's UTF-16 units;
// a Chinese character can take two bytes there.
std::optional<int> vcStrlen(const QString& text) {
    const std::string ansi = toAnsi(text);
    return CVN_CALL_EXPORT(library(), vcStrlen, ansi.c_str());
}

std::optional<int> vcIsSameTimeFiles(const QString& first, const QString& second) {
    const std::string a = toAnsi(first), b = toAnsi(second);
    return CVN_CALL_EXPORT(library(), vcIsSameTimeFiles, a.c_str(), b.c_str());
}

// The first path is the source and the second the target; both are strings, so the compiler cannot
// catch a swap.
std::optional<int> vcSetSameFileTime(const QString& source, const QString& target) {
    const std::string a = toAnsi(source), b = toAnsi(target);
    return CVN_CALL_EXPORT(library(), vcSetSameFileTime, a.c_str(), b.c_str());
}

std::optional<int> vcMp3ToWav(const QString& mp3Path, const QString& wavPath) {
    const std::string a = toAnsi(mp3Path), b = toAnsi(wavPath);
    // The export has a third parameter that this wrapper does not offer, so null is always passed.
    return CVN_CALL_EXPORT(library(), vcMp3ToWav, a.c_str(), b.c_str(), nullptr);
}

std::optional<int> vcMp3ToWavByThread(const QString& mp3Path, const QString& wavPath) {
    const std::string mp3 = toAnsi(mp3Path), wav = toAnsi(wavPath);
    return CVN_CALL_EXPORT(library(), vcMp3ToWavByThread, mp3.c_str(), wav.c_str());
}

// Takes no argument, so the figure cannot be asked for by file.
std::optional<int> vcGetMp3ToWavPercentage() {
    return CVN_CALL_EXPORT(library(), vcGetMp3ToWavPercentage);
}

// The start and end go to the library as given, with no check here of their order or range.
std::optional<int> vcExtractMp3ToWav(const QString& mp3Path, const QString& wavPath, int startMs, int endMs,
                                     int small) {
    const std::string mp3 = toAnsi(mp3Path), wav = toAnsi(wavPath);
    return CVN_CALL_EXPORT(library(), vcExtractMp3ToWav, mp3.c_str(), wav.c_str(), startMs, endMs, small);
}

std::optional<int> vcGetMp3FileLengthInTime(const QString& mp3Path) {
    const std::string ansi = toAnsi(mp3Path);
    return CVN_CALL_EXPORT(library(), vcGetMp3FileLengthInTime, ansi.c_str());
}

// Differs from vcEncodeWavToMp3 below only in the export it calls and in passing on the progress
// bar number.
std::optional<int> vcEncodeWavToMp3ShowProgress(const QString& wavPath, const QString& mp3Path, int kbps,
                                                int progressBar) {
    const std::string wav = toAnsi(wavPath), mp3 = toAnsi(mp3Path);
    return CVN_CALL_EXPORT(library(), vcEncodeWavToMp3ShowProgress, wav.c_str(), mp3.c_str(), kbps,
                           progressBar);
}

std::optional<int> vcEncodeWavToMp3(const QString& wavPath, const QString& mp3Path, int kbps) {
    const std::string wav = toAnsi(wavPath), mp3 = toAnsi(mp3Path);
    return CVN_CALL_EXPORT(library(), vcEncodeWavToMp3, wav.c_str(), mp3.c_str(), kbps);
}

// --- The lesson player --------------------------------------------------------

std::optional<int> vcSndCenter_GetSndFile(int handle, const QString& text, const QString& outBase,
                                          bool allowSpeech) {
    const std::string t = toAnsi(text), out = toAnsi(outBase);
    // The export is given an address for this value, but the wrapper drops it, so callers do not
    // learn it.
    int usedSpeech = 0;
    // The flag is sent as -1 for true and 0 for false; passing the bool directly would send 1.
    return CVN_CALL_EXPORT(library(), vcSndCenter_GetSndFile, handle, t.c_str(), 0, out.c_str(), -1,
                           allowSpeech ? -1 : 0, &usedSpeech, "");
}

std::optional<int> vcIsValidFileName(const QString& name) {
    const std::string n = toAnsi(name);
    return CVN_CALL_EXPORT(library(), vcIsValidFileName, n.c_str());
}

}  // namespace bindings::hxcomm
