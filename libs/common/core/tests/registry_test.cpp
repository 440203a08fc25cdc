/*
 * Checks registry values, the navigation sound and system information on Linux. Each registry test
 * starts with its own TempHome, writes values through the library and reads them back, partly
 * after reloading the store. The size argument goes both ways: the caller puts in the room
 * available, and a successful read replaces it with the bytes used, terminator included.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/registry_values.h"
#include "core/system_info.h"
#include "platform/registry.h"
#include "test_env.h"

using cvn::test::TempHome;

namespace {

// The root numbers do not fit a positive int, so the cast gives the negative value that the int
// parameter expects.
constexpr int kHkcu = static_cast<int>(0x80000001u);
constexpr int kHklm = static_cast<int>(0x80000002u);
const char* kPellow = "Software\\Corvanesoft\\Pellow";

TEST(RegistryValues, RoundTripAcrossARestartOfTheStore) {
    TempHome home;
    EXPECT_EQ(vcWriteKeyValueString(kHkcu, kPellow, "InstallPath", "/opt/pellow/"), 0);
    EXPECT_EQ(vcWriteKeyValueString(kHkcu, kPellow, "Version", "\xB0\xE6 3.0"), 0);  // ANSI text
    EXPECT_EQ(vcWriteKeyValueInt(kHklm, "Software\\x", "Count", -5), 0);
    // Drops back to the stored data, so the reads below prove that the values were saved.
    platform::registry::reload();
    char buffer[300];
    int size = 290;
    // Key and value names are found regardless of case. The text has 12 characters, so the size
    // becomes 13 with the terminator.
    EXPECT_EQ(vcGetKeyValueString(kHkcu, "SOFTWARE\\corvanesoft\\PELLOW", "installpath", buffer, &size), 0);
    EXPECT_EQ(size, 13);
    EXPECT_STREQ(buffer, "/opt/pellow/");
    size = 290;
    EXPECT_EQ(vcGetKeyValueString(kHkcu, kPellow, "Version", buffer, &size), 0);
    EXPECT_STREQ(buffer, "\xB0\xE6 3.0");
    int value = 0;
    EXPECT_EQ(vcGetKeyValueInt(kHklm, "Software\\x", "Count", &value), 0);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(GetPellowInstallPath(), "/opt/pellow/");
    EXPECT_EQ(GetTamrikInstallPath(), "");
}

TEST(RegistryValues, SizeAndTerminators) {
    TempHome home;
    vcWriteKeyValueString(kHkcu, kPellow, "Ten", "0123456789");
    char buffer[300];
    std::memset(buffer, 'x', sizeof buffer);
    int size = 290;
    EXPECT_EQ(vcGetKeyValueString(kHkcu, kPellow, "Ten", buffer, &size), 0);
    EXPECT_EQ(size, 11);
    // A second zero is written after the terminator, one byte beyond the reported size of 11.
    // Callers therefore need a buffer larger than the size they pass, as the ones here are.
    EXPECT_EQ(std::string(buffer, 12), std::string("0123456789\0\0", 12));
    EXPECT_EQ(buffer[12], 'x');
    // Too small for the value: failure, buffer untouched.
    std::memset(buffer, 'x', sizeof buffer);
    // Ten bytes would hold the digits but not the terminator.
    size = 10;
    EXPECT_EQ(vcGetKeyValueString(kHkcu, kPellow, "Ten", buffer, &size), -1);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(size, 10);
}

TEST(RegistryValues, ReadsLeaveNoTraceAndMissingValuesFail) {
    TempHome home;
    char buffer[20] = "untouched";
    int size = 18;
    EXPECT_EQ(vcGetKeyValueString(kHkcu, "Software\\Sibling\\Missing", "InstallPath", buffer, &size), -1);
    EXPECT_STREQ(buffer, "untouched");
    // Looking up a missing value must not create its key.
    EXPECT_FALSE(platform::registry::keyExists("HKCU", "Software\\Sibling\\Missing"));
    int value = 42;
    EXPECT_EQ(vcGetKeyValueInt(kHkcu, "Software\\Sibling", "N", &value), -1);
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(platform::registry::keyExists("HKCU", "Software\\Sibling"));
    vcWriteKeyValueString(kHkcu, "Software\\Sibling", "Text", "abc");
    EXPECT_EQ(vcGetKeyValueInt(kHkcu, "Software\\Sibling", "Text", &value), -1);  // not a number
    EXPECT_EQ(vcGetKeyValueString(kHkcu, "Software\\Sibling", "Other", buffer, &size), -1);
    EXPECT_EQ(vcDeleteKeyValue(kHkcu, "Software\\Sibling", "Text"), 0);
    EXPECT_EQ(vcGetKeyValueString(kHkcu, "Software\\Sibling", "Text", buffer, &size), -1);
    // Deleting below a key that does not exist still counts as success.
    EXPECT_EQ(vcDeleteKeyValue(kHkcu, "Software\\Nothing", "Text"), 0);
    EXPECT_EQ(vcGetKeyValueString(12345, kPellow, "x", buffer, &size), -1);  // not a root
    EXPECT_EQ(vcWriteKeyValueString(12345, kPellow, "x", "y"), -1);
}

TEST(RegistryValues, NavigationSoundRoundTrip) {
    TempHome home;
    const char* key = "AppEvents\\Schemes\\Apps\\Explorer\\Navigating\\.Current";
    vcWriteKeyValueString(kHkcu, key, "", "/usr/share/sounds/click.wav");
    char saved[201];
    // Saves the current sound in the caller's buffer and leaves an empty value, which
    // vcSetNavigateSnd can later restore from that buffer.
    EXPECT_EQ(vcRemoveNavigateSnd(saved), 0);
    EXPECT_STREQ(saved, "/usr/share/sounds/click.wav");
    char now[64];
    int size = 60;
    EXPECT_EQ(vcGetKeyValueString(kHkcu, key, "", now, &size), 0);
    EXPECT_STREQ(now, "");
    EXPECT_EQ(vcSetNavigateSnd(saved), 0);
    size = 60;
    // A null value name means the same as an empty one, the key's default value.
    EXPECT_EQ(vcGetKeyValueString(kHkcu, key, nullptr, now, &size), 0);
    EXPECT_STREQ(now, "/usr/share/sounds/click.wav");
}

TEST(SystemInfo, LinuxAnswers) {
    char dir[100];
    // The result is the length of the path, 8 for "/usr/bin".
    EXPECT_EQ(vcGetSystemDir(dir), 8);
    EXPECT_STREQ(dir, "/usr/bin");
    EXPECT_EQ(vcNtOr95(), 2);
    EXPECT_EQ(vcIsXpCompitableInVista(), 0);
}

}  // namespace
