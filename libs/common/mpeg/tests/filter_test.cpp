// The decoder's filter chains and its output side.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "mpeg/decoder.h"
#include "mpeg/file_modules.h"
#include "mpeg/mpeg_codec.h"
#include "mpeg_fixtures.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace mpeg;

namespace {

// The name given here is what removal by name matches in the test below.
int filterInfo(ModuleInfo* info, uint32_t) {
    std::snprintf(info->name, sizeof info->name, "counter");
    return 0;
}
// Each filter in the chain gets a counter of its own on the heap, which filterDestroy frees.
int filterCreate(void** instance, int, MpegDecoder*) {
    *instance = new int(0);
    return 0;
}
void filterDestroy(void* instance) {
    delete static_cast<int*>(instance);
}
// Counts the call, then hands it to the rest of the chain through the cursor and returns that
// result unchanged. Without passing it on, no data would come back from the input.
int countingRead(void* instance, const ChainCursor* next, void* buffer, int bytes) {
    ++*static_cast<int*>(instance);
    return InputChain_Read(*next, buffer, bytes);
}

// Only the information, create, destroy and read entries are filled; the chain accepts null for
// the others.
const InputFilterTable kCounter{kModuleVersion, filterInfo, filterCreate, filterDestroy, nullptr, nullptr,
                                countingRead,   nullptr,    nullptr,      nullptr,       nullptr};

// Lists the ids in chain order. The callback captures nothing, so it can serve as a plain function
// pointer, and the vector travels through the user argument.
std::vector<int> ids(MpegDecoder* d) {
    std::vector<int> out;
    MpegDecoder_ForEachInputFilter(
        d, &out, [](void* user, int id, void*) { static_cast<std::vector<int>*>(user)->push_back(id); });
    return out;
}

}  // namespace

TEST(MpegFilters, ChainOrderIdsAndRouting) {
    MpegDecoder* d = nullptr;
    ASSERT_EQ(MpegDecoder_New(&d), 0);
    EXPECT_EQ(MpegDecoder_RemoveInputFilter(d, nullptr, 0), -1);
    // Position -1 puts a filter at the front, so ids handed out as 1, 2, 3 read back as 3, 2, 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MpegDecoder_AddInputFilter(d, &kCounter, -1), i + 1);
    EXPECT_EQ(ids(d), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(MpegDecoder_RemoveInputFilter(d, nullptr, 2), 3);
    // The id freed by the removal above is given out again.
    EXPECT_EQ(MpegDecoder_AddInputFilter(d, &kCounter, 1), 2);  // last, next to the end element
    EXPECT_EQ(ids(d), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(MpegDecoder_RemoveInputFilter(d, "counter", -2), 1);
    EXPECT_EQ(MpegDecoder_AddInputFilter(d, &kCounter, -5), kErrArgument);
    // Differs from the accepted table only in the missing information function, which is therefore
    // required.
    InputFilterTable noInfo = kCounter;
    noInfo.info = nullptr;
    EXPECT_EQ(MpegDecoder_AddInputFilter(d, &noInfo, 0), kErrArgument);

    // Every read of the input passes through each filter.
    cvn::test::TempHome home;
    const fs::path mp3 = cvn::mpegtest::makeMp3(home.path("a.mp3"), {.seconds = 1});
    MpegDecoder_AddCodecModule(d, &mpegCodecModule());
    MpegDecoder_AddInputModule(d, &fileInputModule());
    MpegDecoder_AddOutputModule(d, &fileOutputModule());
    ASSERT_EQ(MpegDecoder_SetInput(d, mp3.c_str(), -1), 0);
    ASSERT_EQ(MpegDecoder_OpenInput(d), 0);
    std::vector<int> reads;
    MpegDecoder_ForEachInputFilter(d, &reads, [](void* user, int, void* instance) {
        static_cast<std::vector<int>*>(user)->push_back(*static_cast<int*>(instance));
    });
    // Three filters less the one removed by name leave two. Opening the input has already read
    // through them, before any frame is decoded, and equal counts show that neither filter is
    // bypassed.
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_GT(reads[0], 0);
    EXPECT_EQ(reads[0], reads[1]);

    // The output side: a WAV through the file output module.
    EXPECT_EQ(MpegDecoder_DecodeToOutput(d), kErrState);
    const fs::path wav = home.path("out.wav");
    ASSERT_EQ(MpegDecoder_SetOutput(d, ("wav:" + wav.string()).c_str(), -1), 0);
    ASSERT_EQ(MpegDecoder_OpenOutput(d), 0);
    int written = 0;
    // A bad frame does not stop the loop; any other non-zero result, such as the end of the input,
    // does.
    for (int r = 0; r == 0 || r == kErrBadFrame; ++written) r = MpegDecoder_DecodeToOutput(d);
    int32_t status[8] = {};
    EXPECT_EQ(MpegDecoder_OutputStatus(d, status, 0), 0);
    EXPECT_EQ(status[2], 2);
    EXPECT_EQ(MpegDecoder_OutputStatus(d, nullptr, 0), kErrState);
    // Closed before the file is read back, so that the WAV is complete by then.
    EXPECT_EQ(MpegDecoder_CloseOutput(d), 0);
    const cvn::mpegtest::Wav w = cvn::mpegtest::readWav(wav);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 44100);
    // MP3 encoding pads the sound to whole frames, so one second may come back longer but not
    // shorter.
    EXPECT_GE(w.frames(), 44100u);
    EXPECT_EQ(MpegDecoder_Delete(d), 0);
}
