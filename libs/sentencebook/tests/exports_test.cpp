#include <gtest/gtest.h>

#include "export_check.h"

TEST(Exports, EveryDocumentedNameIsExported) {
    cvn::test::expectExports("libpellowdll.so", {
                                                    "bcPellowBook_Load",
                                                    "bcPellowBook_Open",
                                                    "bcPellowBook_Close",
                                                    "bcPellowBook_Rewind",
                                                    "bcPellowBook_GetNextSentence",
                                                    "bcPellowBook_WriteSentence",
                                                    "bcPellowBook_GetLessonInfo",
                                                    "bcGetPellowBookSentenceNum",
                                                    "bcSentence_GetPureEnglish",
                                                    "bcSentence_GetMiddleEnglish",
                                                    "bcSentence_GetFileNameEnglish",
                                                    "bcSentence_GetChinese",
                                                    "bcSentence_GetComment",
                                                    "bcSentence_GetSentenceAsWordSample",
                                                    "bcSentence_GetWordMean",
                                                    "bcSentence_GetSrcSndFile",
                                                    "bcSentence_GetSrcSndFilePos",
                                                    "bcSentence_GetSrcSndInfo",
                                                    "bcSentence_GetDegree",
                                                    "bcSentence_IsParaStart",
                                                    "bcSentence_IsParaEnd",
                                                    "bcSentence_SetDegree",
                                                    "bcSentence_SetSrcSndFile",
                                                    "bcSentence_SetSrcSndFilePos",
                                                    "bcSentence_SetAWordMean",
                                                    "bcSentence_AddComment",
                                                    "bcSentence_Modify",
                                                    "bcSentence_SetKeywordByNo",
                                                    "bcSentence_SetNewwordByNo",
                                                });
}
