// The lesson player's layout and keys, as tables.
#include <gtest/gtest.h>

#include <Qt>

#include <set>
#include <string>

#include "lesson/lesson_keys.h"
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

TEST(LessonKeys, KeysActWhenTheirButtonIsEnabled) {
    std::set<std::string> enabled{"btPlay", "btStop", "btPrev", "btPlaySentence", "btABRepeatA", "btSpeak"};
    KeyState s;
    s.enabled = [&](const char* tag) { return enabled.count(tag) > 0; };
    struct Case {
        int key;
        bool alt;
        KeyCommand command;
        bool swallow;
    };
    const Case cases[] = {
        {Qt::Key_F, false, KeyCommand::Play, false},
        {Qt::Key_G, false, KeyCommand::PlaySentence, false},
        {Qt::Key_Return, false, KeyCommand::PlaySentence, false},
        {Qt::Key_A, false, KeyCommand::ABRepeatA, false},
        {Qt::Key_A, true, KeyCommand::Speak, false},
        {Qt::Key_S, false, KeyCommand::Stop, false},
        {Qt::Key_S, true, KeyCommand::None, false},  // btSpell disabled
        {Qt::Key_H, false, KeyCommand::Prev, true},
        {Qt::Key_J, false, KeyCommand::None, true},  // swallowed though btNext is disabled
        {Qt::Key_H, true, KeyCommand::ToggleMarks, true},
        {Qt::Key_PageUp, false, KeyCommand::None, false},
        {Qt::Key_R, false, KeyCommand::None, false},
        {Qt::Key_L, false, KeyCommand::Forward, false},
        {Qt::Key_Home, false, KeyCommand::SentenceHead, false},
        {Qt::Key_Q, false, KeyCommand::None, false},  // recitation off
        {Qt::Key_C, false, KeyCommand::ShowCurrentEnglish, false},
        {Qt::Key_F11, false, KeyCommand::None, false},  // English shown
        {Qt::Key_E, true, KeyCommand::None, false},     // mixed with English shown
    };
    for (const Case& c : cases) {
        s.alt = c.alt;
        const KeyDecision d = lessonKey(c.key, s);
        EXPECT_EQ(d.command, c.command) << c.key << " alt " << c.alt;
        EXPECT_EQ(d.swallow, c.swallow) << c.key;
    }
    s.alt = false;
    s.thinking = true;
    s.showEnglish = false;
    s.mixLayout = false;
    EXPECT_EQ(lessonKey(Qt::Key_Q, s).command, KeyCommand::RevealNextWord);
    EXPECT_EQ(lessonKey(Qt::Key_F11, s).command, KeyCommand::ToggleAutoEnglish);
    s.alt = true;
    EXPECT_EQ(lessonKey(Qt::Key_E, s).command, KeyCommand::HighlightChinese);
}

}  // namespace
}  // namespace lesson
