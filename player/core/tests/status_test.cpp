// SetStatus: the rows of the main window, its texts and effects, the button
// groups and the indicators.
#include <gtest/gtest.h>

#include "core_fixture.h"

using namespace player;
using namespace player::test;

namespace {

// A CoreRig on the virtual clock that isolates what a status does to the buttons. enter() turns on
// the buttons the view knows and then calls SetStatus, so a tag that is off afterwards was turned
// off by the status. enabledTags() joins the tags still on in the order of the view's container,
// and the expected strings below are written in that same order.
struct StatusRig : CoreRig {
    StatusRig() : CoreRig(defaultPolicy(), ManualClock::Pace::Virtual) {}
    // Enters status code for a medium of `sentences` sentences, every button enabled before.
    void enter(int code, int sentences) {
        // The count has to be in the state before SetStatus runs, because the idle row depends on
        // it.
        state.g_nSentenceCount = sentences;
        for (auto& [tag, enabled] : view.buttons) enabled = true;
        core.SetStatus(code);
    }
    QString enabledTags() const {
        QStringList tags;
        for (const auto& [tag, enabled] : view.buttons)
            if (enabled) tags << tag;
        return tags.join(' ');
    }
};

}  // namespace

TEST(StatusRows, EachStatusLeavesItsButtonsAsTheMainWindowShowsThem) {
    StatusRig rig;
    // Buttons that stay enabled after entering each status from "all enabled",
    // for a medium of two sentences (left-alone buttons stay enabled).
    struct Case {
        int status;
        const char* enabled;
    } cases[] = {
        {0, "btOpenFile"},
        {1,
         "btABRepeatA btAutoRepeat btCloseFile btDigest btLarger btManageSentence btNext btPlay "
         "btPlaySentence "
         "btPrev btRepeatSentence btSeperate btSmaller lsSentence"},
        {2,
         "btABRepeatA btFastBackward btFastForward btLarger btNext btPause btPlaySentence btPrev btSeperate "
         "btSmaller btStop"},
        {3,
         "btABRepeatA btContrastWave btDigest btLarger btNext btPause btPlay btPlaySentence btPrev "
         "btRecordMic "
         "btSmaller btStop"},
        {5,
         "btABRepeatA btCloseFile btContrastWave btManageSentence btOpenFile btPause btPlaySentence "
         "btRecordMic btSeperate btStop"},
        {11,
         "btABRepeatA btCloseFile btLarger btNext btOpenFile btPause btPlaySentence btPrev btSmaller btStop"},
        // The preview disables the "most" group on top of its row.
        {14, "btABRepeatA btCloseFile btContrastWave btOpenFile btPause btRecordMic btStop"},
    };
    // One rig goes through all the rows, so it is enter() turning the buttons on again that keeps
    // a row from inheriting the buttons of the one before.
    for (const Case& c : cases) {
        rig.enter(c.status, 2);
        EXPECT_EQ(rig.enabledTags(), c.enabled) << c.status;
        EXPECT_EQ(rig.state.g_nPlayerStatus, c.status);
    }
}

// A count of 1 turns off four commands that the idle row leaves on for two sentences, while play,
// previous and next stay available.
TEST(StatusRows, OneSentenceLeavesTheSentenceCommandsOffWhenIdle) {
    StatusRig rig;
    rig.enter(kStatusIdle, 1);
    for (const char* tag : {"btAutoRepeat", "btRepeatSentence", "btPlaySentence", "lsSentence"})
        EXPECT_FALSE(rig.view.isButtonEnabled(tag)) << tag;
    for (const char* tag : {"btPlay", "btPrev", "btNext"}) EXPECT_TRUE(rig.view.isButtonEnabled(tag)) << tag;
}

// Calls SetStatus directly instead of enter(), which would turn the buttons on again and wipe out
// what the repeat had left.
TEST(StatusRows, PlayingAfterARepeatKeepsWhatTheRepeatLeft) {
    StatusRig rig;
    rig.state.g_nSentenceCount = 3;
    rig.core.SetStatus(kStatusRepeating);
    // Turned off by hand, so that the checks after playing do not depend on what the repeat row
    // itself does to these four.
    for (const char* tag : {"btPrev", "btNext", "btABRepeatA", "btPlaySentence"})
        rig.view.buttons[tag] = false;
    rig.core.SetStatus(kStatusPlaying);
    for (const char* tag : {"btPrev", "btNext", "btPlaySentence"})
        EXPECT_FALSE(rig.view.isButtonEnabled(tag));
    // Playing clears the span state, which enables A again.
    EXPECT_TRUE(rig.view.isButtonEnabled("btABRepeatA"));
}

TEST(StatusRows, TextsWaveformAndTheHiddenWaveWhilePlaying) {
    StatusRig rig;
    rig.state.g_nViewWave = 0;
    const std::pair<int, const char*> texts[] = {{0, ""},
                                                 {1, "状态：静止"},
                                                 {2, "状态：正常播放"},
                                                 {3, "状态：自由复读"},
                                                 {5, "状态：跟读对比"},
                                                 {11, "状态：自动逐句复读"},
                                                 {14, "状态：预览"}};
    for (const auto& [code, text] : texts) {
        rig.enter(code, 2);
        EXPECT_EQ(rig.view.label(PlayerLabel::Status), QString::fromUtf8(text));
        // With g_nViewWave at 0 status 2 hides the waveform and the other codes checked show it;
        // for the preview, 14, its visibility is left open.
        if (code != 14) {
            EXPECT_EQ(rig.view.shown(PlayerItem::WaveGraph), code != 2) << code;
        }
        EXPECT_EQ(rig.view.statuses.back(), code);
    }
    rig.enter(kStatusIdle, 2);
    EXPECT_TRUE(rig.view.waveEnabled && rig.view.wholeEnabled);
    // The whole-file bar was enabled by the idle status just before, so the order of these entries
    // matters.
    rig.enter(kStatusPreview, 2);
    EXPECT_FALSE(rig.view.waveEnabled);
    EXPECT_TRUE(rig.view.wholeEnabled);  // the preview leaves the whole-file bar alone
    rig.enter(kStatusAutoRepeat, 2);
    EXPECT_FALSE(rig.view.waveEnabled || rig.view.wholeEnabled);
    // A code without a row is only stored.
    const auto statuses = rig.view.statuses.size();
    // The state takes the new code, but the view must not be told: its list of statuses, counted
    // just above, may not grow.
    rig.core.SetStatus(18);
    EXPECT_EQ(rig.state.g_nPlayerStatus, 18);
    EXPECT_EQ(rig.view.statuses.size(), statuses);
}

TEST(StatusRows, RepeatStatusNamesTheSpan) {
    StatusRig rig;
    // 61250 ms reads 01:01:2, that is 1 minute, 1 second and 2 tenths. The length is 63500 − 61250
    // = 2250 ms, shown as 00:02:2.
    rig.state.g_nRepeatStartPos = 61250;
    rig.state.g_nRepeatEndPos = 63500;
    rig.enter(kStatusRepeating, 2);
    EXPECT_EQ(rig.view.label(PlayerLabel::RepeatStatus),
              QString::fromUtf8("复读起点 01:01:2 长度 00:02:2  终点01:03:5"));
    EXPECT_TRUE(rig.view.shown(PlayerItem::RepeatStatusLabel));
    rig.enter(kStatusIdle, 2);
    EXPECT_FALSE(rig.view.shown(PlayerItem::RepeatStatusLabel));
}

TEST(Indicators, TimeIsWrittenOnlyWhenItChangesAndEmptiedByMinusOne) {
    StatusRig rig;
    // Taken as a baseline, since the label may have been written before the test begins; the three
    // calls below may add one write in total.
    const int writes = rig.view.labelWrites[PlayerLabel::Position];
    rig.core.IndicateTime(61250);
    rig.core.IndicateTime(61250);
    // Tenths are cut, not rounded: 299 ms still gives the digit 2, so the text equals that of
    // 61250 and is not written again.
    rig.core.IndicateTime(61299);  // the same tenth
    EXPECT_EQ(rig.view.labelWrites[PlayerLabel::Position], writes + 1);
    EXPECT_EQ(rig.view.label(PlayerLabel::Position), QString::fromUtf8("当前位置 01:01:2"));
    rig.core.IndicateTime(-1);
    EXPECT_EQ(rig.view.label(PlayerLabel::Position), QString());
    rig.core.IndicateRecordTime(3000);
    EXPECT_EQ(rig.view.label(PlayerLabel::RecordTime), QString::fromUtf8("录音时间:00:03:0"));
}

TEST(ButtonGroups, PauseSavesFiveButtonsAndFreezesTheFastOnes) {
    StatusRig rig;
    rig.enter(kStatusPlaying, 2);
    // One button known to be on and one known to be off: without both, a restore that simply
    // enabled everything would pass as well.
    ASSERT_TRUE(rig.view.isButtonEnabled("btStop"));
    ASSERT_FALSE(rig.view.isButtonEnabled("btPlay"));
    rig.core.DisableAllButtons();
    for (const char* tag : {"btAutoRepeat", "btStop", "btRepeatSentence", "btDigest", "btPlay",
                            "btFastBackward", "btFastForward"})
        EXPECT_FALSE(rig.view.isButtonEnabled(tag)) << tag;
    // Restoring brings back the state from before the disabling, so btPlay, which was off while
    // playing, has to stay off.
    rig.core.RestoreAllButtons();
    EXPECT_TRUE(rig.view.isButtonEnabled("btStop"));
    EXPECT_FALSE(rig.view.isButtonEnabled("btPlay"));
    EXPECT_TRUE(rig.view.isButtonEnabled("btFastForward"));
    // A tag the window lacks changes nothing and reads as disabled.
    rig.core.MyEnableButton("btNoSuchButton", true);
    EXPECT_FALSE(rig.core.MyIsButtonEnabled("btNoSuchButton"));
}
