// The common library exports every dictionary and word-tool function by name.
#include <gtest/gtest.h>

#include "export_check.h"

// Names must match the exported spelling exactly, so vcEcDict_GetSeachResult and vcIfSimularWords
// are listed as they are. Renaming a function breaks this test and anyone who looks it up by name.
// The wildcard helpers and the text cleaners without the "vc" prefix belong to the same interface,
// so they are held to the same rule as the others.
TEST(DictExports, CommonLibraryExportsTheDictionaryFunctions) {
    cvn::test::expectExports(
        "libhxcomm2013.so",
        {"vcEcDict_Open", "vcEcDict_Close", "vcEcDict_Search", "vcEcDict_GetSeachResult", "vcEcDict_GetWordGrade",
         "vcEcDict_GetResultWord", "vcEcDict_GetMeanOrPron", "vcEcDict_GetWordByNo", "vcEcDict_GetDetailLength",
         "vcEcDict_GetDetailLengthArray", "vcEcDict_GetAllDetails", "vcEcDict_GetOneDetail",
         "vcEcDict_FillListWithEnglish", "vcEcDict_FillRelatedWordList", "vcEcDict_WildSearch",
         "vcEcDict_FindSimilarWords", "vcOldDictToNew", "vcFindVary", "vcIfSimularWords", "vcGetAllWordVarys",
         "vcConvertSentenceToFileName", "vcRestoreUrlSentence", "vcRemoveChineseTail", "vcGetTtsChinesStr",
         "vcIsChinese", "vcConvertToUrlString", "vcMakeBingSearchingUrlWord", "vcMakeClozeSentence",
         "vcAddVaryWordsEx", "vcAddVaryWords", "vcAddSearchingWordsEx", "vcAddSearchingWords", "vcGetEditboxLine",
         "vcMergeLines", "vcOnlyOneLine", "vcIsExpress", "vcMeanMatch", "MatchWildcardWord", "FindPatternPiece",
         "NextPatternPiece", "NormalizeGbkPunctuation", "StripMeanBrackets"});
}
