// The common library's file exports: copying, deleting, finding, file times
// (the freshness rule), CD-ROM look-ups and opening a document.
// Paths are ANSI text (GB18030, '\' or '/' between folders).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/export.h"

// The caller's file-search record, laid out as the programs declare it.
struct FindFileRecord {
    char pattern[200];
    std::int32_t count;          // 0 before the first call
    std::uint8_t findData[320];  // attributes, times, size, name (see kFindData*)
    std::int32_t handle;         // the library's search handle
};
static_assert(sizeof(FindFileRecord) == 528);
static_assert(offsetof(FindFileRecord, count) == 200);
static_assert(offsetof(FindFileRecord, findData) == 204);
static_assert(offsetof(FindFileRecord, handle) == 524);

// Offsets inside findData (little-endian): attributes, creation/access/write
// times as 100 ns units since 1601, size high and low words, the name.
inline constexpr int kFindDataAttributes = 0;
inline constexpr int kFindDataWriteTime = 20;
inline constexpr int kFindDataSizeHigh = 28;
inline constexpr int kFindDataSizeLow = 32;
inline constexpr int kFindDataName = 44;
inline constexpr int kFindDataNameSize = 260;

// Copy, append, delete, rename.
// Copies over the target (the source is not touched) keeping the source's
// modification time; the copy is made writable. Non-zero on success.
CVN_EXPORT int CVN_STDCALL vcCopyFile(const char* source, const char* target);
CVN_EXPORT int CVN_STDCALL vcAppendFile(const char* source, const char* target);
CVN_EXPORT int CVN_STDCALL vcCopyGroupFile(const char* targetFolder, const char* sourcePattern);
CVN_EXPORT int CVN_STDCALL vcCopyAllFile(const char* targetFolder, const char* sourceFolder);
CVN_EXPORT int CVN_STDCALL vcDeleteFile(const char* path);
// Both refuse (-1) an empty or relative folder.
CVN_EXPORT int CVN_STDCALL vcDeleteAllFile(const char* folder);
CVN_EXPORT int CVN_STDCALL vcBatDeleteFile(const char* pattern);
// Deletes a file of the system folder (see systemFolder()); the name may not hold a folder part.
CVN_EXPORT int CVN_STDCALL vcDeleteWinPathFile(const char* fileName);
CVN_EXPORT int CVN_STDCALL vcRename(const char* oldPath, const char* newPath);
CVN_EXPORT int CVN_STDCALL vcUnlink(const char* path);

// Finding and testing.
CVN_EXPORT int CVN_STDCALL FindFile(FindFileRecord* record, char* name);
CVN_EXPORT int CVN_STDCALL MyFindClose(FindFileRecord* record);
CVN_EXPORT int CVN_STDCALL vcIfFileExist(const char* path);
CVN_EXPORT int CVN_STDCALL vcGetFileLength(const char* path);
CVN_EXPORT int CVN_STDCALL vcIsUnicodeFile(const char* path);

// File times.
CVN_EXPORT int CVN_STDCALL vcCopyNewerFile(const char* source, const char* target);
// Gives the derived file the source's access and modification times; 0, or -1
// when either file's times cannot be read or written.
CVN_EXPORT int CVN_STDCALL vcSetSameFileTime(const char* source, const char* derived);
// 1 only when both modification times can be read and are equal.
CVN_EXPORT int CVN_STDCALL vcIsSameTimeFiles(const char* first, const char* second);
CVN_EXPORT void CVN_STDCALL vcGetFileTime(const char* path, int* year, int* month, int* day);
CVN_EXPORT void CVN_STDCALL vcGetFileTimeEx(const char* path, int* year, int* month, int* day, int* hour,
                                            int* minute, int* unused);

// CD-ROM look-ups over removable and optical media folders (platform/removable.h).
CVN_EXPORT int CVN_STDCALL vcIfCDROMReady(const char* relativePath);
CVN_EXPORT int CVN_STDCALL vcIfCdFileReady(const char* relativePath, char* drive);

// Opens a document in the desktop's word processor (through xdg-open).
CVN_EXPORT int CVN_STDCALL vcDispFileInWordpad(const char* path);
