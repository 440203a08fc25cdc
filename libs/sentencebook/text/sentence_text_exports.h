// The sentence-text exports: sentence formatting and the article splitter. The
// code is linked into both the sentence-book and the dialogs library, and each
// exports these names itself.
#pragma once

#include "platform/export.h"

// Splits an article into one sentence a line: 1, or -1 when the article does
// not open or the line file cannot be written.
CVN_EXPORT int CVN_STDCALL bcBreakArticleToLines(const char* articlePath, const char* linePath,
                                                 const char* separators);
// Collapses blanks and turns brackets into the record's marker bytes, in place
// (the text never grows); the check says whether a text is so formatted.
CVN_EXPORT void CVN_STDCALL bcGlb_FormatSentence(char* text);
CVN_EXPORT int CVN_STDCALL bcGlb_IsGoodSentenceFormat(const char* text);
