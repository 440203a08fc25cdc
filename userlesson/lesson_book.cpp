/*
 * Reads and edits the records of one book through the slot number that the library gives when the
 * book opens. The constructor takes the slot and the destructor gives it back; between them each
 * method tests ok() and either passes the slot on or returns its failure value. nextRecord() moves
 * forward through the file, while the other record methods take a record number counted from 0.
 * The free functions take a path, and those that look into records open a book of their own for
 * the call.
 */
#include "userlesson/lesson_book.h"

#include <QFileInfo>

#include "ui/bindings/pellowdll.h"

namespace userlesson {

// A failed open leaves -1 in slot_, and ok() accepts only slots above 0.
LessonBook::LessonBook(const QString& path, const char* mode) {
    slot_ = bindings::pellow::bcPellowBook_Open(path, mode).value_or(-1);
}

LessonBook::~LessonBook() {
    if (ok()) bindings::pellow::bcPellowBook_Close(slot_);
}

std::optional<RecordKind> LessonBook::nextRecord(SentenceTexts& texts) {
    if (!ok()) return std::nullopt;
    const bindings::pellow::NextSentence next = bindings::pellow::bcPellowBook_GetNextSentence(slot_);
    if (next.kind < 1 || next.kind > 3) return std::nullopt;
    // Titles and fillers are counted too, so the third successful call gives record 2.
    const int record = nextRecord_++;
    // A text the reader may have cut is read again from its record, so that no
    // edit writes a cut text back.
    texts.english =
        next.englishMayBeCut ? bindings::pellow::bcSentence_GetPureEnglish(slot_, record) : next.english;
    texts.chinese =
        next.chineseMayBeCut ? bindings::pellow::bcSentence_GetChinese(slot_, record) : next.chinese;
    return static_cast<RecordKind>(next.kind);
}

QString LessonBook::soundFile(int record) {
    return ok() ? bindings::pellow::bcSentence_GetSrcSndFile(slot_, record) : QString();
}

Span LessonBook::span(int record) {
    if (!ok()) return {};
    const auto [start, end] = bindings::pellow::bcSentence_GetSrcSndFilePos(slot_, record);
    return {start, end};
}

bool LessonBook::setSoundFile(int record, const QString& path) {
    return ok() && bindings::pellow::bcSentence_SetSrcSndFile(slot_, record, path) > 0;
}

bool LessonBook::setSpan(int record, int start, int end) {
    return ok() && bindings::pellow::bcSentence_SetSrcSndFilePos(slot_, record, start, end) > 0;
}

bool LessonBook::modify(int record, const QString* english, const QString* chinese) {
    if (!ok()) return false;
    // A null pointer leaves the text alone, while a pointer to an empty string is passed on as a
    // new, empty text.
    const auto given = [](const QString* text) {
        return text ? std::optional<QString>(*text) : std::nullopt;
    };
    const int written =
        bindings::pellow::bcSentence_Modify(slot_, record, given(english), given(chinese), {});
    return written > 0;
}

bool LessonBook::exportLrc(const QString& target, int mode) {
    return ok() && bindings::pellow::bcPellowBook_ExportToLrcFile(slot_, target, mode) == 1;
}

bool LessonBook::exportSrt(const QString& target, int mode) {
    return ok() && bindings::pellow::bcPellowBook_ExportToSrtFile(slot_, target, mode) == 1;
}

int bookRecordCount(const QString& path) {
    return bindings::pellow::bcGetPellowBookSentenceNum(path).value_or(-1);
}

bool bookIsReadable(const QString& path) {
    const QFileInfo file(path);
    // The size is tested before the open, so a file of 2047 bytes is refused without taking a
    // slot.
    return file.isFile() && file.size() >= kBookRecordBytes && LessonBook(path, "rb").ok();
}

int recordsStartingFrom(const QString& path, int ms) {
    const int count = bookRecordCount(path);
    LessonBook book(path, "rb");
    int past = 0;
    // An unreadable book gives a count of -1 and the loop does not run. Testing start >= 0 keeps
    // untimed records (-1) out even when ms is negative.
    for (int i = 0; book.ok() && i < count; ++i)
        if (const int start = book.span(i).start; start >= 0 && start >= ms) ++past;
    return past;
}

int firstAlignedRecord(const QString& path) {
    const int count = bookRecordCount(path);
    LessonBook book(path, "rb");
    if (!book.ok()) return -1;
    for (int i = 0; i < count; ++i)
        if (book.span(i).start >= 0) return i;
    return -1;
}

}  // namespace userlesson
