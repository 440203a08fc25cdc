// HTML pages written from dictionary entries and the printable copy of a cloze
// page. Pages are GBK text with CR LF line ends; every text that comes from a
// dictionary, a page or the caller is escaped.
#pragma once

#include <cstdint>

#include "platform/export.h"

// A word-detail page written to a file from the seven section lengths and the
// entry text. soundSwitch 1 gives sentences without a recording a sound link.
CVN_EXPORT void CVN_STDCALL vcCreateHtmlDetail(const std::int32_t* lengths, const char* entry,
                                               const char* path, int soundSwitch);
// The newer word-detail page into out (49,801 bytes: the page cut to 49,800 and a
// NUL); pictureFolder ends with a separator; highlight words are separated by '|'.
CVN_EXPORT void CVN_STDCALL vcCreateHtmlDetailNew(const std::int32_t* lengths, const char* entry, char* out,
                                                  const char* pictureFolder, const char* unused,
                                                  const char* highlightWords);
// A printable copy of a cloze page: its text inputs become numbered or plain
// blanks (problem non-zero) or the answers of the options file in bold
// underline; in problem mode the options are listed at the end. 1, or -1 when
// the source does not open or the target cannot be written.
CVN_EXPORT int CVN_STDCALL vcGenPrintableHtml(const char* sourcePage, const char* targetPage,
                                              const char* optionsFile, int problem, int numbered);
