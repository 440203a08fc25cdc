// Every documented function of the question banks resolves in the built
// library by its exact name.
#include <gtest/gtest.h>

#include "export_check.h"

namespace {

TEST(QuestionBankExports, EveryNameResolves) {
    cvn::test::expectExports("libhxcomm2013.so", {
                                                     // choice-question files
                                                     "vcChoiceQtFile_Open",
                                                     "vcChoiceQtFile_Close",
                                                     "vcChoiceQtFile_GetRecordNum",
                                                     "vcChoiceQtFile_GetAWholeQt",
                                                     "vcChoiceQtFile_SetAWholeQt",
                                                     "vcChoiceQtFile_GetComment",
                                                     "vcChoiceQtFile_SetComment",
                                                     "vcChoiceQtFile_GetAnswers",
                                                     "vcChoiceQtFile_GetDifficulty",
                                                     "vcChoiceQtFile_SetDifficulty",
                                                     "vcChoiceQtFile_DigestQt",
                                                     "vcChoiceQtFile_CloseAndDeleteQts",
                                                     "vcChoiceQtFile_Search",
                                                     // question text format
                                                     "vcChoiceQtFile_IsValidQtTxtFile",
                                                     "vcChoiceQtFile_ConvertQtAnswerFile",
                                                     "vcChoiceQtFile_AddQtTextFile",
                                                     "vcChoiceQtFile_ExportToTxtFile",
                                                     // pages
                                                     "vcChoiceQtFile_MakeHtml",
                                                     "vcChoiceQtFile_MakeHtmlInMemEx",
                                                     "vcChoiceQtFile_MakeHtmlInMem",
                                                     "vcGenChoiceQtSentence",
                                                     // fill-blank files
                                                     "vcFillBlankQtFile_Open",
                                                     "vcFillBlankQtFile_Close",
                                                     "vcFillBlankQtFile_GetRecordNum",
                                                     "vcFillBlankQtFile_GetDegree",
                                                     "vcFillBlankQtFile_SetDegree",
                                                     "vcFillBlankQtFile_MakeHtml",
                                                     "vcFillBlankQtFile_AddQtTextFile",
                                                     // comments, selection, word index, test aid
                                                     "vcCreateBlankUserCommentFile",
                                                     "vcWriteUserComment",
                                                     "vcGetUserComment",
                                                     "vcReadAllQtIdx",
                                                     "vcChoseQts",
                                                     "vcChoiceQtFile_CountWordFreq",
                                                     "vcGetWordRefQtNum",
                                                     "vcGetWordRefQts",
                                                     "vcTestStringArray",
                                                 });
}

}  // namespace
