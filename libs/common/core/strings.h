// String functions of the common library: trimming, GBK character counts,
// simple tests, whole-word search, file-name parts, case and bit helpers.
// Texts are NUL-terminated ANSI (GB18030); functions change them in place.
#pragma once

#include "platform/export.h"

// Lengths and single characters.
CVN_EXPORT int CVN_STDCALL vcStrlen(const char* text);
// Characters, not bytes: two high bytes (0x80 and above) in a row count once,
// a stray high byte counts as one character.
CVN_EXPORT int CVN_STDCALL vcMystrlen(const char* text);
CVN_EXPORT int CVN_STDCALL vcVbStrlen(const char* text);
CVN_EXPORT int CVN_STDCALL vcVBStringLen(const char* text);
CVN_EXPORT int CVN_STDCALL vcSetCharInString(char* text, int index, int code);

// Trimming.
CVN_EXPORT int CVN_STDCALL Ltrim(char* text);
CVN_EXPORT int CVN_STDCALL StrongRtrim(char* text);
// Returns the index of the last character kept.
CVN_EXPORT int CVN_STDCALL Rtrim(char* text);
CVN_EXPORT int CVN_STDCALL NoBlankAndReturnChar(char* text);
CVN_EXPORT int CVN_STDCALL CStrRtrim(char* text, int maxBytes);
// Returns the text length.
CVN_EXPORT int CVN_STDCALL AdjustCrLf(char* text);
// Wraps by inserting CR LF; the buffer must hold twice the text's length plus one.
// Returns the new length (0 for a null or empty text).
CVN_EXPORT int CVN_STDCALL BreakLine(char* text, int width);

// Tests.
CVN_EXPORT int CVN_STDCALL IsEnglishWord(const char* text);
CVN_EXPORT int CVN_STDCALL vcIsValidFileName(const char* text);
CVN_EXPORT int CVN_STDCALL vcIsAllDigit(const char* text);

// Search and replace.
CVN_EXPORT int CVN_STDCALL vcIsWordInSentence(const char* sentence, const char* word, int* offset);
CVN_EXPORT int CVN_STDCALL vcStrEqualReplace(char* text, const char* oldText, const char* newText);

// File-name parts. Both '\' and '/' separate folders.
CVN_EXPORT int CVN_STDCALL vcExtractFileNameFromPath(const char* path, char* name);
CVN_EXPORT int CVN_STDCALL vcGetFileExtName(const char* fileName, char* extension);

// Copying, comparing, case.
CVN_EXPORT int CVN_STDCALL vcStrcpy(char* target, const char* source);
CVN_EXPORT int CVN_STDCALL vcStrcat(char* target, const char* source);
CVN_EXPORT int CVN_STDCALL vcStrcmp(const char* first, const char* second);
CVN_EXPORT int CVN_STDCALL vcStrupr(char* text);
CVN_EXPORT int CVN_STDCALL vcStrlwr(char* text);

// Bits, for callers whose integers are all signed.
CVN_EXPORT int CVN_STDCALL vcBitAnd(int a, int b);
CVN_EXPORT int CVN_STDCALL vcBitOr(int a, int b);
CVN_EXPORT int CVN_STDCALL vcBitXor(int a, int b);
CVN_EXPORT int CVN_STDCALL vcVbIntegerToUnsigned(int value);
