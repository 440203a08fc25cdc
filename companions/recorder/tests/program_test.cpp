// The built program's refusals: a second copy, and a window of the sibling
// repeater; the suite's own programs do not keep it from starting.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <filesystem>

#include "platform/instancelock.h"
#include "platform/ui/titles.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;

// Puts an obstacle in the way, starts the built recorder as a child process and checks that it
// gives up with the right words on its standard error. The child shares the fixture's temporary
// home through CVN_HOME, so a lock the test takes there is the one it runs into. A test sets up
// its obstacle first and only then calls runRefused, which waits for the child to end and hands
// back what it wrote.
class RecorderProgramTest : public ::testing::Test {
protected:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CVN_HOME", QString::fromStdString(home.home().string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((home.root() / "config").string()));
        env.insert("CVN_NONINTERACTIVE", "1");
        return env;
    }
    QString runRefused() {
        QProcess program;
        program.setProcessEnvironment(environment());
        program.start(QString::fromStdString(cvn::test::builtProgram("cvnrecorder").string()), {});
        EXPECT_TRUE(program.waitForFinished(30000)) << "the recorder should have refused to start";
        // A recorder that did start is killed and waited for, so the exit code and error text
        // below come from a finished process.
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        // A refusal still exits with 0, so only the text tells the reason.
        EXPECT_EQ(program.exitCode(), 0);
        return QString::fromUtf8(program.readAllStandardError());
    }
    cvn::test::PrivateRuntimeFolder runtime;
    cvn::test::TempHome home;
};

TEST_F(RecorderProgramTest, ASecondCopyRefusesToStart) {
    platform::process::InstanceLock running("cvnrecorder", home.home());
    ASSERT_TRUE(running.acquired());
    const QString errors = runRefused();
    EXPECT_TRUE(errors.contains(QString::fromUtf8("您已经启动了一份“录音机”"))) << errors.toStdString();
}

TEST_F(RecorderProgramTest, TheSiblingRepeatersWindowKeepsItFromStarting) {
    QProcess repeater;
    repeater.start(QString::fromStdString(cvn::test::builtProgram("cvn_title_standin").string()),
                   {"qbvtr-player"});
    ASSERT_TRUE(repeater.waitForStarted());
    // A started process need not have its window yet, so the title is polled up to 2000 times, 10
    // ms apart, about 20 seconds.
    for (int i = 0; i < 2000 && !platform::ui::isTitlePresent("qbvtr-player"); ++i) QThread::msleep(10);
    ASSERT_TRUE(platform::ui::isTitlePresent("qbvtr-player"));
    const QString errors = runRefused();
    EXPECT_TRUE(
        errors.contains(QString::fromUtf8("您已经启动了“Quenby超级Vantor”，要关掉它才能启动“录音机”")))
        << errors.toStdString();
    EXPECT_TRUE(fs::is_directory(home.path("tmpwav"))) << "made before the check";
    repeater.kill();
    repeater.waitForFinished();
}

}  // namespace
