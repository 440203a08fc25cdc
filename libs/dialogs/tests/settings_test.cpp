// Settings stores on the registry store, and the shared text and wait services.
#include <gtest/gtest.h>

#include "library_state.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "settings_store.h"
#include "shared_services.h"
#include "test_env.h"

namespace {

using namespace lexpad;

TEST(Settings, ReadersCreateTheKeyAndGiveTheirDefault) {
    cvn::test::TempHome home;
    const std::string key = "Software\\VB and VBA Program Settings\\MiniPopDict\\User";
    // This check has to come before the first read, because reading is what creates the key.
    EXPECT_FALSE(platform::registry::keyExists(platform::registry::kCurrentUser, key));
    EXPECT_EQ(ReadVbSetting("MiniPopDict", "User", "Left", "120"), "120");
    EXPECT_TRUE(platform::registry::keyExists(platform::registry::kCurrentUser, key));

    WriteVbSetting("MiniPopDict", "User", "Left", "");
    EXPECT_EQ(ReadVbSetting("MiniPopDict", "User", "Left", "120"), "120") << "an empty value reads as the default";
    // The text is stored as ANSI bytes, and the reload between writing and reading shows that they
    // survive it unchanged.
    const std::string chinese = platform::codepage::utf8ToAnsi("单词");
    WriteVbSetting("MiniPopDict", "User", "Left", chinese);
    platform::registry::reload();
    EXPECT_EQ(ReadVbSetting("MiniPopDict", "User", "Left", "120"), chinese);

    WritePellowSetting("SentenceDispMode", "3");
    EXPECT_EQ(ReadMakerSetting("Pellow", "SentenceDispMode", "6"), "3");
    // The raw registry path shows where the value lies: WritePellowSetting and ReadMakerSetting
    // with "Pellow" both work on this key.
    EXPECT_EQ(platform::registry::read(platform::registry::kCurrentUser, "Software\\Corvanesoft\\Pellow",
                                       "SentenceDispMode", ""),
              "3");
    WriteMakerSetting("zudovadavirazer", "NoShowTip-x", "1");
    EXPECT_EQ(ReadMakerSetting("zudovadavirazer", "NoShowTip-x", "0"), "1");
    WriteVbSetting("tamrik7", "User", "InstallPath", "/opt/tamrik/");
    // Both readers find the value written under tamrik7 and User, so they are shorter ways to the
    // same setting.
    EXPECT_EQ(ReadTamrikSetting("InstallPath", ""), "/opt/tamrik/");
    EXPECT_EQ(ReadInstallPath("tamrik7", ""), "/opt/tamrik/");
}

TEST(SharedServices, TextHelpers) {
    // Digits and dots pass in any arrangement, even none at all, so a true answer does not promise
    // that the text converts to a number. A minus sign or a blank fails.
    for (const char* yes : {"", "12", "1.5", "..3."}) EXPECT_TRUE(IsNumberText(yes)) << yes;
    for (const char* no : {"-1", "1 2", "1a"}) EXPECT_FALSE(IsNumberText(no)) << no;
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(EnsureExtension("words", ".txt"), "words.txt");
    // The extension is compared without regard to case, and the name keeps its own spelling.
    EXPECT_EQ(EnsureExtension("words.TXT", ".txt"), "words.TXT");
    // Only one backslash is removed: the text ends in two and keeps one.
    EXPECT_EQ(StripTrailingBackslash("a\\b\\\\"), "a\\b\\");
    EXPECT_EQ(StripTrailingBackslash("a\\b"), "a\\b");
}

TEST(SharedServices, ClockAndWaiting) {
    const double start = NowFileTime();
    // 1.3e17 units of 100 ns are 1.3e10 seconds, about 412 years, which leads from 1601 to late
    // 2012. A clock counting in another unit or from 1970 would fall far below.
    EXPECT_GT(start, 1.3e17) << "100 ns units since 1601";
    EXPECT_EQ(WaitPumping(0), 0);
    EXPECT_GE(WaitPumping(20), 20);
    // The start was taken before both waits, so at least the 20 ms of the second must have passed.
    EXPECT_GE(ElapsedMs(start), 20);
}

TEST(SharedServices, HelpPagesUseTheHostsHelpFile) {
    // The help file name is state shared by the whole process. It is cleared before the test to
    // get the built-in name and again at the end, so that later tests do not inherit it.
    libraryState().helpFile.clear();
    EXPECT_EQ(helpPage("notebook"), "pellowhelp.chm::htmlsrc/notebook.htm");
    libraryState().helpFile = "cvnvtr3.chm";
    EXPECT_EQ(helpPage("notebook"), "cvnvtr3.chm::htmlsrc/notebook.htm");
    libraryState().helpFile.clear();
}

}  // namespace
