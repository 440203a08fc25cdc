// Text-file services for the programs: file records with line reads and
// writes, the library's temporary output file and the word-list reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/export.h"

// The programs' 260-byte file record. The stream field holds a handle of the
// library's stream table (0 when no file is open).
struct VbFileHandle {
    std::int32_t stream;
    char path[256];
};
static_assert(sizeof(VbFileHandle) == 260);
static_assert(offsetof(VbFileHandle, path) == 4);

// The word-list reader's record: the stream handle comes first, as in
// VbFileHandle, so one close function serves both.
struct WordFileRecord {
    std::int32_t stream;
    char* buffer;  // the caller's line buffer
    std::int32_t bufferSize;
    std::int32_t mode;  // 0: word lines with optional meaning lines; else groups of three lines
};
static_assert(offsetof(WordFileRecord, stream) == 0);

// 1, or -1 (stream 0) when the file does not open, the path does not fit the
// 256-byte field or the mode is not a stdio mode.
CVN_EXPORT int CVN_STDCALL vcOpenFileForVb(VbFileHandle* handle, const char* path, const char* mode);
CVN_EXPORT int CVN_STDCALL vcReadFileForVb(VbFileHandle* handle, char* buffer, int size, int leftTrim,
                                           int rightTrim);
CVN_EXPORT int CVN_STDCALL vcWriteFileForVb(VbFileHandle* handle, const char* text);
CVN_EXPORT int CVN_STDCALL vcWriteFileForVbALine(VbFileHandle* handle, const char* text);
// Closes the stream of a VbFileHandle or a WordFileRecord; 0, or -1 (EOF) for
// a record that holds no open stream.
CVN_EXPORT int CVN_STDCALL vcCloseFileForVb(void* record);
CVN_EXPORT int CVN_STDCALL vcCloseWordFileObj(void* record);

// The temporary output file; opening it again closes the previous stream.
CVN_EXPORT int CVN_STDCALL vcOpenTmpFile(const char* path);
CVN_EXPORT int CVN_STDCALL vcWriteTmpFileLine(const char* text);
CVN_EXPORT int CVN_STDCALL vcCloseTmpFile();

CVN_EXPORT int CVN_STDCALL vcInitWordFileObj(WordFileRecord* record, const char* path, char* buffer,
                                             int bufferSize, int mode);
// The outputs each hold the record's buffer size. Word length; 0 for a line
// that gives no word; -1 at the end.
CVN_EXPORT int CVN_STDCALL vcGetNextWordFromWordFile(WordFileRecord* record, char* word, char* meaning,
                                                     char* extra);
