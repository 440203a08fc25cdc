// Digest making, drawing and the automatic sentence file of the common library,
// through its exports.
#include <gtest/gtest.h>

#include <cstring>

#include "library_binding.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "test_env.h"
#include "wave/digest_file.h"
#include "wave_fixtures.h"

namespace fs = std::filesystem;
using namespace cvn::wave;
using namespace cvn::wave::test;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;
using platform::canvas::RecordingCanvas;
using platform::canvas::ScopedCanvasHandle;

namespace {

// The exports are looked up by name and each signature is stated only here, so it must match the
// library's. Members are initialised in declaration order: lib has to stay first, because the
// function pointers are fetched from it.
struct DigestApi {
    Library lib{"libhxcomm2013.so"};
    int (*open)(const char*) = lib.fn<int(const char*)>("vcDigestFile_Open");
    void (*close)(int) = lib.fn<void(int)>("vcDigestFile_Close");
    void (*draw)(int, int, int, int, int, int, int) = lib.fn<void(int, int, int, int, int, int, int)>("vcDigestFile_Draw");
    int (*autoSentences)(int, const char*, int, int, int) =
        lib.fn<int(int, const char*, int, int, int)>("vcDigestFile_MakeAutoSentenceFile");
    int (*make)(const char*, const char*, int) = lib.fn<int(const char*, const char*, int)>("vcMakeWaveDigestFile");
    int (*drawFile)(const char*, int, int, int, int) = lib.fn<int(const char*, int, int, int, int)>("vcDrawWaveDigestFile");
};

std::string ansi(const fs::path& p) { return platform::paths::toAnsi(p); }

// A sentence file is read as bare 32-bit start times in milliseconds, with no header. The division
// drops a tail of fewer than 4 bytes.
std::vector<std::int32_t> readStarts(const fs::path& p) {
    const std::string bytes = readFile(p);
    std::vector<std::int32_t> v(bytes.size() / 4);
    std::memcpy(v.data(), bytes.data(), v.size() * 4);
    return v;
}

// Vertical strokes drawn, as (x, top, bottom) triples; the centre line is left out.
std::vector<std::array<int, 3>> strokes(const RecordingCanvas& c) {
    std::vector<std::array<int, 3>> v;
    for (const auto& op : c.ops)
        if (op.kind == RecordingCanvas::Op::Line && op.x1 == op.x2) v.push_back({op.x1, op.y1, op.y2});
    return v;
}

}  // namespace

TEST(DigestFile, StepCountAndLevelsOfKnownWavs) {
    TempHome home;
    DigestApi api;
    // 10 s at 22050 Hz mono 16-bit: 250 steps of 882 samples; each step's last
    // sample is -32768, every other one loud positive.
    std::vector<std::int16_t> mono(220500, 20000);
    for (std::size_t i = 881; i < mono.size(); i += 882) mono[i] = -32768;
    writeFile(home.path("m.wav"), pcmWav(1, 22050, 16, samples16(mono)));
    // The result is the length in milliseconds as steps times step length: 250 * 40 = 10000.
    EXPECT_EQ(api.make(ansi(home.path("m.wav")).c_str(), ansi(home.path("m.tmp")).c_str(), 40), 10000);
    // -32768 has level 128, which is 0x80. Had a step taken one of its other samples, the byte
    // would be 20000 >> 8 = 78.
    EXPECT_EQ(readFile(home.path("m.tmp")), std::string(250, '\x80'));

    // 44100 Hz stereo: steps of 7056 bytes, the level from the right channel;
    // a last, shorter step still gets its byte.
    std::vector<std::int16_t> stereo(2 * (1764 * 3 + 10), 0);
    for (std::size_t f = 0; f < stereo.size() / 2; ++f) {
        stereo[2 * f] = 32767;                                 // left: always loud
        stereo[2 * f + 1] = static_cast<std::int16_t>(f * 4);  // right: rising
    }
    writeFile(home.path("s.wav"), pcmWav(2, 44100, 16, samples16(stereo)));
    // The 10 frames after the third step count as a full step in the returned time: 4 * 40 = 160.
    EXPECT_EQ(api.make(ansi(home.path("s.wav")).c_str(), ansi(home.path("s.tmp")).c_str(), 40), 160);
    const std::string s = readFile(home.path("s.tmp"));
    ASSERT_EQ(s.size(), 4u);
    // Frame 1763 ends the first step and holds 7052 on the right, level 27. The short step ends at
    // frame 5301 with 21204, level 82. The left channel would give 127 in both places.
    EXPECT_EQ(static_cast<unsigned char>(s[0]), (1763 * 4) >> 8);
    EXPECT_EQ(static_cast<unsigned char>(s[3]), ((1764 * 3 + 9) * 4) >> 8);

    // 8-bit: |x - 128| of the step's last sample.
    std::vector<std::uint8_t> eight(882 * 2, 128);
    eight[881] = 0;
    eight[1763] = 255;
    writeFile(home.path("e.wav"), pcmWav(1, 22050, 8, samples8(eight)));
    EXPECT_EQ(api.make(ansi(home.path("e.wav")).c_str(), ansi(home.path("e.tmp")).c_str(), 40), 80);
    // |0 - 128| = 128 and |255 - 128| = 127.
    EXPECT_EQ(readFile(home.path("e.tmp")), std::string("\x80\x7f"));

    // Refusals: no file is left behind.
    writeFile(home.path("f.wav"), riffFile({{"fmt ", fmtBody(3, 1, 8000, 32)}, {"data", std::string(8, '\0')}}));
    // Format tag 3 is floating point, which the digest maker refuses.
    EXPECT_EQ(api.make(ansi(home.path("f.wav")).c_str(), ansi(home.path("f.tmp")).c_str(), 40), -1);
    EXPECT_FALSE(fs::exists(home.path("f.tmp")));
    EXPECT_EQ(api.make(ansi(home.path("m.wav")).c_str(), ansi(home.path("no/dir.tmp")).c_str(), 40), -1);
    // A step of 0 ms is refused too, before it can serve as a divisor.
    EXPECT_EQ(api.make(ansi(home.path("m.wav")).c_str(), ansi(home.path("z.tmp")).c_str(), 0), -1);
    // The seven entries are four WAVs (m, s, e, f) and three digests (m, s, e). The count also
    // catches a temporary file left under some other name, which the check on f.tmp would miss.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.home()), fs::directory_iterator()), 7);
}

// Nine digests can be open at once under the handles 1 to 9. A tenth open fails, and a closed
// handle's number is given out again.
TEST(DigestFile, HandlesOneToNine) {
    TempHome home;
    DigestApi api;
    writeFile(home.path("d.tmp"), std::string(10, '\x10'));
    int handles[9];
    for (int i = 0; i < 9; ++i) {
        handles[i] = api.open(ansi(home.path("d.tmp")).c_str());
        EXPECT_EQ(handles[i], i + 1);
    }
    EXPECT_EQ(api.open(ansi(home.path("d.tmp")).c_str()), -1);
    api.close(4);
    EXPECT_EQ(api.open(ansi(home.path("d.tmp")).c_str()), 4);
    // Emptying the table first means the next open can fail only because its file is missing, not
    // for want of a handle.
    for (int h = 1; h <= 9; ++h) api.close(h);
    EXPECT_EQ(api.open(ansi(home.path("missing.tmp")).c_str()), -1);
    // Unknown handles do nothing.
    api.close(0);
    api.close(12);
    api.close(-3);
    RecordingCanvas canvas;
    ScopedCanvasHandle dc(canvas);
    // Handle 5 was valid earlier and is closed now, so this covers a stale handle, not just
    // numbers out of range.
    api.draw(5, dc.handle(), 100, 100, 0, 1, 40);
    EXPECT_TRUE(canvas.ops.empty());
    EXPECT_EQ(api.autoSentences(5, "tmp.sen", 5, 3, 40), -1);
}

TEST(DigestFile, DrawingColumns) {
    TempHome home;
    DigestApi api;
    // Bytes 100..103 = 128, 64, 32, 0 (start 4000 ms at 40 ms per byte).
    std::string digest(100, '\x7f');
    digest += std::string("\x80\x40\x20\x00", 4);
    writeFile(home.path("d.tmp"), digest);
    const int h = api.open(ansi(home.path("d.tmp")).c_str());
    ASSERT_GE(h, 1);
    RecordingCanvas canvas;
    ScopedCanvasHandle dc(canvas);
    // The arguments after the canvas are height, width, start time, bytes per point and
    // milliseconds per byte. Time 4000 / 40 skips the first 100 bytes.
    api.draw(h, dc.handle(), 101, 5, 4000, 1, 40);
    ASSERT_FALSE(canvas.ops.empty());
    EXPECT_EQ(canvas.ops[0].x1, 0);
    EXPECT_EQ(canvas.ops[0].y1, 50);
    EXPECT_EQ(canvas.ops[0].x2, 5);
    // Points 50 and 25; column 1 is their mean; column 3 would need a third point.
    using S = std::array<int, 3>;
    // Half the height is 50, so level 128 reaches 50 and level 64 reaches 25, with 37 between
    // them. A stroke runs from 50 - reach to 50 + reach + 1: for 37 that is 13 to 88.
    EXPECT_EQ(strokes(canvas), (std::vector<S>{{0, 0, 101}, {1, 13, 88}, {2, 25, 76}}));

    // Two bytes per point with the file ending inside the third point.
    canvas.ops.clear();
    api.draw(h, dc.handle(), 101, 40, 4000, 2, 40);
    // The points are means of two bytes: 96 reaches 37 and 16 reaches 6. The column between them
    // reaches (37 + 6) / 2 = 21, which gives 29 to 72.
    EXPECT_EQ(strokes(canvas), (std::vector<S>{{0, 13, 88}, {1, 29, 72}, {2, 44, 57}}));

    // A pane wider than the old fixed point buffer.
    canvas.ops.clear();
    api.draw(h, dc.handle(), 101, 5000, 0, 1, 40);
    // The digest holds 104 bytes, so the strokes stop where the data does and the rest of the 5000
    // columns stay without one.
    EXPECT_EQ(strokes(canvas).size(), 2u * 104 - 2);

    // Huge bytes per point or widths draw what the digest holds, and allocate no more.
    canvas.ops.clear();
    api.draw(h, dc.handle(), 101, 0x7FFFFFFF, 0, 1, 40);
    EXPECT_EQ(strokes(canvas).size(), 2u * 104 - 2);
    canvas.ops.clear();
    api.draw(h, dc.handle(), 101, 0x7FFFFFFF, 0, 0x7FFFFFFF, 40);
    EXPECT_TRUE(strokes(canvas).empty()) << "not even one point is whole";
    canvas.ops.clear();
    api.draw(h, dc.handle(), 101, 4, 0, 52, 40);
    // 104 / 52 is two whole points, and the column between them makes the third stroke.
    EXPECT_EQ(strokes(canvas).size(), 3u) << "two points of 52 bytes";
    api.close(h);

    canvas.ops.clear();
    EXPECT_EQ(api.drawFile(ansi(home.path("d.tmp")).c_str(), dc.handle(), 101, 4, 40), 0);
    EXPECT_EQ(strokes(canvas).size(), 3u);
    EXPECT_EQ(api.drawFile(ansi(home.path("none.tmp")).c_str(), dc.handle(), 101, 4, 40), -1);
}

// A start is set two steps before the loud byte that follows a long enough silence, clamped at 0.
// With loud bytes at 10 and 15 the starts are (10 - 2) * 40 = 320 and (15 - 2) * 40 = 520. A byte
// equal to the threshold counts as quiet. In the third case the gap of two quiet bytes is too
// short for a minimum of three, so only the loud byte at 7 adds a start, at 200.
TEST(DigestFile, AutomaticSentenceStarts) {
    TempHome home;
    DigestApi api;
    struct Case {
        const char* name;
        std::string digest;
        int threshold, minSilence;
        int result;
        std::vector<std::int32_t> starts;
    } cases[] = {
        {"first loud byte 1", std::string("\0\x20\0\0\0\x20\x20\0", 8), 5, 3, 2, {0, 120}},
        {"first loud byte 10", std::string(10, '\0') + "\x30" + std::string(4, '\0') + "\x30", 5, 4, 2, {320, 520}},
        {"silence must be long enough", std::string("\x30\0\0\x30\0\0\0\x30", 8), 5, 3, 2, {0, 200}},
        {"quiet at the threshold", std::string("\x30\x05\x05\x30\x06\x05", 6), 5, 2, 2, {0, 40}},
        {"one loud stretch", std::string("\0\0\x30\x30\x30\0\0", 7), 5, 2, 0, {}},
        {"all quiet", std::string(50, '\x01'), 5, 2, 0, {}},
        // The second start would fall on the first (both clamped at 0): it moves one step on.
        {"min silence 0 counts as 1", std::string("\x30\0\x30\0\x30", 5), 5, 0, 3, {0, 40, 80}},
        {"min silence above the ring", std::string("\x30", 1) + std::string(2000, '\0') + "\x30", 5, 5000, 2,
         {0, (2001 - 2) * 40}},
    };
    for (const Case& c : cases) {
        writeFile(home.path("d.tmp"), c.digest);
        // The stale content must be replaced by new starts, or the file removed when there are
        // fewer than two of them.
        writeFile(home.path("tmp.sen"), "stale");
        const int h = api.open(ansi(home.path("d.tmp")).c_str());
        ASSERT_GE(h, 1);
        // The result is the number of starts written, or 0 when a single loud stretch or none was
        // found; that is not an error.
        EXPECT_EQ(api.autoSentences(h, "tmp.sen", c.threshold, c.minSilence, 40), c.result) << c.name;
        if (c.result >= 2) EXPECT_EQ(readStarts(home.path("tmp.sen")), c.starts) << c.name;
        else EXPECT_FALSE(fs::exists(home.path("tmp.sen"))) << c.name;
        // An unwritable path gives -1 even in the cases that have no starts to write.
        EXPECT_EQ(api.autoSentences(h, ansi(home.path("no/dir/tmp.sen")).c_str(), c.threshold, c.minSilence, 40), -1);
        api.close(h);
    }
}
