// The main window's layout rule: panes at every size, the three heights and
// the border tiles of an edge.
#include <gtest/gtest.h>

#include "player/main/main_layout.h"
#include "player/window/border_tiles.h"

using namespace main_layout;
using namespace border_tiles;

TEST(MainLayout, PanesFollowTheWindowWidthAndFillItsHeight) {
    Input in;
    in.height = *formHeight(2, false, statusTop(kWaveGraph.height()));  // the script pane's height
    Places p = place(in);
    EXPECT_EQ(p.waveGraph, QRect(16, 92, 767, 51));
    EXPECT_EQ(p.marks, QRect(16, 142, 767, 9));
    EXPECT_EQ(p.whole, QRect(16, 150, 767, 11));
    EXPECT_EQ(p.statusTop, 164);
    EXPECT_EQ(p.script, QRect(16, 182, 767, 388));  // under the status row, as designed
    EXPECT_GE(p.script.top(), p.statusTop + kStatusHeight);
    EXPECT_LT(p.speed.right(), kDictateBox.x());  // in the button row, clear of the status row
    EXPECT_LT(p.speed.bottom(), p.waveGraph.top());
    EXPECT_EQ(p.adv.width(), 767);
    EXPECT_EQ(p.web.width(), 792);
    EXPECT_FALSE(p.video);
    EXPECT_EQ(p.closeLeft, 800 - 34);
    EXPECT_EQ(p.helpLeft, 800 - 98);
    // The start page at the height the program gives it.
    in.height = *formHeight(1, true, p.statusTop);
    EXPECT_EQ(place(in).adv, QRect(16, 92, 767, 406));

    // Sizes that a window manager imposes, and maximised: the web panes run to 8
    // pixels above the bottom.
    struct Row {
        int width, height;
        bool maximised;
    } rows[] = {{1000, 650, false}, {1366, 768, false}, {800, 600, false}, {1600, 1000, true}};
    for (const Row& row : rows) {
        in.width = row.width;
        in.height = row.height;
        in.maximised = row.maximised;
        p = place(in);
        EXPECT_EQ(p.waveGraph.width(), row.width - 17 - 16) << row.width;
        EXPECT_EQ(p.script.height(), row.height - 182 - 8) << row.width << "x" << row.height;
        EXPECT_EQ(p.adv.height(), row.height - 92 - 8) << row.width << "x" << row.height;
        EXPECT_EQ(p.listen, p.script);
    }
    // A pane that would get less than 30 twips keeps the height it had when maximised,
    // and takes its designed height otherwise.
    in.height = 169;
    in.currentScriptHeight = 123;
    EXPECT_EQ(place(in).script.height(), 123);
    in.maximised = false;
    EXPECT_EQ(place(in).script.height(), kScript.height());

    // A video: a 20-pixel waveform, the picture under the status row.
    in = Input{};
    in.video = true;
    in.waveHeight = kVideoWaveHeight;
    p = place(in);
    EXPECT_EQ(p.statusTop, 92 + 20 - 1 + 9 - 1 + 11 + 3);
    ASSERT_TRUE(p.video);
    EXPECT_EQ(p.video->top(), p.statusTop + kStatusHeight + 1);
    EXPECT_EQ(p.video->left(), 3);
    EXPECT_EQ(p.video->width(), 800 - 6);
    EXPECT_EQ(p.video->bottom() + 1, 600 - 3);
}

TEST(MainLayout, TheThreeHeights) {
    EXPECT_EQ(formHeight(0, false, 164), 164 + kStatusHeight + 4);
    EXPECT_EQ(formHeight(1, true, 164), 92 + 406 + 8);
    EXPECT_EQ(formHeight(1, false, 164), 92 + 234 + 8);
    EXPECT_EQ(formHeight(2, false, 164), 182 + 388 + 8);
    EXPECT_FALSE(formHeight(3, false, 164));
}

TEST(MainLayout, BorderTilesCoverTheEdgeBelowTheDesignedTile) {
    // A tile 97 pixels long from 454: the rest of the edge in whole tiles, truncated toward zero.
    struct Row {
        int total;
        std::optional<int> tiles;
    } rows[] = {
        {600, 1},  // remainder 49: n = 0, tile 1 still shows
        {454 + 97 + 4 * 97, 5},
        {454 + 97 - 50, 1},              // a small negative remainder: n = 0
        {454 + 97 - 97, 0},              // n = -1 hides them all
        {454 + 97 - 194, std::nullopt},  // n = -2 leaves them as they are
        {100000, kMaxTiles},
    };
    for (const Row& row : rows) EXPECT_EQ(extraTiles(454, 97, row.total), row.tiles) << row.total;
}
