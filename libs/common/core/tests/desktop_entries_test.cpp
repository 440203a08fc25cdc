/*
 * Checks startup entries, shortcuts and the removal of installer logs by calling the exports with
 * a temporary home and then looking at the files they leave. Expected paths come from
 * autostartFolder and applicationsFolder, and written keys are read back with entryValue. The
 * steps inside a test build on each other, since later calls expect what earlier ones created or
 * removed.
 */
#include "core/desktop_entries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "test_env.h"

namespace fs = std::filesystem;
using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

TEST(StartupEntries, SetTestAndRemove) {
    TempHome home;
    const char* command = "\"/opt/cvn/cvnvtr3\" -min";
    EXPECT_EQ(vcIfStartupRun("Cvn Repeater", command), 0);
    EXPECT_EQ(vcMakeSureStartupRun("Cvn Repeater", command), 0);
    fs::path entry = hxcomm::autostartFolder() / "Cvn Repeater.desktop";
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_EQ(entry.parent_path(), home.root() / "config" / "autostart");
    // The quotes around the program are gone, as its path has no character that needs them.
    EXPECT_EQ(hxcomm::entryValue(entry, "Exec"), "/opt/cvn/cvnvtr3 -min");
    auto written = fs::last_write_time(entry);
    // A command that differs only in case counts as already set and gives 1; the unchanged file
    // time below shows that the entry was not rewritten.
    EXPECT_EQ(vcMakeSureStartupRun("Cvn Repeater", "\"/OPT/cvn/CVNVTR3\" -MIN"), 1);  // case is ignored
    EXPECT_EQ(fs::last_write_time(entry), written);
    // The entry exists but holds another command, which gives 0 as well.
    EXPECT_EQ(vcIfStartupRun("Cvn Repeater", "/other"), 0);
    EXPECT_EQ(vcRemoveStartupRun("Cvn Repeater"), 0);
    EXPECT_FALSE(fs::exists(entry));
    // Removing an entry that is already gone still counts as success.
    EXPECT_EQ(vcRemoveStartupRun("Cvn Repeater"), 0);

    EXPECT_EQ(vcSetStartupRunService("svc", "/bin/true"), 0);
    // A service entry gets the suffix -service, which keeps it apart from a plain startup entry of
    // the same name.
    EXPECT_TRUE(fs::exists(hxcomm::autostartFolder() / "svc-service.desktop"));
    EXPECT_EQ(vcRemoveStartupRunService("svc"), 0);
    EXPECT_FALSE(fs::exists(hxcomm::autostartFolder() / "svc-service.desktop"));
}

TEST(StartupEntries, NamesAndCommandsCannotEscapeTheEntry) {
    TempHome home;
    // A name that climbs out of the folder, an empty name and an empty command are each refused
    // with -1.
    EXPECT_EQ(vcSetStartupRun("../evil", "/bin/true"), -1);
    EXPECT_EQ(vcSetStartupRun("", "/bin/true"), -1);
    EXPECT_EQ(vcSetStartupRun("ok", ""), -1);
    // A line break in the command line cannot add keys to the entry.
    EXPECT_EQ(vcSetStartupRun("ok", "/bin/prog a\nExec=/bin/evil"), 0);
    std::string body = readFile(hxcomm::autostartFolder() / "ok.desktop");
    EXPECT_EQ(body.find("\nExec=/bin/evil"), std::string::npos);
    // The same two-line command must still compare equal to what was stored.
    EXPECT_EQ(vcIfStartupRun("ok", "/bin/prog a\nExec=/bin/evil"), 1);
}

TEST(DesktopEntries, ExecQuotingAndEscapes) {
    EXPECT_EQ(hxcomm::execArgument("/usr/bin/prog"), "/usr/bin/prog");
    EXPECT_EQ(hxcomm::execArgument("a b"), "\"a b\"");
    EXPECT_EQ(hxcomm::execArgument("$x`y\"z\\"), "\"\\$x\\`y\\\"z\\\\\"");
    // A percent sign starts a field code in the Exec key of a desktop entry, so a literal one is
    // doubled.
    EXPECT_EQ(hxcomm::execArgument("100%"), "100%%");
    // Backslashes stay literal, a run of spaces separates only once, and an empty pair of quotes
    // yields an empty argument.
    EXPECT_EQ(hxcomm::splitCommandLine("\"C:\\a b\\p.exe\" /x  \"\" y"),
              (std::vector<std::string>{"C:\\a b\\p.exe", "/x", "", "y"}));
    for (std::string v : {"plain", " lead", "a\\b\nc\td\re"})
        EXPECT_EQ(hxcomm::unescapeValue(hxcomm::escapeValue(v)), v);
}

TEST(Shortcuts, DesktopLinkAndMenuItems) {
    TempHome home;
    ::setenv("XDG_DESKTOP_DIR", (home.root() / "desk").c_str(), 1);
    EXPECT_EQ(vcAddShortCutToDeskTop("/opt/cvn/cvnvtr3", "\"my file.mp3\"", "Repeater.lnk", "/opt/cvn", 'R'),
              0);
    // The .lnk ending is swapped for .desktop, and the folder is the one XDG_DESKTOP_DIR names.
    fs::path link = home.root() / "desk" / "Repeater.desktop";
    ASSERT_TRUE(fs::exists(link));
    EXPECT_EQ(hxcomm::entryValue(link, "Exec"), "/opt/cvn/cvnvtr3 \"my file.mp3\"");
    EXPECT_EQ(hxcomm::entryValue(link, "Path"), "/opt/cvn");
    EXPECT_NE(fs::status(link).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(vcDeleteDeskTopShortCut("Repeater.lnk"), 0);
    // Unlike vcRemoveStartupRun, a second delete reports -1.
    EXPECT_EQ(vcDeleteDeskTopShortCut("Repeater.lnk"), -1);
    EXPECT_EQ(vcAddShortCutToDeskTop("/opt/x", "", "../../x.lnk", "", 0), -1);
    ::unsetenv("XDG_DESKTOP_DIR");

    writeFile(hxcomm::applicationsFolder() / "Cvn" / "Help.desktop", "[Desktop Entry]\n");
    writeFile(hxcomm::applicationsFolder() / "Uninstall.desktop", "[Desktop Entry]\n");
    EXPECT_EQ(vcDeleteItemInProgramGroup("Cvn", "Help.lnk"), 0);
    EXPECT_FALSE(fs::exists(hxcomm::applicationsFolder() / "Cvn" / "Help.desktop"));
    // The refused call must leave Uninstall.desktop in place, since the next line expects to
    // delete it.
    EXPECT_EQ(vcDeleteItemInProgramGroup("..", "Uninstall.lnk"), -1);
    EXPECT_EQ(vcDeleteItemInStartMenu("Uninstall.lnk"), 0);  // and no message box
    EXPECT_EQ(vcDeleteItemInStartMenu("Uninstall.lnk"), -1);
}

TEST(InstallerLog, DeletesTheLogAndItsCopies) {
    TempHome home;
    writeFile(home.path("app/st5unst.log"), "l");
    writeFile(home.path("app/ST5UNST.001"), "c");
    writeFile(home.path("app/keep.txt"), "k");
    // The log is found in lower case and its numbered copy in upper case, while other files in the
    // folder stay.
    EXPECT_EQ(vcDeleteSt5unst((home.path("app").string() + "/").c_str()), 1);
    EXPECT_FALSE(fs::exists(home.path("app/st5unst.log")));
    EXPECT_FALSE(fs::exists(home.path("app/ST5UNST.001")));
    EXPECT_TRUE(fs::exists(home.path("app/keep.txt")));
    // With nothing left to delete the result is -1.
    EXPECT_EQ(vcDeleteSt5unst((home.path("app").string() + "/").c_str()), -1);
}

}  // namespace
