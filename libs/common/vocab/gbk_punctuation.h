// Full-width GBK punctuation to ASCII, in place; the text never grows.
#pragma once

#include "platform/export.h"

// A1A1 and AAA4 -> ' ', A1A3 and A3AE -> '.', A1AF -> '\'', A3A1 '!', A3A3 '#',
// A3A9 ')', A3AC ',', A3BA ':', A3BB ';', A3BF '?', A3DF -> "__"; every other
// double-byte character (including its trailing byte) is copied unchanged.
CVN_EXPORT void CVN_STDCALL NormalizeGbkPunctuation(char* text);
