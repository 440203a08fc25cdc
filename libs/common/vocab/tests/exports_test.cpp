// Every export of the vocabulary services resolves in the built common library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_check.h"

namespace {

// The names are plain strings, so the compiler can't match them with a declaration: a renamed
// export or a typo here shows only when the test runs. Variants need their own entries, as with
// vcCWizard_GetBookInfo and vcCWizard_GetBookInfoEx or vcCWizard_DeleteWordInAll and
// vcCWizard_DeleteWordsInAll, because one name in a pair says nothing about the other.
TEST(VocabularyExports, Scheduler) {
    // The library's file name is repeated in all three tests, so a change of that name has to
    // reach each of them.
    cvn::test::expectExports("libhxcomm2013.so", {"vcCWizard_SetForgetCurve",
                                                  "vcCWizard_New",
                                                  "vcCWizard_Delete",
                                                  "vcCWizard_SetUserName",
                                                  "vcCWizard_SetFileNames",
                                                  "vcCWizard_SetDate",
                                                  "vcCWizard_GetWordsToLearn",
                                                  "vcCWizard_AddTodayList",
                                                  "vcCWizard_LearnItem",
                                                  "vcCWizard_GetListLength",
                                                  "vcCWizard_ClearList",
                                                  "vcCWizard_GetItemAttr",
                                                  "vcCWizard_GetItemRecordNo",
                                                  "vcCWizard_ExportList",
                                                  "vcCWizard_GetItemAttrString",
                                                  "vcCWizard_SaveList",
                                                  "vcCWizard_LoadList",
                                                  "vcCWizard_AppendMp3List",
                                                  "vcCWizard_GenBlankHistoryFile",
                                                  "vcCWizard_AppendHistoryFile",
                                                  "vcCWizard_ExtractHistoryFile",
                                                  "vcCWizard_MergeHistoryFile",
                                                  "vcCWizard_InsertWordInAll",
                                                  "vcCWizard_DeleteWordInAll",
                                                  "vcCWizard_DeleteWordsInAll",
                                                  "vcCWizard_InsertWordInLlr",
                                                  "vcCWizard_DeleteWordInLlr",
                                                  "vcCWizard_DeleteWordsInLlr",
                                                  "vcCWizard_SetItemAttrInFile",
                                                  "vcCWizard_SetItemAttrInFileEx",
                                                  "vcCWizard_GetItemInfoInFile",
                                                  "vcCWizard_GetBookInfo",
                                                  "vcCWizard_GetBookInfoEx",
                                                  "vcCWizard_ReadTodayNewWords",
                                                  "vcCWizard_ReadWordListByAttr",
                                                  "vcCWizard_ReadAllDegrees",
                                                  "vcCWizard_GetFileDateSpan",
                                                  "vcCWizard_CheckValidity"});
}

// Names must match the exported symbols letter for letter, so vcCmSearchOrignalWord keeps its
// spelling. The prefix follows no single rule that would let a name be derived: vcCmOpenDict
// stands beside vcInitDictObject and vcFillListWithEnglish. Take a new entry from the symbol
// itself, not from its neighbours.
TEST(VocabularyExports, DictionaryObjectsAndPages) {
    cvn::test::expectExports(
        "libhxcomm2013.so",
        {// sectioned dictionary
         "vcInitDictObject", "vcCmOpenDictDirect", "vcCmOpenDict", "vcCmCloseDict", "vcCmSearchWord",
         "vcCmSearchWordClosest", "vcCmGetAllDetails", "vcCmGetADetail", "vcCmGetDetail",
         "vcCmGetDictMeanAndPron", "vcCmGetDictMeanAndPronClosest", "vcCmGetDictPron",
         "vcCmSearchOrignalWord", "vcFillListWithEnglish", "vcFillRelatedWordList", "vcAddPron",
         // explanation dictionary and meaning library
         "vcInitExpDictObject", "vcCmOpenExpDict", "vcCmCloseExpDict", "vcCmSearchExp", "vcCmGetAllDetailExp",
         "vcCmGetADetailExp", "vcCmGetDetailExp", "vcCmGetDictExpMean", "vcFillListWithExp",
         "vcExpNoneExactSearch", "vcCmOpenMeanLib", "vcCmGetMeanLibMeanAndPron", "vcCmGetMeanLibMean",
         "vcCmCloseMeanLib", "vcCmAppendMean",
         // pages
         "vcCreateHtmlDetail", "vcCreateHtmlDetailNew", "vcGenPrintableHtml"});
}

// Only names are listed, so a changed parameter list or result would not show here. How
// CTamrikBook reads its index and its records is tested in vocab_test.cpp instead. Book functions
// appear in two forms, with the vcCTamrikBook_ prefix and without it, for example
// vcCTamrikBook_GetBookWordNum and vcGetBookWordNum. These are separate symbols, and one can go
// missing while the other still resolves.
TEST(VocabularyExports, WordSetsBooksAndNotebooks) {
    // Word sets, word books, then the book library and the notebook files.
    const std::vector<std::string> names = {
        "vcCWordMSet_New",
        "vcCWordMSet_AddWord",
        "vcCWordMSet_IsWordExists",
        "vcCWordMSet_Delete",
        "vcCTamrikBook_NewEx",
        "vcCTamrikBook_New",
        "vcCTamrikBook_SetBookFileName",
        "vcCTamrikBook_Delete",
        "vcCTamrikBook_OpenIdx",
        "vcCTamrikBook_CloseIdx",
        "vcCTamrikBook_ReadWholeIdx",
        "vcCTamrikBook_WriteWholeIdx",
        "vcCTamrikBook_OpenLib",
        "vcCTamrikBook_CloseLib",
        "vcCTamrikBook_GetWord",
        "vcCTamrikBook_GetWordByNo",
        "vcCTamrikBook_AddWord",
        "vcCTamrikBook_AppendWord",
        "vcCTamrikBook_IfWordInBook",
        "vcCTamrikBook_InsertTag",
        "vcCTamrikBook_DeleteTag",
        "vcCTamrikBook_GetBookWordNum",
        "vcCTamrikBook_DeleteWord",
        "vcOpenBookIdxAndReturnNum",
        "vcOpenBookLib",
        "vcReadBookIndex",
        "vcCloseBookIdx",
        "vcCloseBookLib",
        "vcGetBookWordNum",
        "vcGetEnglishWordFromBook",
        "vcGetEnglishWordFromBookByNo",
        "vcGetExplainFromBook",
        "vcDispWord",
        "vcDispPronun",
        "vcDispExplain",
        "vcExportBookWords",
        "vcOpen_Read_CloseBookTag",
        "vcOpenBookTagAndReturnNum",
        "vcReadWordTagThenCloseTag",
        "vcWriteWordTagFile",
        "vcMakeBlankNoteBook",
        "vcFullAppendNotebook",
        "vcFullAppendBlankNoteTags",
        "vcDeleteNoteBook",
        "vcDeleteNoteBookWords",
        "vcGetTamrikNotebookWordNum",
        "vcGetLearningStatus",
        "vcPrepareFontLib",
        "DrawPronStr",
        "vcDrawUnderLine",
    };
    cvn::test::expectExports("libhxcomm2013.so", names);
}

}  // namespace
