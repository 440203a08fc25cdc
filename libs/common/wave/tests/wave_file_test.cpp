/*
 * Tests writing, opening and reading WAV files through CWaveFile, and the conversions between
 * bytes and milliseconds. Most tests write a fixture into a temporary home, hand its path to a
 * reader with an empty format, open it and compare what comes back; the empty format is enough
 * because a successful open fills in the one found in the file. The writing test goes the other
 * way and compares the finished file with a fixture byte for byte. Where the odd-length case needs
 * a second opinion, soxi supplies it.
 */
#include "wave/wave_file.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/paths.h"
#include "test_env.h"
#include "wave_fixtures.h"

namespace fs = std::filesystem;
using namespace cvn::wave;
using namespace cvn::wave::test;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {
std::string ansi(const fs::path& p) { return platform::paths::toAnsi(p); }

std::string readAllSamples(CWaveFile& w) {
    std::string out;
    // 333 is odd on purpose of coverage: reads then end in the middle of 16-bit samples and
    // frames, and the pieces must still join without a gap. Read returns 0 at the end of the data,
    // which ends the loop.
    char buf[333];
    for (int n; (n = w.Read(buf, sizeof buf)) > 0;) out.append(buf, n);
    return out;
}
}  // namespace

TEST(WaveFile, WrittenFileHasStandardHeaderAndReadsBack) {
    TempHome home;
    // 1001 stereo frames of 4 bytes are 4004 bytes, written below as 1000 and 3004 to show that
    // the second Write continues after the first.
    const std::string data = countingFrames16(2, 1001);
    CWaveFile w;
    w.SetFormat(22050, 16, 2, ansi(home.path("out.wav")));
    ASSERT_EQ(w.Create(), 1);
    EXPECT_EQ(w.dataOffset(), 44u);
    EXPECT_EQ(w.Write(data.data(), 1000), 1000);
    EXPECT_EQ(w.Write(data.data() + 1000, static_cast<std::uint32_t>(data.size() - 1000)),
              static_cast<int>(data.size() - 1000));
    EXPECT_EQ(w.Close(), 0);
    EXPECT_EQ(w.Close(), 0);  // closing a closed file does nothing

    const std::string bytes = readFile(home.path("out.wav"));
    // This can match only after Close, which replaces the zero sizes in the header written by
    // Create.
    EXPECT_EQ(bytes, pcmWav(2, 22050, 16, data));

    CWaveFile r;
    r.SetFormatBlock({}, ansi(home.path("out.wav")));
    ASSERT_EQ(r.OpenToRead(), 1);
    int bits = 0, rate = 0, channels = 0;
    r.GetFormatFields(bits, rate, channels);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(r.dataSize(), data.size());
    EXPECT_EQ(readAllSamples(r), data);
    // At the end of the data a further read gives 0, not an error.
    EXPECT_EQ(r.Read(&bits, 4), 0);
}

TEST(WaveFile, OddDataGetsPadByteAndSoxReadsIt) {
    TempHome home;
    CWaveFile w;
    w.SetFormat(11025, 8, 1, ansi(home.path("odd.wav")));
    ASSERT_EQ(w.Create(), 1);
    // One second of 8-bit silence, an odd number of bytes.
    std::string data(11025, '\x80');
    w.Write(data.data(), static_cast<std::uint32_t>(data.size()));
    ASSERT_EQ(w.Close(), 0);
    const std::string bytes = readFile(home.path("odd.wav"));
    // 44 + 11025 + 1 = 11070 bytes. The RIFF size leaves out its own 8-byte header but counts the
    // pad byte, so it is 11062.
    ASSERT_EQ(bytes.size(), 44u + data.size() + 1);
    EXPECT_EQ(readLe32(reinterpret_cast<const unsigned char*>(bytes.data()) + 4), bytes.size() - 8);

    // sox must agree on format and length.
    const std::string info = runCommand("soxi '" + home.path("odd.wav").string() + "' 2>&1");
    EXPECT_NE(info.find("Channels       : 1"), std::string::npos) << info;
    EXPECT_NE(info.find("Sample Rate    : 11025"), std::string::npos) << info;
    EXPECT_NE(info.find("Precision      : 8-bit"), std::string::npos) << info;
    EXPECT_NE(info.find("= 11025 samples"), std::string::npos) << info;
}

TEST(WaveFile, FindsDataAfterOtherChunks) {
    TempHome home;
    const std::string data = samples16({1, 2, 3, 4, 5, 6});
    // The LIST body is 17 bytes, so a pad byte follows it. A reader that skipped only the stated
    // size would look for the next chunk one byte too early.
    writeFile(home.path("list.wav"), riffFile({{"LIST", std::string("INFOISFT\x05\0\0\0tool\0", 17)},
                                                {"fmt ", fmtBody(1, 1, 8000, 16, 2)},
                                                {"fact", std::string(4, '\x06')},
                                                {"data", data}}));
    CWaveFile r;
    r.SetFormatBlock({}, ansi(home.path("list.wav")));
    ASSERT_EQ(r.OpenToRead(), 1);
    // The 18s are the padded LIST body and the fmt body with its 2-byte extension size; the
    // samples start at byte 84.
    EXPECT_EQ(r.dataOffset(), 12u + 8 + 18 + 8 + 18 + 8 + 4 + 8);
    EXPECT_EQ(readAllSamples(r), data);
}

TEST(WaveFile, AcceptsOnlyPcm) {
    TempHome home;
    const std::string data = samples16({0, 0, 0, 0});
    // Each row is opened on its own, and expected is the return value of OpenToRead. The rejected
    // rows cover unsupported formats as well as missing, misplaced or cut-off chunks.
    struct Case {
        const char* name;
        std::string file;
        int expected;
    } cases[] = {
        {"pcm", pcmWav(1, 8000, 16, data), 1},
        {"extensible pcm", riffFile({{"fmt ", extensibleFmtBody(2, 8000, 16, 1)}, {"data", data}}), 1},
        {"extensible float", riffFile({{"fmt ", extensibleFmtBody(2, 8000, 32, 3)}, {"data", data}}), -1},
        {"ieee float", riffFile({{"fmt ", fmtBody(3, 1, 8000, 32)}, {"data", data}}), -1},
        {"adpcm", riffFile({{"fmt ", fmtBody(2, 1, 8000, 4)}, {"data", data}}), -1},
        {"four channels", pcmWav(4, 8000, 16, data), -1},
        {"short fmt", riffFile({{"fmt ", fmtBody(1, 1, 8000, 16).substr(0, 14)}, {"data", data}}), -1},
        {"zero rate", pcmWav(1, 0, 16, data), -1},
        {"no data", riffFile({{"fmt ", fmtBody(1, 1, 8000, 16)}}), -1},
        {"data before fmt", riffFile({{"data", data}, {"fmt ", fmtBody(1, 1, 8000, 16)}}), -1},
        {"not riff", "RIFX" + pcmWav(1, 8000, 16, data).substr(4), -1},
        {"empty", "", -1},
        {"truncated header", pcmWav(1, 8000, 16, data).substr(0, 30), -1},
    };
    for (const Case& c : cases) {
        writeFile(home.path("case.wav"), c.file);
        CWaveFile r;
        r.SetFormatBlock({}, ansi(home.path("case.wav")));
        EXPECT_EQ(r.OpenToRead(), c.expected) << c.name;
        // A refused file must also leave the object closed.
        EXPECT_EQ(r.isOpen(), c.expected == 1) << c.name;
        if (c.expected == 1) {
            // The extensible row arrives with another tag, so this checks that the format was
            // normalised to plain PCM.
            EXPECT_EQ(r.format().formatTag, kFormatPcm) << c.name;
        }
    }
    CWaveFile missing;
    missing.SetFormatBlock({}, ansi(home.path("missing.wav")));
    EXPECT_EQ(missing.OpenToRead(), -1);
}

TEST(WaveFile, TruncatedDataIsClampedToTheFile) {
    TempHome home;
    std::string file = pcmWav(1, 8000, 16, samples16({1, 2, 3, 4, 5, 6, 7, 8}));
    // 44 + 16 = 60 bytes are cut to 54, which leaves 10 after the header.
    file.resize(file.size() - 6);  // the data chunk claims 16 bytes, 10 remain
    writeFile(home.path("cut.wav"), file);
    int para[5] = {};
    ASSERT_EQ(ReadWaveFilePara(ansi(home.path("cut.wav")), para), 1);
    EXPECT_EQ(para[3], 10);
    CWaveFile r;
    r.SetFormatBlock({}, ansi(home.path("cut.wav")));
    ASSERT_EQ(r.OpenToRead(), 1);
    EXPECT_EQ(readAllSamples(r).size(), 10u);
}

TEST(WaveFile, ParametersOfAFile) {
    TempHome home;
    // 44100 frames of 4 bytes are 176400 bytes a second, so this is three seconds and 100 bytes.
    writeFile(home.path("p.wav"), pcmWav(2, 44100, 16, std::string(176400 * 3 + 100, '\0')));
    int para[5] = {};
    ASSERT_EQ(ReadWaveFilePara(ansi(home.path("p.wav")), para), 1);
    EXPECT_EQ(para[0], 2);
    EXPECT_EQ(para[1], 16);
    EXPECT_EQ(para[2], 44100);
    EXPECT_EQ(para[3], 176400 * 3 + 100);
    // The extra 100 bytes last about 0.57 ms and are dropped; rounding to the nearest would give
    // 3001.
    EXPECT_EQ(para[4], 3000);
    EXPECT_EQ(ReadWaveFilePara(ansi(home.path("none.wav")), para), -1);
}

// The exact byte count is cut to a whole frame, or a span could start between channels. At
// 44100/16/2, 3 ms are 529.2 bytes, which hold 132 frames of 4 bytes: 528. In the one-hour row,
// bytes per second times milliseconds is far beyond 32 bits, so the product needs 64-bit
// arithmetic.
TEST(WaveFormat, TimeToBytesRoundsDownToWholeFrames) {
    struct Case {
        int rate, bits, channels;
        std::int64_t ms, bytes;
    } cases[] = {
        {22050, 16, 1, 1, 44}, {11025, 8, 1, 1, 11},  {44100, 16, 2, 1, 176},
        {44100, 16, 2, 3, 528}, {22050, 16, 2, 1, 88}, {11025, 16, 2, 1, 44},
        {8000, 8, 2, 7, 112},  {44100, 16, 2, 3600000, 635040000},
    };
    for (const Case& c : cases) {
        const WaveFormat f = pcmFormat(c.rate, c.bits, c.channels);
        EXPECT_EQ(timeLenToByteLen(f, c.ms), c.bytes) << c.rate << "/" << c.bits << "/" << c.channels << " " << c.ms;
        EXPECT_EQ(timeLenToByteLen(f, c.ms) % frameBytes(f), 0);
    }
    EXPECT_EQ(byteLenToTimeLen(pcmFormat(22050, 16, 1), 441000), 10000);
    // An empty format has no byte rate, and the result is 0 instead of a division by zero.
    EXPECT_EQ(byteLenToTimeLen(WaveFormat{}, 100), 0);
}

TEST(WaveFile, DamagedFilesNeverReadPastTheirBytes) {
    TempHome home;
    const std::string good = riffFile({{"LIST", std::string(9, 'x')},
                                       {"fmt ", fmtBody(1, 2, 8000, 16)},
                                       {"data", countingFrames16(2, 50)}});
    // The fixed seed gives the same damaged files in each run, so a failure can be repeated.
    std::mt19937 rng(3);
    std::vector<std::string> damaged;
    // Cuts the file after every third byte, starting with an empty one, so the end falls inside
    // each header in turn.
    for (std::size_t n = 0; n < good.size(); n += 3) damaged.push_back(good.substr(0, n));
    for (int i = 0; i < 150; ++i) {
        std::string s = good;
        // The headers take up the first 62 bytes, so most of the changed bytes hit ids, sizes and
        // format fields rather than samples.
        for (int k = 0; k < 3; ++k) s[rng() % 80] = static_cast<char>(rng());
        damaged.push_back(s);
    }
    for (const std::string& bytes : damaged) {
        writeFile(home.path("d.wav"), bytes);
        CWaveFile r;
        r.SetFormatBlock({}, ansi(home.path("d.wav")));
        // Refusing a damaged file is a valid outcome; the bounds are checked for those that open.
        if (r.OpenToRead() != 1) continue;
        // The sum is made in size_t, since two 32-bit values could wrap and pass the check
        // wrongly.
        EXPECT_LE(static_cast<std::size_t>(r.dataOffset()) + r.dataSize(), bytes.size());
        EXPECT_EQ(readAllSamples(r).size(), r.dataSize());
        EXPECT_TRUE(r.format().channels == 1 || r.format().channels == 2);
    }
}
