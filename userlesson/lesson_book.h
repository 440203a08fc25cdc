// A user lesson's sentence book opened in a slot of the sentence-book library for
// as long as the object lives: the record reads and writes the lesson windows
// need, each reporting failure, and never a call through a slot that did not open.
#pragma once

#include <QString>

#include <optional>

namespace userlesson {

struct SentenceTexts {
    QString english;
    QString chinese;
};

// What the library reports for a record read in file order.
enum class RecordKind { Sentence = 1, Title = 2, Filler = 3 };

struct Span {
    int start = -1;
    int end = -1;
};

class LessonBook {
public:
    // mode "rb" to read, "r+b" to change records in place.
    LessonBook(const QString& path, const char* mode);
    ~LessonBook();
    LessonBook(const LessonBook&) = delete;
    LessonBook& operator=(const LessonBook&) = delete;

    bool ok() const { return slot_ > 0; }
    int slot() const { return slot_; }

    // The next record in file order, its texts whole; nullopt at the end (or when the book is not open).
    std::optional<RecordKind> nextRecord(SentenceTexts& texts);
    // A record's source sound ("" when it has none or cannot be read) and span.
    QString soundFile(int record);
    Span span(int record);
    // Each true only when the record was written back whole.
    bool setSoundFile(int record, const QString& path);
    bool setSpan(int record, int start, int end);
    // Replaces the texts given (null: left as it is); the comment is kept.
    bool modify(int record, const QString* english, const QString* chinese);
    // The book as a lyric or subtitle file (mode 0 English, 1 Chinese on the line, 2 on its own line).
    bool exportLrc(const QString& target, int mode);
    bool exportSrt(const QString& target, int mode);

private:
    int slot_ = -1;
    int nextRecord_ = 0;
};

// The number of records of a book file, -1 when it cannot be read.
int bookRecordCount(const QString& path);
// A sentence book is records of this many bytes; a cut tail after the last whole
// record is no record.
inline constexpr qint64 kBookRecordBytes = 2048;
// Whether the book is a file that opens and holds at least one whole record: not
// missing, not a folder, not shorter than a record.
bool bookIsReadable(const QString& path);
// The number of records whose sound starts at ms or later (past a sound that ends
// there); 0 when the book does not open.
int recordsStartingFrom(const QString& path, int ms);
// The first record with a start time (0 or more), -1 when none or when the book does not open.
int firstAlignedRecord(const QString& path);

}  // namespace userlesson
