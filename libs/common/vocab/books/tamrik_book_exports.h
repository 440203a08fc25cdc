// Exports of the word books: books by handle (1..29) over CTamrikBook, and the
// tag files. Handle 0, a handle above 29 or a free one: -1 (void exports do nothing).
#pragma once

#include <cstdint>

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_NewEx(int separator);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_New();
CVN_EXPORT void CVN_STDCALL vcCTamrikBook_SetBookFileName(int handle, const char* indexPath,
                                                          const char* dataPath);
// Frees the book and closes its open files.
CVN_EXPORT void CVN_STDCALL vcCTamrikBook_Delete(int handle);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_OpenIdx(int handle, const char* mode);
CVN_EXPORT void CVN_STDCALL vcCTamrikBook_CloseIdx(int handle);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_ReadWholeIdx(int handle, std::uint32_t* offsets);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_WriteWholeIdx(int handle, const std::uint32_t* offsets, int n);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_OpenLib(int handle, const char* mode);
CVN_EXPORT void CVN_STDCALL vcCTamrikBook_CloseLib(int handle);
// Outputs may be null; word and phonetic receive at most 200 bytes, the meaning
// 600, the source 1,000 and the extra 8,000 (each with its NUL).
CVN_EXPORT void CVN_STDCALL vcCTamrikBook_GetWord(int handle, const std::uint32_t* offset, char* word,
                                                  char* meaning, char* phonetic, char* source, char* extra,
                                                  int* number);
CVN_EXPORT void CVN_STDCALL vcCTamrikBook_GetWordByNo(int handle, int n, char* word, char* meaning,
                                                      char* phonetic, char* source, char* extra, int* number);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_AddWord(int handle, int dataOpen, int position, const char* word,
                                                 const char* meaning, const char* phonetic,
                                                 const char* source, const char* extra, int unused,
                                                 int firstLineOnly);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_AppendWord(int handle, int dataOpen, const char* word,
                                                    const char* meaning, const char* phonetic,
                                                    const char* source, const char* extra, int firstLineOnly);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_IfWordInBook(int handle, const char* word);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_InsertTag(const char* tagPath, int n);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_DeleteTag(const char* tagPath, int n);
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_GetBookWordNum(int handle);
// 1, or -1 for a number outside the book or an index that cannot be rewritten.
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_DeleteWord(int handle, int n);
