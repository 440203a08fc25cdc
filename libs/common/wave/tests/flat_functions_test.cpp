// The flat WAV functions and file-level WAV functions of the common library,
// called through its exports.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>

#include "export_check.h"
#include "library_binding.h"
#include "platform/paths.h"
#include "test_env.h"
#include "wave/wave_record.h"
#include "wave_fixtures.h"

namespace fs = std::filesystem;
using namespace cvn::wave;
using namespace cvn::wave::test;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// Each signature here has to match the export it is fetched for, as the lookup goes by name alone.
// lib must stay the first member, because the initialisers after it use it.
struct Flat {
    Library lib{"libhxcomm2013.so"};
    int (*init)(WaveFileRecord*, int, int, int, const char*) = lib.fn<int(WaveFileRecord*, int, int, int, const char*)>("InitWaveFileObj");
    int (*create)(WaveFileRecord*) = lib.fn<int(WaveFileRecord*)>("CreateWaveFile");
    int (*open)(WaveFileRecord*) = lib.fn<int(WaveFileRecord*)>("OpenWaveFileToRead");
    int (*read)(WaveFileRecord*, void*, int) = lib.fn<int(WaveFileRecord*, void*, int)>("ReadFromWaveFile");
    int (*write)(WaveFileRecord*, const void*, int) = lib.fn<int(WaveFileRecord*, const void*, int)>("WriteWaveFile");
    int (*close)(WaveFileRecord*) = lib.fn<int(WaveFileRecord*)>("CloseWaveFile");
    int (*timePos)(WaveFileRecord*) = lib.fn<int(WaveFileRecord*)>("GetCurrentTimePos");
    int (*seekTime)(WaveFileRecord*, int) = lib.fn<int(WaveFileRecord*, int)>("SeekWaveFileByTime");
    int (*seekByte)(WaveFileRecord*, int) = lib.fn<int(WaveFileRecord*, int)>("SeekWaveFileByByte");
    int (*betterSeek)(WaveFileRecord*, int, int) = lib.fn<int(WaveFileRecord*, int, int)>("BetterSeekWaveFileByBytes");
    int (*bytesToMs)(const void*, int) = lib.fn<int(const void*, int)>("WaveByteLenToTimeLen");
    int (*msToBytes)(const void*, int) = lib.fn<int(const void*, int)>("WaveTimeLenToByteLen");
    int (*msToOffset)(const void*, int) = lib.fn<int(const void*, int)>("WaveTimeOffsetToByteOffset");
    int (*format)(const char*, void*) = lib.fn<int(const char*, void*)>("GetWaveFileFormat");
    int (*para)(const char*, int*) = lib.fn<int(const char*, int*)>("vcGetWaveFilePara");
    int (*lenInTime)(const char*) = lib.fn<int(const char*)>("vcGetWaveFileLenInTime");
    int (*extract)(const char*, const char*, int, int, char*, int) =
        lib.fn<int(const char*, const char*, int, int, char*, int)>("vcExtractWaveSeg");
};

std::string ansi(const fs::path& p) { return platform::paths::toAnsi(p); }

}  // namespace

// Some of these names, such as ExtractWaveSeg and vcIfAudioReady, are not bound in Flat, so this
// list is the only check on them here.
TEST(WaveExports, CommonLibraryExportsTheWaveFunctions) {
    cvn::test::expectExports(
        "libhxcomm2013.so",
        {"InitWaveFileObj", "CreateWaveFile", "OpenWaveFileToRead", "ReadFromWaveFile", "WriteWaveFile",
         "CloseWaveFile", "GetCurrentTimePos", "SeekWaveFileByTime", "SeekWaveFileByByte",
         "BetterSeekWaveFileByBytes", "WaveByteLenToTimeLen", "WaveTimeLenToByteLen", "WaveTimeOffsetToByteOffset",
         "GetWaveFileFormat", "vcGetWaveFilePara", "vcGetWaveFileLenInTime", "ExtractWaveSeg", "vcExtractWaveSeg",
         "vcIfAudioReady", "DoEvents", "vcDigestFile_Open", "vcDigestFile_Close", "vcDigestFile_Draw",
         "vcDigestFile_MakeAutoSentenceFile", "vcMakeWaveDigestFile", "vcMakeWaveDigestFileShowProgress",
         "vcDrawWaveDigestFile", "vcDrawDigestFile"});
}

// Takes one record through its whole life: set up from garbage, written, closed, reopened for
// reading, moved about by each kind of seek, and used again after closing. A file field of 0 marks
// a record with no open file.
TEST(WaveExports, RecordWritesReadsAndSeeks) {
    TempHome home;
    Flat f;
    WaveFileRecord w;
    std::memset(&w, 0xAB, sizeof w);  // a caller's uninitialised record
    const std::string path = ansi(home.path("rec.wav"));
    // The result is the size of a frame: 2 channels of 16 bits are 4 bytes.
    EXPECT_EQ(f.init(&w, 8000, 16, 2, path.c_str()), 4);
    EXPECT_EQ(w.file, 0u);
    ASSERT_EQ(f.create(&w), 1);
    const std::string data = countingFrames16(2, 800);  // 100 ms
    EXPECT_EQ(f.write(&w, data.data(), static_cast<int>(data.size())), static_cast<int>(data.size()));
    // While writing, the position follows the bytes written: 3200 bytes are 800 frames, 100 ms at
    // 8000 Hz.
    EXPECT_EQ(f.timePos(&w), 100);
    EXPECT_EQ(f.close(&w), 0);
    EXPECT_EQ(w.file, 0u);
    EXPECT_EQ(readFile(home.path("rec.wav")), pcmWav(2, 8000, 16, data));

    WaveFileRecord r{};
    // The format can be left at zero for reading, because opening fills it in from the file's
    // header.
    f.init(&r, 0, 0, 0, path.c_str());
    ASSERT_EQ(f.open(&r), 1);
    EXPECT_EQ(r.dataOffset, 44u);
    EXPECT_EQ(r.dataSize, data.size());
    EXPECT_EQ(r.format.channels, 2);
    // 3 ms at 8000 Hz is 24 frames: the read starts at frame 24, left channel.
    EXPECT_EQ(f.seekTime(&r, 3), 44 + 96);
    std::int16_t frame[2];
    ASSERT_EQ(f.read(&r, frame, 4), 4);
    // The counting data holds frame * 4 + channel, so a sample's value tells exactly where it was
    // read.
    EXPECT_EQ(frame[0], 24 * 4);
    EXPECT_EQ(frame[1], 24 * 4 + 1);
    // The read moved on to frame 25, which is 3.125 ms and is rounded down.
    EXPECT_EQ(f.timePos(&r), 3);
    // Byte seeks count from the first sample, so 8 lands at 44 + 8.
    EXPECT_EQ(f.seekByte(&r, 8), 52);
    // The last argument picks the origin: 0 is the first sample, 1 the current position, and
    // another value such as 5 the end of the data. The second call therefore moves on from 48 to
    // 52, and the third stops one frame before the end.
    EXPECT_EQ(f.betterSeek(&r, 4, 0), 48);
    EXPECT_EQ(f.betterSeek(&r, 4, 1), 52);
    EXPECT_EQ(f.betterSeek(&r, -4, 5), static_cast<int>(44 + data.size() - 4));
    // The request is larger than the 4-byte array, so the test itself depends on the read being
    // cut to the one frame that is left.
    ASSERT_EQ(f.read(&r, frame, 100), 4);  // never past the data
    EXPECT_EQ(f.read(&r, frame, 100), 0);
    // Nor before it: a seek into the header reads from the first sample.
    EXPECT_EQ(f.seekByte(&r, -20), 24);
    ASSERT_EQ(f.read(&r, frame, 4), 4);
    EXPECT_EQ(frame[0], 0);
    EXPECT_EQ(frame[1], 1);
    EXPECT_EQ(f.close(&r), 0);

    // A closed or garbage record is refused, not dereferenced.
    EXPECT_EQ(f.read(&r, frame, 4), 0);
    EXPECT_EQ(f.timePos(&r), -1);
    WaveFileRecord junk;
    // The pattern makes the file field non-zero, so testing it against 0 is not enough to
    // recognise this record as unusable.
    std::memset(&junk, 0x5A, sizeof junk);
    EXPECT_EQ(f.read(&junk, frame, 4), 0);
    EXPECT_EQ(f.write(&junk, frame, 4), 0);
    EXPECT_EQ(f.seekTime(&junk, 10), -1);
    // Closing something that is not open counts as success, for a null record as well.
    EXPECT_EQ(f.close(&junk), 0);
    EXPECT_EQ(f.close(nullptr), 0);
}

// A chunk between the format and the samples moves the data away from offset 44, so a seek that
// assumed a 44-byte header would land inside the LIST chunk.
TEST(WaveExports, SeekByTimeUsesTheRealDataOffset) {
    TempHome home;
    Flat f;
    const std::string data = countingFrames16(1, 100);
    writeFile(home.path("list.wav"),
              riffFile({{"fmt ", fmtBody(1, 1, 1000, 16)}, {"LIST", std::string(26, 'x')}, {"data", data}}));
    WaveFileRecord r{};
    const std::string path = ansi(home.path("list.wav"));
    f.init(&r, 0, 0, 0, path.c_str());
    ASSERT_EQ(f.open(&r), 1);
    // RIFF header 12, format chunk 8 + 16, LIST chunk 8 + 26 and the data chunk's own header 8:
    // the samples start at 78.
    EXPECT_EQ(r.dataOffset, 12u + 24 + 34 + 8);
    EXPECT_EQ(f.seekTime(&r, 0), static_cast<int>(r.dataOffset));
    std::int16_t s;
    ASSERT_EQ(f.read(&r, &s, 2), 2);
    EXPECT_EQ(s, 0);
    f.seekTime(&r, 7);
    f.read(&r, &s, 2);
    // At 1000 Hz a millisecond is one frame, so 7 ms is frame 7, whose value is 28.
    EXPECT_EQ(s, 7 * 4);
    f.close(&r);
}

// Times are turned into whole frames first and into bytes after that, always rounding down, so a
// result does not split a frame.
TEST(WaveExports, TimeAndByteConversions) {
    Flat f;
    const WaveFormat mono16 = pcmFormat(22050, 16, 1), mono8 = pcmFormat(11025, 8, 1),
                     stereo16 = pcmFormat(44100, 16, 2);
    // 22.05 frames become 22, times 2 bytes.
    EXPECT_EQ(f.msToBytes(&mono16, 1), 44);
    EXPECT_EQ(f.msToBytes(&mono8, 1), 11);      // whole frames, no evening
    EXPECT_EQ(f.msToBytes(&stereo16, 1), 176);  // 176.4 down to 44 frames
    // 220.5 frames become 220, times 4 bytes.
    EXPECT_EQ(f.msToBytes(&stereo16, 5), 880);  // 882 would split a frame
    // The offset adds a fixed 44-byte header, since this function gets a format and no file.
    // SeekWaveFileByTime uses the record's real data offset instead.
    EXPECT_EQ(f.msToOffset(&mono16, 1), 44 + 44);
    EXPECT_EQ(f.bytesToMs(&stereo16, 176400), 1000);
    // 43 bytes at 44100 bytes per second are just under a millisecond.
    EXPECT_EQ(f.bytesToMs(&mono16, 43), 0);
    const WaveFormat empty{};
    // A zeroed format has no byte rate to divide by; the answer is 0, as it is for a null format.
    EXPECT_EQ(f.bytesToMs(&empty, 100), 0);
    EXPECT_EQ(f.msToBytes(nullptr, 100), 0);
}

// The array is filled with channels, bits per sample, sample rate, data bytes and length in
// milliseconds, in that order: 441000 bytes at 44100 per second are 10000 ms.
TEST(WaveExports, FileParametersAndRefusals) {
    TempHome home;
    Flat f;
    writeFile(home.path("a.wav"), pcmWav(1, 22050, 16, std::string(441000, '\0')));
    writeFile(home.path("quad.wav"), pcmWav(4, 22050, 16, std::string(800, '\0')));
    writeFile(home.path("float.wav"), riffFile({{"fmt ", fmtBody(3, 1, 8000, 32)}, {"data", std::string(8, '\0')}}));
    int para[5] = {};
    ASSERT_EQ(f.para(ansi(home.path("a.wav")).c_str(), para), 1);
    EXPECT_EQ(para[0], 1);
    EXPECT_EQ(para[1], 16);
    EXPECT_EQ(para[2], 22050);
    EXPECT_EQ(para[3], 441000);
    EXPECT_EQ(para[4], 10000);
    EXPECT_EQ(f.lenInTime(ansi(home.path("a.wav")).c_str()), 10000);
    // Four channels, floating-point samples and a missing file are refused by each way of opening
    // a WAV tried here, so the length, parameter, format and record functions agree on what they
    // accept.
    for (const char* bad : {"quad.wav", "float.wav", "missing.wav"}) {
        EXPECT_EQ(f.lenInTime(ansi(home.path(bad)).c_str()), -1) << bad;
        EXPECT_EQ(f.para(ansi(home.path(bad)).c_str(), para), -1) << bad;
        WaveFormat fmt{};
        EXPECT_EQ(f.format(ansi(home.path(bad)).c_str(), &fmt), -1) << bad;
        WaveFileRecord r{};
        f.init(&r, 0, 0, 0, ansi(home.path(bad)).c_str());
        EXPECT_EQ(f.open(&r), -1) << bad;
    }
    WaveFormat fmt{};
    ASSERT_EQ(f.format(ansi(home.path("a.wav")).c_str(), &fmt), 1);
    EXPECT_EQ(fmt.samplesPerSec, 22050u);
    EXPECT_EQ(fmt.blockAlign, 2);
}

// Start and length are rounded down separately. For 3..7 ms at 44100 Hz the cut starts at frame
// 132 (132.3) and takes 220 frames (220.5). The 0..0 case still holds a full millisecond, 44
// frames, because the end is inclusive.
TEST(WaveExports, CutsWholeFramesFromTheRealSampleStart) {
    TempHome home;
    Flat f;
    struct Case {
        int channels, bits, rate, startMs, endMs;
    } cases[] = {
        {2, 16, 44100, 3, 7},  {2, 16, 44100, 0, 0},  {1, 16, 22050, 5, 9}, {2, 8, 11025, 1, 3},
        {1, 8, 11025, 13, 21}, {2, 16, 22050, 11, 11}, {2, 16, 44100, 999, 1049},
    };
    for (bool withList : {false, true}) {
        for (const Case& c : cases) {
            const int frameBytes = c.channels * c.bits / 8;
            const int frames = c.rate * 2;  // 2 s
            std::string data;
            if (c.bits == 16) {
                data = countingFrames16(c.channels, frames);
            } else {
                for (int i = 0; i < frames; ++i)
                    for (int ch = 0; ch < c.channels; ++ch) data.push_back(static_cast<char>((i * 2 + ch) & 0xFF));
            }
            std::vector<RawChunk> chunks;
            // The chunk comes before the format and has an odd body of 15 bytes. RIFF pads chunks
            // to an even length, so a reader that skips only the stated size would lose its place.
            if (withList) chunks.push_back({"LIST", std::string("INFOINAM\x03\0\0\0ab\0", 15)});
            chunks.push_back({"fmt ", fmtBody(1, c.channels, c.rate, c.bits)});
            chunks.push_back({"data", data});
            writeFile(home.path("src.wav"), riffFile(chunks));
            // Small enough that even the shortest 16-bit cut, 176 bytes, takes two passes, the
            // last of them not a full buffer.
            char buffer[100];
            ASSERT_EQ(f.extract(ansi(home.path("src.wav")).c_str(), ansi(home.path("cut.wav")).c_str(), c.startMs,
                                c.endMs, buffer, sizeof buffer),
                      1);
            const long long firstFrame = static_cast<long long>(c.rate) * c.startMs / 1000;
            const long long frameCount = static_cast<long long>(c.rate) * (c.endMs - c.startMs + 1) / 1000;
            const std::string expected = data.substr(firstFrame * frameBytes, frameCount * frameBytes);
            // Comparing the whole file also shows that the LIST chunk is not carried over and that
            // the header sizes fit the cut.
            EXPECT_EQ(readFile(home.path("cut.wav")), pcmWav(c.channels, c.rate, c.bits, expected))
                << c.channels << "ch " << c.bits << "bit " << c.startMs << ".." << c.endMs << " list " << withList;
        }
    }
}

TEST(WaveExports, CutToTheEndWithOwnBuffer) {
    TempHome home;
    Flat f;
    const std::string data = countingFrames16(2, 22050);
    writeFile(home.path("src.wav"), pcmWav(2, 22050, 16, data));
    // A negative end runs to the end of the data here. 500 ms is frame 11025, and without a
    // caller's buffer the cut uses its own.
    ASSERT_EQ(f.extract(ansi(home.path("src.wav")).c_str(), ansi(home.path("tail.wav")).c_str(), 500, -1, nullptr, 0),
              1);
    EXPECT_EQ(readFile(home.path("tail.wav")), pcmWav(2, 22050, 16, data.substr(11025 * 4)));
    // A start past the end gives an empty clip; a missing source or an
    // unwritable target fails and leaves an existing target alone.
    ASSERT_EQ(f.extract(ansi(home.path("src.wav")).c_str(), ansi(home.path("tail.wav")).c_str(), 5000, 6000, nullptr, 0), 1);
    EXPECT_EQ(readFile(home.path("tail.wav")), pcmWav(2, 22050, 16, ""));
    writeFile(home.path("keep.wav"), "precious");
    EXPECT_EQ(f.extract(ansi(home.path("none.wav")).c_str(), ansi(home.path("keep.wav")).c_str(), 0, 10, nullptr, 0), -1);
    EXPECT_EQ(readFile(home.path("keep.wav")), "precious");
    EXPECT_EQ(f.extract(ansi(home.path("src.wav")).c_str(), ansi(home.path("no/such/dir.wav")).c_str(), 0, 10, nullptr, 0),
              -1);
    // sox reads the clip we wrote.
    ASSERT_EQ(f.extract(ansi(home.path("src.wav")).c_str(), ansi(home.path("clip.wav")).c_str(), 250, 749, nullptr, 0), 1);
    // Needs soxi on the machine. Its error output is merged in, so a failed check shows why.
    const std::string info = runCommand("soxi '" + home.path("clip.wav").string() + "' 2>&1");
    EXPECT_NE(info.find("Channels       : 2"), std::string::npos) << info;
    EXPECT_NE(info.find("Sample Rate    : 22050"), std::string::npos) << info;
    EXPECT_NE(info.find("= 11025 samples"), std::string::npos) << info;
}

TEST(WaveExports, DoEventsRunsQueuedWork) {
    // QCoreApplication keeps a reference to argc, so the variable has to outlive it.
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    Flat f;
    auto* doEvents = f.lib.fn<int()>("DoEvents");
    bool ran = false;
    // A queued call waits for the event loop, even on the same thread. As no loop runs in this
    // test, only DoEvents can deliver it and set the flag.
    QMetaObject::invokeMethod(&app, [&] { ran = true; }, Qt::QueuedConnection);
    EXPECT_EQ(doEvents(), 0);
    EXPECT_TRUE(ran);
}
