// The desktop entry and lyric MIME type written for the user.
#include "startup/association.h"

#include <gtest/gtest.h>

#include "test_env.h"

TEST(Association, EntryQuotesTheProgramAndTakesTheFileAsOneArgument) {
    const QString entry = Registry::desktopEntry("/opt/my apps/cvn$x\"3/cvnvtr3");
    EXPECT_TRUE(entry.contains("Exec=\"/opt/my apps/cvn\\\\$x\\\\\"3/cvnvtr3\" %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=audio/mpeg;"));
    EXPECT_TRUE(entry.contains("video/x-matroska;"));
    EXPECT_TRUE(entry.contains(QString(Registry::kLyricMimeType) + ";\n"));
    EXPECT_EQ(Registry::associatedExtensions().size(), 11);
    EXPECT_EQ(Registry::quoteExecArgument("a\\b%c"), "\"a\\\\\\\\b%%c\"");
}

TEST(Association, WritingTwiceLeavesTheSameFilesAndNoDefaults) {
    cvn::test::TempHome home;
    const auto data = home.root() / "xdgdata";
    ASSERT_TRUE(Registry::RegisterOpenWith("/usr/bin/cvnvtr3", data));
    const std::string first = cvn::test::readFile(data / "applications/cvnvtr3.desktop");
    ASSERT_TRUE(Registry::RegisterOpenWith("/usr/bin/cvnvtr3", data));
    EXPECT_EQ(cvn::test::readFile(data / "applications/cvnvtr3.desktop"), first);
    EXPECT_NE(cvn::test::readFile(data / "mime/packages/cvnvtr3-lrc.xml").find("*.lrc"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data / "applications/mimeapps.list"));
    EXPECT_FALSE(std::filesystem::exists(home.root() / "mimeapps.list"));
}
