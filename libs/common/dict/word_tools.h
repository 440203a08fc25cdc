// Word forms, wildcard matching, packed word lists and small sentence and
// meaning text tools on ANSI (GBK) byte strings.
#pragma once

#include "platform/export.h"

// Wildcard matching: '*' any run of characters, '?' any one character.
// With caseSensitive 0 the pattern (and piece) are lower-cased in place.
CVN_EXPORT int CVN_STDCALL MatchWildcardWord(const char* word, char* pattern, int caseSensitive);
CVN_EXPORT int CVN_STDCALL FindPatternPiece(char* text, char* piece, int caseSensitive);
CVN_EXPORT int CVN_STDCALL NextPatternPiece(const char* patternTail, char* piece);
// Removes round brackets (ASCII and full-width) and ellipses from a meaning, in place.
CVN_EXPORT void CVN_STDCALL StripMeanBrackets(char* meaning);

// The regular forms of a word, each followed by ','; out receives at most
// 1,000 bytes (whole forms only) with its NUL.
CVN_EXPORT int CVN_STDCALL vcGetAllWordVarys(const char* word, char* out);
CVN_EXPORT int CVN_STDCALL vcConvertSentenceToFileName(const char* sentence, char* out);
CVN_EXPORT void CVN_STDCALL vcRestoreUrlSentence(char* text);
CVN_EXPORT int CVN_STDCALL vcRemoveChineseTail(const char* text, char* out);
CVN_EXPORT int CVN_STDCALL vcGetTtsChinesStr(const char* meaning, char* out);
CVN_EXPORT int CVN_STDCALL vcIsChinese(const char* text);
CVN_EXPORT void CVN_STDCALL vcConvertToUrlString(const char* text, char* out);
CVN_EXPORT void CVN_STDCALL vcMakeBingSearchingUrlWord(const char* word, char* out);
CVN_EXPORT int CVN_STDCALL vcMakeClozeSentence(const char* sentence, const char* words, char* out, char* answer);
CVN_EXPORT int CVN_STDCALL vcAddVaryWordsEx(char* list, const char* word, int position);
CVN_EXPORT void CVN_STDCALL vcAddVaryWords(char* list, const char* text);
CVN_EXPORT int CVN_STDCALL vcAddSearchingWordsEx(char* list, const char* word, int position);
CVN_EXPORT int CVN_STDCALL vcAddSearchingWords(char* list, const char* word, int first);
// Reads line `line` of an edit control (a platform window handle) into buffer,
// writing at most size bytes; returns the characters copied.
CVN_EXPORT int CVN_STDCALL vcGetEditboxLine(int editControl, int line, char* buffer, int size);
CVN_EXPORT int CVN_STDCALL vcMergeLines(char* text, int limit);
CVN_EXPORT char* CVN_STDCALL vcOnlyOneLine(char* text);
CVN_EXPORT int CVN_STDCALL vcIsExpress(const char* text);
CVN_EXPORT int CVN_STDCALL vcMeanMatch(const char* first, const char* second);
