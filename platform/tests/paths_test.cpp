/*
 * Checks how path text with backslashes and GB18030 bytes becomes native paths, and where relative
 * names are looked up. Tests that touch the disk make a TempHome first, which gives them a program
 * folder of their own through CVN_HOME.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "test_env.h"

namespace fs = std::filesystem;
using namespace platform::paths;

TEST(Paths, SuitePathsBecomeNativePaths) {
    EXPECT_EQ(fromAnsi("vtr\\lesson1.vtr"), fs::path("vtr/lesson1.vtr"));
    EXPECT_EQ(fromAnsi("alltmpfile\\tmplesson.dat"), fs::path("alltmpfile/tmplesson.dat"));
    EXPECT_EQ(fromAnsi("/abs/x.mp3"), fs::path("/abs/x.mp3"));
    // GB18030 file names arrive as UTF-8 and come back unchanged.
    EXPECT_EQ(fromAnsi("vtr\\\xD6\xD0.vtr"), fs::path("vtr/\xE4\xB8\xAD.vtr"));
    EXPECT_EQ(toAnsi(fs::path("vtr/\xE4\xB8\xAD.vtr")), "vtr/\xD6\xD0.vtr");
    EXPECT_EQ(join("/base", "a\\b.txt"), fs::path("/base/a/b.txt"));
    // An absolute second part replaces the base instead of being added to it.
    EXPECT_EQ(join("/base", "/elsewhere/b.txt"), fs::path("/elsewhere/b.txt"));
}

TEST(Paths, ProgramFolderFollowsTheEnvironment) {
    cvn::test::TempHome home;
    EXPECT_EQ(programFolder(), home.home());
    ::unsetenv("CVN_HOME");
    // Without CVN_HOME the folder falls back to one under the data folder, which must exist once
    // the call returns.
    EXPECT_EQ(programFolder(), home.root() / "data" / "cvnvtr3");
    EXPECT_TRUE(fs::is_directory(home.root() / "data" / "cvnvtr3"));
    ::setenv("CVN_HOME", home.home().c_str(), 1);
    EXPECT_EQ(programPath("vtr\\a.vtr"), home.home() / "vtr/a.vtr");
}

TEST(Paths, ResourcesInTheProgramFolderWin) {
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("skins/x.txt"), "mine");
    EXPECT_EQ(resourcePath("skins\\x.txt"), home.path("skins/x.txt"));
}

TEST(Paths, FindsFilesWhoseCaseDiffers) {
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("Media/Lesson One.MP3"), "x");
    EXPECT_EQ(findCaseInsensitive(home.path("media/lesson one.mp3")), home.path("Media/Lesson One.MP3"));
    // A relative name is found too, and comes back relative with only its case corrected.
    EXPECT_EQ(findCaseInsensitive(fs::path("media/lesson one.mp3")), fs::path("Media/Lesson One.MP3"));
    // Without a full match the name comes back as given; even the folder part, which does exist as
    // "Media", keeps the caller's case.
    EXPECT_EQ(findCaseInsensitive(home.path("media/missing.mp3")), home.path("media/missing.mp3"));
    // Only the text is compared, so no such file is needed.
    EXPECT_TRUE(samePathText("C:\\Media\\A.mp3", "c:/media/a.MP3"));
    EXPECT_FALSE(samePathText("a.mp3", "b.mp3"));
}

TEST(Paths, OpensAnsiPaths) {
    cvn::test::TempHome home;
    // A relative name opens below the program folder, as the check for the file further down
    // shows.
    std::FILE* f = openFile("vtr\\\xD6\xD0.txt", "wb");
    EXPECT_EQ(f, nullptr);  // folder does not exist yet
    fs::create_directories(home.path("vtr"));
    f = openFile("vtr\\\xD6\xD0.txt", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(fs::exists(home.path("vtr/\xE4\xB8\xAD.txt")));
    EXPECT_EQ(openFile("", "rb"), nullptr);
}
