/*
 * Keeps a book's sentences in parallel vectors indexed by list position, with records_ translating
 * a position into the record number the book uses. Reading fills the vectors, and later saves and
 * text changes go to the book first and reach the vectors only once the book has accepted them.
 * The book is opened anew for each operation, so no handle is held between calls. Position lookups
 * outside the list give an empty text, -1 or false.
 */
#include "userlesson/edit_sentences.h"

#include "platform/utf8_text.h"
#include "userlesson/edit_tables.h"

namespace userlesson {

namespace {

const QString kSpanMark = QStringLiteral("# ");

using platform::msg;

}  // namespace

bool EditSentences::read(const QString& bookFile) {
    m_szBookFile = bookFile;
    records_.clear();
    m_anSpanStart.clear();
    m_anSpanEnd.clear();
    english_.clear();
    chinese_.clear();
    m_nSpanCount = 0;
    LessonBook book(bookFile, "rb");
    if (!book.ok()) return false;
    SentenceTexts texts;
    // Counts records of every kind, not just sentences, because book.span and the later writes
    // address a record by its place in the whole book. If record 0 is a title, the first sentence
    // gets list position 0 and record 1.
    int record = 0;
    while (std::optional<RecordKind> kind = book.nextRecord(texts)) {
        if (*kind == RecordKind::Sentence) {
            const Span span = book.span(record);
            records_.push_back(record);
            m_anSpanStart.push_back(span.start);
            m_anSpanEnd.push_back(span.end);
            english_.push_back(texts.english.trimmed());
            chinese_.push_back(texts.chinese);
            if (span.start != -1) ++m_nSpanCount;
        }
        ++record;
    }
    return true;
}

void EditSentences::add(const QString& english, const QString& chinese, int record) {
    if (record < 0) return;
    LessonBook book(m_szBookFile, "rb");
    const Span span = book.span(record);
    records_.push_back(record);
    m_anSpanStart.push_back(span.start);
    m_anSpanEnd.push_back(span.end);
    english_.push_back(english);
    chinese_.push_back(chinese);
    if (span.start != -1) ++m_nSpanCount;
}

QString EditSentences::item(int n) const {
    return hasSpan(n) ? kSpanMark + english(n) : english(n);
}

QString EditSentences::english(int n) const {
    return n >= 0 && n < count() ? english_[static_cast<std::size_t>(n)] : QString();
}

QString EditSentences::chinese(int n) const {
    return n >= 0 && n < count() ? chinese_[static_cast<std::size_t>(n)] : QString();
}

int EditSentences::record(int n) const {
    return n >= 0 && n < count() ? records_[static_cast<std::size_t>(n)] : -1;
}

bool EditSentences::hasSpan(int n) const {
    return n >= 0 && n < count() && m_anSpanStart[static_cast<std::size_t>(n)] != -1;
}

QString EditSentences::listInfo(int selected) const {
    // The position is counted from 0 and shown from 1, so position 4 reads as sentence 5 and no
    // selection (-1) reads as 0.
    return msg("共 ") + QString::number(count()) + msg(" 句，") + QString::number(m_nSpanCount) +
           msg(" 句已配音，当前是第 ") + QString::number(selected + 1) + msg(" 句");
}

std::optional<SavedSpan> EditSentences::savedSpan(int n) const {
    LessonBook book(m_szBookFile, "rb");
    if (!book.ok()) return std::nullopt;
    SavedSpan saved{book.soundFile(record(n)), {}};
    if (saved.sound.isEmpty()) return std::nullopt;
    saved.span = book.span(record(n));
    return saved;
}

QString EditSentences::save(int n, const QString& sound, int start, int end) {
    if (n < 0 || n >= count()) return {};
    // The check runs on the spans in memory and before the book is opened for writing, so a
    // refusal leaves the file alone.
    const SpanRefusal refusal = checkSpan(m_anSpanStart, m_anSpanEnd, n, start, end);
    if (refusal != SpanRefusal::None) return refusalMessage(refusal);
    bool written = false;
    {
        LessonBook book(m_szBookFile, "r+b");
        written = book.ok() && book.setSoundFile(record(n), sound) && book.setSpan(record(n), start, end);
    }
    if (!written) return msg("句子文件打开错误,无法保存配音信息");
    // This has to come before the new start is stored: afterwards hasSpan would be true already
    // and a first save would not be counted. Saving again over an existing span leaves the count
    // as it is.
    if (!hasSpan(n)) ++m_nSpanCount;
    m_anSpanStart[static_cast<std::size_t>(n)] = start;
    m_anSpanEnd[static_cast<std::size_t>(n)] = end;
    return {};
}

QString EditSentences::modify(int n, const QString* english, const QString* chinese) {
    if (n < 0 || n >= count()) return {};
    // An empty English would make the record a title, and the list would no longer match the book.
    if (english && english->trimmed().isEmpty()) return msg("句子的英文不能为空。");
    LessonBook book(m_szBookFile, "r+b");
    if (!book.ok() || !book.modify(record(n), english, chinese)) return msg("句子文件打开错误");
    // A null pointer means that text was not to be changed, so the list keeps its old one.
    if (english) english_[static_cast<std::size_t>(n)] = *english;
    if (chinese) chinese_[static_cast<std::size_t>(n)] = *chinese;
    return {};
}

}  // namespace userlesson
