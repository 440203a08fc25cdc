// The decoder engine, its codec and file modules: frame headers, registration, properties,
// settings, tags and VBR headers, and bad input.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mpeg/decoder.h"
#include "mpeg/decoder_session.h"
#include "mpeg/file_modules.h"
#include "mpeg/frame_header.h"
#include "mpeg/mpeg_codec.h"
#include "mpeg_fixtures.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace mpeg;
using namespace cvn::mpegtest;

namespace {

// Packs the fields into the 32-bit MPEG audio header layout: eleven sync bits on top, then
// version, layer, the bit saying that no CRC follows, bitrate index, rate index, padding and
// channel mode. The fields are not masked, so a value too wide for its place would spill into its
// neighbour. Version 3, layer code 1 and bitrate index 9, with the rest 0, give 0xFFFB9000. Layer
// codes run backwards: 3 is layer I, 1 is layer III.
uint32_t headerWord(int versionBits, int layerCode, int bitrateIndex, int rateIndex, int padding, int mode) {
    return 0xFFE00000u | (uint32_t(versionBits) << 19) | (uint32_t(layerCode) << 17) | (1u << 16) |
           (uint32_t(bitrateIndex) << 12) | (uint32_t(rateIndex) << 10) | (uint32_t(padding) << 9) |
           (uint32_t(mode) << 6);
}

}  // namespace

TEST(MpegFrameHeader, ValidityAndFrameLengths) {
    struct Case {
        uint32_t word;
        bool valid;
        // Compared for valid headers only; the 0 in the other rows is a filler.
        int bytes;
    } cases[] = {
        {headerWord(3, 1, 9, 0, 0, 0), true, 417},   // MPEG-1 layer III 128 kbit/s 44.1 kHz
        {headerWord(3, 1, 9, 0, 1, 0), true, 418},   // with padding
        {headerWord(3, 1, 9, 1, 1, 0), true, 385},   // padding at 48 kHz adds a byte, as the standard says
        {headerWord(3, 3, 12, 2, 1, 0), true, 580},  // layer I 384 kbit/s 32 kHz with a padding slot
        {headerWord(2, 1, 8, 0, 0, 3), true, 208},   // MPEG-2 layer III 64 kbit/s 22.05 kHz
        {headerWord(0, 1, 8, 2, 0, 3), true, 576},   // MPEG-2.5 layer III 64 kbit/s 8 kHz
        {headerWord(3, 1, 0, 0, 0, 0), false, 0},    // free format
        {headerWord(3, 1, 15, 0, 0, 0), false, 0},   // bitrate index 15
        {headerWord(3, 1, 9, 3, 0, 0), false, 0},    // reserved rate
        {headerWord(3, 0, 9, 0, 0, 0), false, 0},    // reserved layer
        {headerWord(0, 2, 8, 0, 0, 0), false, 0},    // MPEG-2.5 layer II
        {headerWord(3, 2, 1, 0, 0, 0), false, 0},    // layer II 32 kbit/s stereo
        {headerWord(3, 2, 14, 0, 0, 3), false, 0},   // layer II 384 kbit/s mono
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        FrameHeader h;
        EXPECT_EQ(parseHeader(c.word, h), c.valid);
        if (c.valid) {
            EXPECT_EQ(h.frameBytes, c.bytes);
        }
    }
}

// Walks one decoder through its life in order: modules are registered, an input is chosen, opened,
// read, sought and closed, and calls made out of that order must return an error code and leave
// the decoder usable for the next step.
TEST(MpegEngine, RegistrationStateAndSeeks) {
    MpegDecoder* d = nullptr;
    ASSERT_EQ(MpegDecoder_New(&d), 0);
    EXPECT_EQ(MpegDecoder_AddInputModule(d, &fileInputModule()), 0);
    // Registering the same table again is no error; the result 1 tells it apart from a first
    // registration.
    EXPECT_EQ(MpegDecoder_AddInputModule(d, &fileInputModule()), 1);
    EXPECT_EQ(MpegDecoder_AddCodecModule(d, &mpegCodecModule()), 0);
    InputModuleTable other = fileInputModule();
    other.version = 0x00050400;
    EXPECT_EQ(MpegDecoder_AddInputModule(d, &other), kErrVersion);
    // Starts again from the good table, so that the missing read function is the only thing left
    // to refuse.
    other = fileInputModule();
    other.read = nullptr;
    EXPECT_EQ(MpegDecoder_AddInputModule(d, &other), kErrState);
    // Modules are present but no input has been opened, so there is nothing to decode yet.
    EXPECT_EQ(MpegDecoder_DecodeFrame(d, nullptr), kErrState);

    ModuleInfo info;
    info.index = 1;
    EXPECT_EQ(MpegDecoder_GetInputModuleInfo(d, 0, &info, kInfoModule), 0);
    EXPECT_STREQ(info.name, "Input From File");
    EXPECT_EQ(MpegDecoder_GetCodecModuleInfo(d, 0, &info, kInfoMaxBlock | kInfoCapabilities), 0);
    // The largest block is 1152 samples * 2 channels * 2 bytes = 4608 bytes.
    EXPECT_EQ(info.maxBlockBytes, 4608);
    EXPECT_EQ(info.flags, 3u);
    EXPECT_EQ(MpegDecoder_GetCodecModuleInfo(d, 7, &info, kInfoModule), kErrNoModuleId);
    // Nothing is registered under id 9. An id of -1, as used below, names no module and leaves the
    // choice to the engine.
    EXPECT_EQ(MpegDecoder_SetInput(d, "x", 9), kErrNoModuleId);
    EXPECT_EQ(MpegDecoder_SetInput(d, "", -1), kErrArgument);

    cvn::test::TempHome home;
    const fs::path mp3 = makeMp3(home.path("a.mp3"), {.seconds = 3});
    ASSERT_EQ(MpegDecoder_SetInput(d, mp3.c_str(), -1), 0);
    ASSERT_EQ(MpegDecoder_OpenInput(d), 0);
    // A second open is refused while the input is open, and the first one stays usable, as the
    // decode after it shows.
    EXPECT_EQ(MpegDecoder_OpenInput(d), kErrState);
    ASSERT_EQ(MpegDecoder_DecodeFrame(d, nullptr), 0);
    // A time before the start counts as 0 and is not an error.
    EXPECT_EQ(MpegDecoder_SeekTime(d, -5.0f), 0);
    EXPECT_EQ(MpegDecoder_Status(d)->position, 0.0f);
    EXPECT_EQ(MpegDecoder_SeekTime(d, 1e6f), 0);  // past the end: the fraction is clamped to 1
    EXPECT_EQ(MpegDecoder_InputPosition(d), MpegDecoder_InputSize(d));
    EXPECT_EQ(MpegDecoder_DecodeFrame(d, nullptr), kErrEndOfInput);
    EXPECT_EQ(MpegDecoder_SeekTime(d, 1.0f), 0);
    // After a jump into the stream the first frames may fail, because a layer III frame can take
    // part of its data from the frames before it, which were not read. One good frame within three
    // tries is enough; the non-zero start value lets the loop run at all.
    int r = kErrBadFrame;
    for (int i = 0; i < 3 && r != 0; ++i) r = MpegDecoder_DecodeFrame(d, nullptr);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(MpegDecoder_CloseInput(d), 0);
    EXPECT_EQ(MpegDecoder_CloseInput(d), kErrState);
    EXPECT_EQ(MpegDecoder_Delete(d), 0);
}

TEST(MpegPropertyTable, KindsWatchersAndByteForm) {
    PropertyTable t;
    // Each entry keeps the kind it was first set with: reading or writing the text entry as an
    // integer fails with a kind error, while an unknown name has an error of its own.
    EXPECT_EQ(t.setText("id3/title", "Hello"), 0);
    int32_t v = 0;
    EXPECT_EQ(t.getInt("id3/title", &v), kErrPropertyKind);
    EXPECT_EQ(t.getInt("missing", &v), kErrNoProperty);
    EXPECT_EQ(t.setInt("id3/title", 3), kErrPropertyKind);
    struct Seen {
        int calls = 0;
        bool deleted = false;
    } seen;
    void* handle = nullptr;
    // The watcher is added before its property exists. It then runs twice, once for the set and
    // once for the removal, where a null value marks the deletion; reading the value does not call
    // it.
    ASSERT_EQ(t.addWatcher(
                  "mpeg/layer",
                  [](void* user, const char*, const void* value) {
                      auto* s = static_cast<Seen*>(user);
                      ++s->calls;
                      s->deleted = value == nullptr;
                  },
                  &seen, &handle),
              0);
    EXPECT_EQ(t.setInt("mpeg/layer", 3), 0);
    EXPECT_EQ(t.getInt("mpeg/layer", &v), 0);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(t.remove("mpeg/layer"), 0);
    EXPECT_EQ(seen.calls, 2);
    EXPECT_TRUE(seen.deleted);
    EXPECT_EQ(t.removeWatcher(handle), 0);
    // The handle is spent after the first removal, so using it again yields -1.
    EXPECT_EQ(t.removeWatcher(handle), -1);
    t.setInt("n", 0x01020304);
    // Numbers are big-endian. After a four-byte count, each entry has a kind byte (1 integer, 0
    // text), a two-byte name length and the name; lengths include the closing zero, so "id3/title"
    // counts 10. An integer follows as four bytes, a text as a two-byte length and its bytes. The
    // removed "mpeg/layer" leaves no trace.
    const std::vector<uint8_t> expected = {0,   0, 0,  2,                           // two properties
                                           1,   0, 2,  'n', 0,   1,   2,   3,   4,  // newest first
                                           0,   0, 10, 'i', 'd', '3', '/', 't', 'i', 't', 'l',
                                           'e', 0, 0,  6,   'H', 'e', 'l', 'l', 'o', 0};
    EXPECT_EQ(t.serialize(), expected);
}

// In these rows quality 1 yields 22050 Hz and quality 2 yields 11025 Hz whatever the source rate,
// and the frames per block shrink with the rate: 1152 at 44100 Hz becomes 288 at 11025 Hz. A 22050
// Hz file is therefore unchanged by quality 1. Channel settings 1, 2 and 3 all turn stereo into
// one channel.
TEST(MpegCodec, SettingsShapeTheBlocks) {
    cvn::test::TempHome home;
    const fs::path mono =
        makeMp3(home.path("mono.mp3"), {.seconds = 2, .rate = 22050, .channels = 1, .quality = "-b:a 32k"});
    const fs::path stereo = makeMp3(home.path("stereo.mp3"), {.seconds = 2});
    struct Case {
        fs::path file;
        int channels, quality;
        int frames, rate, outChannels;
    } cases[] = {
        {mono, 0, 0, 576, 22050, 1},    {mono, 0, 2, 288, 11025, 1},    {mono, 0, 1, 576, 22050, 1},
        {stereo, 0, 0, 1152, 44100, 2}, {stereo, 1, 0, 1152, 44100, 1}, {stereo, 3, 1, 576, 22050, 1},
        {stereo, 2, 2, 288, 11025, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string() + " " + std::to_string(c.channels) + "/" +
                     std::to_string(c.quality));
        // A new session for each row keeps settings from carrying over; they are made before the
        // first block, which must already follow them.
        DecoderSession s(c.file.string());
        ASSERT_TRUE(s.ok());
        MpegDecoder_SetChannels(s.decoder(), c.channels);
        MpegDecoder_SetQuality(s.decoder(), c.quality);
        EXPECT_EQ(MpegDecoder_GetQuality(s.decoder()), c.quality);
        ASSERT_EQ(s.nextBlock(), 0);
        EXPECT_EQ(s.block().frames, c.frames);
        EXPECT_EQ(s.block().rate, c.rate);
        EXPECT_EQ(s.block().channels, c.outChannels);
    }
}

TEST(MpegCodec, Id3TagsAndVbrHeaders) {
    cvn::test::TempHome home;
    // Without the encoder's info frame the file starts with sound, and its length has to be worked
    // out from the bitrate.
    const fs::path plain = makeMp3(home.path("plain.mp3"), {.seconds = 10, .tag = false});
    // An ID3v2 tag of synchsafe size 1000 before the audio, an ID3v1 tag after it.
    std::vector<uint8_t> bytes = {'I', 'D', '3', 3, 0, 0, 0, 0, 7, 0x68};  // 7 * 128 + 104 = 1000
    // Ten header bytes plus the 1000 announced by the size field, so the first audio frame starts
    // at byte 1010.
    bytes.resize(1010, 0);
    const auto audio = readBytes(plain);
    bytes.insert(bytes.end(), audio.begin(), audio.end());
    // An ID3v1 tag is the last 128 bytes of a file: "TAG", then a title field of 30 bytes, here
    // padded with spaces that must not appear in the property. The last byte is the genre, and 255
    // stands for none, so no genre property may be set.
    std::vector<uint8_t> v1(128, ' ');
    std::memcpy(v1.data(), "TAGHello", 8);
    v1[127] = 255;
    bytes.insert(bytes.end(), v1.begin(), v1.end());
    writeBytes(home.path("tagged.mp3"), bytes);
    // The same bytes under another spelling of the extension: the title is expected for ".mp3" and
    // not for ".MP3".
    writeBytes(home.path("tagged.MP3"), bytes);

    DecoderSession tagged(home.path("tagged.mp3").string());
    ASSERT_TRUE(tagged.ok());
    const PropertyTable& props = tagged.status().properties;
    ASSERT_NE(props.text("id3/title"), nullptr);
    EXPECT_EQ(*props.text("id3/title"), "Hello");
    EXPECT_EQ(props.text("id3/genre"), nullptr);
    EXPECT_EQ(MpegDecoder_InputPosition(tagged.decoder()), 1010u);
    ASSERT_EQ(tagged.nextBlock(), 0);
    DecoderSession upper(home.path("tagged.MP3").string());
    EXPECT_EQ(upper.status().properties.text("id3/title"), nullptr);

    // Durations: plain CBR is estimated from the bitrate, the tagged copy from its audio only.
    const int plainMs = vcGetMp3FileLengthInTime(plain.c_str());
    EXPECT_NEAR(plainMs, 10000, 150);
    // At 128 kbit/s one millisecond is 16 bytes, so counting the 1010 + 128 tag bytes as sound
    // would add about 71 ms, well over the 15 ms allowed.
    EXPECT_NEAR(vcGetMp3FileLengthInTime(home.path("tagged.mp3").c_str()), plainMs, 15);

    // A VBR file's Xing frame count gives the duration, and decoding does not change it.
    const fs::path vbr =
        makeMp3(home.path("vbr.mp3"),
                {.seconds = 10, .quality = "-q:a 4", .source = "anoisesrc=color=pink:amplitude=0.3"});
    DecoderSession vbrSession(vbr.string());
    const uint32_t fromHeader = vbrSession.status().durationMs;
    EXPECT_NEAR(fromHeader, 10000, 60);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(vbrSession.nextBlock(), 0);
    EXPECT_EQ(vbrSession.status().durationMs, fromHeader);

    // A Fraunhofer VBRI header in the first frame (at byte 36) with its frame count at byte 14.
    const fs::path cbr = makeMp3(home.path("cbr.mp3"), {.seconds = 10});
    auto vbri = readBytes(cbr);
    ASSERT_GT(vbri.size(), 100u);
    // In MPEG-1 stereo the four header bytes and 32 bytes of side information put the encoder's
    // label at byte 36, the same place where a VBRI header is looked for, so overwriting the label
    // is enough.
    ASSERT_EQ(std::memcmp(vbri.data() + 36, "Info", 4), 0);
    std::memcpy(vbri.data() + 36, "VBRI", 4);
    // Ten seconds are 441000 / 1152, rounded up to 383 frames. The doubled count, 766, gives 20009
    // ms, which no estimate from the file size could reach.
    const uint32_t frames = 2 * 383;  // twice the real count: the header must win
    // Stores the count big-endian: 766 becomes 0, 0, 2, 0xFE.
    for (int i = 0; i < 4; ++i)
        vbri[36 + 14 + static_cast<size_t>(i)] = static_cast<uint8_t>(frames >> (24 - 8 * i));
    writeBytes(home.path("vbri.mp3"), vbri);
    EXPECT_EQ(vcGetMp3FileLengthInTime(home.path("vbri.mp3").c_str()),
              static_cast<int>(frames * 1152ull * 1000 / 44100));
}

TEST(MpegCodec, GarbageBetweenFramesAndResynchronisation) {
    cvn::test::TempHome home;
    const fs::path mp3 = makeMp3(home.path("a.mp3"), {.seconds = 2, .tag = false});
    const auto clean = readBytes(mp3);
    DecoderSession ref(mp3.string());
    int cleanFrames = 0;
    while (ref.nextBlock() == 0) ++cleanFrames;

    // A false sync word in garbage inserted between two frames: the frame found there is not
    // followed by a valid header and is dropped; all real frames still decode.
    FrameHeader h;
    ASSERT_TRUE(parseHeader((uint32_t{clean[0]} << 24) | (clean[1] << 16) | (clean[2] << 8) | clean[3], h));
    std::vector<uint8_t> bytes(clean.begin(), clean.begin() + 10 * h.frameBytes);
    // The filler 0x55 holds no sync bits, so the copied header is the only false start. It sits at
    // byte 20 and its frame of about 417 bytes ends inside the 700, where no header follows.
    std::vector<uint8_t> garbage(700, 0x55);
    std::copy(clean.begin(), clean.begin() + 4, garbage.begin() + 20);  // a header that leads nowhere
    bytes.insert(bytes.end(), garbage.begin(), garbage.end());
    bytes.insert(bytes.end(), clean.begin() + 10 * h.frameBytes, clean.end());
    writeBytes(home.path("garbage.mp3"), bytes);
    DecoderSession s(home.path("garbage.mp3").string());
    int frames = 0;
    while (s.nextBlock() == 0) ++frames;
    // Up to two frames may be lost around the insertion. The loop stops at the first result other
    // than 0, so this bound also shows that the garbage does not end the session; the upper bound
    // shows that the false frame adds no block.
    EXPECT_GE(frames, cleanFrames - 2);
    EXPECT_LE(frames, cleanFrames);
}

TEST(MpegCodec, BadInputNeverCrashes) {
    cvn::test::TempHome home;
    const fs::path mp3 = makeMp3(home.path("a.mp3"), {.seconds = 3, .quality = "-b:a 64k"});
    const fs::path mono22 =
        makeMp3(home.path("b.mp3"), {.seconds = 2, .rate = 22050, .channels = 1, .quality = "-b:a 32k"});
    const auto good = readBytes(mp3);
    const auto other = readBytes(mono22);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated", std::vector<uint8_t>(
                                      good.begin(), good.begin() + static_cast<long>(good.size() / 3) + 7)});
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 4)});
    // A stream that changes rate and channel mode midway.
    std::vector<uint8_t> mixed(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    mixed.insert(mixed.end(), other.begin(), other.end());
    cases.push_back({"mode change", mixed});
    // Side information bytes overwritten: absurd main_data_begin, big_values, region counts.
    std::vector<uint8_t> corrupt = good;
    // A fixed seed makes the damaged bytes the same on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    // A 64 kbit/s frame at 44.1 kHz is about 209 bytes, so each step lands just behind a frame
    // header: the headers survive, and the decoder goes on to parse the damaged 32 bytes of side
    // information. The margin of 40 keeps the writes inside the buffer.
    for (size_t i = 4; i + 40 < corrupt.size(); i += 209) {
        for (int k = 0; k < 32; ++k) {
            seed = seed * 1103515245u + 12345u;
            corrupt[i + static_cast<size_t>(k)] = static_cast<uint8_t>(seed >> 16);
        }
    }
    cases.push_back({"corrupt side info", corrupt});
    std::vector<uint8_t> noise(100000);
    for (auto& b : noise) {
        seed = seed * 1103515245u + 12345u;
        // Setting the top three bits makes any byte that follows 0xFF complete a sync word.
        b = static_cast<uint8_t>(seed >> 16) | 0xE0;  // many false sync words
    }
    cases.push_back({"noise", noise});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path in = home.path("bad.mp3");
        const fs::path out = home.path("bad.wav");
        // All cases share one output path, and the extraction below may write there too, so a
        // leftover file would spoil the check for this case.
        fs::remove(out);
        writeBytes(in, c.bytes);
        const int r = vcMp3ToWav(in.c_str(), out.c_str(), nullptr);
        // An output file must exist exactly when the conversion reports success.
        EXPECT_EQ(r == 0, fs::exists(out));
        // The results are ignored here: these calls only have to return, even with an end time far
        // beyond the sound.
        vcExtractMp3ToWav(in.c_str(), out.c_str(), 700, 99999999, 0);
        vcGetMp3FileLengthInTime(in.c_str());
    }
    const fs::path out = home.path("mode.wav");
    writeBytes(home.path("mode.mp3"), mixed);
    ASSERT_EQ(vcMp3ToWav(home.path("mode.mp3").c_str(), out.c_str(), nullptr), 0);
    const Wav wav = readWav(out);
    EXPECT_EQ(wav.channels, 2);  // the first frame's layout; mono frames are doubled
    EXPECT_EQ(wav.rate, 44100);
}
