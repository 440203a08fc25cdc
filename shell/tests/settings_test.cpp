// Per-user settings as start-up reads them: defaults on a fresh user, round
// trips, sibling products.
#include "ui/core/settings.h"

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "player/core/player_options.h"
#include "player/core/player_state.h"
#include "test_env.h"
#include "ui/core/globals.h"

// Two values are spoiled before the loads, the font name with "changed" and the repeat count with
// 9, so the test passes only if the load calls assign their defaults over what is already in
// memory.
TEST(Settings, FreshUserGetsTheDefaults) {
    cvn::test::TempHome home;
    platform::registry::reload();
    vtrmain::g_szEnglishFontName = "changed";
    player::PlayerState& s = player::playerState();
    s.g_nAutoRepeatTimes = 9;
    vtrmain::LoadDisplaySettings();
    player::loadRepeatOptions(s);
    vtrmain::LoadPlayerSettings();
    player::loadPlayerOptions(s);
    // In hexadecimal the three expected colours are 0xFFFFFF, 0x336666 and 0xFF0000.
    EXPECT_EQ(vtrmain::g_nBackgroundColor, 16777215);
    EXPECT_EQ(vtrmain::g_nChineseColor, 3368550);
    EXPECT_EQ(vtrmain::g_nCurSentenceColor, 16711680);
    EXPECT_EQ(vtrmain::g_szEnglishFontName, "Ms Sans Serif");
    EXPECT_EQ(vtrmain::g_szChineseFontName, QString::fromUtf8("宋体"));
    EXPECT_DOUBLE_EQ(vtrmain::g_dEnglishFontSize, 18);
    EXPECT_EQ(s.g_nAutoRepeatTimes, 2);
    EXPECT_EQ(vtrmain::g_nMp3DeleteMode, 4);
    EXPECT_EQ(vtrmain::g_nAutoDeleteVolMuch, 20000);
    EXPECT_EQ(s.g_nViewWave, 1);
    EXPECT_EQ(GetUserSetting("TtsVoiceName", "Microsoft Sam"), "Microsoft Sam");
}

TEST(Settings, DisplaySettingsSurviveARestart) {
    cvn::test::TempHome home;
    platform::registry::reload();
    vtrmain::LoadDisplaySettings();
    vtrmain::g_dChineseFontSize = 10.5;
    vtrmain::g_szChineseFontName = QString::fromUtf8("文泉驿微米黑");
    vtrmain::g_nKeywordColor = 0x00FF00;
    vtrmain::g_bShowMarked = 0;
    vtrmain::SaveDisplaySettings();
    platform::registry::reload();
    // With the size set to 1 here, 10.5 can come back only through the load. The other three
    // values show that the load does not put defaults over what was saved.
    vtrmain::g_dChineseFontSize = 1;
    vtrmain::LoadDisplaySettings();
    EXPECT_DOUBLE_EQ(vtrmain::g_dChineseFontSize, 10.5);
    EXPECT_EQ(vtrmain::g_szChineseFontName, QString::fromUtf8("文泉驿微米黑"));
    EXPECT_EQ(vtrmain::g_nKeywordColor, 0x00FF00);
    EXPECT_EQ(vtrmain::g_bShowMarked, 0);
    // A stored value that is not a number reads as the default.
    SaveUserSetting("PreviewLen", "abc");
    player::loadPlayerOptions(player::playerState());
    EXPECT_EQ(player::playerState().g_nPreviewLen, 1);
    // A negative number is still a number, so -1 is kept and the fallback 1 is not used.
    EXPECT_EQ(settingToInt("-1", 1), -1);
}

TEST(Settings, AStoredNumberNoIntHoldsReadsAsTheDefault) {
    // Each row gives a stored text and what it reads as, with 7 as the fallback. The int drops the
    // fraction first and is range-checked after: "-2147483648.9" becomes the lowest int, while
    // "2147483648" is one too high and gives 7. A huge but finite number such as 1e300 falls back
    // only as an int; nan and the infinities fall back in both. Blanks around the number do no
    // harm.
    const struct {
        const char* text;
        int asInt;
        double asDouble;
    } cases[] = {
        {"1e300", 7, 1e300},
        {"-1e300", 7, -1e300},
        {"nan", 7, 7},
        {"inf", 7, 7},
        {"-inf", 7, 7},
        {"2147483648", 7, 2147483648.0},
        {"2147483647", 2147483647, 2147483647.0},
        {"-2147483648.9", -2147483647 - 1, -2147483648.9},
        {" 12.9 ", 12, 12.9},
        {"-12.9", -12, -12.9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settingToInt(c.text, 7), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(settingToDouble(c.text, 7), c.asDouble) << c.text;
    }
}

TEST(Settings, SiblingProducts) {
    cvn::test::TempHome home;
    platform::registry::reload();
    EXPECT_EQ(GetVocabularySetting("", "k", "d"), "d");
    SaveAppSetting("tamrik7", "null", "k", "v");
    EXPECT_EQ(GetVocabularySetting("", "k", "d"), "v");  // an empty user name reads section "null"
    EXPECT_EQ(comFunctions::GetSentenceProductInstallPath(), "");
    platform::registry::write(platform::registry::kCurrentUser, "SOFTWARE\\Corvanesoft\\Pellow",
                              "InstallPath", "/opt/pellow\\");
    // The path comes back exactly as stored, closing backslash included.
    EXPECT_EQ(comFunctions::GetSentenceProductInstallPath(), "/opt/pellow\\");
    // An install path without the library adds nothing.
    SaveAppSetting("tamrik7", "user", "InstallPath", QString::fromStdString(home.root().string()) + "/");
    EXPECT_FALSE(comFunctions::AddVocabularySndLib(1, 0));

    // The search is pointed at the temporary home, then tried with no index file, with one and
    // with both; only the last may find the folder.
    vtrmain::g_szAppPath = QString::fromStdString(home.home().string());
    EXPECT_EQ(vtrmain::FindSndFolder(), "");
    cvn::test::writeFile(home.path("snd/samplewords.idx"), "x");
    EXPECT_EQ(vtrmain::FindSndFolder(), "") << "samplewords.idx alone does not make the folder";
    cvn::test::writeFile(home.path("snd/tamriknewsnd.idx"), "x");
    // The answer is compared as text, so it must end in backslashes although the files were
    // written with forward slashes.
    EXPECT_EQ(vtrmain::FindSndFolder(), vtrmain::g_szAppPath + "\\snd\\");
}
