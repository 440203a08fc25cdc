// The file-name rules the two companion programs share: the extension after the
// last dot, the file class it gives, the name without folder or extension.
// Positions are 1-based character positions, as the programs count them.
#pragma once

#include <QString>

namespace companions {

// Position of the last occurrence of part in text: 0 when there is none.
int LastPos(const QString& text, const QString& part);
// The same with -1 when there is none.
int LastPosOrMinusOne(const QString& text, const QString& part);

// The text after the last "." ("" without a dot).
QString GetFileTail(const QString& fileName);
// File class by the extension, whatever its case: 0 the MPEG audio family
// (mp3, mpg, mpeg, mpga, mpa), 1 wav, 2 rm and ram, 4 anything else or no dot.
int GetFileType(const QString& fileName);
// The text after the last "\" (or "/"), the whole path without one.
QString GetFileNameOnly(const QString& path);
// The text before the last ".", the whole path without one.
QString StripFileTail(const QString& path);

}  // namespace companions
