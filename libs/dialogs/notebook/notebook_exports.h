// Exports of the new-word notebook: load its window over a notebook (filtered
// to a lesson or not), show it modeless or modally, add words (through the
// window when one is loaded, else straight to the files), and close it.
#pragma once

#include <cstdint>

#include "platform/export.h"

// 1 loaded, -1 nothing to show (index missing, data not opening for update, no
// word listed); 0 while a notebook is already loaded. left and top -1 keep the place.
CVN_EXPORT int CVN_STDCALL bcNote_LoadEx(std::int32_t hostWindow, const char* indexPath, const char* dataPath,
                                         const char* applicationName, int left, int top, int unused1,
                                         int unused2, int unused3, const char* filter);
CVN_EXPORT int CVN_STDCALL bcNote_Load(std::int32_t hostWindow, const char* indexPath, const char* dataPath,
                                       const char* applicationName, int left, int top, int flag);
// As bcNote_LoadEx, placed at left and top as given and shown (modeless); a loaded window is shown again.
CVN_EXPORT int CVN_STDCALL bcNote_LoadAndShowEx(std::int32_t hostWindow, const char* indexPath,
                                                const char* dataPath, const char* applicationName, int left,
                                                int top, int unused1, int unused2, int unused3,
                                                const char* filter);
CVN_EXPORT int CVN_STDCALL bcNote_LoadAndShow(std::int32_t hostWindow, const char* indexPath,
                                              const char* dataPath, const char* applicationName, int left,
                                              int top, int flag);
CVN_EXPORT void CVN_STDCALL bcNote_Show();
CVN_EXPORT int CVN_STDCALL bcNote_ShowModal();
CVN_EXPORT void CVN_STDCALL bcNote_ShowButton(const char* name, int visible);
CVN_EXPORT void CVN_STDCALL bcNote_SetCaption(const char* caption);
CVN_EXPORT void CVN_STDCALL bcNote_AddWord(const char* indexPath, const char* dataPath, const char* word,
                                           const char* meaning, const char* phonetics, const char* source,
                                           const char* extra, int unused);
CVN_EXPORT void CVN_STDCALL bcNote_CancelOnTop();
CVN_EXPORT void CVN_STDCALL bcNote_RestoreOnTop();
CVN_EXPORT void CVN_STDCALL bcNote_MatchWithSrc(int sourceNumber, int unused);
CVN_EXPORT void CVN_STDCALL bcNote_Close();
CVN_EXPORT void CVN_STDCALL bcNote_UnloadForm();
CVN_EXPORT void CVN_STDCALL bcNote_ChangeRange(int first, int last);
CVN_EXPORT void CVN_STDCALL bcNote_MatchWithCaller(int value);
