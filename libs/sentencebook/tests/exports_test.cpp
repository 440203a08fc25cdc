/*
 * Loads the built library from the binary directory at run time and checks it from the outside.
 * One test looks for a fixed list of export names, the other calls four of those exports through
 * pointers bound by name. That second test is a chain: a lyric file is imported into a book file,
 * the book is opened to get a slot number, a record is read through the slot, and the slot is
 * closed. A failure early in the chain therefore stops the test, since the later calls would have
 * nothing valid to work on.
 */
#include <gtest/gtest.h>

#include <string>

#include "export_check.h"
#include "test_env.h"

// The names are plain strings, so a renamed export still compiles here and shows up when the test
// runs. The list is kept by hand: a new export is covered once its name is added.
TEST(Exports, EveryDocumentedNameIsExported) {
    cvn::test::expectExports("libpellowdll.so", {
                                                    // Books and slots
                                                    "bcPellowBook_Load",
                                                    "bcPellowBook_Open",
                                                    "bcPellowBook_Close",
                                                    "bcPellowBook_Rewind",
                                                    "bcPellowBook_GetNextSentence",
                                                    "bcPellowBook_WriteSentence",
                                                    "bcPellowBook_GetLessonInfo",
                                                    "bcGetPellowBookSentenceNum",
                                                    // Per-record accessors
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
                                                    // Lesson pages
                                                    "bcPellowBook_MakeHtml",
                                                    "bcPellowBook_MakeClozeHtml",
                                                    "bcSentence_MakeEHtml",
                                                    "bcSentence_MakeCHtml",
                                                    "bcSentence_MakeCommentHtml",
                                                    "bcSentence_MakeBlankInnerHtml",
                                                    // Lyric and subtitle import
                                                    "bcPellowBook_ImportMp3Lrc",
                                                    "bcPellowBook_ImportSrt",
                                                    "bcPellowBook_ImportSmil",
                                                    "bcPellowBook_ImportAss",
                                                    "bcPellowBook_AddChnSrtToBook",
                                                    // Text and line-file conversion
                                                    "bcPellowBook_AddCommonTxtFile",
                                                    "bcPellowBook_ConvertFromLineFileEx",
                                                    "bcPellowBook_ConvertFromLineFile",
                                                    "bcBreakArticleToLines",
                                                    "bcPellowBook_AdjustScriptTimeEx",
                                                    "bcPellowBook_AdjustScriptTime",
                                                    "bcGlb_FormatSentence",
                                                    "bcGlb_IsGoodSentenceFormat",
                                                    // LRC and SRT export
                                                    "bcPellowBook_ExportToLrcFile",
                                                    "bcPellowBook_ExportToSrtFile",
                                                });
}

// The built library itself, bound by name as the programs bind it.
TEST(Exports, TheLibraryWorksThroughItsExports) {
    // Held for the whole test, because the files below are named by relative paths such as a.lrc.
    cvn::test::TempHome home;
    const std::string path = std::string(CVN_BIN_DIR) + "/libpellowdll.so";
    // RTLD_LOCAL keeps the library's symbols out of the global lookup, so they have to be reached
    // through this handle. RTLD_LAZY puts off resolving functions until they are first called.
    void* lib = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    // The later lookups need the handle, so the test ends here if loading failed, with the
    // loader's own reason in the message.
    ASSERT_NE(lib, nullptr) << dlerror();
    using Import = int (*)(const char*, const char*, const char*, int, int, unsigned char, unsigned char);
    using Open = int (*)(const char*, const char*);
    using Text = int (*)(int, int, char*);
    using Close = int (*)(int);
    // Two timed lines give records 0 and 1; the second one is read back below.
    cvn::test::writeFile("a.lrc", "[00:01.00]Hello [there]\n[00:02.00]Bye\n");
    // The pointer type is stated by the caller and cannot be checked by the compiler, so the
    // aliases above must match the library's real signatures.
    auto import = cvn::test::bindExport<Import>(lib, "bcPellowBook_ImportMp3Lrc");
    // The importer reports success as 0, whereas opening a book returns a positive slot number.
    ASSERT_EQ(import("a.mp3", "a.lrc", "a.dat", 0, 0, 0, 0), 0);
    // The first book opened in the freshly loaded library gets slot 1. The value is asserted
    // because the calls below pass it on.
    const int slot = cvn::test::bindExport<Open>(lib, "bcPellowBook_Open")("a.dat", "rb");
    ASSERT_EQ(slot, 1);
    // The accessor receives no buffer size, so the caller has to provide the room; "Bye" takes
    // four bytes with its terminator.
    char buffer[2000];
    // Records count from 0, so number 1 is the second lyric line. The result 3 is the length of
    // "Bye" without the terminator.
    EXPECT_EQ(cvn::test::bindExport<Text>(lib, "bcSentence_GetPureEnglish")(slot, 1, buffer), 3);
    EXPECT_STREQ(buffer, "Bye");
    auto close = cvn::test::bindExport<Close>(lib, "bcPellowBook_Close");
    EXPECT_EQ(close(slot), 1);
    // Closing the same slot again finds nothing open and gives -1 instead of 1.
    EXPECT_EQ(close(slot), -1);
    // The bound pointers lead into the library's code, so unloading has to come after the last
    // call.
    dlclose(lib);
}
