// The recording library's exports, bound by name from the built library.
#pragma once

#include <cstdint>

#include "library_binding.h"

namespace cvn::recording::test {

// Gives tests typed access to the recording library: exports are looked up by name once, when the
// table is built, and then called as plain function pointers. Bookmark is the record the bookmark
// calls exchange with the library, so its layout has to stay as the library expects. The library
// keeps state between calls: a digest is opened before it is searched or drawn, and a digest job
// is started and then polled until it ends.
struct Bookmark {
    std::int32_t time;
    char text[12];
};

struct RecordingApi {
    // Comes first because the pointers below are initialised through it, in declaration order.
    wave::test::Library lib{"libqbsupervtr2013.so"};
    template <typename Fn>
    Fn* fn(const char* name) const {
        return lib.fn<Fn>(name);
    }
    int (*numBySentenceFile)(const char*) = fn<int(const char*)>("vcGetNumBySentenceFile");
    int (*readSentenceFile)(const char*, Bookmark*, std::int32_t*) =
        fn<int(const char*, Bookmark*, std::int32_t*)>("vcReadSentenceFile");
    void (*writeSentenceFile)(const char*, const std::int32_t*, int, const Bookmark*) =
        fn<void(const char*, const std::int32_t*, int, const Bookmark*)>("vcWriteSentenceFile");
    int (*readTmpIdx)(std::int32_t*, int) = fn<int(std::int32_t*, int)>("vcReadTmpIdx");
    int (*addBookMark)(int, const char*, Bookmark*) = fn<int(int, const char*, Bookmark*)>("vcAddBookMark");
    int (*deleteBookMark)(Bookmark*, int) = fn<int(Bookmark*, int)>("vcDeleteBookMark");
    void (*deleteAllBookMark)(Bookmark*) = fn<void(Bookmark*)>("vcDeleteAllBookMark");
    int (*totalBookMarks)(const Bookmark*) = fn<int(const Bookmark*)>("vcGetTotalBookMarks");
    int (*bookMarkTime)(int, const Bookmark*) = fn<int(int, const Bookmark*)>("vcGetBookMarkTime");
    int (*fillBookMarkList)(int, int, Bookmark*) = fn<int(int, int, Bookmark*)>("vcFillBookMarkList");
    int (*deleteSentenceInFile)(const char*, const char*, int, const std::int32_t*, const std::int32_t*, int,
                                Bookmark*) =
        fn<int(const char*, const char*, int, const std::int32_t*, const std::int32_t*, int, Bookmark*)>(
            "vcDeleteSentenceInFile");

    int (*simpleMakeDigest)(const char*, const char*, const char*, int) =
        fn<int(const char*, const char*, const char*, int)>("vcSimpleMakeDigestFile");
    // Rewrites the digest in place to fit a length at 40 ms a byte: 1000 bytes for 38000 ms lose
    // every twentieth byte and leave 950. A length of 0 changes nothing.
    void (*adjustDigest)(const char*, int) = fn<void(const char*, int)>("vcAdjustDigestFile");
    // Only starts the job, so a nonzero result is not yet a digest. The work copy is deleted at
    // the end unless it is the source itself.
    int (*makeDigest)(const char*, const char*, const char*) = fn<int(const char*, const char*, const char*)>("vcMakeDigestFile");
    void (*cancelDigest)() = fn<void()>("vcCancelMakeDigest");
    // 1000 ends a finished job and a cancelled one alike, and 1001 a failed one, so pollers wait
    // for 1000 or more.
    int (*digestPercentage)() = fn<int()>("vcGetMakeDigestPercentage");
    int (*openDigest)(const char*) = fn<int(const char*)>("vcOpenDigestFile");
    void (*closeDigest)() = fn<void()>("vcCloseDigestFile");
    void (*drawSrcDigest)(int, int, int, int, int, int) = fn<void(int, int, int, int, int, int)>("vcDrawSrcDigestWave");
    void (*drawManVoiceDigest)(int, int, int, int, int, int) =
        fn<void(int, int, int, int, int, int)>("vcDrawManVoiceDigestWave");
    void (*drawHalfDigest)(int, int, int, int, int) = fn<void(int, int, int, int, int)>("vcDrawHalfDigestWave");
    void (*setSilentParam)(int, int) = fn<void(int, int)>("vcSetSilentParam");
    // Needs an open digest, else -1. Silence of 12 steps (480 ms) parts two sentences at a setting
    // of 400 ms but not at 800, where the result is 0. The starts are then fetched with
    // readTmpIdx.
    int (*makeSentence)() = fn<int()>("vcMakeSentence");
    // 0 loads the learner's recording and 1 clears it. A result of 1 means the recording was cut
    // to fit.
    int (*setVisualWaveDataMan)(int) = fn<int(int)>("vcSetVisualWaveDataMan");
    void (*drawManWave)(int, int) = fn<void(int, int)>("vcDrawManWave");
    void (*drawSrcWave)(int, int) = fn<void(int, int)>("vcDrawSrcWave");

    int (*extractWaveSeg)(const char*, const char*, int, int, char*, int) =
        fn<int(const char*, const char*, int, int, char*, int)>("vcExtractWaveSeg");
    int (*stereoToMono)(const char*, const char*) = fn<int(const char*, const char*)>("vcSteroToMono");
    int (*isWaveFile)(const char*) = fn<int(const char*)>("vcIsWaveFile");
    int (*isMp3File)(const char*) = fn<int(const char*)>("vcIsMp3File");
    int (*digestExists)(const char*) = fn<int(const char*)>("vcIfDigestFileExist");
    int (*soundParaExists)(const char*) = fn<int(const char*)>("vcIfSoundParaFileExist");
    int (*writeSoundPara)(const char*, const char*, const void*) =
        fn<int(const char*, const char*, const void*)>("vcWriteSoundFilePara");
    int (*readSoundPara)(const char*, void*) = fn<int(const char*, void*)>("vcReadSoundFilePara");
    int (*offsetToTime)(int, int, int, int) = fn<int(int, int, int, int)>("vcOffsetToTime");
    int (*strongCopyFile)(const char*, const char*, const char*) =
        fn<int(const char*, const char*, const char*)>("vcStrongCopyFile");
    int (*findLastSlash)(const char*) = fn<int(const char*)>("vcFindLastSlash");
    int (*strcmpNoCase)(const char*, const char*) = fn<int(const char*, const char*)>("vcStrcmp");
};

}  // namespace cvn::recording::test
