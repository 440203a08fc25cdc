// The files of the user lessons in "booklib/": the list of lessons, deleting
// one, and pointing one at another medium without ever leaving half a change.
#pragma once

#include <QString>
#include <QStringList>

#include "libs/sentencebook/index/user_lesson_index.h"

namespace userlesson {

// The names of the books "<folder>/*.dat", sorted as the list shows them.
QStringList lessonNames(const QString& folder);

// Deletes a lesson's book and index. A file that is missing is passed over; a
// file that exists and cannot be deleted is named in failedFile, and then both
// files are as they were.
struct DeleteResult {
    bool ok = true;
    QString failedFile;
};
DeleteResult deleteLessonFiles(const QString& book, const QString& index);

// Points every record of the book (titles and fillers too) at media and writes
// the index with the given kind and Chinese flag: both are made beside the old
// files and renamed over them, so a failure leaves the lesson as it was.
bool changeLessonMedium(const QString& book, const QString& indexFile, const UserLessonIndex& index);

// Puts madeBook (a file beside book) in the book's place and writes the index.
// When either step fails the book and the index are as they were and madeBook
// is removed.
bool installLessonFiles(const QString& madeBook, const QString& book, const QString& indexFile,
                        const UserLessonIndex& index);

// A unique empty file beside book for a new book to be made in; "" when none can be made.
QString fileBesideBook(const QString& book);

}  // namespace userlesson
