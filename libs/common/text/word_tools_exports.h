// Exports of the word tools: word-frequency counting and its list exports,
// notebook import from two other dictionary programs, RTF pocket print, card
// and export files, scrambled samples and the file sum. Texts are ANSI (GB18030).
#pragma once

#include "platform/export.h"

// Counting a text, or with a pattern every matching file of the folder textPath.
// 0; -1 when the text cannot be read (or nothing matches); -2 when the output
// cannot be written.
CVN_EXPORT int CVN_STDCALL vcCountWordFreq(const char* textPath, const char* pattern, const char* outputPath,
                                           const char* wordFormsPath, const char* irregularFormsPath,
                                           int selection, const char* bookIndexPath, const char* bookDataPath,
                                           int dictHandle, int withPhonetics, int withMeanings, int unused,
                                           int plainList);
CVN_EXPORT int CVN_STDCALL vcCountWordFreqEx(const char* textPath, const char* pattern,
                                             const char* outputPath, const char* wordFormsPath,
                                             const char* irregularFormsPath, int selection,
                                             const char* bookIndexPath, const char* bookDataPath,
                                             int dictHandle, int progressBar, int byFrequency,
                                             const char* properNounPath);
// The word-frequency list as a UTF-8 table or an RTF table; 0, or -1 when a
// file cannot be opened or written.
CVN_EXPORT int CVN_STDCALL vcExportWordFreqTxt(const char* sourcePath, const char* destinationPath,
                                               int withMeanings, int withPhonetics, int withCounts,
                                               const char* mark);
CVN_EXPORT int CVN_STDCALL vcExportWordFreqRtf(const char* sourcePath, const char* destinationPath,
                                               int withMeanings, int withPhonetics, int withCounts,
                                               const char* mark);

// UTF-16 notebook exports to word and meaning lines; 1, or -1.
CVN_EXPORT int CVN_STDCALL vcConvertYoudaoNotebook(const char* sourcePath, const char* destinationPath);
CVN_EXPORT int CVN_STDCALL vcConvertVeskoNotebook(const char* sourcePath, const char* destinationPath);

// Pocket print: layouts 0, 1, 2, 4, 5 RTF, 3 word and meaning lines, 6 words. 0, or -1.
CVN_EXPORT int CVN_STDCALL vcCreatePocketPrintFile(const char* sourcePath, const char* destinationPath,
                                                   int layout, int newStyle);
// The card word file (one open at a time; opening again closes the first).
CVN_EXPORT int CVN_STDCALL vcOpenCardWordTmp(const char* path);
CVN_EXPORT int CVN_STDCALL vcCloseCardWordTmp();
// word: 80 bytes; meaning: twice 64 bytes and one; pron: 40 bytes. -1 at the end.
CVN_EXPORT int CVN_STDCALL vcGetWordFromRealCardFile(char* word);
CVN_EXPORT int CVN_STDCALL vcGetMeanFromRealCardFile(char* meaning, int width);
CVN_EXPORT int CVN_STDCALL vcGetPronFromRealCardFile(char* pron);
// One line of a wrapped meaning per call; -1 (and back to the start) when none is left or mode is -1.
CVN_EXPORT int CVN_STDCALL vcPreparePrintedCardMean(const char* text, char* line, int mode);
// 1 when a line beginning with "@@@" was passed, else -1 (the file is then at its end).
CVN_EXPORT int CVN_STDCALL vcSkipRealCardFileToBack();
// The export file (one open at a time; opening again closes the first).
CVN_EXPORT int CVN_STDCALL vcOpenExportFile(const char* path);
CVN_EXPORT int CVN_STDCALL vcWriteExportFile(char* first, char* second);
CVN_EXPORT int CVN_STDCALL vcCloseExportFile();
// The start of a file (up to 80 line-end bytes) scrambled with the sample key. 0, or -1.
CVN_EXPORT int CVN_STDCALL vcESample(const char* sourcePath, const char* destinationPath);

// |sum of the file's bytes as signed 8-bit values|, or -1 when it does not open.
CVN_EXPORT int CVN_STDCALL vcFileSum(const char* path);
