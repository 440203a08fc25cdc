// Exports of the word-learning scheduler: schedulers by handle (1..29), the
// forgetting curve and user name, history and list file maintenance, and the
// queries over a whole history file. Paths and texts are ANSI.
#pragma once

#include <cstdint>

#include "platform/export.h"

// Schedulers. A handle outside 1..29 or a free one: -1 (void exports do nothing).
CVN_EXPORT void CVN_STDCALL vcCWizard_SetForgetCurve(const std::int32_t* curve);
CVN_EXPORT int CVN_STDCALL vcCWizard_New();
CVN_EXPORT void CVN_STDCALL vcCWizard_Delete(int handle);
CVN_EXPORT void CVN_STDCALL vcCWizard_SetUserName(const char* userName);
CVN_EXPORT void CVN_STDCALL vcCWizard_SetFileNames(int handle, const char* historyPath);
CVN_EXPORT void CVN_STDCALL vcCWizard_SetDate(int handle, int day);
CVN_EXPORT int CVN_STDCALL vcCWizard_GetWordsToLearn(int handle, int type, int max, int flag);
CVN_EXPORT int CVN_STDCALL vcCWizard_AddTodayList(int handle, int reviewMode, int limit, int* added);
CVN_EXPORT int CVN_STDCALL vcCWizard_LearnItem(int handle, int type, int unused);
CVN_EXPORT int CVN_STDCALL vcCWizard_GetListLength(int handle);
CVN_EXPORT void CVN_STDCALL vcCWizard_ClearList(int handle);
CVN_EXPORT void CVN_STDCALL vcCWizard_GetItemAttr(int handle, int* shows, int* firstLearnDay);
CVN_EXPORT int CVN_STDCALL vcCWizard_GetItemRecordNo(int handle);
// numbers receives the record numbers of at most kWizardExportedEntries list entries;
// the number written.
inline constexpr int kWizardExportedEntries = 65536;
CVN_EXPORT int CVN_STDCALL vcCWizard_ExportList(int handle, std::int32_t* numbers);
// text receives at most 1,024 bytes with its NUL.
CVN_EXPORT void CVN_STDCALL vcCWizard_GetItemAttrString(int handle, int n, char* text);
CVN_EXPORT int CVN_STDCALL vcCWizard_SaveList(int handle, const char* listPath);
CVN_EXPORT int CVN_STDCALL vcCWizard_LoadList(int handle, const char* listPath);
// Returns count unchanged for a bad handle or a history file that does not open.
CVN_EXPORT int CVN_STDCALL vcCWizard_AppendMp3List(int handle, std::int32_t* numbers, int count);

// History and list file maintenance.
CVN_EXPORT int CVN_STDCALL vcCWizard_GenBlankHistoryFile(const char* path, int count);
CVN_EXPORT int CVN_STDCALL vcCWizard_AppendHistoryFile(const char* path, int count);
CVN_EXPORT int CVN_STDCALL vcCWizard_ExtractHistoryFile(const char* source, const char* target,
                                                        const std::int32_t* numbers, int count);
CVN_EXPORT int CVN_STDCALL vcCWizard_MergeHistoryFile(const char* target, const char* source,
                                                      const std::int32_t* numbers, int count);
CVN_EXPORT int CVN_STDCALL vcCWizard_InsertWordInAll(const char* path, int n);
CVN_EXPORT int CVN_STDCALL vcCWizard_DeleteWordInAll(const char* path, int n);
CVN_EXPORT int CVN_STDCALL vcCWizard_DeleteWordsInAll(const char* path, const std::int32_t* flags);
CVN_EXPORT int CVN_STDCALL vcCWizard_InsertWordInLlr(const char* path, int n);
CVN_EXPORT int CVN_STDCALL vcCWizard_DeleteWordInLlr(const char* path, int n);
CVN_EXPORT int CVN_STDCALL vcCWizard_DeleteWordsInLlr(const char* path, const std::int32_t* flags);
CVN_EXPORT int CVN_STDCALL vcCWizard_SetItemAttrInFile(const char* path, int n, int attribute);
CVN_EXPORT int CVN_STDCALL vcCWizard_SetItemAttrInFileEx(const char* path, int n, int attribute, int day);
// text receives at most 1,024 bytes with its NUL.
CVN_EXPORT int CVN_STDCALL vcCWizard_GetItemInfoInFile(const char* path, int n, char* text, int today);

// Queries over a whole history file.
CVN_EXPORT int CVN_STDCALL vcCWizard_GetBookInfo(const char* path, int today, int* newCount, int* learning,
                                                 int* knewBefore, int* finished, int* firstToday,
                                                 int* missedToday, int* toReview, int* hardDatedToday);
CVN_EXPORT int CVN_STDCALL vcCWizard_GetBookInfoEx(const char* path, int today, int* newCount, int* learning,
                                                   int* knewBefore, int* finished, int* firstToday,
                                                   int* missedToday, int* toReview, int* hardDatedToday,
                                                   int* doneToday, int* daySpan);
CVN_EXPORT int CVN_STDCALL vcCWizard_ReadTodayNewWords(const char* path, int day, std::int32_t* numbers);
CVN_EXPORT int CVN_STDCALL vcCWizard_ReadWordListByAttr(const char* path, int attribute,
                                                        std::int32_t* numbers, int day);
CVN_EXPORT int CVN_STDCALL vcCWizard_ReadAllDegrees(const char* path, std::int32_t* degrees);
CVN_EXPORT int CVN_STDCALL vcCWizard_GetFileDateSpan(const char* path, const char* userName);
CVN_EXPORT int CVN_STDCALL vcCWizard_CheckValidity(const char* path, int count);
