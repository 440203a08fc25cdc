// The built program: nothing to review ends it without a window, and a second
// copy in the same program folder refuses to start.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>

#include "platform/instancelock.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process against a temporary home and judges it by its exit
// code and standard error.
class ReviewerProgramTest : public ::testing::Test {
protected:
    QString run() {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child inherits this process's environment, so its home and configuration folders are
        // redirected into the temporary tree.
        env.insert("CVN_HOME", QString::fromStdString(home.home().string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((home.root() / "config").string()));
        env.insert("CVN_NONINTERACTIVE", "1");
        program.setProcessEnvironment(env);
        program.start(QString::fromStdString(cvn::test::builtProgram("cvnreviewer").string()), {});
        EXPECT_TRUE(program.waitForFinished(30000));
        // A refused start must end with code 0 too, so only the text tells the outcomes apart.
        EXPECT_EQ(program.exitCode(), 0);
        return QString::fromUtf8(program.readAllStandardError());
    }
    cvn::test::TempHome home;
};

TEST_F(ReviewerProgramTest, NothingToReviewEndsWithTheMessageAndMakesTmpwav) {
    const QString errors = run();
    EXPECT_TRUE(errors.contains(QString::fromUtf8("目前您还没有做过摘录"))) << errors.toStdString();
    EXPECT_TRUE(fs::is_directory(home.path("tmpwav")));
}

TEST_F(ReviewerProgramTest, ASecondCopyRefusesToStart) {
    // This process plays the first copy: the lock has the child's name and home and must be held
    // until run() returns.
    platform::process::InstanceLock running("cvnreviewer", home.home());
    ASSERT_TRUE(running.acquired());
    const QString errors = run();
    EXPECT_TRUE(errors.contains(QString::fromUtf8("您已经启动了一份“Corvane英语听力dov”")))
        << errors.toStdString();
    // The refusal has to come before the check for excerpts, since this home has none.
    EXPECT_FALSE(errors.contains(QString::fromUtf8("目前您还没有做过摘录")));
}

}  // namespace
