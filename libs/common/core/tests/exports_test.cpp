// Every documented function of the common library's core, text and vocabulary
// services resolves in the built library by its exact name.
#include <gtest/gtest.h>

#include "export_check.h"

namespace {

// The names are plain strings, so the compiler cannot catch a misspelling or a renamed function;
// such a slip shows up only when this test runs. A lookup by exact name also needs C linkage,
// because an ordinary C++ function is stored in a Linux library under a mangled name. When an
// exported function is added, renamed or given another spelling, change its string here in the
// same step.
TEST(CommonExports, CoreTextAndVocabulary) {
    // Case matters in each entry: vcVbStrlen and vcVBStringLen are two separate functions, and
    // Ltrim or FindFile carry no prefix. An entry proves only that the symbol is there, not that
    // its parameters or results are right; the other tests call many of these functions for that.
    // Helpers such as SearchSortedRecordFile and GetPellowInstallPath are called by other tests
    // but are not in this list, so this test says nothing about them.
    cvn::test::expectExports("libhxcomm2013.so", {
        // strings and memory
        "vcStrlen", "vcMystrlen", "vcVbStrlen", "vcVBStringLen", "vcSetCharInString", "Ltrim", "StrongRtrim",
        "Rtrim", "NoBlankAndReturnChar", "CStrRtrim", "AdjustCrLf", "BreakLine", "IsEnglishWord",
        "vcIsValidFileName", "vcIsAllDigit", "vcIsWordInSentence", "vcStrEqualReplace",
        "vcExtractFileNameFromPath", "vcGetFileExtName", "vcStrcpy", "vcStrcat", "vcStrcmp", "vcStrupr",
        "vcStrlwr", "vcBitAnd", "vcBitOr", "vcBitXor", "vcVbIntegerToUnsigned", "AllocMemory", "FreeMemory",
        // files
        "vcCopyFile", "vcAppendFile", "vcCopyGroupFile", "vcCopyAllFile", "vcDeleteFile", "vcDeleteAllFile",
        "vcBatDeleteFile", "vcDeleteWinPathFile", "vcRename", "vcUnlink", "FindFile", "MyFindClose",
        "vcIfFileExist", "vcGetFileLength", "vcIsUnicodeFile", "vcCopyNewerFile", "vcSetSameFileTime",
        "vcIsSameTimeFiles", "vcGetFileTime", "vcGetFileTimeEx", "vcIfCDROMReady", "vcIfCdFileReady",
        "vcDispFileInWordpad",
        // text files and integer arrays
        "vcOpenFileForVb", "vcReadFileForVb", "vcWriteFileForVb", "vcWriteFileForVbALine", "vcCloseFileForVb",
        "vcCloseWordFileObj", "vcOpenTmpFile", "vcWriteTmpFileLine", "vcCloseTmpFile", "vcInitWordFileObj",
        "vcGetNextWordFromWordFile", "vcCEnglishTxtFile_Open", "vcCEnglishTxtFile_OpenEx",
        "vcCEnglishTxtFile_GetNextItem", "vcCEnglishTxtFile_Close", "InitMemoryFileObj", "MemoryFgets",
        "MemoryGetWord", "vcWriteIntArrayToFile", "vcReadIntArrayFromFile", "vcGetIntArrayFileElements",
        "vcSortIntArray", "vcBinarySearchIntArray", "vcSortUINT", "vcRemoveSameUINT", "vcRandomIntArray",
        // dates and clock
        "vcGetDateStr", "vcGetDaysFrom1900_1_1", "vcMyGetTime", "vcTimePassed",
        // quiz, long text, binding and diagnostics
        "vcOpenUsageTest", "vcGetUsageQt", "vcCloseUsageTest", "vcInitDrawTextObj", "vcDrawLongText",
        "vcLoadHxcommon", "vcVersionInfo", "vcTestDebug", "vcTmpTest", "vcLoadPocketWords", "vcTest", "vcTest2",
        // registry, start-up entries, shortcuts, system information
        "vcGetKeyValueInt", "vcGetKeyValueString", "vcWriteKeyValueInt", "vcWriteKeyValueString",
        "vcDeleteKeyValue", "vcSetStartupRun", "vcRemoveStartupRun", "vcIfStartupRun", "vcMakeSureStartupRun",
        "vcSetStartupRunService", "vcRemoveStartupRunService", "vcRemoveNavigateSnd", "vcSetNavigateSnd",
        "vcAddShortCutToDeskTop", "vcDeleteDeskTopShortCut", "vcDeleteItemInProgramGroup",
        "vcDeleteItemInStartMenu", "vcDeleteSt5unst", "vcGetSystemDir", "vcNtOr95", "vcIsXpCompitableInVista",
        // text encodings
        "vcAnsiFileToUtf8", "vcAnsiWordListFileToUtf8", "vcUnicodeFileToAnsi", "vcPronConvert",
    });
}

}  // namespace
