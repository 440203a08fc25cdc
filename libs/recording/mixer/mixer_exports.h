// The exports of the mixer library libMIXERvtr.so: the sound card's recording
// source and recording volumes. Without a mixer, vcOpenMixer gives 0 and every
// later call its failure value: 0 for the set-up calls, the selection calls
// and the source choice, -1 for names, selections, volumes and line numbers,
// 5 for a volume write or a close.
#pragma once

#include "platform/export.h"
#include "platform/ui/messages.h"

CVN_EXPORT int CVN_STDCALL vcLoadMixer();
CVN_EXPORT int CVN_STDCALL vcSetMixerWindow(int window);
CVN_EXPORT int CVN_STDCALL vcOpenMixer();
CVN_EXPORT int CVN_STDCALL vcGetRecDestLine();
CVN_EXPORT int CVN_STDCALL vcGetRecDestCtrl();
CVN_EXPORT int CVN_STDCALL vcInitRecDestCtrlDetails();
CVN_EXPORT int CVN_STDCALL vcMapRecSrcLineToSelectionCtrl();
CVN_EXPORT int CVN_STDCALL vcGetAllRecSrcName();
// Copies the item's name (at most 63 bytes and a NUL) into the caller's buffer; its length.
CVN_EXPORT int CVN_STDCALL vcGetRecordSrcLineName(int item, char* buffer);
// One 32-bit selection value (0 or 1) per item into the caller's array; the item count.
CVN_EXPORT int CVN_STDCALL vcGetRecSrcSelection(int* values);
CVN_EXPORT int CVN_STDCALL vcSelectOnlyOneRecordSource(int item);
CVN_EXPORT int CVN_STDCALL vcSetRecordSource(int item, int on);
CVN_EXPORT int CVN_STDCALL vcGetSoundSrcVolume(int item);
CVN_EXPORT int CVN_STDCALL vcSetRecordSourceVolume(int item, int volume);
CVN_EXPORT int CVN_STDCALL vcGetMicRecLineNo();
CVN_EXPORT int CVN_STDCALL vcGetWaveOutMixRecLineNo();
CVN_EXPORT int CVN_STDCALL vcCloseMixer();
// The mixer window procedure for a call made directly: what it does not
// consume goes on to what lies behind the installed filter.
CVN_EXPORT platform::ui::MessageResult CVN_STDCALL MixerWndProc(int window, unsigned message,
                                                                platform::ui::MessageParam wParam,
                                                                platform::ui::MessageParam lParam);
