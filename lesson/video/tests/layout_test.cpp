#include <gtest/gtest.h>

#include "lesson/video/video_layout.h"

using namespace lesson::video;

namespace {

void expectRect(const TwipRect& r, float left, float top, float width, float height, const char* what) {
    EXPECT_FLOAT_EQ(r.left, left) << what;
    EXPECT_FLOAT_EQ(r.top, top) << what;
    EXPECT_FLOAT_EQ(r.width, width) << what;
    EXPECT_FLOAT_EQ(r.height, height) << what;
}

}  // namespace

TEST(ArrangeScriptWindow, PlacesPictureSplitterPaneAndCoverAtBothScreenScales) {
    struct Case {
        int twipsPerPixel;
        bool bottom;
        TwipRect player, splitter, pane;
    } cases[] = {
        // The design window, 12015 × 9135, at 15 twips a pixel.
        {15, true, {60, 2265, 11925, 4580}, {60, 6845, 11925, 60}, {60, 6905, 11925, 2200}},
        {15, false, {60, 2265, 7950, 6825}, {8010, 2265, 60, 6825}, {8070, 2265, 3885, 6825}},
        // At 12 twips a pixel every design distance is four fifths.
        {12, true, {60, 2262, 11943, 4582}, {60, 6844, 11943, 48}, {60, 6892, 11943, 2219}},
        {12, false, {60, 2262, 7962, 6837}, {8022, 2262, 48, 6837}, {8070, 2262, 3897, 6837}},
    };
    for (const Case& c : cases) {
        ScriptLayoutInput in;
        in.twipsPerPixel = c.twipsPerPixel;
        const ScriptLayout l = arrangeScriptWindow(in, c.bottom);
        SCOPED_TRACE(testing::Message() << c.twipsPerPixel << (c.bottom ? " below" : " right"));
        expectRect(l.player, c.player.left, c.player.top, c.player.width, c.player.height, "picture");
        expectRect(l.splitter, c.splitter.left, c.splitter.top, c.splitter.width, c.splitter.height,
                   "splitter");
        expectRect(l.pane, c.pane.left, c.pane.top, c.pane.width, c.pane.height, "pane");
        expectRect(l.cover, c.pane.left, c.pane.top, c.pane.width, c.pane.height, "cover");
    }
    EXPECT_EQ(scaleTwips(90, 12), 72);
    EXPECT_EQ(scaleTwips(45, 12), 36);
}

TEST(ArrangeScriptWindow, AWindowSmallerThanItsMarginsGivesEmptyControlsNotNegativeOnes) {
    ScriptLayoutInput in;
    in.windowWidth = 60;
    in.windowHeight = 2000;  // above the picture's top
    const ScriptLayout l = arrangeScriptWindow(in, true);
    EXPECT_LT(l.pane.height, 0);  // the twips say so ...
    const PixelRect pane = toPixels(l.pane, 15);
    EXPECT_EQ(pane.height, 0);  // ... the widget gets an empty size
    EXPECT_EQ(pane.width, 0);
    // Pixels once, halves to even.
    EXPECT_EQ(toPixels({22.5f, 37.5f, 52.5f, 7.5f}, 15).left, 2);    // 1.5 -> 2
    EXPECT_EQ(toPixels({22.5f, 37.5f, 52.5f, 7.5f}, 15).top, 2);     // 2.5 -> 2
    EXPECT_EQ(toPixels({22.5f, 37.5f, 52.5f, 7.5f}, 15).width, 4);   // 3.5 -> 4
    EXPECT_EQ(toPixels({22.5f, 37.5f, 52.5f, 7.5f}, 15).height, 0);  // 0.5 -> 0
}

TEST(SplitterDrag, MovesTheSharedEdgeWithinItsLimits) {
    // Subtitles below, the pane 500 twips high.
    ScriptLayout below{{60, 2265, 11925, 6000}, {60, 8265, 11925, 60}, {60, 8325, 11925, 500}, {}};
    EXPECT_FALSE(dragSplitter(below, true, 40));  // within the splitter: nothing moves
    EXPECT_TRUE(dragSplitter(below, true, 60 + 300));
    EXPECT_FLOAT_EQ(below.pane.height, 200);
    EXPECT_FLOAT_EQ(below.pane.top, 8625);
    EXPECT_FLOAT_EQ(below.pane.bottom(), 8825);  // the pane keeps its bottom edge
    EXPECT_FLOAT_EQ(below.player.height, 6300);
    EXPECT_FLOAT_EQ(below.splitter.top, 8565);
    EXPECT_FLOAT_EQ(below.cover.top, below.pane.top);   // the cover stays over the pane
    EXPECT_FALSE(dragSplitter(below, true, 60 + 100));  // the pane is at its limit
    EXPECT_TRUE(dragSplitter(below, true, -1000));      // the picture is well above 1500
    EXPECT_FLOAT_EQ(below.pane.height, 1200);

    // Subtitles right, the picture 1600 twips wide.
    ScriptLayout right{{60, 2265, 1600, 6825}, {1660, 2265, 60, 6825}, {1720, 2265, 9000, 6825}, {}};
    EXPECT_TRUE(dragSplitter(right, false, -400));
    EXPECT_FLOAT_EQ(right.player.width, 1200);
    EXPECT_FLOAT_EQ(right.pane.left, 1320);
    EXPECT_FLOAT_EQ(right.pane.width, 9400);
    EXPECT_FALSE(dragSplitter(right, false, -10));  // the picture is at its limit
    right.pane.width = 1200;
    EXPECT_FALSE(dragSplitter(right, false, 500));  // a pane 1200 wide does not shrink
}

TEST(VideoStrip, RunsNearlyTheWholeWidthWithTheStatusRowUnderIt) {
    const StripPlaces p = placeStrip(12015, 15);
    EXPECT_FLOAT_EQ(p.waveWidth, 11630);
    EXPECT_FLOAT_EQ(p.statusTop, 2025);
    EXPECT_FLOAT_EQ(p.hiddenInfoTop, 2625);
}
