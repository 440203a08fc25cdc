// The exports of the sentence-book library libpellowdll.so that the programs
// call, bound at run time and typed from the library's export header.
#pragma once

#include <QString>

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

#include "ui/bindings/library.h"

namespace bindings::pellow {

Library& library();

std::optional<int> bcPellowBook_Load();

// Importers of lyric and subtitle files into a sentence book (the trailing options as the callers pass them).
std::optional<int> bcPellowBook_ImportMp3Lrc(const QString& sound, const QString& lrc, const QString& book,
                                             int startOffset, int endOffset, int hasChinese, int sameLine);
std::optional<int> bcPellowBook_ImportSrt(const QString& media, const QString& srt, const QString& book);
std::optional<int> bcPellowBook_ImportSmil(const QString& media, const QString& smil, const QString& book,
                                           int startOffset, int endOffset, int hasChinese, int sameLine);
std::optional<int> bcPellowBook_ImportAss(const QString& media, const QString& ass, const QString& book,
                                          int splitChinese);
// Whether an imported book is a lesson: it holds a sentence (not a title or a
// filler) with English beyond blanks and a start time, the sentences its pages
// show. A lyric file of only tags, or a subtitle file whose every line went to
// the Chinese (an SRT of Arabic only, say), imports to a book without one.
bool bookHasTimedEnglish(const QString& book);
// A plain article as a sentence book, through a working line file.
std::optional<int> bcPellowBook_AddCommonTxtFile(const QString& book, const QString& article,
                                                 const QString& workingFile);

// The number of sentence records of a book file (-1 when it cannot be read).
std::optional<int> bcGetPellowBookSentenceNum(const QString& book);
// One sentence of an article a line (for the line editor of a new user lesson).
std::optional<int> bcBreakArticleToLines(const QString& article, const QString& lineFile,
                                         const QString& separators);

// --- Lesson books in the players' panes ---------------------------------------

std::optional<int> bcPellowBook_Open(const QString& book, const char* mode);
bool bcPellowBook_Close(int slot);

// The next record of an open book in file order: its kind (1 sentence, 2 title,
// 3 filler; -1 at the end, or when the book cannot be read or the library is
// missing) and its texts as the sequential reader hands them out. The reader
// cuts a text at 999 bytes: a text that long may be cut, and is read whole
// from its record.
struct NextSentence {
    int kind = -1;
    QString english, chinese;
    bool englishMayBeCut = false, chineseMayBeCut = false;
};
NextSentence bcPellowBook_GetNextSentence(int slot);
// The open book as a lyric or subtitle file (layout 0 English, 1 Chinese on the
// line, 2 on its own line): 1 written, -1 not (or the library is missing).
int bcPellowBook_ExportToLrcFile(int slot, const QString& target, int layout);
int bcPellowBook_ExportToSrtFile(int slot, const QString& target, int layout);
// A book made from a line file of one sentence a line (splitChinese: a Chinese
// line follows each English one): 0 or more made, below 0 not.
std::optional<int> bcPellowBook_ConvertFromLineFileEx(const QString& book, const QString& lineFile,
                                                      int splitChinese);

// What the page maker is asked to write (colours in red-green-blue order).
struct LessonPagesRequest {
    int slot = -1;
    QString englishPage, chinesePage, commentPage, tablePage;  // empty: not written
    int lessonNo = -2;
    int englishColour = 0, chineseColour = 0, commentColour = 0, keywordColour = 0;
    QString englishStyle, chineseStyle;
    bool colourKeywords = true, markNewwords = true;  // the cloze pages show neither
    int fillBlankStyle = 0;
    bool onlyMarked = false;
    bool soundPositions = false;  // fill starts and ends
};
struct LessonPagesResult {
    int firstRecord = 0;
    int count = 0;
    int titleFound = 0;
    std::vector<int> marks, starts, ends;  // 15,001 entries each (starts/ends only when asked)
};
inline constexpr int kLessonArrayEntries = 15001;
// 1 written, -1 not (or the library is missing).
int bcPellowBook_MakeHtml(const LessonPagesRequest& request, LessonPagesResult& result);

// Toggles (addOnly 0) or adds (-1) the key-word or new-word mark around word k;
// the word's mark afterwards, nullopt when the record cannot be changed.
std::optional<bool> bcSentence_SetKeywordByNo(int slot, int record, int word, int length, int addOnly);
std::optional<bool> bcSentence_SetNewwordByNo(int slot, int record, int word, int length, int addOnly);
// The learner's own meaning of a word in the sentence ("" when none).
QString bcSentence_GetWordMean(int slot, int record, const QString& word);
bool bcSentence_SetAWordMean(int slot, int record, const QString& word, const QString& meaning);
// The sentence as a word example: byte 06, the English, byte 07, the Chinese (code page 936 bytes).
QByteArray bcSentence_GetSentenceAsWordSample(int slot, int record);
// One sentence's page fragment: English label "ste" + n with its word anchors, Chinese element "stc" + n.
// innerOnly: the label's content only (its word anchors), without the label.
QString bcSentence_MakeEHtml(int slot, int record, int n, int englishColour, int keywordColour,
                             bool colourKeywords, bool boldNewwords, bool innerOnly = false);
QString bcSentence_MakeCHtml(int slot, int record, int n, int colour);
// The comment element "stz" + n (innerOnly: its content only).
QString bcSentence_MakeCommentHtml(int slot, int record, int n, int colour, bool innerOnly);
// The texts of a record, and their change (each text replaced as given).
QString bcSentence_GetPureEnglish(int slot, int record);
QString bcSentence_GetMiddleEnglish(int slot, int record);
QString bcSentence_GetChinese(int slot, int record);
QString bcSentence_GetComment(int slot, int record);
// Each text given replaces the record's (the empty one too); nullopt keeps it.
int bcSentence_Modify(int slot, int record, const std::optional<QString>& english,
                      const std::optional<QString>& chinese, const std::optional<QString>& comment);

// A record's source sound ("" when it has none or cannot be read), and its change:
// 2048 when the record was written back, -1 when not (or the library is missing).
QString bcSentence_GetSrcSndFile(int slot, int record);
int bcSentence_SetSrcSndFile(int slot, int record, const QString& path);
int bcSentence_SetSrcSndFilePos(int slot, int record, int start, int end);

// --- Subtitle times of a video lesson -----------------------------------------

// A record's start and end as the book stores them ({-1, -1} when it cannot be read).
std::pair<int, int> bcSentence_GetSrcSndFilePos(int slot, int record);
// Gives record i of a closed book the times starts[i] and ends[i] and replaces the
// book atomically. 1 written; -1 when nothing was written: the book cannot be
// read or replaced, or the arrays hold fewer entries than the book has records
// (the library would read past them).
int bcPellowBook_AdjustScriptTimeEx(const QString& book, const std::vector<int>& starts,
                                    const std::vector<int>& ends);

// --- The lesson player --------------------------------------------------------
// A record's degree (1 marked, 0 not), written at once; nullopt when the library is missing.
std::optional<int> bcSentence_SetDegree(int slot, int record, int degree);

}  // namespace bindings::pellow
