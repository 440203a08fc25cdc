// Exports of the question banks: choice-question files and their text format,
// pages and word index; fill-blank files; user comments and the question index.
// Texts are ANSI (GB18030). A slot is a number 1..9 returned by an open call; a
// slot that is not open, a getter's index at or past the last record and a
// setter's index past the end give -1.
#pragma once

#include "platform/export.h"

// The caller's sizes that the interface does not pass: a page in memory is cut
// (whole characters, NUL-terminated) to kQbankPageBytes, and an answer list
// receives at most kQbankAnswers entries, whatever the bank holds.
inline constexpr int kQbankPageBytes = 1 << 20;
inline constexpr int kQbankAnswers = 4096;
// The question index's readers and the word index write at most kQbankIndexEntries
// entries (records of three values, record numbers, question indexes) and return
// the number written.
inline constexpr int kQbankIndexEntries = 65536;

// Choice-question files (1532-byte records).
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_Open(const char* path, const char* mode, int scrambled);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_Close(int slot);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetRecordNum(int slot);
// question >= 512 bytes, choices >= 480 (joined by "|"), comment >= 509.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetAWholeQt(int slot, int index, int* answer, char* question,
                                                      char* choices, char* comment);
// Index at the record count appends. 1; -2 when the write fails.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_SetAWholeQt(int slot, int index, int answer, const char* question,
                                                      const char* choices, const char* comment);
// 1 with the comment (>= 509 bytes) copied out; -1 when the record cannot be read.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetComment(int slot, int index, char* comment, int unused);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_SetComment(int slot, int index, const char* comment);
// answers holds one value per record, at most kQbankAnswers; 0.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetAnswers(int slot, int* answers);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetDifficulty(int slot, int index);
// index -1: every record. Byte count of the last write; 0 without records.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_SetDifficulty(int slot, int index, int difficulty);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_DigestQt(int slot, int index, const char* listPath, int flag);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_CloseAndDeleteQts(int slot, int count, const int* indexes);
// keys: NUL-terminated keys ("go|went|gone") ended by an empty key; results
// receive the matching record indexes followed by their number.
// Not-found keys * 65536 + matching records.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_Search(int slot, const char* keys, int* results, int fields,
                                                 int unused, int progressBar, const char* notFoundPath);

// The question text format: validation (message >= 704 bytes), conversion of
// a separate answer section, import and export.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_IsValidQtTxtFile(const char* textPath, char* message,
                                                           int separateAnswers);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_ConvertQtAnswerFile(const char* sourcePath, const char* outputPath,
                                                              char* message);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_AddQtTextFile(const char* bankPath, const char* textPath,
                                                        int newFile, const char* label,
                                                        const char* duplicatesPath);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_ExportToTxtFile(int slot, const char* outputPath, int inlineAnswers,
                                                          int comments, int keepLabels, int firstNumber,
                                                          const int* indexes, int count, const char* mode);

// Test pages. list: count, then record indexes (or null for the whole bank).
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_MakeHtml(int slot, const char* pagePath, int shuffleChoices,
                                                   int unused, int plainBody, const int* list,
                                                   int randomOrder, int deleteIcon, int excerptIcon,
                                                   int grammarIcon, int unused2);
// page holds kQbankPageBytes; the page is cut to it.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_MakeHtmlInMemEx(int slot, char* page, int shuffleChoices,
                                                          int unused, int plainBody, const int* list,
                                                          int randomOrder, int deleteIcon, int excerptIcon,
                                                          int grammarIcon, int editIcon,
                                                          const int* learnerAnswers);
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_MakeHtmlInMem(int slot, char* page, int shuffleChoices, int unused,
                                                        int plainBody, const int* list, int randomOrder,
                                                        int deleteIcon, int excerptIcon, int editIcon,
                                                        const int* learnerAnswers);
CVN_EXPORT int CVN_STDCALL vcGenChoiceQtSentence(const char* question, const char* answerChoice,
                                                 char* sentence, int unused);

// Fill-blank question files (260-byte records).
CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_Open(const char* path, const char* mode);
CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_Close(int slot);
CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_GetRecordNum(int slot);
CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_GetDegree(int slot, int index);
CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_SetDegree(int slot, int index, int degree);
CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_MakeHtml(int slot, const char* pagePath, int showDegree,
                                                      int lowest, int highest, int unused,
                                                      const char* background, const int* list,
                                                      int randomOrder);
CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_AddQtTextFile(const char* bankPath, const char* textPath,
                                                           int newFile);

// User comments in 512-byte slots and the 12-byte question index.
CVN_EXPORT int CVN_STDCALL vcCreateBlankUserCommentFile(const char* path, int slots);
CVN_EXPORT int CVN_STDCALL vcWriteUserComment(const char* path, int question, const char* comment);
CVN_EXPORT int CVN_STDCALL vcGetUserComment(const char* path, int question, char* comment);
CVN_EXPORT int CVN_STDCALL vcReadAllQtIdx(const char* path, int* records);
CVN_EXPORT int CVN_STDCALL vcChoseQts(const char* path, int unused, int low1, int high1, int codeCount,
                                      const int* codes, int unused2, int low2, int high2, const int* allowed,
                                      int* selected);

// The word index over a bank's choices, walked by word or by question count.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_CountWordFreq(int slot, int unused, const char* irregularFormsPath,
                                                        int progressBar);
CVN_EXPORT int CVN_STDCALL vcGetWordRefQtNum(char* word, int byCount);
CVN_EXPORT int CVN_STDCALL vcGetWordRefQts(int* questions, int byCount);

// Shows each string in a message box.
CVN_EXPORT void CVN_STDCALL vcTestStringArray(const char* const* strings, int count);
