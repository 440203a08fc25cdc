// The sentences of a user lesson as the alignment editor lists them: their texts,
// the record each one is, and the span each has saved in the book, with the
// saves checked against the other sentences' spans. No widgets.
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "userlesson/lesson_book.h"

namespace userlesson {

// A sentence's saved span as its record holds it, with the sound it lies in.
struct SavedSpan {
    QString sound;
    Span span;
};

class EditSentences {
public:
    // Lists the book's sentence records in file order (titles and fillers are not
    // listed; each listed sentence keeps its record number). False when the book
    // does not open; the list is then empty.
    bool read(const QString& bookFile);
    // Appends one sentence with the span its record holds; nothing for a record below 0.
    void add(const QString& english, const QString& chinese, int record);

    const QString& bookFile() const { return m_szBookFile; }
    int count() const { return static_cast<int>(records_.size()); }
    // The list's item: the English, with "# " in front once the sentence has a saved span.
    QString item(int n) const;
    QString english(int n) const;
    QString chinese(int n) const;
    // The record of list position n; -1 outside the list.
    int record(int n) const;
    bool hasSpan(int n) const;
    // Each position's saved start and end (ms), -1 without a span.
    const std::vector<int>& starts() const { return m_anSpanStart; }
    const std::vector<int>& ends() const { return m_anSpanEnd; }
    // Sentences listed with a span or given one since; never decreases.
    int spanCount() const { return m_nSpanCount; }
    // "共 n 句，m 句已配音，当前是第 k 句" for the selected position.
    QString listInfo(int selected) const;

    // The record's sound and span read from the book; nullopt when the book does
    // not open or the record has no sound.
    std::optional<SavedSpan> savedSpan(int n) const;
    // Saves the span and its sound into sentence n's record. The message that
    // refused it (an overlap with another sentence's span, a book that cannot be
    // written), empty when it was saved; a refused save writes nothing.
    QString save(int n, const QString& sound, int start, int end);
    // Replaces the texts given (null: kept) in the record and the list. The
    // message that refused it, empty when done.
    QString modify(int n, const QString* english, const QString* chinese);

private:
    QString m_szBookFile;
    std::vector<int> records_;
    std::vector<int> m_anSpanStart, m_anSpanEnd;  // per list position, -1 without a span
    std::vector<QString> english_, chinese_;
    int m_nSpanCount = 0;
};

}  // namespace userlesson
