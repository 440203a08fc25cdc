// The click sounds of the skinned buttons: a short WAV played asynchronously
// on the default output when the machine has a sound card.
#pragma once

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcButtonEnterSound(const char* wavPath);
CVN_EXPORT int CVN_STDCALL vcButtonDownSound(const char* wavPath);
CVN_EXPORT int CVN_STDCALL vcButtonUpSound(const char* wavPath);
