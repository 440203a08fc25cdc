// The common library's functions this library uses (linked, not bound):
// vcIsSameTimeFiles, vcSetSameFileTime, vcGetFileExtName, vcCopyFile, Ltrim and StrongRtrim,
// declared by the common library's own export headers.
#pragma once

#include "core/file_exports.h"
#include "core/strings.h"
