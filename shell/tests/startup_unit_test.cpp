// Start-up decisions that need no window: the command-line file, the web base,
// and bindings to libraries that are not there.
#include "shell/startup/startup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "test_env.h"
#include "ui/bindings/library.h"
#include "ui/core/comfunctions.h"

namespace {
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "startup_unit_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}
}  // namespace

TEST(Startup, CommandLineFileIsTakenWholeOrRefused) {
    cvn::test::TempHome home;
    const QString name =
        "Lesson One " + QString(60, QChar(0x8BFE)) + ".MP3";  // long, with blanks and Chinese
    cvn::test::writeFile(home.home() / name.toStdString(), "x");
    const QString folder = QString::fromStdString(home.home().string());
    auto found = vtrmain::normaliseCommandLine(folder + "/" + name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, folder + "/" + name);
    auto lower = vtrmain::normaliseCommandLine(folder + "/" + name.toLower());  // the name as stored on disk
    ASSERT_TRUE(lower.has_value());
    EXPECT_EQ(*lower, folder + "/" + name);
    EXPECT_FALSE(vtrmain::normaliseCommandLine(folder + "/missing.mp3").has_value());
    EXPECT_FALSE(vtrmain::normaliseCommandLine(folder).has_value()) << "a folder is not a file";
    EXPECT_FALSE(vtrmain::normaliseCommandLine("").has_value());
}

TEST(Startup, ACommandLineNameIsMatchedAsWrittenNotAsAPattern) {
    cvn::test::TempHome home;
    const QString folder = QString::fromStdString(home.home().string());
    // Each named file lies beside files its name would match as a pattern.
    for (const char* other : {"x1.mp3", "xa.mp3", "xab.mp3", "X[1].MP3"})
        cvn::test::writeFile(home.home() / other, other);
    for (const QString name : {"x[1].mp3", "x?.mp3", "x*.mp3", "x[!1].mp3"}) {
        SCOPED_TRACE(name.toStdString());
        cvn::test::writeFile(home.home() / name.toStdString(), "named");
        const auto found = vtrmain::normaliseCommandLine(folder + "/" + name);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, folder + "/" + name);
    }
    // Told in another case, a name with brackets still finds its own file.
    const auto upper = vtrmain::normaliseCommandLine(folder + "/X[!1].MP3");
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(*upper, folder + "/x[!1].mp3");
}

TEST(Startup, WithoutAddressesTheLocalBaseIsUsed) {
    app();
    const auto web = vtrmain::chooseWebBase("", "", "/home/u/.local/share/cvnvtr3");
    EXPECT_FALSE(web.online);
    EXPECT_EQ(web.base, "file:///home/u/.local/share/cvnvtr3/");
    // Plain http is never asked.
    EXPECT_FALSE(vtrmain::answersTestPage("http://127.0.0.1:1/"));
}

TEST(Startup, WaitWithTimerCountsFiftyMillisecondTicks) {
    app();
    EXPECT_EQ(vtrmain::WaitWithTimer(20), 0);  // rounds to no tick: no wait at all
    EXPECT_EQ(vtrmain::WaitWithTimer(100), 2);
    EXPECT_EQ(vtrmain::WaitWithTimer(75), 2);  // 1.5 rounds to even
}

TEST(Startup, AMissingLibraryOrExportFailsTheCallOnly) {
    bindings::Library missing("libnot-there-at-all.so");
    EXPECT_FALSE((bindings::call<int>(missing, "vcAnything", 1).has_value()));
    EXPECT_FALSE(missing.has("vcAnything"));
    bindings::Library libc("libc.so.6");
    EXPECT_FALSE((bindings::call<int>(libc, "vcNoSuchExport").has_value()));
    auto length = bindings::call<std::size_t>(libc, "strlen", "four");
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(*length, 4u);
}
