// The exports through which a host starts a practice exercise: an Init call
// selects sentences of a book, a LoadAndShow call runs the dialog on them, and
// an IfSentenceChanged call tells whether records were written back.
#pragma once

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL bcSpell_Init(const char* bookFile, int first, int count, const char* notebookName);
CVN_EXPORT int CVN_STDCALL bcSpell_InitWithSelection(const char* bookFile, int first, int count,
                                                     const char* notebookName, int lowestDegree);
CVN_EXPORT int CVN_STDCALL bcSpell_InitEx(const char* bookFile, int first, int count, int limit,
                                          const char* notebookName);
CVN_EXPORT int CVN_STDCALL bcShuffleRecite_InitEx(const char* bookFile, int first, int count, int limit,
                                                  const char* notebookName);
CVN_EXPORT int CVN_STDCALL bcSpeak_Init(const char* bookFile, int first, int count, const char* notebookName);
CVN_EXPORT int CVN_STDCALL bcBrowse_Init(const char* bookFile, int first, int count,
                                         const char* notebookName);

CVN_EXPORT int CVN_STDCALL bcSpell_LoadAndShow();
CVN_EXPORT int CVN_STDCALL bcSpell_LoadAndShowNoDegree(int speech);
CVN_EXPORT int CVN_STDCALL bcSpell_LoadAndShowForTest(int speech);
CVN_EXPORT int CVN_STDCALL bcShuffleRecite_LoadAndShowNoDegree(int speech);
CVN_EXPORT int CVN_STDCALL bcSpeak_LoadAndShow();
CVN_EXPORT int CVN_STDCALL bcBrowse_LoadAndShow();
CVN_EXPORT int CVN_STDCALL bcTestWmPlayer();

CVN_EXPORT int CVN_STDCALL bcSpell_IfSentenceChanged();
CVN_EXPORT int CVN_STDCALL bcShuffleRecite_IfSentenceChanged();
CVN_EXPORT int CVN_STDCALL bcSpeak_IfSentenceChanged();
