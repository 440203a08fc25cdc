// Titles seen across processes: presence, requests with replies and closing, for
// a window of this process and one of another (the stand-in program).
#include "platform/ui/titles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <filesystem>
#include <thread>

#include "process_wait.h"
#include "test_env.h"

namespace {

using namespace platform::ui;
namespace fs = std::filesystem;

constexpr unsigned kVersionQuery = 3369;

// A fixture object is made anew for each test, and with it the runtime folder, so titles published
// in one test do not carry over into the next.
class TitlesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            // Static because QCoreApplication refers to argc and argv for as long as it lives.
            static int argc = 1;
            static char name[] = "titles_test";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    // Starts the stand-in under a title and waits until the title shows.
    static void startStandIn(QProcess& process, const QString& title, const QStringList& answers) {
        // The title is the first argument; each one after it pairs a message number with the reply
        // to give.
        process.start(QString::fromStdString(cvn::test::builtProgram("cvn_title_standin").string()),
                      QStringList{title} + answers);
        ASSERT_TRUE(process.waitForStarted());
        // Up to 2000 waits of 10 ms, about 20 seconds, ending as soon as the title shows.
        for (int i = 0; i < 2000 && !isTitlePresent(title.toStdString()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(isTitlePresent(title.toStdString())) << process.readAllStandardError().toStdString();
    }

    cvn::test::PrivateRuntimeFolder runtime_;
};

TEST_F(TitlesTest, WindowOfThisProcessIsFoundAnsweredAndGoneWhenUnregistered) {
    const std::string title = "qbvtr-recorder 录音";
    WindowHandle window =
        registerWindow([](unsigned message, MessageParam w, MessageParam l) -> MessageResult {
            // Adding both parameters proves that they arrive: 810 + 1 + 2 is the 813 expected
            // below.
            return message == kVersionQuery ? 810 + w + l : 0;
        });
    WindowHandle other =
        registerWindow([](unsigned, MessageParam, MessageParam) -> MessageResult { return 0; });
    EXPECT_FALSE(isTitlePresent(title));
    // A missing title gives no value at all, which keeps it apart from a window that answers 0.
    EXPECT_FALSE(sendTitleMessage(title, kVersionQuery).has_value());

    ASSERT_TRUE(publishTitle(window, title));
    EXPECT_TRUE(isTitlePresent(title));
    EXPECT_FALSE(publishTitle(other, title)) << "a title has one holder";
    EXPECT_EQ(sendTitleMessage(title, kVersionQuery, 1, 2), 813);

    // Unregistering the window is enough to withdraw its title; there is no separate call for
    // that.
    unregisterWindow(window);
    EXPECT_FALSE(isTitlePresent(title));
    EXPECT_TRUE(publishTitle(other, title)) << "a withdrawn title is free again";
    unregisterWindow(other);
    EXPECT_FALSE(publishTitle(window, "x")) << "an unregistered window cannot publish";
}

TEST_F(TitlesTest, WindowOfAnotherProcessAnswersAndClosesOnRequest) {
    QProcess standIn;
    startStandIn(standIn, "CorvaneQuindle", {"3369=809", "2259=-5"});
    EXPECT_EQ(sendTitleMessage("CorvaneQuindle", kVersionQuery), 809);
    // A negative reply has to survive the way between the processes with its sign.
    EXPECT_EQ(sendTitleMessage("CorvaneQuindle", 2259, 7, 8), -5);
    EXPECT_EQ(sendTitleMessage("CorvaneQuindle", 1234), 0) << "messages it does not know give 0";

    WindowHandle here =
        registerWindow([](unsigned, MessageParam, MessageParam) -> MessageResult { return 0; });
    EXPECT_FALSE(publishTitle(here, "CorvaneQuindle")) << "the other process holds the title";

    EXPECT_TRUE(closeTitledWindow("CorvaneQuindle"));
    // Checked without waiting, so closeTitledWindow may return only once the title is gone.
    EXPECT_FALSE(isTitlePresent("CorvaneQuindle"));
    ASSERT_TRUE(cvn::test::hasFinished(standIn)) << "the stand-in did not end";
    EXPECT_EQ(standIn.exitCode(), 0);
    unregisterWindow(here);
}

TEST_F(TitlesTest, TitleOfAKilledProcessIsGoneAndCanBeTakenOver) {
    QProcess standIn;
    startStandIn(standIn, "CorvaneQuindle", {"3369=900"});
    // A killed process cannot withdraw its title, so whatever it leaves behind must not count as a
    // living holder.
    standIn.kill();
    ASSERT_TRUE(cvn::test::hasFinished(standIn)) << "the stand-in did not end";
    EXPECT_FALSE(isTitlePresent("CorvaneQuindle"));
    EXPECT_FALSE(sendTitleMessage("CorvaneQuindle", kVersionQuery).has_value());

    WindowHandle here =
        registerWindow([](unsigned, MessageParam, MessageParam) -> MessageResult { return 811; });
    // Publishing has to succeed over the remains of the killed process.
    ASSERT_TRUE(publishTitle(here, "CorvaneQuindle"));
    // A second process is refused while this one holds it.
    QProcess second;
    second.start(QString::fromStdString(cvn::test::builtProgram("cvn_title_standin").string()),
                 {"CorvaneQuindle"});
    ASSERT_TRUE(cvn::test::hasFinished(second)) << "the second stand-in did not end";
    EXPECT_EQ(second.exitCode(), 2);
    // The refused attempt must not have disturbed the holder, which still answers.
    EXPECT_EQ(sendTitleMessage("CorvaneQuindle", kVersionQuery), 811);
    unregisterWindow(here);
}

TEST_F(TitlesTest, FolderOthersCanReachIsNotTrusted) {
    fs::create_directory(runtime_.path() / "cvnvtr3-titles");
    // Set in a separate step because the umask limits the permissions that create_directory gives.
    fs::permissions(runtime_.path() / "cvnvtr3-titles", fs::perms::all);
    WindowHandle window =
        registerWindow([](unsigned, MessageParam, MessageParam) -> MessageResult { return 1; });
    // With a title folder open to every user, publishing must refuse to use it, and the title must
    // not show as present either.
    EXPECT_FALSE(publishTitle(window, "qbvtr-recorder"));
    EXPECT_FALSE(isTitlePresent("qbvtr-recorder"));
    unregisterWindow(window);
}

}  // namespace
