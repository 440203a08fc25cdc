// The exports of the recording library libqbsupervtr2013.so, as its callers
// bind them. Several names are exported by the common library too, with other
// behaviour (vcExtractWaveSeg, the digest job, vcDeleteFile, vcStrcmp, the word
// lists, vcIfCtrlPressed and the flat WAV functions of wave/flat_exports.h):
// a caller reaches this library's own only through this library's handle.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/ui/messages.h"

namespace cvn::recording {
struct BookmarkRecord;  // sentence_file.h
}

// --- The medium's sentence file ("vtr\<name>.vtr"), its block of 20 bookmarks
// (the caller's 320 bytes) and "tmp.sen"
CVN_EXPORT int CVN_STDCALL vcGetNumBySentenceFile(const char* path);
// The caller sizes `starts` from vcGetNumBySentenceFile.
CVN_EXPORT int CVN_STDCALL vcReadSentenceFile(const char* path, cvn::recording::BookmarkRecord* bookmarks,
                                              std::int32_t* starts);
// A medium of one sentence is written too, so its bookmarks are kept.
CVN_EXPORT void CVN_STDCALL vcWriteSentenceFile(const char* path, const std::int32_t* starts, int count,
                                                const cvn::recording::BookmarkRecord* bookmarks);
CVN_EXPORT void CVN_STDCALL vcWriteMarkIdx(const char* path, const std::int32_t* starts, int count);
// Kept for callers of the library's interface; nothing extra is stored.
CVN_EXPORT void CVN_STDCALL vcOpenSentenceFile(int);
CVN_EXPORT void CVN_STDCALL vcReadSentenceData(int, int);
CVN_EXPORT void CVN_STDCALL vcWriteExtraFileData(const char*, const std::int32_t*, int);
// No mark-index file is ever opened by this library: nothing to read.
CVN_EXPORT int CVN_STDCALL vcGetSentence(int, std::int32_t*, std::int32_t*);
CVN_EXPORT int CVN_STDCALL vcGetTimeToDisplay();
// Reads up to `count` starts from "tmp.sen" in the current folder and deletes it.
CVN_EXPORT int CVN_STDCALL vcReadTmpIdx(std::int32_t* starts, int count);
CVN_EXPORT int CVN_STDCALL vcAddBookMark(int time, const char* text, cvn::recording::BookmarkRecord* block);
CVN_EXPORT int CVN_STDCALL vcDeleteBookMark(cvn::recording::BookmarkRecord* block, int index);
CVN_EXPORT void CVN_STDCALL vcDeleteAllBookMark(cvn::recording::BookmarkRecord* block);
CVN_EXPORT int CVN_STDCALL vcGetTotalBookMarks(const cvn::recording::BookmarkRecord* block);
CVN_EXPORT int CVN_STDCALL vcGetBookMarkTime(int index, const cvn::recording::BookmarkRecord* block);
// Lists the bookmarks as "mm:ss   name". Bookmarks at or past the media length
// are dropped from the block one by one; the others stay.
CVN_EXPORT int CVN_STDCALL vcFillBookMarkList(int listBox, int mediaLengthMs,
                                              cvn::recording::BookmarkRecord* block);
CVN_EXPORT int CVN_STDCALL vcDeleteSentenceInFile(const char* wavPath, const char* sentencePath, int count,
                                                  const std::int32_t* flags, const std::int32_t* starts,
                                                  int progressBar, cvn::recording::BookmarkRecord* bookmarks);

// --- This library's digests: the synchronous maker, thinning, its own digest
// job, the one open digest with its drawings and sentence search, and the
// learner-voice envelope
CVN_EXPORT int CVN_STDCALL vcSimpleMakeDigestFile(const char* timeSource, const char* wavPath,
                                                  const char* digestPath, int progressBar);
CVN_EXPORT void CVN_STDCALL vcAdjustDigestFile(const char* digestPath, int lengthMs);
CVN_EXPORT int CVN_STDCALL vcMakeDigestFile(const char* source, const char* workWav, const char* digestPath);
CVN_EXPORT void CVN_STDCALL vcCancelMakeDigest();
CVN_EXPORT int CVN_STDCALL vcGetMakeDigestPercentage();
CVN_EXPORT int CVN_STDCALL vcOpenDigestFile(const char* path);
CVN_EXPORT void CVN_STDCALL vcCloseDigestFile();
CVN_EXPORT void CVN_STDCALL vcDrawSrcDigestWave(int hdc, int height, int width, int startMs,
                                                int bytesPerPoint, int bottom);
CVN_EXPORT void CVN_STDCALL vcDrawManVoiceDigestWave(int hdc, int height, int width, int startMs,
                                                     int bytesPerPoint, int bottom);
CVN_EXPORT void CVN_STDCALL vcDrawHalfDigestWave(int hdc, int height, int width, int startMs,
                                                 int bytesPerPoint);
CVN_EXPORT void CVN_STDCALL vcSetSilentParam(int threshold, int silenceMs);
CVN_EXPORT int CVN_STDCALL vcMakeSentence();
CVN_EXPORT int CVN_STDCALL vcSetVisualWaveDataMan(int clear);
CVN_EXPORT void CVN_STDCALL vcDrawManWave(int hdc, int height);
CVN_EXPORT void CVN_STDCALL vcDrawSrcWave(int hdc, int height);

// --- Sentence cutting and the small WAV and file utilities
// Copies start..end ms into a new WAV through the caller's buffer, which must be given.
CVN_EXPORT int CVN_STDCALL vcExtractWaveSeg(const char* source, const char* target, int startMs, int endMs,
                                            char* buffer, int bufferSize);
// 1 when the source is already mono (nothing written), 0 after writing the
// first channel into the target, -1 on failure.
CVN_EXPORT int CVN_STDCALL vcSteroToMono(const char* source, const char* target);
CVN_EXPORT int CVN_STDCALL vcIsWaveFile(const char* path);
CVN_EXPORT int CVN_STDCALL vcIsMp3File(const char* path);
// Looks for a fresh digest of the medium in "temp\", else a digest beside the
// medium (copied into "temp\").
CVN_EXPORT int CVN_STDCALL vcIfDigestFileExist(const char* mediaPath);
// A fresh parameter file of the medium in "temp\". A stale or missing one is
// not replaced by some other file: the caller measures the medium again.
CVN_EXPORT int CVN_STDCALL vcIfSoundParaFileExist(const char* mediaPath);
CVN_EXPORT int CVN_STDCALL vcWriteSoundFilePara(const char* mediaPath, const char* parameterPath,
                                                const void* block);
CVN_EXPORT int CVN_STDCALL vcReadSoundFilePara(const char* parameterPath, void* block);
CVN_EXPORT int CVN_STDCALL vcOffsetToTime(int rate, int bits, int channels, int bytes);
// Copies every file of the source folder matching the pattern (wildcards * and
// ?, any letter case; "*.*" is every file, with or without a dot) into the
// target folder. A file there is replaced whole or not at all.
CVN_EXPORT int CVN_STDCALL vcStrongCopyFile(const char* targetFolder, const char* pattern,
                                            const char* sourceFolder);
// Characters up to and including the last folder separator, -1 when there is
// none; a separator that is the very first character is not looked at.
CVN_EXPORT int CVN_STDCALL vcFindLastSlash(const char* path);
CVN_EXPORT int CVN_STDCALL vcStrcmp(const char* a, const char* b);
CVN_EXPORT int CVN_STDCALL vcIfCtrlPressed();
// The playback path of the interface is never fed: these do nothing.
CVN_EXPORT int CVN_STDCALL vcReturnFileStopPos();
CVN_EXPORT void CVN_STDCALL vcPlaySample();
CVN_EXPORT void CVN_STDCALL vcQbsupervtrNop();

// --- Tape recording: the windows reported to, the recording device, the tape
// file and its positions, the recorder's figures, the recorded-buffer window
// procedure, and the wave-out calls whose playback path is never fed
CVN_EXPORT int CVN_STDCALL vcSetWaveInAndOutWndProc(int, int window);
CVN_EXPORT int CVN_STDCALL vcSetMainWnd(int window);
CVN_EXPORT int CVN_STDCALL vcSetRecordingVolumeBarHandle(int levelBar);
CVN_EXPORT void CVN_STDCALL vcSetTapeFileFormat(int rate, int bits, int channels);
CVN_EXPORT void CVN_STDCALL vcGetFileFormat(int* rate, int* bits, int* channels);
CVN_EXPORT int CVN_STDCALL vcWaveInOpenForTape(int rate, int bits, int channels);
CVN_EXPORT int CVN_STDCALL vcPauseRecording();
CVN_EXPORT int CVN_STDCALL vcRestartRecording();
CVN_EXPORT int CVN_STDCALL vcWaveInCloseForTape();
CVN_EXPORT int CVN_STDCALL vcNewTapeFile(int rate, int bits, int channels, const char* path);
CVN_EXPORT int CVN_STDCALL vcAppendTapeFile(const char* path);
CVN_EXPORT int CVN_STDCALL vcGotoFileEnd();
CVN_EXPORT int CVN_STDCALL vcSetFilePosByTime(int ms);
CVN_EXPORT int CVN_STDCALL vcGotoRecordStartPos(int ms);
CVN_EXPORT int CVN_STDCALL vcSetFilePosByOffset(int offset);
CVN_EXPORT int CVN_STDCALL vcRecordTape();
CVN_EXPORT int CVN_STDCALL vcStopRecordTape();
CVN_EXPORT int CVN_STDCALL vcCloseWaveFile(int mode);
CVN_EXPORT int CVN_STDCALL vcSaveTapeFile(const char* workPath, const char* destination);
CVN_EXPORT int CVN_STDCALL vcDeleteTmpRecordFile(const char* path);
CVN_EXPORT int CVN_STDCALL vcDeleteFile(const char* path);
// Milliseconds of one buffer: (1256 / channels) / rate / (bytes per sample) x 1000.
CVN_EXPORT double CVN_STDCALL vcGetRecordBufLenInTime();
// Kilobytes (of 1000 bytes) that a recording of that length takes in the tape format.
CVN_EXPORT int CVN_STDCALL vcCountDiskSpace(double ms);
CVN_EXPORT int CVN_STDCALL vcTimeToOffset(int ms);
// The recorded-buffer window procedure, for a call made directly: the buffer
// is handled as the installed filter handles it, and the message goes on to
// what lies behind the filter.
CVN_EXPORT platform::ui::MessageResult CVN_STDCALL HidedWndProcIn(int window, unsigned message,
                                                                  platform::ui::MessageParam wParam,
                                                                  platform::ui::MessageParam lParam);
// No playback device is opened; the device kind becomes playback, so recorded
// buffers are ignored from now on.
CVN_EXPORT int CVN_STDCALL vcWaveOutOpenPlayFile();
CVN_EXPORT int CVN_STDCALL vcWaveOutClose(int kind);
// The playback position from the data start; with no playback device it is the tape position.
CVN_EXPORT int CVN_STDCALL vcGetWfOutTimePos();
CVN_EXPORT int CVN_STDCALL vcCloseReadOnlyFile();

// --- The instance check, window hooks, a CD-ROM search and two calls that keep a value
// 1 when the program (0 the player, 1 the recorder, any other the reviewer) may
// start; otherwise 0 after a message naming the window of this user that is in the way.
CVN_EXPORT int CVN_STDCALL vcCanRun(int program);
// Puts a drop handler in front of the window: a drop keeps its first file and
// becomes WM_KEYUP with VK_F11 posted to the window. Returns the window's
// previous procedure (its newest filter, or the window itself), 0 for an unknown window.
CVN_EXPORT int CVN_STDCALL vcSetPlayFormWndProc(int window);
// Copies the last dropped path into the caller's buffer (at most 298 bytes and
// its NUL); its length in characters, -1 for a longer path (nothing copied).
CVN_EXPORT int CVN_STDCALL vcGetDragFile(char* buffer);
// Takes the window's close box away (on != 0) or gives it back; the previous class style.
CVN_EXPORT int CVN_STDCALL vcNoClose(int window, int on);
// The drive index (0 for A) of the first removable medium holding the relative path; -1 when none does.
CVN_EXPORT int CVN_STDCALL vcGetCdRomDrive(const char* relativePath);
CVN_EXPORT int CVN_STDCALL vcLoadQbsupervtr(int value);
CVN_EXPORT int CVN_STDCALL vcSetDebugWnd(int value);

// --- The question index and its texts
CVN_EXPORT int CVN_STDCALL vcConvertScrToTstWz(const char* sentenceFile, const char* scriptPath);
CVN_EXPORT int CVN_STDCALL vcOpenQuestionIdx(const char* path, int* answers);
CVN_EXPORT void CVN_STDCALL vcCloseQuestionIdx();
CVN_EXPORT int CVN_STDCALL vcConvertScr(const char* base, char* questionTextPath, int* answers);
CVN_EXPORT int CVN_STDCALL vcReadCurQuestion(int i, int* answer);
CVN_EXPORT int CVN_STDCALL vcOpenWzFile(const char* path);
CVN_EXPORT void CVN_STDCALL vcCloseWzFile();
// The current question's text: from its current-text offset up to the NUL.
CVN_EXPORT int CVN_STDCALL vcGetQuestionTxt(char* buffer);
// The current question's choices: after that NUL, up to its current-text length.
CVN_EXPORT int CVN_STDCALL vcGetChoiceTxt(char* buffer);
// The text of record i, or of its article when it is a question of one.
CVN_EXPORT int CVN_STDCALL vcGetArticleTxt(char* buffer, int i);
CVN_EXPORT int CVN_STDCALL vcFillSentenceList(int listBox);
CVN_EXPORT int CVN_STDCALL vcIfTxtGraphExist(const char* base, char* out);
CVN_EXPORT int CVN_STDCALL vcGetWzFile(const char* path, char* out);
CVN_EXPORT int CVN_STDCALL vcGetArticleTitle(const char* section, int n, char* out);

// --- The choice-question page
CVN_EXPORT int CVN_STDCALL vcGenQuiz(const char* questionText, const char* page, const char* key,
                                     int* answers);

// --- Word lists, the scrambled grammar index, the parameter file and a sample character
// After the list's first string: the letters of the text, each word followed
// by the character that ends it, a ';' ending a string; two NULs close the list.
CVN_EXPORT void CVN_STDCALL vcAddVaryWords(char* list, const char* text);
CVN_EXPORT void CVN_STDCALL vcAddSearchingWords(char* list, const char* word, int first);
// Writes the text scrambled with the grammar key.
CVN_EXPORT int CVN_STDCALL vcInitGrammarIdxEx(const char* path, const char* text);
// Reads a grammar index back into the caller's buffer; its length.
CVN_EXPORT int CVN_STDCALL vcInitGrammarIdx(const char* path, char* buffer);
// The two bytes of the double-byte sample character "高".
CVN_EXPORT void CVN_STDCALL vcTestStr(std::int16_t* a, std::int16_t* b);
CVN_EXPORT int CVN_STDCALL vcWriteParaFile(const char* path, int a, int b, int c);
CVN_EXPORT int CVN_STDCALL vcIfParaMatch(const char* path, int a, int b, int c);

// --- The paged script viewer; the drawing target is a canvas handle
CVN_EXPORT void CVN_STDCALL vcSetPageSettings(int hdc, int lineWidth, int pageHeight, int left, int top,
                                              int spacing);
CVN_EXPORT int CVN_STDCALL vcOpenScript(const char* script, const char* pageIndex, const char* selection,
                                        int* words);
CVN_EXPORT int CVN_STDCALL vcGenPageFile(int scrambled, const char* script, const char* pageIndex, int hdc);
CVN_EXPORT int CVN_STDCALL vcReadBookPageIdx(int n, std::int32_t* pairs);
CVN_EXPORT int CVN_STDCALL vcReadPage(int scrambled, int page);
CVN_EXPORT int CVN_STDCALL vcCountPage(int hdc);
CVN_EXPORT void CVN_STDCALL vcDisplayPage(int hdc);
CVN_EXPORT int CVN_STDCALL vcBeginSelect(int hdc, int x, int y, int* state, char* word);
