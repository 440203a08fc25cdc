// The file-name rules the two companion programs share: the extension after the
// last dot and the file class it gives. Names without folder or extension come
// from the toolkit's comFunctions.
#pragma once

#include <QString>

namespace companions {

// The text after the last "." ("" without a dot).
QString GetFileTail(const QString& fileName);
// File class by the extension, whatever its case: 0 the MPEG audio family
// (mp3, mpg, mpeg, mpga, mpa), 1 wav, 2 rm and ram, 4 anything else or no dot.
int GetFileType(const QString& fileName);

}  // namespace companions
