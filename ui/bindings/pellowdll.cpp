/*
 * Gives Qt code access to lesson books, either by file path or through a slot. bcPellowBook_Open
 * yields the slot, the record functions work on it together with a record number, and
 * bcPellowBook_Close ends its use. Texts go in as ANSI strings that live for the call and come
 * back through zeroed local buffers. Failure is told in different ways: optional results are empty
 * when the export cannot be bound, plain int results fold that case into -1, and the text getters
 * return only the buffer's text, without a code.
 */
#include "ui/bindings/pellowdll.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "pellow_exports.h"

namespace bindings::pellow {

// Every wrapper here goes through this one object, so they share its handle and its table of
// addresses already looked up.
Library& library() {
    static Library instance("libpellowdll.so");
    return instance;
}

std::optional<int> bcPellowBook_Load() {
    return CVN_CALL_EXPORT(library(), bcPellowBook_Load);
}

std::optional<int> bcPellowBook_ImportMp3Lrc(const QString& sound, const QString& lrc, const QString& book,
                                             int startOffset, int endOffset, int hasChinese, int sameLine) {
    const std::string a = toAnsi(sound), b = toAnsi(lrc), c = toAnsi(book);
    // The two flags are narrowed to one byte, which keeps only the low eight bits: 1 stays 1, but
    // 256 would become 0. Pass 0 or 1.
    return CVN_CALL_EXPORT(library(), bcPellowBook_ImportMp3Lrc, a.c_str(), b.c_str(), c.c_str(), startOffset,
                           endOffset, static_cast<unsigned char>(hasChinese),
                           static_cast<unsigned char>(sameLine));
}

std::optional<int> bcPellowBook_ImportSrt(const QString& media, const QString& srt, const QString& book) {
    const std::string a = toAnsi(media), b = toAnsi(srt), c = toAnsi(book);
    // The two zeros stand where the LRC and SMIL imports pass startOffset and endOffset, so a
    // caller cannot shift the times here.
    return CVN_CALL_EXPORT(library(), bcPellowBook_ImportSrt, a.c_str(), b.c_str(), c.c_str(), 0, 0);
}

std::optional<int> bcPellowBook_ImportSmil(const QString& media, const QString& smil, const QString& book,
                                           int startOffset, int endOffset, int hasChinese, int sameLine) {
    const std::string a = toAnsi(media), b = toAnsi(smil), c = toAnsi(book);
    return CVN_CALL_EXPORT(library(), bcPellowBook_ImportSmil, a.c_str(), b.c_str(), c.c_str(), startOffset,
                           endOffset, static_cast<unsigned char>(hasChinese),
                           static_cast<unsigned char>(sameLine));
}

std::optional<int> bcPellowBook_ImportAss(const QString& media, const QString& ass, const QString& book,
                                          int splitChinese) {
    const std::string a = toAnsi(media), b = toAnsi(ass), c = toAnsi(book);
    // Unlike the one-byte flags of the LRC and SMIL imports, splitChinese crosses as a whole int.
    return CVN_CALL_EXPORT(library(), bcPellowBook_ImportAss, a.c_str(), b.c_str(), c.c_str(), 0, 0,
                           splitChinese);
}

std::optional<int> bcPellowBook_AddCommonTxtFile(const QString& book, const QString& article,
                                                 const QString& workingFile) {
    const std::string a = toAnsi(book), b = toAnsi(article), c = toAnsi(workingFile);
    // The book comes first here but third in the import calls above. All three are strings, so a
    // swapped pair would compile.
    return CVN_CALL_EXPORT(library(), bcPellowBook_AddCommonTxtFile, a.c_str(), b.c_str(), c.c_str());
}

// Reads the book from its start and stops at the first record of kind 1 that has both non-blank
// English and a start time of 0 or more. A book that cannot be opened gives false, the same answer
// as one without such a record.
bool bookHasTimedEnglish(const QString& book) {
    const int slot = bcPellowBook_Open(book, "rb").value_or(-1);
    if (slot <= 0) return false;
    bool found = false;
    // The record number must keep step with the reader, so it grows for kinds 2 and 3 too. Take a
    // record of kind 2, one of kind 1 with blank English, then one of kind 1 with text starting at
    // 1200: the third is asked for as record 2 and ends the loop with true.
    for (int record = 0; !found; ++record) {
        const NextSentence next = bcPellowBook_GetNextSentence(slot);
        // This also catches the -1 of an export that cannot be bound; without it the loop would
        // never end in that case.
        if (next.kind < 1 || next.kind > 3) break;
        // The lesson pages leave out a sentence without English.
        found = next.kind == 1 && !next.english.trimmed().isEmpty() &&
                bcSentence_GetSrcSndFilePos(slot, record).first >= 0;
    }
    // Both ways out of the loop lead here, so the opened slot is closed once. A return inside the
    // loop would skip this.
    bcPellowBook_Close(slot);
    return found;
}

// Takes the path, not a slot, so the count can be had without opening the book through
// bcPellowBook_Open first.
std::optional<int> bcGetPellowBookSentenceNum(const QString& book) {
    const std::string a = toAnsi(book);
    return CVN_CALL_EXPORT(library(), bcGetPellowBookSentenceNum, a.c_str());
}

std::optional<int> bcBreakArticleToLines(const QString& article, const QString& lineFile,
                                         const QString& separators) {
    const std::string a = toAnsi(article), b = toAnsi(lineFile), c = toAnsi(separators);
    return CVN_CALL_EXPORT(library(), bcBreakArticleToLines, a.c_str(), b.c_str(), c.c_str());
}

// --- Lesson books in the players' panes ---------------------------------------

namespace {

// Room beyond every buffer size the library documents; its texts are cut at the first NUL.
using TextBuffer = std::array<char, 8192>;

// Reads up to the first NUL, so callers must zero the buffer beforehand; a buffer left untouched
// then gives an empty text.
QString textOf(const TextBuffer& buffer) {
    return fromAnsi(buffer.data());
}

// The key-word and new-word setters share one declaration.
template <typename Declared>
std::optional<bool> markWord(Export<Declared> mark, int slot, int record, int word, int length, int addOnly) {
    // The answer comes back through this variable, while the export's return value only tells
    // success from failure.
    int marked = 0;
    const auto r = mark(library(), slot, record, word, length, addOnly, &marked);
    // An export that cannot be bound and a negative result both become nullopt. False therefore
    // means that the call succeeded and reported no mark.
    if (!r || *r < 0) return std::nullopt;
    return marked != 0;
}

}  // namespace

// bookHasTimedEnglish counts only a number above 0 as an open slot. Such a slot must be given to
// bcPellowBook_Close when done.
std::optional<int> bcPellowBook_Open(const QString& book, const char* mode) {
    const std::string a = toAnsi(book);
    return CVN_CALL_EXPORT(library(), bcPellowBook_Open, a.c_str(), mode);
}

bool bcPellowBook_Close(int slot) {
    // The export's number is dropped: true means that the call was made, whatever it returned.
    return CVN_CALL_EXPORT(library(), bcPellowBook_Close, slot).has_value();
}

NextSentence bcPellowBook_GetNextSentence(int slot) {
    // The reader cuts each text at this many bytes (its buffers are of 1000).
    constexpr std::size_t kReaderTextBytes = 999;
    TextBuffer english{}, chinese{};
    NextSentence next;
    // The slot alone tells the library which record comes next, so each call moves the reader on
    // and a record cannot be asked for by number here.
    next.kind = CVN_CALL_EXPORT(library(), bcPellowBook_GetNextSentence, slot, english.data(), chinese.data(),
                                nullptr)
                    .value_or(-1);
    // The length is measured on the raw bytes because the cut is made in bytes: 500 two-byte
    // characters are 1000 bytes and get cut, though the converted text has only about 500
    // characters. A text of exactly 999 bytes is flagged too, as it looks the same as a cut one.
    next.englishMayBeCut = std::strlen(english.data()) >= kReaderTextBytes;
    next.chineseMayBeCut = std::strlen(chinese.data()) >= kReaderTextBytes;
    next.english = textOf(english);
    next.chinese = textOf(chinese);
    return next;
}

int bcPellowBook_ExportToLrcFile(int slot, const QString& target, int layout) {
    const std::string a = toAnsi(target);
    // The -1 may come from the library or stand for an export that cannot be bound; the caller
    // cannot tell which.
    return CVN_CALL_EXPORT(library(), bcPellowBook_ExportToLrcFile, slot, a.c_str(), layout).value_or(-1);
}

int bcPellowBook_ExportToSrtFile(int slot, const QString& target, int layout) {
    const std::string a = toAnsi(target);
    return CVN_CALL_EXPORT(library(), bcPellowBook_ExportToSrtFile, slot, a.c_str(), layout).value_or(-1);
}

std::optional<int> bcPellowBook_ConvertFromLineFileEx(const QString& book, const QString& lineFile,
                                                      int splitChinese) {
    const std::string a = toAnsi(book), b = toAnsi(lineFile);
    return CVN_CALL_EXPORT(library(), bcPellowBook_ConvertFromLineFileEx, a.c_str(), b.c_str(), splitChinese);
}

// Fills r from one call that can write up to four pages. An empty page path is sent as a null
// pointer, while the two style texts always go as strings, even when empty.
int bcPellowBook_MakeHtml(const LessonPagesRequest& q, LessonPagesResult& r) {
    const std::string e = toAnsi(q.englishPage), c = toAnsi(q.chinesePage), m = toAnsi(q.commentPage),
                      t = toAnsi(q.tablePage), es = toAnsi(q.englishStyle), cs = toAnsi(q.chineseStyle);
    // The returned pointer belongs to the string passed in, so that string must outlive the call;
    // the locals above do.
    auto orNull = [](const QString& path, const std::string& ansi) {
        return path.isEmpty() ? nullptr : ansi.c_str();
    };
    // The export gets bare pointers without lengths, so the arrays must have their full size
    // before the call. Assigning zeros also clears the marks of an earlier request when r is
    // reused.
    r.marks.assign(kLessonArrayEntries, 0);
    // Without soundPositions both vectors stay as the caller left them and null pointers are sent,
    // so they hold no result of this call.
    if (q.soundPositions) {
        r.starts.assign(kLessonArrayEntries, 0);
        r.ends.assign(kLessonArrayEntries, 0);
    }
    int count = 0;
    // The flags have two forms: colourKeywords and markNewwords go as -1 or 0, onlyMarked as a
    // byte of 1 or 0. When the export cannot be bound, the result is -1, count is 0, and
    // firstRecord and titleFound keep the values they came with.
    const auto result = CVN_CALL_EXPORT(
        library(), bcPellowBook_MakeHtml, q.slot, orNull(q.englishPage, e), orNull(q.chinesePage, c),
        orNull(q.commentPage, m), orNull(q.tablePage, t), q.lessonNo, static_cast<unsigned char>(1),
        q.englishColour, q.chineseColour, q.commentColour, q.keywordColour, q.colourKeywords ? -1 : 0,
        q.markNewwords ? -1 : 0, &r.firstRecord, &count, &r.titleFound, r.marks.data(), es.c_str(),
        cs.c_str(), static_cast<const char*>(nullptr), q.soundPositions ? r.starts.data() : nullptr,
        q.soundPositions ? r.ends.data() : nullptr, q.fillBlankStyle,
        static_cast<unsigned char>(q.onlyMarked ? 1 : 0));
    r.count = count;
    return result.value_or(-1);
}

std::optional<bool> bcSentence_SetKeywordByNo(int slot, int record, int word, int length, int addOnly) {
    return markWord(CVN_EXPORT_OF(bcSentence_SetKeywordByNo), slot, record, word, length, addOnly);
}

std::optional<bool> bcSentence_SetNewwordByNo(int slot, int record, int word, int length, int addOnly) {
    return markWord(CVN_EXPORT_OF(bcSentence_SetNewwordByNo), slot, record, word, length, addOnly);
}

QString bcSentence_GetWordMean(int slot, int record, const QString& word) {
    TextBuffer buffer{};
    const std::string w = toAnsi(word);
    // The return value is not looked at, so a word without a meaning and an export that cannot be
    // bound both give an empty text.
    CVN_CALL_EXPORT(library(), bcSentence_GetWordMean, slot, record, w.c_str(), buffer.data());
    return textOf(buffer);
}

bool bcSentence_SetAWordMean(int slot, int record, const QString& word, const QString& meaning) {
    const std::string w = toAnsi(word), m = toAnsi(meaning);
    // 0 counts as success; a missing export becomes -1 and so gives false.
    return CVN_CALL_EXPORT(library(), bcSentence_SetAWordMean, slot, record, w.c_str(), m.c_str())
               .value_or(-1) >= 0;
}

QByteArray bcSentence_GetSentenceAsWordSample(int slot, int record) {
    TextBuffer buffer{};
    CVN_CALL_EXPORT(library(), bcSentence_GetSentenceAsWordSample, slot, record, buffer.data());
    // The bytes are returned as the library wrote them, up to the first NUL and still in ANSI. Use
    // fromAnsi before showing them.
    return QByteArray(buffer.data());
}

QString bcSentence_MakeEHtml(int slot, int record, int n, int englishColour, int keywordColour,
                             bool colourKeywords, bool boldNewwords, bool innerOnly) {
    TextBuffer buffer{};
    // The two colour and bold switches are sent as -1 or 0, but innerOnly as a byte of 1 or 0.
    CVN_CALL_EXPORT(library(), bcSentence_MakeEHtml, slot, record, n, buffer.data(), englishColour,
                    keywordColour, colourKeywords ? -1 : 0, boldNewwords ? -1 : 0,
                    static_cast<unsigned char>(innerOnly ? 1 : 0), static_cast<unsigned char>(0));
    return textOf(buffer);
}

QString bcSentence_MakeCHtml(int slot, int record, int n, int colour) {
    TextBuffer buffer{};
    CVN_CALL_EXPORT(library(), bcSentence_MakeCHtml, slot, record, n, buffer.data(), colour,
                    static_cast<unsigned char>(0));
    return textOf(buffer);
}

QString bcSentence_MakeCommentHtml(int slot, int record, int n, int colour, bool innerOnly) {
    TextBuffer buffer{};
    // The library reads the wish for the content only from the buffer's first word.
    if (innerOnly) std::strcpy(buffer.data(), "InnerHtmlOnly");
    CVN_CALL_EXPORT(library(), bcSentence_MakeCommentHtml, slot, record, n, buffer.data(), colour);
    return textOf(buffer);
}

namespace {
// The text getters share one declaration: slot, record, buffer.
template <typename Declared>
QString recordText(Export<Declared> get, int slot, int record) {
    // The zeroed buffer makes the result empty when the getter cannot be bound, which looks the
    // same as a record without that text.
    TextBuffer buffer{};
    get(library(), slot, record, buffer.data());
    return textOf(buffer);
}
}  // namespace

QString bcSentence_GetPureEnglish(int slot, int record) {
    return recordText(CVN_EXPORT_OF(bcSentence_GetPureEnglish), slot, record);
}
QString bcSentence_GetMiddleEnglish(int slot, int record) {
    return recordText(CVN_EXPORT_OF(bcSentence_GetMiddleEnglish), slot, record);
}
QString bcSentence_GetChinese(int slot, int record) {
    return recordText(CVN_EXPORT_OF(bcSentence_GetChinese), slot, record);
}
QString bcSentence_GetComment(int slot, int record) {
    return recordText(CVN_EXPORT_OF(bcSentence_GetComment), slot, record);
}

int bcSentence_Modify(int slot, int record, const std::optional<QString>& english,
                      const std::optional<QString>& chinese, const std::optional<QString>& comment) {
    // An absent text is sent as a null pointer and a present but empty one as an empty string, so
    // callers must choose between nullopt and an empty QString on purpose.
    const std::string e = english ? toAnsi(*english) : "", c = chinese ? toAnsi(*chinese) : "",
                      m = comment ? toAnsi(*comment) : "";
    return CVN_CALL_EXPORT(library(), bcSentence_Modify, slot, record, english ? e.c_str() : nullptr,
                           chinese ? c.c_str() : nullptr, comment ? m.c_str() : nullptr)
        .value_or(-1);
}

QString bcSentence_GetSrcSndFile(int slot, int record) {
    TextBuffer buffer{};
    CVN_CALL_EXPORT(library(), bcSentence_GetSrcSndFile, slot, record, buffer.data());
    return textOf(buffer);
}

int bcSentence_SetSrcSndFile(int slot, int record, const QString& path) {
    const std::string a = toAnsi(path);
    return CVN_CALL_EXPORT(library(), bcSentence_SetSrcSndFile, slot, record, a.c_str()).value_or(-1);
}

int bcSentence_SetSrcSndFilePos(int slot, int record, int start, int end) {
    return CVN_CALL_EXPORT(library(), bcSentence_SetSrcSndFilePos, slot, record, start, end).value_or(-1);
}

// --- Subtitle times of a video lesson -----------------------------------------

std::pair<int, int> bcSentence_GetSrcSndFilePos(int slot, int record) {
    // Both start at -1, so an export that cannot be bound gives {-1, -1}. bookHasTimedEnglish
    // relies on this when it tests for a start of 0 or more.
    int start = -1, end = -1;
    CVN_CALL_EXPORT(library(), bcSentence_GetSrcSndFilePos, slot, record, &start, &end);
    return {start, end};
}

int bcPellowBook_AdjustScriptTimeEx(const QString& book, const std::vector<int>& starts,
                                    const std::vector<int>& ends) {
    // The library reads an entry for every record, up to its own array size.
    const std::optional<int> records = bcGetPellowBookSentenceNum(book);
    // Without a known record count the vectors cannot be checked, so nothing is adjusted.
    if (!records || *records < 0) return -1;
    const std::size_t needed = std::min<std::size_t>(static_cast<std::size_t>(*records), kLessonArrayEntries);
    // The export receives no lengths, so this check keeps it from reading past the end. A book of
    // 120 records needs 120 entries in both vectors; with 119 ends the result is -1 and no call is
    // made. Longer vectors are accepted.
    if (starts.size() < needed || ends.size() < needed) return -1;
    const std::string a = toAnsi(book);
    return CVN_CALL_EXPORT(library(), bcPellowBook_AdjustScriptTimeEx, a.c_str(), starts.data(), ends.data())
        .value_or(-1);
}

// --- The lesson player --------------------------------------------------------

std::optional<int> bcSentence_SetDegree(int slot, int record, int degree) {
    // Returns the optional itself, unlike the setters above, so a caller can tell a missing export
    // from a -1 of the library.
    return CVN_CALL_EXPORT(library(), bcSentence_SetDegree, slot, record, degree);
}

}  // namespace bindings::pellow
