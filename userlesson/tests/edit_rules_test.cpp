// The alignment editor's view geometry and rule tables, and the import dialogs' checks.
#include <gtest/gtest.h>

#include <limits>

#include <QStringList>

#include "userlesson/edit_tables.h"
#include "userlesson/edit_view.h"
#include "userlesson/lesson_rules.h"

namespace userlesson {
namespace {

// The window is counted once width, zoom and file length are set, and starts at 0. The default
// sound lasts an hour, longer than the widest ruler window tested (2999 px at 320 ms each, about
// 960 s).
EditView viewOf(int width, int zoom, int fileLength = 3600000) {
    EditView view;
    view.setBoxWidth(width);
    view.setZoom(zoom);
    view.setFileLength(fileLength);
    view.countWindowWidth();
    view.setWindowStart(0);
    return view;
}

TEST(EditorRuler, TicksOfTheDesignedBoxAtEachZoom) {
    struct Case {
        int zoom, count, step;
    };
    // At zoom 1 a pixel is 20 ms, so 761 px show 15,220 ms and hold 15 ticks a second apart. At
    // zoom 4 the window is 60,880 ms, and 10 ticks of 6 s take 60 s of it.
    for (const Case c : {Case{1, 15, 1}, Case{2, 10, 3}, Case{4, 10, 6}, Case{8, 10, 12}, Case{16, 10, 24}}) {
        const EditView view = viewOf(761, c.zoom);
        EXPECT_EQ(view.tickCount(), c.count) << "zoom " << c.zoom;
        EXPECT_EQ(view.tickStep(), c.step) << "zoom " << c.zoom;
        EXPECT_EQ(view.windowLength(), 761 * c.zoom * kMsPerPixelAtZoom1);
    }
}

// The narrowest box, 10 px at zoom 1, shows only 200 ms, and even there the step may not fall to
// 0.
TEST(EditorRuler, EveryWidthKeepsAStepOfASecondAndTicksWithinTheLabels) {
    for (int width = 10; width <= 3000; width += 7)
        for (int zoom : {1, 2, 16}) {
            const EditView view = viewOf(width, zoom);
            ASSERT_GE(view.tickStep(), 1) << width << " px, zoom " << zoom;
            ASSERT_LE(view.tickCount(), kMaxTick) << width << " px, zoom " << zoom;
        }
    // A narrow box (4 s at zoom 1): ticks a second apart, the first on a whole second.
    EditView narrow = viewOf(200, 1);
    // The window now runs from 1500 to 5500 ms, so 2000 is its first whole second.
    narrow.setWindowStart(1500);
    EXPECT_EQ(narrow.tickStep(), 1);
    EXPECT_EQ(narrow.firstTick(), 2000);
    const std::vector<RulerTick> ticks = narrow.ticks();
    EXPECT_EQ(ticks.front().x, 25);  // 500 ms into a 4000 ms window of 200 px
    EXPECT_FALSE(ticks.back().visible) << "the last tick lies past the box";
}

// Keeping the head on its pixel means moving the window's start. Here the head is 250 px into a
// window that starts at 60,000; at zoom 2 a pixel is 40 ms, so the start becomes about 70,000. The
// 1 px tolerance allows for rounding.
TEST(EditorView, ZoomKeepsTheHeadInPlaceUnlessTheWindowHitsAnEnd) {
    EditView view = viewOf(761, 4, 600000);
    view.setWindowStart(60000);
    const int head = 80000;
    const int x = view.xOf(head);
    ASSERT_TRUE(view.zoomIn(head));
    EXPECT_EQ(view.zoom(), 2);
    EXPECT_NEAR(view.xOf(head), x, 1);
    // Starts as true so that the call has to clear it when the head keeps its pixel.
    bool moved = true;
    ASSERT_TRUE(view.zoomOut(head, &moved));
    EXPECT_FALSE(moved);
    EXPECT_EQ(view.zoom(), 4);
    EXPECT_NEAR(view.xOf(head), x, 1);

    // Near the start, zooming out stops at 0.
    view.setWindowStart(0);
    // The head is about 62 px in. At zoom 8 a pixel is 160 ms, which would put the start near
    // -5000, so it is held at 0 and the head moves.
    ASSERT_TRUE(view.zoomOut(5000, &moved));
    EXPECT_TRUE(moved);
    EXPECT_EQ(view.windowStart(), 0);
    // With the head at the sound's end, zooming in keeps the window inside the sound.
    view.setWindowStart(600000 - view.windowLength());
    // The window shrinks from 121,760 to 60,880 ms, and its start becomes 539,120.
    ASSERT_TRUE(view.zoomIn(600000));
    EXPECT_EQ(view.windowStart() + view.windowLength(), 600000);
    // Zoom 1 goes no further in; a window covering the sound no further out.
    EditView one = viewOf(761, 1, 600000);
    EXPECT_FALSE(one.zoomIn(0));
    EditView all = viewOf(761, 16, 30000);
    EXPECT_FALSE(all.zoomOut(0));
}

TEST(EditorView, ShortSoundsOpenZoomedInAndTheWindowFollowsTheHead) {
    EditView shortSound = viewOf(761, 16, 10000);
    shortSound.fitShortSound();
    EXPECT_EQ(shortSound.zoom(), 1);  // 15,220 ms ≤ 2 × 10,000
    EditView mid = viewOf(761, 8, 20000);
    // Zoom 4 would show 60,880 ms, more than twice the sound, so the zoom halves once more.
    mid.fitShortSound();
    EXPECT_EQ(mid.zoom(), 2);  // 30,440 ≤ 40,000

    EditView view = viewOf(761, 1, 600000);  // a 15,220 ms window
    EXPECT_FALSE(view.followHead(10000));
    EXPECT_TRUE(view.followHead(100000));
    EXPECT_EQ(view.windowStart(), 100000 - 7610);  // centred
    // Centring would put the start at 591,390 and the window's end past the sound.
    EXPECT_TRUE(view.followHead(599000));
    EXPECT_EQ(view.windowStart(), 600000 - 15220);  // the sound's last stretch
    EXPECT_TRUE(view.followHead(300000));
    EXPECT_TRUE(view.followHead(200000));
    EXPECT_EQ(view.windowStart(), 200000 - 5073);  // the head a third in
    // A third of the window before 3000 would be negative, so the start stops at 0.
    EXPECT_TRUE(view.followHead(3000));
    EXPECT_EQ(view.windowStart(), 0);
    EXPECT_NEAR(view.timeAt(380), 7600, 20);
}

// The largest int times 761 px and 20 ms would overflow, so the bound has to hold before that
// product is formed. The sound is as long as an int allows, so zoomOut() is refused by the zoom
// limit and not by a covered sound.
TEST(EditorView, AHugeZoomFromTheSettingsIsBoundedBeforeTheWindowIsCounted) {
    for (int setting : {kMaxZoom + 1, 1 << 20, std::numeric_limits<int>::max()}) {
        EditView view = viewOf(761, setting, std::numeric_limits<int>::max());
        EXPECT_EQ(view.zoom(), kMaxZoom);
        EXPECT_EQ(view.windowLength(), 761 * kMaxZoom * kMsPerPixelAtZoom1);
        EXPECT_FALSE(view.zoomOut(0));
        EXPECT_EQ(view.zoom(), kMaxZoom);
    }
}

TEST(EditorSpans, OverlapsWithSavedSpans) {
    // Sentences 0 and 2 hold spans; 1 is being saved; 3 has none.
    const std::vector<int> starts = {1000, -1, 5000, -1};
    const std::vector<int> ends = {2000, -1, 6000, -1};
    struct Case {
        int start, end;
        SpanRefusal refusal;
    };
    // Spans may touch but not share a millisecond. Sentence order counts as well: 7000 to 8000
    // overlaps nothing, yet sentence 1 may not lie after sentence 2.
    for (const Case c : {Case{2000, 5000, SpanRefusal::None},     // adjacent on both sides
                         Case{1999, 4000, SpanRefusal::Earlier},  // 1 ms into the earlier span
                         Case{2500, 5001, SpanRefusal::Later},    // 1 ms into the later span
                         Case{7000, 8000, SpanRefusal::Later}})   // wholly after a later span
        EXPECT_EQ(checkSpan(starts, ends, 1, c.start, c.end), c.refusal) << c.start << ".." << c.end;
    // Sentences without spans never refuse.
    EXPECT_EQ(checkSpan({-1, -1, -1}, {-1, -1, -1}, 1, 0, 100), SpanRefusal::None);
    EXPECT_EQ(checkSpan(starts, ends, 3, 6000, 9000), SpanRefusal::None);
    EXPECT_FALSE(refusalMessage(SpanRefusal::Earlier).isEmpty());
}

TEST(EditorTables, StatesKeysAndMouse) {
    const StateRow* idle = stateRow(kEditIdle);
    ASSERT_NE(idle, nullptr);
    EXPECT_STREQ(idle->statusText, "静止状态");
    EXPECT_EQ(cellOf(*idle, Element::Save), Cell::Clip);
    EXPECT_EQ(cellOf(*idle, Element::PlaySaved), Cell::Saved);
    const StateRow* repeating = stateRow(kEditRepeating);
    ASSERT_NE(repeating, nullptr);
    EXPECT_EQ(cellOf(*repeating, Element::Save), Cell::On);  // A saves while the span repeats
    EXPECT_EQ(cellOf(*repeating, Element::SetSegStart), Cell::Off);
    EXPECT_EQ(cellOf(*stateRow(kEditPlaying), Element::SetSegStart), Cell::On);  // E while playing
    EXPECT_EQ(cellOf(*stateRow(kEditPreview), Element::Stop), Cell::Kept);
    // A number that is no state gives null, so a caller with an unchecked state has to test the
    // row.
    EXPECT_EQ(stateRow(5), nullptr);

    EXPECT_EQ(clipRow(0).setSegStart, 1);
    EXPECT_EQ(clipRow(1).save, 0);
    EXPECT_EQ(clipRow(2).save, 1);

    const std::pair<char, const char*> keys[] = {
        {'A', "btSave"},      {'F', "btPlay"},         {'G', "btPlaySeg"},
        {'S', "btStop"},      {'C', "btPlaySaved"},    {'W', "btSetSegStart"},
        {'E', "btSetSegEnd"}, {'R', "btPlaySegStart"}, {'V', "btPlaySegEnd"}};
    for (const auto& [letter, button] : keys) {
        ASSERT_TRUE(keyCommand(letter).has_value()) << letter;
        EXPECT_STREQ(keyCommand(letter)->button, button);
    }
    EXPECT_FALSE(keyCommand('B').has_value());
    // A command letter is swallowed in small or capital form; b, which has no command, gets
    // through.
    EXPECT_TRUE(swallowedCharacter('a'));
    EXPECT_TRUE(swallowedCharacter('S'));
    EXPECT_FALSE(swallowedCharacter('b'));

    // The state decides along with the two flags: false, false repeats from the head when idle,
    // does nothing while playing and beeps while repeating.
    EXPECT_EQ(mouseAction(kEditIdle, true, false), MouseAction::MoveHead);
    EXPECT_EQ(mouseAction(kEditIdle, false, false), MouseAction::RepeatFromHead);
    EXPECT_EQ(mouseAction(kEditIdle, false, true), MouseAction::SetEndPreview);
    EXPECT_EQ(mouseAction(kEditPlaying, false, false), MouseAction::None);
    EXPECT_EQ(mouseAction(kEditRepeating, false, false), MouseAction::Beep);
    EXPECT_EQ(mouseAction(kEditRepeating, true, true), MouseAction::RepeatNewStart);
    EXPECT_EQ(mouseAction(kEditPreview, true, false), MouseAction::None);
    EXPECT_EQ(mouseAction(kEditPlayingSaved, false, true), MouseAction::None);
}

TEST(ImportChecks, OffsetsFromTheBoxes) {
    struct Case {
        const char* box;
        bool earlier;
        int offset;
    };
    // 12.5 gives 12 because halves go to the even number, while 12.6 gives 13; the direction
    // changes only the sign.
    for (const Case c :
         {Case{"300", true, -300}, Case{"300", false, 300}, Case{"", true, 0}, Case{"  ", false, 0},
          Case{"12.6", false, 13}, Case{"12.6", true, -13}, Case{"12.5", false, 12},
          Case{"250ms", false, 250}, Case{"abc", true, 0}, Case{" 40 ", true, -40}})
        EXPECT_EQ(offsetFromBox(QString::fromUtf8(c.box), c.earlier), c.offset) << c.box;
}

TEST(ImportChecks, BoxesInOrderAndTheLessonName) {
    EXPECT_EQ(newLessonProblem("", "", ""), QString::fromUtf8("您还没有指定MP3文件"));
    EXPECT_EQ(newLessonProblem("a.mp3", "", ""), QString::fromUtf8("您还没有指定LRC文件"));
    EXPECT_EQ(newLessonProblem("a.mp3", "a.lrc", ""), QString::fromUtf8("您还没有指定书名"));
    EXPECT_TRUE(
        newLessonProblem("a.mp3", "a.lrc", "a:b").startsWith(QString::fromUtf8("课文名必须能够为文件名")));
    EXPECT_TRUE(newLessonProblem("a.mp3", "a.lrc", "Unit 1, part 2").isEmpty());
    // One name for each of the nine forbidden characters.
    for (const char* bad : {"a:b", "a?b", "a/b", "a\\b", "a*b", "a<b", "a>b", "a|b", "a\"b"})
        EXPECT_FALSE(isValidLessonName(bad)) << bad;
}

TEST(ImportChecks, LineFileKeepsNonBlankLinesAsTheyStand) {
    const QByteArray file =
        lineFileFromLines({"  Hello there.  ", "   ", "", "\t", QString::fromUtf8("早上好"), "x"}, 48992);
    // The three Chinese characters take two bytes each in the ANSI code page, and the dropped
    // lines leave no CR LF behind.
    EXPECT_EQ(file, QByteArray("  Hello there.  \r\n\xD4\xE7\xC9\xCF\xBA\xC3\r\nx\r\n"));
    EXPECT_TRUE(lineFileFromLines({" ", ""}, 48992).isEmpty());
    // The limit counts the text alone; CR LF is added after the cut.
    EXPECT_EQ(lineFileFromLines({"abcdef"}, 3), QByteArray("abc\r\n"));
}

}  // namespace
}  // namespace userlesson
