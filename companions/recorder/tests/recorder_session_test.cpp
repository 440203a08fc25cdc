// The recorder's rules without a window: the enabling table per state, times,
// ruler and head, the settings with their defaults and bad values, the format
// label and the length panel.
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "recorder_session.h"
#include "recorder_state.h"
#include "test_env.h"

namespace {

using namespace recorder;

// Checks the recorder's rules by writing the session's fields and the recorder's globals directly
// and comparing what the functions return. The session tests cover what depends on the state, the
// figures tests the conversions from numbers to texts and positions, and the settings test the way
// from stored strings to a recording format. The globals outlive a single test, so a test sets the
// ones it depends on, or reads the settings anew from a fresh TempHome.
TEST(RecorderSession, EnablingPerState) {
    // Columns: 0, 2, 6 with the temporary file, 6 with a named file, 9.
    const struct {
        const char* key;
        const char* states;  // E or D in the order above
    } expected[] = {
        {"btOpenAppend", "EDDDD"},
        {"btCloseFile", "DDDED"},
        {"btSaveTape", "DDEDD"},
        {"btLearn", "DDEED"},
        {"btRecordTape", "EDEED"},
        {"btClear", "DDEDD"},
        {"btPlayFile", "DDEED"},
        {"btStop", "DEDDE"},
        {"btPause", "DEDDE"},
        {"btToHead", "DDEED"},
        {"btSetting", "EDDDD"},
        {"btExit", "EDEED"},
        {"btGotoRecordStartPos", "DDEED"},
    };
    RecorderSession s;
    for (const auto& row : expected) {
        // The state is assigned directly because SetStatus(kIdle) would reset m_nRecordStartPos,
        // and the 5 passed in is needed for btGotoRecordStartPos to come out enabled. In these
        // flags -1 means true and 0 false.
        const auto at = [&](int status, int temp, int recordStart) {
            s.m_bIsTempFile = temp;
            s.m_nRecordStartPos = recordStart;
            s.m_nStatus = status;
            // value() throws when a button has no rule for the state, so a missing entry fails the
            // test instead of passing as D.
            return s.enabledInStatus(row.key).value() ? 'E' : 'D';
        };
        const std::string got = {at(kIdle, -1, 5), at(kPlaying, -1, 5), at(kFileOnTape, -1, 5),
                                 at(kFileOnTape, 0, 5), at(kRecording, -1, 5)};
        EXPECT_EQ(got, row.states) << row.key;
    }
    s.m_nStatus = kFileOnTape;
    s.m_nRecordStartPos = 0;
    // The star reads the answer, here a no; the checks below without it ask whether there is an
    // answer at all.
    EXPECT_FALSE(*s.enabledInStatus("btGotoRecordStartPos")) << "no recording start yet";
    EXPECT_FALSE(s.enabledInStatus("btMixer")) << "never changed by a state";
    EXPECT_FALSE(s.enabledInStatus("btHelp"));
    s.m_nStatus = 4;
    EXPECT_FALSE(s.enabledInStatus("btExit")) << "another value is only stored";
}

TEST(RecorderSession, EnteringStatesSetsTextsAndTheTape) {
    cvn::test::TempHome home;
    RecorderSession s;
    g_szMp3File = "x.mp3";
    g_szWorkFile = "named.wav";
    // Like the two names above, a leftover of an earlier take that entering kIdle must clear.
    s.m_nRecordStartPos = 500;
    StatusView idle = s.SetStatus(kIdle);
    EXPECT_EQ(g_szWorkFile, kTempRecordFile);
    EXPECT_TRUE(g_szMp3File.isEmpty());
    EXPECT_EQ(s.m_nRecordStartPos, 0);
    EXPECT_EQ(*idle.panel3, "Corvanesoft");
    EXPECT_TRUE(idle.clearRuler);
    EXPECT_EQ(RecorderSession::caption(), QString::fromUtf8("Corvane录音机[ tmpwav/临时录音文件.wav ]"));
    EXPECT_EQ(*s.SetStatus(kFileOnTape).panel1, QString::fromUtf8("临时录音文件已生成"));
    s.m_bIsTempFile = 0;
    const StatusView named = s.SetStatus(kFileOnTape);
    EXPECT_EQ(*named.panel1, QString::fromUtf8("可添加的文件已打开"));
    EXPECT_EQ(*named.panel2, QString::fromUtf8("当前位置 00:00:0"));
    s.m_dRecordedMs = 40;
    const StatusView recording = s.SetStatus(kRecording);
    EXPECT_EQ(s.m_dRecordedMs, 0);
    EXPECT_FALSE(recording.captionChanged);
    EXPECT_FALSE(*recording.whiteTape);
}

TEST(RecorderFigures, TimesRulerHeadAndClicks) {
    // 65300 ms is 1 minute, 5 seconds and 3 tenths. Minutes do not wrap into hours, so 6000000 ms
    // gives 100.
    EXPECT_EQ(TimeStr2(65300), "01:05:3");
    EXPECT_EQ(TimeStr2(0), "00:00:0");
    EXPECT_EQ(TimeStr2(6000000), "100:00:0");
    const QStringList ruler = rulerTexts(65300);
    ASSERT_EQ(ruler.size(), 11);
    EXPECT_EQ(ruler[0], "00:00:0");
    // A tenth of 65300 is 6530 ms, of which the last 30 do not show.
    EXPECT_EQ(ruler[1], "00:06:5");
    EXPECT_EQ(ruler[10], "01:05:3");
    EXPECT_EQ(headLeft(5000, 0, 8400), -30) << "a tape of length 0 keeps the head at the left end";
    // The head travels 8460 - 60 = 8400 twips; half of the time gives 4200, less 30 for its left
    // edge.
    EXPECT_EQ(headLeft(5000, 10000, 8460), 4200 - 30);
    EXPECT_EQ(headLeft(20000, 10000, 8460), 8400 - 30) << "not past the end";
    const TapeClick end = tapeClick(8400, 8400, 10000);
    EXPECT_EQ(end.timeMs, 10000);
    EXPECT_EQ(end.headLeft, 8400 - 90);
    // In mid-bar the head's left edge lies 30 twips before the click, 4200 - 30 = 4170, but a
    // click at the right end puts it 90 before.
    EXPECT_EQ(tapeClick(4200, 8400, 10000).headLeft, 4170);
    EXPECT_EQ(positionText(0), "");
    EXPECT_EQ(positionText(1500), QString::fromUtf8("当前位置 00:01:5"));
}

TEST(RecorderFigures, FormatLabelAndLengthPanel) {
    EXPECT_EQ(formatText(22050, 1, 16), QString::fromUtf8("文件格式：采样频率 22050，1 声道，16 位"));
    EXPECT_EQ(formatText(11025, 1, 8), QString::fromUtf8("文件格式：采样频率 11025，1 声道，8 位"));
    // Appending to a 60-second file of 22050 Hz 16-bit mono: 2646 kB at the start.
    EXPECT_EQ(lengthPanelText(60000, 2646), QString::fromUtf8(" 文件总长: 01:00:0 - 2646K"));
    // The 56.9 ms over the minute are less than a tenth, so the time stays while the size already
    // counts up.
    EXPECT_EQ(lengthPanelText(60056.9, 2648), QString::fromUtf8(" 文件总长: 01:00:0 - 2648K"));
}

TEST(RecorderSettings, DefaultsBadValuesAndDerivedFormat) {
    cvn::test::TempHome home;
    ReadFormatSettings();
    DeriveRecordingFormat();
    EXPECT_EQ(g_nSampleRate, 22050);
    EXPECT_EQ(g_nSampleBits, 16);
    EXPECT_EQ(g_nChannels, 1);
    EXPECT_EQ(g_nSaveMode, 1);
    EXPECT_EQ(mp3BitRateOf(g_nMp3BitRate), 32);

    // Freq 7 and -1 both record at 44100 while g_nFreqSetting keeps the number as stored. Bits 5
    // and x both end at 16, and bit rate index 9 ends at 128. 1.5 counts as 1, and blanks around a
    // number do no harm.
    const struct {
        const char* freq;
        const char* bits;
        const char* channel;
        const char* bitRate;
        int rate, sampleBits, channels, kbps, freqIndex;
    } cases[] = {
        {"0", "0", "1", "0", 11025, 8, 2, 16, 0},     {"2", "1", "0", "2", 44100, 16, 1, 96, 2},
        {"7", "5", "3", "3", 44100, 16, 2, 128, 7},   {"-1", "1", "0", "9", 44100, 16, 1, 128, -1},
        {"1.5", "x", "", " 1 ", 22050, 16, 1, 32, 1},
    };
    for (const auto& c : cases) {
        SaveRecorderSetting("Freq", c.freq);
        SaveRecorderSetting("Bits", c.bits);
        SaveRecorderSetting("Channel", c.channel);
        SaveRecorderSetting("Mp3BitRate", c.bitRate);
        ReadFormatSettings();
        DeriveRecordingFormat();
        EXPECT_EQ(g_nFreqSetting, c.freqIndex) << c.freq;
        EXPECT_EQ(g_nSampleRate, c.rate) << c.freq;
        EXPECT_EQ(g_nSampleBits, c.sampleBits) << c.bits;
        EXPECT_EQ(g_nChannels, c.channels) << c.channel;
        EXPECT_EQ(mp3BitRateOf(g_nMp3BitRate), c.kbps) << c.bitRate;
    }
    platform::registry::write("HKEY_CURRENT_USER",
                              "Software\\VB and VBA Program Settings\\Qbsupervtr\\InstallPath", "",
                              "/opt/repeater/");
    EXPECT_EQ(repeaterFolder(), "/opt/repeater/");
}

}  // namespace
