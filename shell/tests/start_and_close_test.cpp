// The real program closed by a click on its window's close button the moment the
// window first shows, and at moments of the command-line file's opening: it ends
// within five seconds, and the next start comes up. A data folder that cannot be
// made is told, and the program ends before any window without writing elsewhere.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <filesystem>

#include "media_fixtures.h"
#include "platform/registry.h"
#include "process_wait.h"
#include "program_run.h"
#include "ui/core/user_settings.h"
#include "x_desktop.h"

namespace {

namespace fs = std::filesystem;
using cvn::test::ProgramTest;

// The main window's close button: 17 px square, 34 px left of the right edge and
// 6 px below the top.
QPoint closeButtonOf(const QRect& window) {
    return {window.right() + 1 - 34 + 8, window.top() + 6 + 8};
}

constexpr int kEndsWithinMs = 5000;

class CloseAtStart : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.ready()) << "no X display with XTEST";
        // The learner turned the start-up tips off.
        platform::registry::reload();
        SaveUserSetting("ShowTips", "0");
        platform::registry::reload();
    }
    fs::path sound(const char* name, int seconds) const {
        cvn::test::Pcm pcm;
        for (int i = 0; i < seconds; ++i) pcm.tone(700, 300 + 40 * (i % 7)).silence(300);
        const fs::path file = home.root() / name;
        EXPECT_TRUE(cvn::test::writeMp3(file, pcm));
        return file;
    }
    // Starts the program with arguments, clicks its close button delayMs after its
    // window maps, and answers the milliseconds from the click to its end (-1: it
    // did not end within the bound).
    int startAndClose(const QStringList& arguments, int delayMs) {
        QProcess program;
        start(program, arguments);
        const std::optional<QRect> window = desktop.nextWindow({600, 200}, 60000);
        EXPECT_TRUE(window) << "no main window within 60 s";
        if (!window) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        if (delayMs > 0) QThread::msleep(delayMs);
        desktop.click(closeButtonOf(*window));
        QElapsedTimer clock;
        clock.start();
        const bool ended = cvn::test::hasFinished(program, kEndsWithinMs);
        const int ms = static_cast<int>(clock.elapsed());
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        EXPECT_TRUE(ended) << "still running " << kEndsWithinMs << " ms after the close, with "
                           << arguments.join(' ').toStdString() << ", clicked " << delayMs
                           << " ms after the map";
        if (ended) {
            std::fprintf(stderr, "ended %d ms after the close (%s, clicked %d ms after the map)\n", ms,
                         arguments.isEmpty() ? "no file" : "a sound", delayMs);
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 0)
                << QString::fromUtf8(program.readAllStandardError()).toStdString();
        }
        return ended ? ms : -1;
    }
    cvn::test::XDesktop desktop;
};

TEST_F(CloseAtStart, AClickOnCloseAsTheWindowShowsEndsTheProgramAndTheNextStartComesUp) {
    const QString mp3 = QString::fromStdString(sound("lesson.mp3", 90).string());
    // A sound never opened, the same sound again (its waveform made), no file: each
    // start also shows that the one before left no lock behind.
    struct Start {
        const char* what;
        QStringList arguments;
    };
    for (const Start& run : {Start{"a sound never opened", {mp3}}, Start{"a sound opened before", {mp3}},
                             Start{"no file", {}}, Start{"no file again", {}}}) {
        SCOPED_TRACE(run.what);
        startAndClose(run.arguments, 0);
    }
}

TEST_F(CloseAtStart, AClickAtAnyMomentOfTheOpeningEndsTheProgram) {
    // Each start has a sound never opened, so its waveform is being made meanwhile.
    int index = 0;
    for (int delayMs : {30, 120, 300, 700, 1500}) {
        SCOPED_TRACE(delayMs);
        const std::string name = "fresh" + std::to_string(index++) + ".mp3";
        startAndClose({QString::fromStdString(sound(name.c_str(), 240).string())}, delayMs);
    }
}

class DataFolder : public ProgramTest {};

TEST_F(DataFolder, ADataFolderThatCannotBeMadeIsToldAndNothingIsWrittenWhereTheProgramStarted) {
    // A file stands where the data folder goes.
    const fs::path blocked = home.root() / "blocked";
    cvn::test::writeFile(blocked, "not a folder");
    const fs::path startFolder = home.root() / "started-here";
    fs::create_directories(startFolder);
    struct Case {
        const char* what;
        fs::path folder;
        const char* reason;
    };
    for (const Case& c :
         {Case{"a file in its place", blocked, "已经有一个同名的文件"},
          Case{"a file in its parent's place", blocked / "cvnvtr3", "已经有一个同名的文件"}}) {
        SCOPED_TRACE(c.what);
        QProcess program;
        program.setWorkingDirectory(QString::fromStdString(startFolder.string()));
        QProcessEnvironment env;
        env.insert("CVN_HOME", QString::fromStdString(c.folder.string()));
        start(program, {}, {}, env);
        const cvn::test::RunResult run = finish(program, 30000);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8("无法建立数据文件夹 ") +
                                        QString::fromStdString(c.folder.string())))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.reason))) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains("sound centre"))
            << "the start went on: " << run.errors.toStdString();
        EXPECT_TRUE(fs::is_empty(startFolder)) << "files were written where the program started";
    }
    EXPECT_EQ(cvn::test::readFile(blocked), "not a folder");
}

}  // namespace
