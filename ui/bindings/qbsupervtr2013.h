// The exports of the recording and sentence-file library libqbsupervtr2013.so
// that the programs call: the medium's sentence file with its bookmarks, digest
// thinning and the learner-voice envelope (player windows), and the tape
// recording of the recorder. Typed from the library's export header.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "ui/bindings/library.h"

namespace bindings::qbsupervtr {

Library& library();

// The 16-byte bookmark records are passed as the caller's block of 20.
std::optional<int> vcGetNumBySentenceFile(const QString& path);
std::optional<int> vcReadSentenceFile(const QString& path, void* bookmarks, std::int32_t* starts);
bool vcWriteExtraFileData(const QString& mediaPath, const std::int32_t* starts, int count);
bool vcAdjustDigestFile(const QString& digestPath, int lengthMs);
std::optional<int> vcSetVisualWaveDataMan(int clear);
// The learner-voice digest of a PCM WAV (one level byte per 40 ms): 1, or -1 when
// the WAV cannot be read or the digest not written. An empty time source leaves
// the digest's file times; progress goes to the window when it is not 0.
std::optional<int> vcSimpleMakeDigestFile(const QString& timeSource, const QString& wavPath,
                                          const QString& digestPath, int progressWindow);
// The starts the automatic split wrote to "tmp.sen" (the file is deleted).
std::optional<int> vcReadTmpIdx(std::int32_t* starts, int count);
// Bookmarks in the caller's block of 20.
std::optional<int> vcAddBookMark(int time, const QString& name, void* bookmarks);
std::optional<int> vcDeleteBookMark(void* bookmarks, int index);
bool vcDeleteAllBookMark(void* bookmarks);
std::optional<int> vcGetTotalBookMarks(const void* bookmarks);
std::optional<int> vcGetBookMarkTime(int index, const void* bookmarks);
// Lists the bookmarks into a list box of platform/ui's handle table.
std::optional<int> vcFillBookMarkList(int listBox, int mediaLengthMs, void* bookmarks);

// Tape recording: the start-up check, the windows the library reports to, the
// input device, the tape file and its positions, and the recorder's figures.
std::optional<int> vcCanRun(int program);
std::optional<int> vcSetWaveInAndOutWndProc(int window, int inputWindow);
std::optional<int> vcSetMainWnd(int window);
std::optional<int> vcSetRecordingVolumeBarHandle(int levelBar);
std::optional<int> vcNoClose(int window, int on);
std::optional<int> vcWaveInOpenForTape(int rate, int bits, int channels);
std::optional<int> vcWaveInCloseForTape();
std::optional<int> vcPauseRecording();
std::optional<int> vcRestartRecording();
std::optional<int> vcNewTapeFile(int rate, int bits, int channels, const QString& path);
std::optional<int> vcAppendTapeFile(const QString& path);
struct TapeFormat {
    int rate = 0, bits = 0, channels = 0;
};
std::optional<TapeFormat> vcGetFileFormat();
std::optional<int> vcRecordTape();
std::optional<int> vcStopRecordTape();
std::optional<int> vcGotoFileEnd();
std::optional<int> vcSetFilePosByTime(int ms);
std::optional<int> vcCloseWaveFile(int mode);
std::optional<int> vcSaveTapeFile(const QString& from, const QString& to);
std::optional<int> vcDeleteTmpRecordFile(const QString& path);
std::optional<int> vcCountDiskSpace(double ms);
std::optional<double> vcGetRecordBufLenInTime();
std::optional<int> vcFindLastSlash(const QString& path);
// Closes the question index and the question-text file the library holds open.
bool vcCloseQuestionIdx();
bool vcCloseWzFile();

}  // namespace bindings::qbsupervtr
