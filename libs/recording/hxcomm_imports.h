// The common library's functions this library uses, bound when it is loaded.
#pragma once

extern "C" {
int vcIsSameTimeFiles(const char* first, const char* second);
int vcSetSameFileTime(const char* source, const char* derived);
int vcGetFileExtName(const char* fileName, char* extension);
int Ltrim(char* text);
int StrongRtrim(char* text);
}
