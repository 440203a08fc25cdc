/*
 * Checks a registry kept in .ini files below the config folder, one for each root key used here.
 * Tests write through root, key and value name, then often call reload so that the following reads
 * have to come from the file and not from memory. TempHome comes first in each test, because it
 * decides where those files lie.
 */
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
    // "HKCU" and "HKEY_CURRENT_USER" name the same root, so each value is written under one and
    // read under the other. The text holds "=" and ";", which an .ini file could take for syntax,
    // and bytes beyond ASCII.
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
    // Another spelling reaches the same value: the list still has one name, spelled as first
    // written, while the data becomes "0".
    reg::write("HKCU", "SOFTWARE\\VB and VBA Program Settings\\zudovadavirazer\\user", "SHOWTIPS", "0");
    EXPECT_EQ(reg::valueNames("HKCU", kUserKey), std::vector<std::string>{"ShowTips"});
    EXPECT_EQ(reg::read("HKCU", kUserKey, "ShowTips", ""), "0");
}

TEST(Registry, ReadsNeverCreateAnything) {
    cvn::test::TempHome home;
    // Without a default a missing value gives nullopt; with one it gives the default.
    EXPECT_EQ(reg::read("HKLM", "SOFTWARE\\Corvanesoft\\Pellow", "InstallPath"), std::nullopt);
    EXPECT_EQ(reg::read("HKLM", "SOFTWARE\\Corvanesoft\\Pellow", "InstallPath", "dflt"), "dflt");
    EXPECT_FALSE(reg::keyExists("HKLM", "SOFTWARE\\Corvanesoft\\Pellow"));
    reg::reload();
    // A root that was only read must not get a store file, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(home.root() / "config/cvnvtr3/HKEY_LOCAL_MACHINE.ini"));
}

TEST(Registry, KeysAndValuesCanBeRemovedAndListed) {
    cvn::test::TempHome home;
    // A key without values has nothing else to show that it exists, so the key itself has to be
    // stored to outlast the reload.
    EXPECT_TRUE(reg::createKey("HKCU", "Software\\Empty"));
    reg::reload();
    EXPECT_TRUE(reg::keyExists("HKCU", "Software\\Empty"));
    EXPECT_TRUE(reg::valueNames("HKCU", "Software\\Empty").empty());
    reg::write("HKCU", "Software\\A\\B", "v", "1");
    reg::write("HKCU", "Software\\A\\C", "v", "2");
    EXPECT_EQ(reg::subkeyNames("HKCU", "Software\\A"), (std::vector<std::string>{"B", "C"}));
    // The first removal matches "v" despite the capital; the second finds nothing left and returns
    // false.
    EXPECT_TRUE(reg::removeValue("HKCU", "Software\\A\\B", "V"));
    EXPECT_FALSE(reg::removeValue("HKCU", "Software\\A\\B", "v"));
    // Removing a key takes its subkeys along: C still held a value here, and it is gone
    // afterwards.
    EXPECT_TRUE(reg::removeKey("HKCU", "Software\\A"));
    EXPECT_FALSE(reg::keyExists("HKCU", "Software\\A"));
    EXPECT_EQ(reg::read("HKCU", "Software\\A\\C", "v"), std::nullopt);
}

// Each write tells its own outcome: a store whose file could not be written (a
// folder in its place, a config folder that cannot be made) says so, keeps the
// value for reads, and writes it with the next write once the file can be written.
TEST(Registry, AFailedWriteIsToldAndItsValueGoesOutWithTheNextOneThatSucceeds) {
    enum class Failure { FolderInPlace, FileForTheFolder };
    for (const Failure failure : {Failure::FolderInPlace, Failure::FileForTheFolder}) {
        SCOPED_TRACE(failure == Failure::FolderInPlace ? "a folder in the file's place"
                                                       : "a file for the folder");
        cvn::test::TempHome home;
        const std::filesystem::path file = reg::storeFile("HKCU");
        EXPECT_EQ(file, home.root() / "config/cvnvtr3/HKEY_CURRENT_USER.ini");
        const std::filesystem::path blocked = failure == Failure::FolderInPlace ? file : file.parent_path();
        if (failure == Failure::FolderInPlace)
            std::filesystem::create_directories(blocked);
        else
            cvn::test::writeFile(blocked, "not a folder");
        EXPECT_FALSE(reg::write("HKCU", kUserKey, "SaveDictate", "1"));
        // Two writes fail in a row, so the store has to keep every unsaved value and not just the
        // latest.
        EXPECT_FALSE(reg::write("HKCU", kUserKey, "Speed", "2"));
        EXPECT_FALSE(reg::flush("HKCU"));
        EXPECT_EQ(reg::read("HKCU", kUserKey, "SaveDictate", "0"), "1");
        // When the config folder was the blocked path, this leaves no folder at all, and the next
        // write has to make it.
        std::filesystem::remove_all(blocked);
        EXPECT_TRUE(reg::write("HKCU", kUserKey, "AutoMaximize", "0"));
        EXPECT_TRUE(reg::flush("HKCU"));
        // Dropping the memory copy makes the reads below prove that all three values reached the
        // file with the one write that succeeded.
        reg::reload();
        EXPECT_EQ(reg::read("HKCU", kUserKey, "SaveDictate", ""), "1");
        EXPECT_EQ(reg::read("HKCU", kUserKey, "Speed", ""), "2");
        EXPECT_EQ(reg::read("HKCU", kUserKey, "AutoMaximize", ""), "0");
    }
}
