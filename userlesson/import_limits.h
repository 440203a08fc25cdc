// How large a lesson an LRC file would make, told before the import makes it:
// every timed line becomes a record of 2,048 bytes, so a huge lyric file would
// fill the disk and hold the window for minutes.
#pragma once

#include <QString>

namespace userlesson {

// The most sentences an imported lesson may have.
inline constexpr qint64 kMostImportedLines = 20000;
// The bytes of one sentence record in a book.
inline constexpr qint64 kRecordBytes = 2048;

// The lines of an LRC file that the import turns into records (timed lines and
// "$" title lines), counted as the importer reads them, in code-page, UTF-8 or
// UTF-16 text; -1 when the file cannot be read.
qint64 countLrcRecordLines(const QString& lrcPath);

// Why an import of that many lines is refused where freeBytes are free (the
// message after "《name》导入失败："), or empty when it may go on.
QString lrcImportRefusal(qint64 lines, qint64 freeBytes);

}  // namespace userlesson
