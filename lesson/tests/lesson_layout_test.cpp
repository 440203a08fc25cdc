// The lesson player's layout, as tables.
#include <gtest/gtest.h>

#include <Qt>

#include "lesson/lesson_layout.h"

namespace lesson {
namespace {

TEST(LessonLayout, DesignSizeGivesTheDesignPlaces) {
    // 800 x 600 pixels: strip and pane 633 wide (to 783), pane bottom at 560.
    const SizedLayout l = sizedLayout(800, 600);
    EXPECT_EQ(l.waveGraph, QRect(150, 92, 633, 51));
    EXPECT_EQ(l.marks.top(), 142);
    EXPECT_EQ(l.wholeFile.top(), 150);
    EXPECT_EQ(l.script, QRect(150, 168, 633, 392));
    EXPECT_EQ(l.info0.topLeft(), QPoint(625, 573));
    EXPECT_EQ(l.hotkey.left(), 706);
    EXPECT_EQ(l.winMin, 723);
    EXPECT_EQ(l.winMaxOrNormal, 746);
    EXPECT_EQ(l.winClose, 766);
    EXPECT_EQ(l.winHelp, 702);
    // Maximised on a wide screen: only widths and the bottom follow.
    const SizedLayout wide = sizedLayout(20000, 1080);
    EXPECT_EQ(wide.waveGraph.top(), 92);
    EXPECT_EQ(wide.script.bottom() + 1, 1080 - 40);
}

TEST(LessonLayout, ToolTipsKeepTheirLineBreaks) {
    EXPECT_EQ(toolTipOf("btPause"), QString::fromUtf8("暂停(快捷键：D\n)"));
    EXPECT_EQ(toolTipOf("btStop"), QString::fromUtf8("停止(快捷键：S\n)"));
    EXPECT_EQ(toolTipOf("btRepeatSentence"), QString::fromUtf8("复读当前句(快捷键：R\n)"));
    EXPECT_FALSE(toolTipOf("btNext").contains('\n'));
}

}  // namespace
}  // namespace lesson
