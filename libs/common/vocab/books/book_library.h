// The book library functions for callers that keep a book's state in a record
// of their own: opening a notebook's index and data file, reading its words and
// explanations, drawing them on a caller's canvas, exporting them as text and
// keeping the book's tag file; and the notebook files in their short form
// (00, word "[" phonetic "]" meaning, 00 shared with the next entry).
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/export.h"

// The caller's book record; the functions never allocate or free it.
struct BookRecord {
    std::FILE* index;
    std::FILE* data;
    std::FILE* tags;
    std::int32_t separator;  // 0 after the open functions
    char indexPath[256];     // the data file is this + ".lib", the tag file this + ".tag"
};

// Opening, reading and closing (-1: a file that does not open).
CVN_EXPORT int CVN_STDCALL vcOpenBookIdxAndReturnNum(BookRecord* book, const char* indexPath);
CVN_EXPORT int CVN_STDCALL vcOpenBookLib(BookRecord* book, const char* dataPath);
// 0, or -2 when fewer than count offsets were read.
CVN_EXPORT int CVN_STDCALL vcReadBookIndex(BookRecord* book, std::int32_t* offsets, int count);
CVN_EXPORT void CVN_STDCALL vcCloseBookIdx(BookRecord* book);
CVN_EXPORT void CVN_STDCALL vcCloseBookLib(BookRecord* book);
CVN_EXPORT int CVN_STDCALL vcGetBookWordNum(const char* indexPath);
CVN_EXPORT int CVN_STDCALL vcGetTamrikNotebookWordNum(const char* indexPath);
// out receives at most 40 bytes.
CVN_EXPORT int CVN_STDCALL vcGetEnglishWordFromBook(BookRecord* book, int offset, char* out);
CVN_EXPORT int CVN_STDCALL vcGetEnglishWordFromBookByNo(BookRecord* book, int n, char* out);
// out receives at most 98 bytes.
CVN_EXPORT int CVN_STDCALL vcGetExplainFromBook(BookRecord* book, int offset, char* out);
// 0, or -3 when the output file cannot be written.
CVN_EXPORT int CVN_STDCALL vcExportBookWords(BookRecord* book, const char* outputPath);

// Drawing on a canvas handle (platform/canvas.h); offset -1 draws the row line only.
CVN_EXPORT void CVN_STDCALL vcDispWord(BookRecord* book, int offset, int canvas, int x, int y);
CVN_EXPORT void CVN_STDCALL vcDispPronun(BookRecord* book, int offset, int canvas, int x, int y);
CVN_EXPORT int CVN_STDCALL vcDispExplain(BookRecord* book, int offset, int canvas, int x, int y);
CVN_EXPORT void CVN_STDCALL DrawPronStr(int canvas, const char* text, int x, int y);
CVN_EXPORT void CVN_STDCALL vcDrawUnderLine(int canvas, int colour);

// The tag file: 100 header values, then one value per word. values receives at
// most 100 values more than the book's index has words (its length / 4; the index
// at basePath when given), however long the tag file is.
CVN_EXPORT int CVN_STDCALL vcOpen_Read_CloseBookTag(BookRecord* book, std::int32_t* values,
                                                    const char* basePath);
CVN_EXPORT int CVN_STDCALL vcOpenBookTagAndReturnNum(BookRecord* book, const char* basePath);
CVN_EXPORT int CVN_STDCALL vcReadWordTagThenCloseTag(BookRecord* book, std::int32_t* values);
CVN_EXPORT int CVN_STDCALL vcWriteWordTagFile(BookRecord* book, const char* basePath,
                                              const std::int32_t* values, int n);

// Notebook files in their short form.
CVN_EXPORT int CVN_STDCALL vcMakeBlankNoteBook(const char* dataPath);
CVN_EXPORT int CVN_STDCALL vcFullAppendNotebook(const char* indexPath, const char* word, const char* meaning,
                                                const char* phonetic, int firstLineOnly);
CVN_EXPORT int CVN_STDCALL vcFullAppendBlankNoteTags(const char* indexPath, int n);
CVN_EXPORT void CVN_STDCALL vcDeleteNoteBook(BookRecord* book, const char* indexPath);
// Keeps the entries whose flag is 0; tags holds the 100 header values first.
// 0, or -1 when the new files cannot be written (the notebook is then unchanged).
CVN_EXPORT int CVN_STDCALL vcDeleteNoteBookWords(BookRecord* book, const std::int32_t* offsets,
                                                 const std::int32_t* tags, const std::int32_t* deleteFlags,
                                                 int count);

// The longest span of learning days in the sibling vocabulary product's files
// of the current folder, 0 when none.
CVN_EXPORT int CVN_STDCALL vcGetLearningStatus(const char* userName);
// Copies the source to the target, each byte combined with the font table.
CVN_EXPORT int CVN_STDCALL vcPrepareFontLib(const char* source, const char* target);
