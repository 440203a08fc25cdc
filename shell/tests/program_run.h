// The built main program started as a process of the test, on a fresh machine:
// its data folder, settings and desktop entries in the test's private home.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "test_env.h"

namespace cvn::test {

struct RunResult {
    int exitCode = -1;
    QString errors;
};

class ProgramTest : public ::testing::Test {
protected:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CVN_HOME", QString::fromStdString(home.home().string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((home.root() / "config").string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((home.root() / "data").string()));
        env.insert("CVN_NONINTERACTIVE", "1");
        return env;
    }
    void start(QProcess& process, const QStringList& arguments, const QString& screenshot = {},
               const QProcessEnvironment& extra = {}) {
        QProcessEnvironment env = environment();
        if (!screenshot.isEmpty()) env.insert("CVN_SCREENSHOT", screenshot);
        for (const QString& name : extra.keys()) env.insert(name, extra.value(name));
        process.setProcessEnvironment(env);
        process.start(QString(CVN_BIN_DIR) + "/cvnvtr3", arguments);
        ASSERT_TRUE(process.waitForStarted());
    }
    // Waits for the program's end; one still running then is a failure, and is ended.
    RunResult finish(QProcess& process, int ms = 60000) {
        EXPECT_TRUE(process.waitForFinished(ms)) << "the program was still running after " << ms << " ms";
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }
    TempHome home;
};

}  // namespace cvn::test
