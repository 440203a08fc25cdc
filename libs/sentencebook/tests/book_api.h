// The library's exports as the tests call them.
#pragma once

extern "C" {
int bcPellowBook_Load();
// Answers the lowest free slot from 1 to 9, or -1 when the file cannot be opened or all nine are
// in use.
int bcPellowBook_Open(const char* path, const char* mode);
// Answers 1, or -1 for a slot that is not open.
int bcPellowBook_Close(int slot);
int bcPellowBook_Rewind(int slot);
// Answers the kind of record read: 1 sentence, 2 title, 3 filler, or -1 at the end. Any buffer may
// be null.
int bcPellowBook_GetNextSentence(int slot, char* english, char* chinese, char* comment);
// Writes at the current position. With soundFlag 1 the comment also becomes the sound path and the
// times are stored; with 0 the times are ignored.
int bcPellowBook_WriteSentence(int slot, const char* english, const char* chinese, const char* comment,
                               int soundFlag, int startMs, int endMs);
// Lessons count from 0, and the count includes the title record.
int bcPellowBook_GetLessonInfo(int slot, int lessonNo, int* firstRecord, int* count, char* title);
// Counts whole records only; -1 for a missing file.
int bcGetPellowBookSentenceNum(const char* path);

int bcSentence_GetPureEnglish(int slot, int recordNo, char* buffer);
int bcSentence_GetMiddleEnglish(int slot, int recordNo, char* buffer);
// The limit has no effect on the result.
int bcSentence_GetFileNameEnglish(int slot, int recordNo, char* buffer, int limit);
int bcSentence_GetChinese(int slot, int recordNo, char* buffer);
int bcSentence_GetComment(int slot, int recordNo, char* buffer);
int bcSentence_GetSentenceAsWordSample(int slot, int recordNo, char* buffer);
int bcSentence_GetWordMean(int slot, int recordNo, const char* word, char* buffer);
char* bcSentence_GetSrcSndFile(int slot, int recordNo, char* buffer);
void bcSentence_GetSrcSndFilePos(int slot, int recordNo, int* startMs, int* endMs);
int bcSentence_GetSrcSndInfo(int slot, int recordNo, char* buffer, int* startMs, int* endMs);
int bcSentence_GetDegree(int slot, int recordNo);
int bcSentence_IsParaStart(int slot, int recordNo);
int bcSentence_IsParaEnd(int slot, int recordNo);
int bcSentence_SetDegree(int slot, int recordNo, int degree);
int bcSentence_SetSrcSndFile(int slot, int recordNo, const char* path);
int bcSentence_SetSrcSndFilePos(int slot, int recordNo, int startMs, int endMs);
int bcSentence_SetAWordMean(int slot, int recordNo, const char* word, const char* meaning);
int bcSentence_AddComment(int slot, int recordNo, const char* text, int separate);
int bcSentence_Modify(int slot, int recordNo, const char* english, const char* chinese, const char* comment);
// wordNo counts from 0, and marked may be null.
int bcSentence_SetKeywordByNo(int slot, int recordNo, int wordNo, int length, int addOnly, int* marked);
int bcSentence_SetNewwordByNo(int slot, int recordNo, int wordNo, int length, int addOnly, int* marked);
}
