// Sentence cutting and the WAV and file utilities of the recording library.
#include <gtest/gtest.h>

#include "export_check.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "recording_api.h"
#include "test_env.h"
#include "wave_fixtures.h"

namespace fs = std::filesystem;
using namespace cvn::recording::test;
using namespace cvn::wave::test;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

// Exercises the recording library through its exported functions, from cutting a segment to
// copying whole folders. The first test hands a list of names to the shared export check. The
// others make a fresh TempHome, write inputs built by the fixtures and call a RecordingApi with
// paths relative to that home, then compare return codes and the bytes left on disk. Expected WAV
// files are rebuilt with pcmWav, so a wrong header fails as surely as wrong samples. Some tests
// build on earlier steps: the freshness and copy tests depend on the files and times that their
// previous calls left behind.
TEST(RecordingExports, LibraryExportsItsFunctions) {
    cvn::test::expectExports(
        "libqbsupervtr2013.so",
        {"vcGetNumBySentenceFile", "vcReadSentenceFile", "vcWriteSentenceFile", "vcWriteMarkIdx",
         "vcOpenSentenceFile", "vcReadSentenceData", "vcWriteExtraFileData", "vcReadTmpIdx", "vcGetSentence",
         "vcGetTimeToDisplay", "vcAddBookMark", "vcDeleteBookMark", "vcDeleteAllBookMark", "vcGetTotalBookMarks",
         "vcGetBookMarkTime", "vcFillBookMarkList", "vcDeleteSentenceInFile", "vcSimpleMakeDigestFile",
         "vcAdjustDigestFile", "vcMakeDigestFile", "vcCancelMakeDigest", "vcGetMakeDigestPercentage",
         "vcOpenDigestFile", "vcCloseDigestFile", "vcDrawSrcDigestWave", "vcDrawManVoiceDigestWave",
         "vcDrawHalfDigestWave", "vcSetSilentParam", "vcMakeSentence", "vcSetVisualWaveDataMan", "vcDrawManWave",
         "vcDrawSrcWave", "vcExtractWaveSeg", "vcSteroToMono", "vcIsWaveFile", "vcIsMp3File", "vcIfDigestFileExist",
         "vcIfSoundParaFileExist", "vcWriteSoundFilePara", "vcReadSoundFilePara", "vcOffsetToTime",
         "vcStrongCopyFile", "vcFindLastSlash", "vcStrcmp", "vcIfCtrlPressed", "vcReturnFileStopPos", "vcPlaySample",
         "vcQbsupervtrNop", "InitWaveFileObj", "CreateWaveFile", "OpenWaveFileToRead", "ReadFromWaveFile",
         "WriteWaveFile", "CloseWaveFile", "GetCurrentTimePos", "SeekWaveFileByTime", "SeekWaveFileByByte",
         "BetterSeekWaveFileByBytes", "WaveByteLenToTimeLen", "WaveTimeLenToByteLen", "WaveTimeOffsetToByteOffset",
         "GetWaveFileFormat",
         // tape recording
         "vcSetWaveInAndOutWndProc", "vcSetMainWnd", "vcSetRecordingVolumeBarHandle", "vcSetTapeFileFormat",
         "vcGetFileFormat", "vcWaveInOpenForTape", "vcPauseRecording", "vcRestartRecording", "vcWaveInCloseForTape",
         "vcNewTapeFile", "vcAppendTapeFile", "vcGotoFileEnd", "vcSetFilePosByTime", "vcGotoRecordStartPos",
         "vcSetFilePosByOffset", "vcRecordTape", "vcStopRecordTape", "vcCloseWaveFile", "vcSaveTapeFile",
         "vcDeleteTmpRecordFile", "vcDeleteFile", "vcGetRecordBufLenInTime", "vcCountDiskSpace", "HidedWndProcIn",
         // the rest of the WAV utilities
         "vcTimeToOffset", "vcWaveOutOpenPlayFile", "vcWaveOutClose", "vcGetWfOutTimePos", "vcCloseReadOnlyFile",
         // window hooks
         "vcCanRun", "vcSetPlayFormWndProc", "vcGetDragFile", "vcNoClose", "vcGetCdRomDrive", "vcLoadQbsupervtr", "vcSetDebugWnd",
         // question index, articles and script pages
         "vcConvertScrToTstWz", "vcConvertScr", "vcOpenQuestionIdx", "vcCloseQuestionIdx", "vcReadCurQuestion",
         "vcOpenWzFile", "vcCloseWzFile", "vcGetQuestionTxt", "vcGetChoiceTxt", "vcGetArticleTxt",
         "vcFillSentenceList", "vcIfTxtGraphExist", "vcGetWzFile", "vcGetArticleTitle", "vcGenQuiz", "vcAddVaryWords",
         "vcAddSearchingWords", "vcInitGrammarIdxEx", "vcInitGrammarIdx", "vcTestStr", "vcSetPageSettings",
         "vcOpenScript", "vcGenPageFile", "vcReadBookPageIdx", "vcReadPage", "vcCountPage", "vcDisplayPage",
         "vcBeginSelect", "vcWriteParaFile", "vcIfParaMatch"});
}

TEST(RecordingWave, CutsThroughTheCallersBuffer) {
    TempHome home;
    RecordingApi api;
    const std::string data = countingFrames16(2, 22050);
    // The LIST chunk sits between format and samples, so the reader has to find "data" by walking
    // the chunks. The expected output has no LIST chunk: the cut carries over the format and
    // samples, not the extras.
    writeFile(home.path("src.wav"),
              riffFile({{"fmt ", fmtBody(1, 2, 22050, 16)}, {"LIST", std::string(30, 'L')}, {"data", data}}));
    char buffer[1000];
    ASSERT_EQ(api.extractWaveSeg("src.wav", "cut.wav", 3, 7, buffer, sizeof buffer), 1);
    // The end is inclusive: 3..7 ms is 5 ms long. Integer division gives first = 66 (66150 / 1000)
    // and count = 110 (110250 / 1000). With 4 bytes per stereo frame, the cut starts at byte 264
    // and is 440 bytes long.
    const std::size_t first = 22050 * 3 / 1000, count = 22050 * 5 / 1000;
    EXPECT_EQ(readFile(home.path("cut.wav")), pcmWav(2, 22050, 16, data.substr(first * 4, count * 4)));
    // No buffer of its own, and a negative end means nothing special.
    EXPECT_EQ(api.extractWaveSeg("src.wav", "none.wav", 3, 7, nullptr, 0), -1);
    // The buffer is checked before the segment request is built, so a refused call leaves no empty
    // target behind.
    EXPECT_FALSE(fs::exists(home.path("none.wav")));
    // An empty span is a success, not an error: the result is 1 and the target is a valid WAV with
    // the source's format and no samples.
    ASSERT_EQ(api.extractWaveSeg("src.wav", "empty.wav", 300, -1, buffer, sizeof buffer), 1);
    EXPECT_EQ(readFile(home.path("empty.wav")), pcmWav(2, 22050, 16, ""));
    EXPECT_EQ(api.extractWaveSeg("missing.wav", "x.wav", 0, 10, buffer, sizeof buffer), -1);
}

TEST(RecordingWave, StereoToMonoKeepsTheLeftChannel) {
    TempHome home;
    RecordingApi api;
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 314 * 3; ++i) {  // 3768 bytes: three blocks of 1256
        frames.push_back(static_cast<std::int16_t>(i));
        // The right channel is a constant -1 while the left counts up from 0, so a swapped channel
        // or an average of the two would give different samples from the expected ones.
        frames.push_back(static_cast<std::int16_t>(-1));
    }
    writeFile(home.path("st.wav"), pcmWav(2, 22050, 16, samples16(frames)));
    // Here 0 means converted, 1 means already mono and -1 means failed, so success cannot be
    // tested as a non-zero result.
    ASSERT_EQ(api.stereoToMono("st.wav", "mono.wav"), 0);
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < frames.size(); i += 2) left.push_back(frames[i]);
    // A standard 16-byte "fmt " chunk.
    EXPECT_EQ(readFile(home.path("mono.wav")), pcmWav(1, 22050, 16, samples16(left)));

    // An 8-bit stereo frame is two bytes, left then right: 10 90 | 20 a0 must become 10 20. This
    // would fail if the conversion assumed 16-bit samples.
    writeFile(home.path("st8.wav"), pcmWav(2, 8000, 8, std::string("\x10\x90\x20\xa0", 4)));
    ASSERT_EQ(api.stereoToMono("st8.wav", "mono8.wav"), 0);
    EXPECT_EQ(readFile(home.path("mono8.wav")), pcmWav(1, 8000, 8, std::string("\x10\x20", 2)));

    writeFile(home.path("m.wav"), pcmWav(1, 8000, 16, samples16({1, 2})));
    // A mono source is reported, not copied, so a caller that gets 1 has to go on using the source
    // file itself.
    EXPECT_EQ(api.stereoToMono("m.wav", "m2.wav"), 1);
    EXPECT_FALSE(fs::exists(home.path("m2.wav")));
    EXPECT_EQ(api.stereoToMono("missing.wav", "m3.wav"), -1);
}

TEST(RecordingWave, FileTests) {
    TempHome home;
    RecordingApi api;
    writeFile(home.path("a.wav"), pcmWav(1, 8000, 16, samples16({1})));
    // Opening is not enough to count as a WAV here: the sample depth must also be 8 or 16 bits.
    // The 24-bit file and the 32-bit one with format tag 3 are both turned down with 0, the same
    // answer as for a missing file.
    writeFile(home.path("b.wav"), pcmWav(1, 8000, 24, std::string(3, '\0')));
    writeFile(home.path("c.wav"), riffFile({{"fmt ", fmtBody(3, 1, 8000, 32)}, {"data", std::string(4, '\0')}}));
    EXPECT_EQ(api.isWaveFile("a.wav"), 1);
    EXPECT_EQ(api.isWaveFile("b.wav"), 0);
    EXPECT_EQ(api.isWaveFile("c.wav"), 0);
    EXPECT_EQ(api.isWaveFile("missing.wav"), 0);

    // The test looks at the last four characters, ignoring case, and needs at least four. So
    // ".mp3" passes with no name before it, "mp3" is too short, and "song.mp3.bak" ends in
    // something else. The file need not exist.
    struct Mp3 {
        const char* path;
        int expected;
    } mp3[] = {{"song.MP3", 1}, {"a\\b.mp3", 1}, {".mp3", 1}, {"mp3", 0}, {"song.mp3.bak", 0}, {"", 0}};
    for (const Mp3& c : mp3) EXPECT_EQ(api.isMp3File(c.path), c.expected) << c.path;

    // The result is a length in characters up to and including the last separator, not an index.
    // "c:\abc\" gives 7. In the third row two double-byte characters count once each, so the eight
    // bytes before the file name give 6. A separator at the very start is ignored, hence -1 for
    // the last row.
    struct Slash {
        const char* path;
        int expected;
    } slash[] = {{"c:\\abc\\d.wav", 7}, {"d.wav", -1}, {"c:\\\xD6\xD0\xCE\xC4\\a.wav", 6}, {"/home/u/a.wav", 8},
                 {"\\a.wav", -1}};
    for (const Slash& c : slash) EXPECT_EQ(api.findLastSlash(c.path), c.expected) << c.path;

    EXPECT_EQ(api.strcmpNoCase("Hello", "hELLO"), 0);
    EXPECT_LT(api.strcmpNoCase("abc", "abd"), 0);
    // 22050 * 16 * 1 / 8 is 44100 bytes per second, so 44100 bytes last 1000 ms. A rate of 0 makes
    // the bytes per second 0, which is answered with 0 before any division by it.
    EXPECT_EQ(api.offsetToTime(22050, 16, 1, 44100), 1000);
    EXPECT_EQ(api.offsetToTime(0, 16, 1, 44100), 0);
}

TEST(RecordingWave, DigestAndParameterFreshness) {
    TempHome home;
    RecordingApi api;
    fs::create_directories(home.path("temp"));
    fs::create_directories(home.path("lesson"));
    writeFile(home.path("lesson/a.mp3"), "medium");
    // File times are coarse: files written one after the other can share them, so the
    // medium gets a time of its own that no other file here can have by chance.
    platform::files::FileTimes old{};
    old.access = old.modification = {1000000000, 0};
    ASSERT_TRUE(platform::files::writeTimes(home.path("lesson/a.mp3"), old));
    const std::string medium = platform::paths::toAnsi(home.path("lesson/a.mp3"));
    EXPECT_EQ(api.digestExists(medium.c_str()), 0);

    // A digest beside the medium is copied into temp\.
    writeFile(home.path("lesson/a.tmp"), "digest");
    // With nothing in temp\, the lookup falls back to the file beside the medium. That one is
    // accepted whatever its times are.
    EXPECT_EQ(api.digestExists(medium.c_str()), 1);
    EXPECT_EQ(readFile(home.path("temp/a.tmp")), "digest");
    // Removing the neighbour takes the fallback away, so the next calls depend on temp\a.tmp
    // alone. The copy did not receive the medium's times, so it counts as stale until copyTimes is
    // called.
    fs::remove(home.path("lesson/a.tmp"));
    // temp\a.tmp alone counts only with the medium's file times.
    EXPECT_EQ(api.digestExists(medium.c_str()), 0);
    platform::files::copyTimes(home.path("lesson/a.mp3"), home.path("temp/a.tmp"));
    EXPECT_EQ(api.digestExists(medium.c_str()), 1);

    // Nineteen characters and the terminating zero fill exactly the 20 bytes of a parameter block.
    // The comparison below uses an explicit length so that the zero is checked too.
    const char block[20] = "0123456789abcdefghi";
    EXPECT_EQ(api.soundParaExists(medium.c_str()), 0);
    EXPECT_EQ(api.writeSoundPara(medium.c_str(), "temp\\a.par", block), 1);
    // Writing also stamps the parameter file with the medium's times, which is why it is fresh at
    // once, without a copyTimes call as for the digest.
    EXPECT_EQ(api.soundParaExists(medium.c_str()), 1);
    char back[20] = {};
    EXPECT_EQ(api.readSoundPara("temp\\a.par", back), 1);
    EXPECT_EQ(std::string(back, 20), std::string(block, 20));
    EXPECT_EQ(api.readSoundPara("temp\\none.par", back), -1);
    // Three bytes instead of 20: a partial block is refused, and nothing is copied to the caller
    // until the full length has been read.
    writeFile(home.path("temp/short.par"), "abc");
    EXPECT_EQ(api.readSoundPara("temp\\short.par", back), -1);
    EXPECT_EQ(api.writeSoundPara(medium.c_str(), "nodir\\a.par", block), -1);
}

TEST(RecordingWave, CopiesFilesMatchingAPattern) {
    TempHome home;
    RecordingApi api;
    writeFile(home.path("from/one.TXT"), "1");
    writeFile(home.path("from/two.txt"), "2");
    writeFile(home.path("from/three.dat"), "3");
    writeFile(home.path("to/two.txt"), "old");
    // The arguments run target, pattern, source. Matching ignores case, so "*.txt" also takes
    // one.TXT, which keeps its own spelling in the target.
    EXPECT_EQ(api.strongCopyFile("to\\", "*.txt", "from\\"), 1);
    EXPECT_EQ(readFile(home.path("to/one.TXT")), "1");
    EXPECT_EQ(readFile(home.path("to/two.txt")), "2");
    EXPECT_FALSE(fs::exists(home.path("to/three.dat")));
    // No match at all is -1; 0 is kept for the case where files matched but at least one could not
    // be copied.
    EXPECT_EQ(api.strongCopyFile("to\\", "*.wav", "from\\"), -1);

    // "*.*" is every file, also one without a dot; a file in the target is
    // replaced by a new one, never rewritten in place (a second name keeps the old).
    writeFile(home.path("from/README"), "r");
    fs::create_hard_link(home.path("to/two.txt"), home.path("to/two.link"));
    writeFile(home.path("from/two.txt"), "two");
    // The pattern "*.*" is turned into "*" before matching, since a plain wildcard match would
    // demand a dot and skip README.
    EXPECT_EQ(api.strongCopyFile("to\\", "*.*", "from\\"), 1);
    EXPECT_EQ(readFile(home.path("to/README")), "r");
    EXPECT_EQ(readFile(home.path("to/three.dat")), "3");
    EXPECT_EQ(readFile(home.path("to/two.txt")), "two");
    EXPECT_EQ(readFile(home.path("to/two.link")), "2");
    // The five are one.TXT, two.txt, two.link, three.dat and README.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path("to")), fs::directory_iterator()), 5)
        << "no temporary file is left";
}
