// The lesson player's rules over the player core: its status rows, Next and
// Prev over entries with and without sound, commands without a current
// sentence, and where the end of play leaves the position.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "lesson/lesson_policy.h"

namespace lesson {
namespace {

using namespace player;
using player::test::CoreRig;
using player::test::spokenMedium;

const QStringList kLessonTags{
    "btPlay",      "btAutoRepeat",   "btRepeatSentence", "btPlaySentence", "btPrev",        "btNext",
    "btABRepeatA", "btABRepeatB",    "btStop",           "btPause",        "btDigest",      "btLarger",
    "btSmaller",   "btBrowse",       "btSpell",          "btSpeak",        "btWordSummary", "btThink",
    "btSetting",   "btStopThinking", "cbSpeed",          "btMarkSentence"};

struct LessonRig : CoreRig {
    explicit LessonRig(const LessonPolicy& policy) : CoreRig(policy) {
        for (const QString& tag : kLessonTags) view.buttons[tag] = false;
    }
    // Title, sentence 0, an entry without sound, sentences 1 and 2 (as book entries 0..4).
    void openTitledLesson() {
        ASSERT_TRUE(core.SetFileName(spokenMedium().mp3));
        state.g_nFileLength = core.GetFileLength() - 450;
        const auto& sp = spokenMedium().spans;
        core.breaks().assign({-1, sp[0].first, -1, sp[1].first, sp[2].first},
                             {-1, sp[0].second, -1, sp[1].second, sp[2].second});
        state.g_nFirstSentenceNo = 1;
        state.g_nLessonSentenceNum = 5;
        core.FitWindowToMedium();
        core.SetStatus(kStatusIdle);
    }
};

TEST(LessonPolicy, StatusRowsFollowTheTableAndRecitation) {
    LessonPolicy policy;
    bool reciting = false;
    policy.setRecitationQuery([&] { return reciting; });
    LessonRig rig(policy);
    rig.state.g_nLessonSentenceNum = 3;
    struct Row {
        int status;
        bool reciting;
        const char* on;   // tags enabled after the change
        const char* off;  // tags disabled after it
        QString text;
    };
    const Row rows[] = {
        {kStatusNoFile, false, "", "btPlay btAutoRepeat btStop btDigest cbSpeed btSpell", ""},
        {kStatusIdle, false, "btPlay btAutoRepeat btRepeatSentence btPrev btDigest cbSpeed btSpell btThink",
         "btStop btPause btABRepeatB", QString::fromUtf8("静止状态")},
        {kStatusPlaying, false, "btStop btPause btPrev btNext btLarger",
         "btPlay btDigest btSpell btRepeatSentence", QString::fromUtf8("正在播放声音文件（正常播放状态）")},
        {kStatusRepeating, false, "btPlay btDigest btStop", "btAutoRepeat btRepeatSentence",
         QString::fromUtf8("正在自由复读")},
        {kStatusAutoRepeat, false, "btStop btPrev btPlaySentence", "btPlay btDigest btABRepeatB",
         QString::fromUtf8("正在自动逐句复读")},
        {kStatusPreview, false, "", "btPrev btNext btPlaySentence btLarger",
         QString::fromUtf8("正在进行声音预览")},
    };
    for (const Row& row : rows) {
        reciting = row.reciting;
        rig.core.SetStatus(row.status);
        for (const QString& tag : QString(row.on).split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(rig.view.isButtonEnabled(tag)) << row.status << " " << tag.toStdString();
        for (const QString& tag : QString(row.off).split(' ', Qt::SkipEmptyParts))
            EXPECT_FALSE(rig.view.isButtonEnabled(tag)) << row.status << " " << tag.toStdString();
        EXPECT_EQ(rig.view.label(PlayerLabel::Status), row.text) << row.status;
    }

    // Idle while recitation runs: btPlay and the learning buttons keep their state,
    // automatic repeat is off and the stop button of recitation on.
    rig.core.SetStatus(kStatusPlaying);
    reciting = true;
    rig.core.SetStatus(kStatusIdle);
    EXPECT_FALSE(rig.view.isButtonEnabled("btPlay"));
    EXPECT_FALSE(rig.view.isButtonEnabled("btSpell"));
    EXPECT_FALSE(rig.view.isButtonEnabled("btAutoRepeat"));
    EXPECT_TRUE(rig.view.isButtonEnabled("btStopThinking"));

    // A lesson without entries has no automatic repeat.
    reciting = false;
    rig.state.g_nLessonSentenceNum = 0;
    rig.core.SetStatus(kStatusIdle);
    EXPECT_FALSE(rig.view.isButtonEnabled("btAutoRepeat"));
}

TEST(LessonPolicy, NextAndPrevStepOverEntriesWithoutSound) {
    LessonPolicy policy;
    LessonRig rig(policy);
    rig.openTitledLesson();
    EXPECT_EQ(rig.core.GetFirstSndSentenceNo(), 1);
    rig.core.SetCurSentenceEx(1);
    rig.core.btNext_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 3);  // entry 2 has no sound
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);  // back over entry 2, never onto a start of -1
    EXPECT_GE(rig.state.g_nCurPos, 0);
    EXPECT_EQ(rig.view.beeps, 0);
    rig.core.btPrev_Click();  // the first sentence: a beep
    EXPECT_EQ(rig.view.beeps, 1);
    rig.core.SetCurSentenceEx(4);
    rig.core.btNext_Click();  // the last sentence with sound: a beep
    EXPECT_EQ(rig.view.beeps, 2);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 4);

    // Next during a sentence repeat starts automatic repeat; Prev during one ends idle.
    rig.core.SetCurSentenceEx(1);
    rig.core.btRepeatSentence_Click();
    EXPECT_EQ(rig.state.g_nRepeatStartPos, spokenMedium().spans[0].first + 200);
    rig.core.btNext_Click();
    EXPECT_EQ(rig.status(), kStatusAutoRepeat);
    rig.core.btStop_Click();
    rig.core.btRepeatSentence_Click();
    rig.core.btPrev_Click();
    EXPECT_EQ(rig.status(), kStatusIdle);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
}

TEST(LessonPolicy, SentenceCommandsWithoutACurrentSentenceBeepAndNeverSeekBelowZero) {
    LessonPolicy policy;
    LessonRig rig(policy);
    rig.openTitledLesson();
    rig.core.SetCurSentenceEx(3);
    const int pos = rig.state.g_nCurPos;
    rig.core.SetCurSentenceEx(0);  // the title: current, but the position stays
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 0);
    EXPECT_EQ(rig.state.g_nCurPos, pos);
    rig.core.SetCurSentenceEx(-1);
    EXPECT_EQ(rig.state.g_nCurPos, pos);
    rig.core.btRepeatSentence_Click();
    rig.core.btAutoRepeat_Click();
    rig.core.btPlaySentence_click();
    rig.core.ToSentenceHead();
    EXPECT_EQ(rig.view.beeps, 3);
    EXPECT_EQ(rig.status(), kStatusIdle);
    EXPECT_EQ(rig.state.g_nCurPos, pos);
}

TEST(LessonPolicy, EndOfPlayGoesToTheFirstSentenceWithSound) {
    LessonPolicy policy;
    LessonRig rig(policy);
    rig.openTitledLesson();
    EXPECT_EQ(policy.endOfPlayPosition(rig.core), spokenMedium().spans[0].first);
    rig.core.breaks().assign({-1, -1}, {-1, -1});
    rig.state.g_nLessonSentenceNum = 2;
    EXPECT_EQ(policy.endOfPlayPosition(rig.core), 0);  // no entry with sound: the sound's start
    rig.state.g_nLessonSentenceNum = 0;
    EXPECT_EQ(policy.endOfPlayPosition(rig.core), 20);
}

}  // namespace
}  // namespace lesson
