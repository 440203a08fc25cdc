// The rules of the user-lesson dialogs that need no window: the checks before a
// new lesson is made, the offsets of the MP3+LRC import and the line file of the
// line editor.
#pragma once

#include <QString>
#include <QStringList>

namespace userlesson {

// A lesson name must be usable as a file name: none of " * / : < > ? \ |.
bool isValidLessonName(const QString& name);

// The first failed check of a new lesson's boxes (trimmed texts), as the message
// to show; empty when all pass. The second box is the LRC or the text file.
QString newLessonProblem(const QString& mp3, const QString& secondFile, const QString& name);

// An offset box: the number at the start of its text (0 when none), rounded to
// whole ms (halves to even), negative when the direction is "earlier".
int offsetFromBox(const QString& text, bool earlier);

// The line editor's lines as a line file: every line that is not blank, as it
// stands (cut at a NUL and at maxBytes bytes of ANSI), followed by CR LF.
QByteArray lineFileFromLines(const QStringList& lines, int maxBytes);

}  // namespace userlesson
