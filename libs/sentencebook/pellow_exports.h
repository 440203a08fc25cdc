// The exports of the sentence-book library libpellowdll.so, as its callers bind
// them. Books are files of 2048-byte sentence records; a book is opened into
// one of nine slots (1..9), and an unknown or closed slot, or a record outside
// the book, gives the failure result and empty outputs. Texts and paths are
// ANSI (GB18030); text outputs are the caller's buffers of the sizes the
// callers pass (fields 2000 bytes, sequential texts 1000, fragments 5000).
#pragma once

#include "platform/export.h"
#include "text/sentence_text_exports.h"

// --- Book slots and whole books
CVN_EXPORT int CVN_STDCALL bcPellowBook_Load();
// The slot of the opened book (mode as for fopen), -1 when it does not open or all slots are in use.
CVN_EXPORT int CVN_STDCALL bcPellowBook_Open(const char* path, const char* mode);
// 1, or -1 for a slot not open.
CVN_EXPORT int CVN_STDCALL bcPellowBook_Close(int slot);
CVN_EXPORT int CVN_STDCALL bcPellowBook_Rewind(int slot);
// The next record in file order: 1 sentence, 2 title, 3 filler, -1 at the end.
CVN_EXPORT int CVN_STDCALL bcPellowBook_GetNextSentence(int slot, char* english, char* chinese,
                                                        char* comment);
CVN_EXPORT int CVN_STDCALL bcPellowBook_WriteSentence(int slot, const char* english, const char* chinese,
                                                      const char* comment, int soundFlag, int startMs,
                                                      int endMs);
CVN_EXPORT int CVN_STDCALL bcPellowBook_GetLessonInfo(int slot, int lessonNo, int* firstRecord, int* count,
                                                      char* title);
// The number of records of a book file, -1 when it cannot be read.
CVN_EXPORT int CVN_STDCALL bcGetPellowBookSentenceNum(const char* path);

// --- One record of an open book, through the slot's cached record
CVN_EXPORT int CVN_STDCALL bcSentence_GetPureEnglish(int slot, int recordNo, char* buffer);
CVN_EXPORT int CVN_STDCALL bcSentence_GetMiddleEnglish(int slot, int recordNo, char* buffer);
CVN_EXPORT int CVN_STDCALL bcSentence_GetFileNameEnglish(int slot, int recordNo, char* buffer, int unused);
CVN_EXPORT int CVN_STDCALL bcSentence_GetChinese(int slot, int recordNo, char* buffer);
CVN_EXPORT int CVN_STDCALL bcSentence_GetComment(int slot, int recordNo, char* buffer);
// Byte 06, the English, byte 07, the Chinese.
CVN_EXPORT int CVN_STDCALL bcSentence_GetSentenceAsWordSample(int slot, int recordNo, char* buffer);
CVN_EXPORT int CVN_STDCALL bcSentence_GetWordMean(int slot, int recordNo, const char* word, char* buffer);
// The record's source sound path in buffer, which is also the result.
CVN_EXPORT char* CVN_STDCALL bcSentence_GetSrcSndFile(int slot, int recordNo, char* buffer);
CVN_EXPORT void CVN_STDCALL bcSentence_GetSrcSndFilePos(int slot, int recordNo, int* startMs, int* endMs);
CVN_EXPORT int CVN_STDCALL bcSentence_GetSrcSndInfo(int slot, int recordNo, char* buffer, int* startMs,
                                                    int* endMs);
// The yes/no getters answer 0 for a bad slot or record.
CVN_EXPORT int CVN_STDCALL bcSentence_GetDegree(int slot, int recordNo);
CVN_EXPORT int CVN_STDCALL bcSentence_IsParaStart(int slot, int recordNo);
CVN_EXPORT int CVN_STDCALL bcSentence_IsParaEnd(int slot, int recordNo);
// The setters write the record back at once: 2048, or -1 when it was not written.
CVN_EXPORT int CVN_STDCALL bcSentence_SetDegree(int slot, int recordNo, int degree);
CVN_EXPORT int CVN_STDCALL bcSentence_SetSrcSndFile(int slot, int recordNo, const char* path);
CVN_EXPORT int CVN_STDCALL bcSentence_SetSrcSndFilePos(int slot, int recordNo, int startMs, int endMs);
CVN_EXPORT int CVN_STDCALL bcSentence_SetAWordMean(int slot, int recordNo, const char* word,
                                                   const char* meaning);
CVN_EXPORT int CVN_STDCALL bcSentence_AddComment(int slot, int recordNo, const char* text, int separate);
// Each text given replaces the record's; a null text keeps it.
CVN_EXPORT int CVN_STDCALL bcSentence_Modify(int slot, int recordNo, const char* english, const char* chinese,
                                             const char* comment);
// Toggles (addOnly 0) or adds the mark around word wordNo; *marked receives the word's mark afterwards.
CVN_EXPORT int CVN_STDCALL bcSentence_SetKeywordByNo(int slot, int recordNo, int wordNo, int length,
                                                     int addOnly, int* marked);
CVN_EXPORT int CVN_STDCALL bcSentence_SetNewwordByNo(int slot, int recordNo, int wordNo, int length,
                                                     int addOnly, int* marked);
// The sentence's sound from the sound centre (a handle of the common library).
CVN_EXPORT int CVN_STDCALL bcSentence_MakeSndFile(int slot, int recordNo, int soundCentre, char allowSpeech,
                                                  int* usedSpeech, const char* targetBase, int toWav,
                                                  char userSound);
CVN_EXPORT void CVN_STDCALL bcConvertSentenceToFileName(const char* text, char* buffer);

// --- Books made from other files, and books written as other files
CVN_EXPORT int CVN_STDCALL bcPellowBook_AddCommonTxtFile(const char* bookPath, const char* articlePath,
                                                         const char* linePath);
CVN_EXPORT int CVN_STDCALL bcPellowBook_ConvertFromLineFileEx(const char* bookPath, const char* linePath,
                                                              int splitChinese);
CVN_EXPORT int CVN_STDCALL bcPellowBook_ConvertFromLineFile(const char* bookPath, const char* linePath);
// Record i of a closed book gets starts[i] and ends[i]; the arrays hold an entry for every record.
CVN_EXPORT int CVN_STDCALL bcPellowBook_AdjustScriptTimeEx(const char* bookPath, const int* starts,
                                                           const int* ends);
CVN_EXPORT int CVN_STDCALL bcPellowBook_AdjustScriptTime(const char* bookPath, int offsetMs);
CVN_EXPORT int CVN_STDCALL bcPellowBook_ImportMp3Lrc(const char* soundPath, const char* lrcPath,
                                                     const char* bookPath, int startOffset, int endOffset,
                                                     unsigned char hasChinese, unsigned char sameLine);
CVN_EXPORT int CVN_STDCALL bcPellowBook_ImportSmil(const char* mediaPath, const char* smilPath,
                                                   const char* bookPath, int startOffset, int endOffset,
                                                   unsigned char hasChinese, unsigned char sameLine);
CVN_EXPORT void CVN_STDCALL bcPellowBook_AddChnSrtToBook(const char* unused1, const char* unused2);
CVN_EXPORT int CVN_STDCALL bcPellowBook_ImportSrt(const char* mediaPath, const char* srtPath,
                                                  const char* bookPath, int unused1, int unused2);
CVN_EXPORT int CVN_STDCALL bcPellowBook_ImportAss(const char* mediaPath, const char* assPath,
                                                  const char* bookPath, int unused1, int unused2,
                                                  int splitChinese);
// The open book as a lyric or subtitle file (layout 0 English, 1 Chinese on the line, 2 on its own line).
CVN_EXPORT int CVN_STDCALL bcPellowBook_ExportToLrcFile(int slot, const char* target, int layout);
CVN_EXPORT int CVN_STDCALL bcPellowBook_ExportToSrtFile(int slot, const char* target, int layout);

// --- Lesson pages and the fragments of one sentence the players refresh a page with
// (colours in red-green-blue order; a null page path is not written). The arrays
// receive an entry for each record of the lesson, up to 15,001.
CVN_EXPORT int CVN_STDCALL bcPellowBook_MakeHtml(
    int slot, const char* englishPage, const char* chinesePage, const char* commentPage,
    const char* tablePage, int lessonNo, unsigned char showTitles, int englishColour, int textColour,
    int commentColour, int keywordColour, int colourKeywords, int boldNewwords, int* firstRecord, int* count,
    int* titleWritten, int* degrees, const char* bodyStyle, const char* fontStyle,
    const char* commentBodyStyle, int* starts, int* ends, int blankFlags, unsigned char onlyDegreeOne);
CVN_EXPORT int CVN_STDCALL bcPellowBook_MakeClozeHtml(int slot, int blankFlags, int unused, const char* page,
                                                      int lessonNo, unsigned char showTitles,
                                                      int* firstRecord, int* count, int* titleWritten,
                                                      int* degrees, const char* bodyStyle);
CVN_EXPORT int CVN_STDCALL bcSentence_MakeEHtml(int slot, int recordNo, int n, char* buffer,
                                                int englishColour, int keywordColour, int colourKeywords,
                                                int boldNewwords, unsigned char innerOnly,
                                                unsigned char paragraphs);
CVN_EXPORT int CVN_STDCALL bcSentence_MakeCHtml(int slot, int recordNo, int n, char* buffer, int colour,
                                                unsigned char innerOnly);
// The buffer's first word "InnerHtmlOnly" asks for the element's content only.
CVN_EXPORT int CVN_STDCALL bcSentence_MakeCommentHtml(int slot, int recordNo, int n, char* buffer,
                                                      int colour);
CVN_EXPORT void CVN_STDCALL bcSentence_MakeBlankInnerHtml(int slot, int recordNo, int unused1, int unused2,
                                                          int unused3);
