#include "platform/registry.h"

#include <gtest/gtest.h>

#include "test_env.h"

namespace reg = platform::registry;

namespace {
const char* kUserKey = "Software\\VB and VBA Program Settings\\zudovadavirazer\\user";
}

TEST(Registry, RoundTripSurvivesARestartOfTheStore) {
    cvn::test::TempHome home;
    EXPECT_TRUE(reg::write("HKEY_CURRENT_USER", kUserKey, "TtsVoiceName", "Microsoft Sam"));
    EXPECT_TRUE(reg::write("HKCU", kUserKey, "Path", "\xE4\xB8\xAD/x=y;z"));
    reg::reload();
    EXPECT_EQ(reg::read("HKCU", kUserKey, "TtsVoiceName", "none"), "Microsoft Sam");
    EXPECT_EQ(reg::read("HKEY_CURRENT_USER", kUserKey, "Path", ""), "\xE4\xB8\xAD/x=y;z");
    // The unnamed value of a key is a value of its own.
    EXPECT_TRUE(reg::write("HKCU", kUserKey, "", "/opt/unnamed/"));
    reg::reload();
    EXPECT_EQ(reg::read("HKCU", kUserKey, "", "none"), "/opt/unnamed/");
    EXPECT_EQ(reg::read("HKCU", kUserKey, "TtsVoiceName", "none"), "Microsoft Sam");
}

TEST(Registry, NamesCompareWithoutCase) {
    cvn::test::TempHome home;
    reg::write("HKCU", kUserKey, "ShowTips", "1");
    EXPECT_EQ(
        reg::read("hkcu", "software\\vb AND vba program settings\\ZUDOVADAVIRAZER\\USER", "showtips", "0"),
        "1");
    reg::write("HKCU", "SOFTWARE\\VB and VBA Program Settings\\zudovadavirazer\\user", "SHOWTIPS", "0");
    EXPECT_EQ(reg::valueNames("HKCU", kUserKey), std::vector<std::string>{"ShowTips"});
    EXPECT_EQ(reg::read("HKCU", kUserKey, "ShowTips", ""), "0");
}

TEST(Registry, ReadsNeverCreateAnything) {
    cvn::test::TempHome home;
    EXPECT_EQ(reg::read("HKLM", "SOFTWARE\\Corvanesoft\\Pellow", "InstallPath"), std::nullopt);
    EXPECT_EQ(reg::read("HKLM", "SOFTWARE\\Corvanesoft\\Pellow", "InstallPath", "dflt"), "dflt");
    EXPECT_FALSE(reg::keyExists("HKLM", "SOFTWARE\\Corvanesoft\\Pellow"));
    reg::reload();
    EXPECT_FALSE(std::filesystem::exists(home.root() / "config/cvnvtr3/HKEY_LOCAL_MACHINE.ini"));
}

TEST(Registry, KeysAndValuesCanBeRemovedAndListed) {
    cvn::test::TempHome home;
    EXPECT_TRUE(reg::createKey("HKCU", "Software\\Empty"));
    reg::reload();
    EXPECT_TRUE(reg::keyExists("HKCU", "Software\\Empty"));
    EXPECT_TRUE(reg::valueNames("HKCU", "Software\\Empty").empty());
    reg::write("HKCU", "Software\\A\\B", "v", "1");
    reg::write("HKCU", "Software\\A\\C", "v", "2");
    EXPECT_EQ(reg::subkeyNames("HKCU", "Software\\A"), (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(reg::removeValue("HKCU", "Software\\A\\B", "V"));
    EXPECT_FALSE(reg::removeValue("HKCU", "Software\\A\\B", "v"));
    EXPECT_TRUE(reg::removeKey("HKCU", "Software\\A"));
    EXPECT_FALSE(reg::keyExists("HKCU", "Software\\A"));
    EXPECT_EQ(reg::read("HKCU", "Software\\A\\C", "v"), std::nullopt);
}
