/*
 * Checks the sound functions as callers outside the library meet them. One test hands the shared
 * library's file name and a list of function names to a helper; the other calls the click-sound
 * functions directly with paths that lead to no file. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "export_check.h"
#include "sound/click_sound.h"

TEST(SoundExports, TheCommonLibraryExportsEverySoundFunction) {
    // The names are plain strings, so the compiler does not notice when one no longer matches its
    // function: renaming an export means changing it here as well.
    cvn::test::expectExports("libhxcomm2013.so", {"vcSndCenter_Open",
                                                  "vcSndCenter_OpenEx",
                                                  "vcSndCenter_AddSndLib",
                                                  "vcSndCenter_GetSndFile",
                                                  "vcSndCenter_CanSpeak",
                                                  "vcSndCenter_IsTtsAvailable",
                                                  "vcSndCenter_SetTtsVoiceRate",
                                                  "vcSndCenter_SetTtsVoiceName",
                                                  "vcSndCenter_SetChineseTtsVoiceName",
                                                  "vcSndCenter_Close",
                                                  "vcGetFileNameEnglish",
                                                  "vcConvertToSearchingSentence",
                                                  "vcWordSndFileName",
                                                  "vcMakeSentenceSndFile",
                                                  "vcMp3Maker_Open",
                                                  "vcMp3Maker_MakeWaveFile",
                                                  "vcMp3Maker_CompressWaveToMp3",
                                                  "vcMp3Maker_AdjustLrcFile",
                                                  "vcMp3Maker_Close",
                                                  "vcEncodeWavToMp3ShowProgress",
                                                  "vcEncodeWavToMp3",
                                                  "vcProcessTovScript",
                                                  "vcVerifyTovScript",
                                                  "vcGetOldTovSnd",
                                                  "vcMakeWordSndFile"});
}

TEST(SoundExports, ClickSoundsPlayNothingForMissingFiles) {
    // The null pointer covers a caller with no sound set, the others a path whose folder does not
    // exist. There is no TempHome here, so the paths are taken from the directory the tests run
    // in.
    EXPECT_EQ(vcButtonEnterSound(nullptr), 0);
    EXPECT_EQ(vcButtonDownSound("no/such/click.wav"), 0);
    EXPECT_EQ(vcButtonUpSound("no/such/click.wav"), 0);
}
