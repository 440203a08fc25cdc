// Every MP3 function of the common library is exported under its documented name.
#include <gtest/gtest.h>

#include "export_check.h"

TEST(MpegExports, LibraryExportsEveryName) {
    cvn::test::expectExports(
        "libhxcomm2013.so",
        {"vcMp3ToWav", "vcMp3ToWavShowProgress", "vcMp3ToWavByThread", "vcGetMp3ToWavPercentage",
         "vcCancelConvert", "vcExtractMp3ToWav", "vcGetMp3FileLengthInTime", "vcInitMakingDigestProcess",
         "vcSetDigestInterval", "vcCreateMakingDigestThread", "vcCancelMakeDigest",
         "vcGetMakeDigestPercentage", "vcMakeWaveDigestThread", "vcMakeMp3DigestThread"});
}
