// Visibility macros: the platform layer's C++ API and the suite's C exports.
#pragma once

// C++ API of libvtrplatform.so (everything else in it stays hidden).
#define PLATFORM_API __attribute__((visibility("default")))

// The libraries' documented functions: plain C names with default visibility.
// On the original system they used the standard Windows calling convention;
// on Linux there is only one, so the convention macro is empty.
#define CVN_STDCALL
#define CVN_EXPORT extern "C" __attribute__((visibility("default")))
