/*
 * Checks the quiz reader, the long-text layout and the diagnostic sample record. Library calls
 * take a canvas as an integer handle: ScopedCanvasHandle supplies one for a RecordingCanvas, and
 * the tests then read the recorded operations back. Quiz calls share one open stream, so
 * vcOpenUsageTest must come before vcGetUsageQt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diagnostics.h"
#include "core/long_text.h"
#include "core/quiz.h"
#include "platform/canvas.h"
#include "test_env.h"

using cvn::test::TempHome;
using cvn::test::writeFile;
using platform::canvas::RecordingCanvas;
using platform::canvas::ScopedCanvasHandle;

namespace {

// Keeps only text operations, in drawing order, so other drawing on the canvas does not disturb
// the comparison.
std::vector<std::string> texts(const RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const auto& op : canvas.ops)
        if (op.kind == RecordingCanvas::Op::Text) out.push_back(op.text);
    return out;
}

TEST(UsageQuiz, GroupsSetTheFourCanvasesAndGiveTheMarkedChoice) {
    TempHome home;
    // The first line is the number that opening returns. Each group is a question and three
    // choices whose first character is a blank or, for the marked choice, "$"; that character is
    // not drawn. The third group stops after one choice.
    writeFile(home.path("quiz.txt"),
              "2\r\nWhich?\r\n yes\r\n$no\r\n maybe\r\nSecond?\r\n a\r\n b\r\n$c\r\nThird?\r\n x\r\n");
    RecordingCanvas q, a, b, c;
    ScopedCanvasHandle hq(q), ha(a), hb(b), hc(c);
    EXPECT_EQ(vcOpenUsageTest("quiz.txt"), 2);
    // The result counts from zero: "$no" is the second choice, so 1, and "$c" in the next group is
    // the third, so 2.
    EXPECT_EQ(vcGetUsageQt(hq.handle(), ha.handle(), hb.handle(), hc.handle()), 1);
    EXPECT_EQ(texts(q), std::vector<std::string>{"Which?"});
    EXPECT_EQ(texts(a), std::vector<std::string>{"yes"});
    EXPECT_EQ(texts(b), std::vector<std::string>{"no"});
    EXPECT_EQ(texts(c), std::vector<std::string>{"maybe"});
    EXPECT_EQ(vcGetUsageQt(hq.handle(), ha.handle(), hb.handle(), hc.handle()), 2);
    // A cut group: the canvases keep what they show.
    EXPECT_EQ(vcGetUsageQt(hq.handle(), ha.handle(), hb.handle(), hc.handle()), -1);
    EXPECT_EQ(texts(q).size(), 2u);
    // Unknown handles are skipped.
    EXPECT_EQ(vcOpenUsageTest("quiz.txt"), 2);  // reopening closes the first stream
    // The first group's answer again, so reopening has gone back to the start.
    EXPECT_EQ(vcGetUsageQt(0, 9999, -1, 12345), 1);
    EXPECT_EQ(vcCloseUsageTest(), 0);
    EXPECT_EQ(vcCloseUsageTest(), -1);
    EXPECT_EQ(vcOpenUsageTest("missing.txt"), -1);
}

struct Drawn {
    std::vector<std::string> lines;
    std::vector<int> ys;
    int height;
};

// Lays out text on a fresh canvas and returns the lines, their y positions and the height used.
// The canvas is declared before its handle, so the handle is destroyed first.
Drawn drawLong(const std::string& text, int width) {
    RecordingCanvas canvas;  // 8 pixels per byte
    ScopedCanvasHandle handle(canvas);
    LongTextRecord record{};
    record.deviceContext = handle.handle();
    record.widthLimit = width;
    record.left = 5;
    record.top = 10;
    record.lineStep = 20;
    EXPECT_EQ(vcInitDrawTextObj(&record, text.c_str()), text.c_str());
    vcDrawLongText(&record);
    Drawn d{{}, {}, record.heightUsed};
    for (const auto& op : canvas.ops) {
        d.lines.push_back(op.text);
        d.ys.push_back(op.y1);
    }
    return d;
}

TEST(LongText, LinesThatFit) {
    Drawn d = drawLong("abc\r\ndef", 80);
    EXPECT_EQ(d.lines, (std::vector<std::string>{"abc", "def"}));
    // The first line is at top = 10, the next one lineStep lower; two steps of 20 make the height
    // 40.
    EXPECT_EQ(d.ys, (std::vector<int>{10, 30}));
    EXPECT_EQ(d.height, 40);
}

TEST(LongText, WrapsAtBlanksAndBreaksLongWords) {
    // 10 bytes per line.
    EXPECT_EQ(drawLong("hello world again", 80).lines,
              (std::vector<std::string>{"hello ", "world ", "again"}));
    EXPECT_EQ(drawLong("abcdefghijklmnop", 80).lines, (std::vector<std::string>{"abcdefghij", "klmnop"}));
    // Apostrophe and hyphen belong to the word. "well-known" fills all 10 bytes, so the blank
    // after it starts the next line.
    EXPECT_EQ(drawLong("it's well-known ok", 80).lines,
              (std::vector<std::string>{"it's ", "well-known", " ok"}));
    const std::string zh = "\xD6\xD0";
    // Double-byte characters stay whole: 5 fit in 80 pixels.
    std::string six;
    for (int i = 0; i < 6; ++i) six += zh;
    Drawn d = drawLong(six + "ab", 80);
    EXPECT_EQ(d.lines, (std::vector<std::string>{six.substr(0, 10), zh + "ab"}));
    EXPECT_EQ(d.height, 40);
    // A word after a Chinese character moves to the next line whole.
    EXPECT_EQ(drawLong(zh + zh + zh + "abcdef", 80).lines,
              (std::vector<std::string>{zh + zh + zh, "abcdef"}));
    // Narrower than one character: still one character per line, never stuck.
    EXPECT_EQ(drawLong("ab", 3).lines, (std::vector<std::string>{"a", "b"}));
}

TEST(LongText, UnknownCanvasDrawsNothing) {
    LongTextRecord record{};
    record.deviceContext = 4242;
    record.text = "x";
    // A leftover value, to show that the height is reset even when nothing is drawn.
    record.heightUsed = 7;
    vcDrawLongText(&record);
    EXPECT_EQ(record.heightUsed, 0);
}

TEST(Diagnostics, SampleRecord) {
    DiagnosticRecord r{};
    EXPECT_EQ(vcLoadHxcommon(), 0);
    vcTest(&r);
    EXPECT_EQ(r.numbers[3], 4);
    EXPECT_STREQ(r.firstText, "szIdxFile");
    EXPECT_STREQ(r.digits, "1234567890123456789");
    EXPECT_EQ(r.count, 17);
    EXPECT_EQ(r.series[6], 6);
    EXPECT_STREQ(r.pointer, "tmptmp");
    EXPECT_EQ(vcTest2(777777), 0);
}

}  // namespace
