// The desktop entry written for the user.
#include "shell/startup/association.h"

#include <gtest/gtest.h>

#include "test_env.h"

// The path holds a space, a dollar sign and a double quote, so it stays one argument only if the
// quoting works.
TEST(Association, EntryQuotesTheProgramAndTakesTheFileAsOneArgument) {
    const QString entry = Registry::desktopEntry("/opt/my apps/cvn$x\"3/cvnvtr3");
    // On disk the name reads cvn\\$x\\"3: one backslash escapes each reserved character, then
    // doubling makes it two. %f stands after the closing quote.
    EXPECT_TRUE(entry.contains("Exec=\"/opt/my apps/cvn\\\\$x\\\\\"3/cvnvtr3\" %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=audio/mpeg;"));
    EXPECT_TRUE(entry.contains("video/x-matroska;"));
    EXPECT_EQ(Registry::associatedExtensions(), QStringList({".mp3", ".wav", ".rm", ".ram", ".rmvb", ".avi",
                                                             ".mkv", ".mpg", ".mpeg", ".mpe", ".mpa"}));
    // Media types only: a lyric file alone is nothing the program opens.
    for (const QString& type : Registry::associatedMimeTypes())
        EXPECT_TRUE(type.startsWith("audio/") || type.startsWith("video/") ||
                    type.startsWith("application/vnd.rn"))
            << type.toStdString();
    // One backslash becomes two by escaping and four by doubling, while % becomes %% and gains no
    // backslash.
    EXPECT_EQ(Registry::quoteExecArgument("a\\b%c"), "\"a\\\\\\\\b%%c\"");
}

TEST(Association, WritingTwiceLeavesTheSameFilesAndNoDefaults) {
    cvn::test::TempHome home;
    const auto data = home.root() / "xdgdata";
    // The lyric type an earlier version described is taken away.
    cvn::test::writeFile(data / "mime/packages/cvnvtr3-lrc.xml", "<mime-info/>");
    ASSERT_TRUE(Registry::RegisterOpenWith("/usr/bin/cvnvtr3", data));
    const std::string first = cvn::test::readFile(data / "applications/cvnvtr3.desktop");
    // The second call finds equal text and no lyric description left to remove, and must still
    // report success.
    ASSERT_TRUE(Registry::RegisterOpenWith("/usr/bin/cvnvtr3", data));
    EXPECT_EQ(cvn::test::readFile(data / "applications/cvnvtr3.desktop"), first);
    EXPECT_FALSE(std::filesystem::exists(data / "mime/packages/cvnvtr3-lrc.xml"));
    // mimeapps.list is where a user's default applications are recorded, so registering must not
    // create one in either folder.
    EXPECT_FALSE(std::filesystem::exists(data / "applications/mimeapps.list"));
    EXPECT_FALSE(std::filesystem::exists(home.root() / "mimeapps.list"));
}
