// The real program on a fresh machine: folders, settings, the main window
// (a screenshot is saved for a look), the single-instance refusal and a
// command-line file that does not exist, a media engine that cannot be loaded.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>

#include <dlfcn.h>

#include <QRegularExpression>

#include <filesystem>

#include "media_fixtures.h"
#include "program_run.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using cvn::test::ProgramTest;
using cvn::test::RunResult;

// True when the built library loads and has the export.
bool libraryExports(const char* file, const char* name) {
    void* handle = dlopen((std::string(CVN_BIN_DIR) + "/" + file).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return false;
    const bool found = dlsym(handle, name) != nullptr;
    dlclose(handle);
    return found;
}

TEST_F(ProgramTest, FreshStartShowsTheSkinnedMainWindow) {
    const QString shot = QString(CVN_BIN_DIR) + "/cvnvtr3-main-window.png";
    QFile::remove(shot);
    QProcess program;
    start(program, {}, shot);
    const RunResult run = finish(program);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    for (const char* folder : {"notebook", "booklib", "segment", "vtr", "listen", "wavegraph"})
        EXPECT_TRUE(fs::is_directory(home.path(folder))) << folder;
    const auto settings = home.root() / "config" / "cvnvtr3";
    ASSERT_TRUE(fs::is_directory(settings));
    bool found = false;
    for (const auto& entry : fs::recursive_directory_iterator(settings))
        if (cvn::test::readFile(entry.path()).find("ShowTips") != std::string::npos) found = true;
    EXPECT_TRUE(found) << "the settings file was not written";
    EXPECT_TRUE(fs::exists(home.root() / "data" / "applications" / "cvnvtr3.desktop"));
    // The sound centre speaks and the dictionary is open: the libraries and the
    // dictionary are part of the build, so their absence is a failure here.
    EXPECT_TRUE(libraryExports("libhxcomm2013.so", "vcSndCenter_Open"));
    EXPECT_TRUE(libraryExports("liblexpad2013.so", "bcEcDict_Open"));
    EXPECT_TRUE(fs::exists(fs::path(CVN_BIN_DIR) / "resources" / "cvndictec.idx"));
    EXPECT_TRUE(run.errors.contains(QRegularExpression("sound centre [1-9][0-9]* \\(speech on\\)")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QRegularExpression("dictionary [1-9][0-9]*\\b")))
        << run.errors.toStdString();
    QImage image(shot);
    ASSERT_FALSE(image.isNull()) << "no screenshot; stderr: " << run.errors.toStdString();
    EXPECT_GE(image.width(), 640);
    // The caption strip is painted (not a blank window).
    EXPECT_NE(image.pixelColor(20, 15), image.pixelColor(20, 60));
}

TEST_F(ProgramTest, ASecondStartShowsTheMessageAndEnds) {
    // The first instance runs until it is told to end, so a slow second start
    // on a loaded machine still finds it.
    QProcess first;
    start(first, {});
    // Wait until the first instance holds its lock (its folders exist then).
    for (int i = 0; i < 3000 && !fs::exists(home.path("wavegraph")) && first.state() == QProcess::Running;
         ++i)
        QThread::msleep(20);
    ASSERT_TRUE(fs::exists(home.path("wavegraph"))) << "the first instance did not start";
    QProcess second;
    start(second, {"/tmp/some-file.mp3"});
    const RunResult run = finish(second);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8("您已经启动了一份 CorvaneBrellin 4.5")))
        << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("Windows"))
        << "advice that is no use on Linux: " << run.errors.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(20000)) first.kill();
    first.waitForFinished();
}

TEST_F(ProgramTest, AMissingCommandLineFileIsReportedAndNothingOpens) {
    QProcess program;
    start(program, {"/no/such/folder/lesson.mp3"}, QString::fromStdString((home.root() / "x.png").string()));
    const RunResult run = finish(program);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8("找不到文件 /no/such/folder/lesson.mp3")))
        << run.errors.toStdString();
}

TEST_F(ProgramTest, AMediaEngineThatCannotLoadGivesTheFailedOpenMessage) {
    cvn::test::Pcm tone;
    tone.tone(1000, 440, 0.3);
    const fs::path wav = home.root() / "tone.wav";
    cvn::test::writeWav(wav, tone);
    QProcessEnvironment engine;
    engine.insert("CVN_MPV_LIBRARY", "/nonexistent/libmpv.so.2");
    engine.insert("CVN_MEDIA_OUTPUT", "null");
    QProcess program;
    start(program, {QString::fromStdString(wav.string())},
          QString::fromStdString((home.root() / "x.png").string()), engine);
    const RunResult run = finish(program);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8("无法播放该文件"))) << run.errors.toStdString();
}

}  // namespace
