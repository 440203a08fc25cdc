// The common library's window services: the caption-drag rule of borderless
// windows, window shapes, key state, text extent, finding windows and the
// mouse position. Window handles are those of the platform's handle table and
// device contexts are canvas handles; unknown handles give the failure result.
#pragma once

#include <cstdint>

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcSetMoveWindowProc(int window, int flag);
CVN_EXPORT int CVN_STDCALL vcSetMoveWindowProcEx(int window, int flag, int wheelFlag);
CVN_EXPORT int CVN_STDCALL vcSetMoveWindowProcForLomvet(int window, int flag);
CVN_EXPORT int CVN_STDCALL vcSetWebCtrlWndProc(int window, int flag);
CVN_EXPORT int CVN_STDCALL vcRestoreWinRgn(int window);
CVN_EXPORT int CVN_STDCALL vcAddRectRgn(int window, int left, int top, int right, int bottom);
CVN_EXPORT int CVN_STDCALL vcSubstractRectRgn(int window, int left, int top, int right, int bottom);
CVN_EXPORT int CVN_STDCALL vcMakeNoRegularWin(int unused, int window, int transparentColour);
CVN_EXPORT int CVN_STDCALL vcGetTextWidth(std::intptr_t dc, const char* text);
CVN_EXPORT int CVN_STDCALL vcGetStringWidth(std::intptr_t dc, const char* text);
CVN_EXPORT int CVN_STDCALL vcGetStringHeight(std::intptr_t dc, const char* text);
CVN_EXPORT int CVN_STDCALL vcIfAltPressed();
CVN_EXPORT int CVN_STDCALL vcIfCtrlPressed();
CVN_EXPORT int CVN_STDCALL vcFindWindow(const char* title);
CVN_EXPORT int CVN_STDCALL vcGetMousePosition(int* x, int* y);
CVN_EXPORT int CVN_STDCALL vcDrawLineBackground(std::intptr_t dc, int width, int height, int step,
                                                int colour);
