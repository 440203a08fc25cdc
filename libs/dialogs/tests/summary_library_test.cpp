// Word-sentence linkage as the lesson player meets it: through dlopen, a summary
// of a spoken lesson built and shown, the chain played by the sound centre and
// the lesson's recording to its end message; every word-summary export bound.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "export_check.h"
#include "platform/registry.h"
#include "qt_app.h"
#include "spoken_lesson.h"

namespace {

namespace fs = std::filesystem;

// The window is made inside the library, so the test holds no pointer to it and looks it up by
// object name. A hidden or closed window does not count, and the result is null while none is on
// screen.
QWidget* shownWindow(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible()) return widget;
    return nullptr;
}

TEST(WordSummaryLibrary, EveryExportIsBound) {
    cvn::test::expectExports(
        "liblexpad2013.so", {"bcWordSummary_Init", "bcWordSummary_LoadAndShow", "bcWordSummary_LoadAndShowEx",
                             "bcWordSummary_LoadAndShowEx2", "bcWordSummary_SetUserSndPath"});
}

TEST(WordSummaryLibrary, ThePlayersSummaryPlaysToItsEnd) {
    cvn::test::guiApp();
    cvn::test::SpokenLesson lesson;
    // RTLD_LOCAL keeps the symbols of both libraries out of the global scope, so the functions
    // below are looked up by name through these handles.
    void* lexpad = dlopen(CVN_BIN_DIR "/liblexpad2013.so", RTLD_LAZY | RTLD_LOCAL);
    void* hxcomm = dlopen(CVN_BIN_DIR "/libhxcomm2013.so", RTLD_LAZY | RTLD_LOCAL);
    ASSERT_TRUE(lexpad && hxcomm) << dlerror();
    using cvn::test::bindExport;
    auto summaryInit = bindExport<int (*)(const char*, int, int, int, const char*, const char*)>(
        lexpad, "bcWordSummary_Init");
    auto show = bindExport<int (*)(const char*, const char*, const char*, int, const char*, const char*,
                                   const char*, double)>(lexpad, "bcWordSummary_LoadAndShowEx2");
    auto init = bindExport<void (*)(int, int, const char*, const char*, int)>(lexpad, "bcNoteDictInitEx");
    auto openSoundCentre = bindExport<int (*)(int, int, int, int)>(hxcomm, "vcSndCenter_Open");
    ASSERT_TRUE(summaryInit && show && init && openSoundCentre);
    // The sound centre is opened first, because its result is the first argument of the init call.
    // The name passed here is also the registry key of the settings below and the name given to
    // the show call.
    init(openSoundCentre(-1, 16, 22050, 1), 0, "zudovadavirazer", "", 0);
    const std::string user = "Software\\VB and VBA Program Settings\\zudovadavirazer\\User";
    platform::registry::write(platform::registry::kCurrentUser, user, "SummaryWordReadTimes", "2");
    platform::registry::write(platform::registry::kCurrentUser, user, "SummaryIntervalInSecond", "500");

    // The summary's index and data files go into this folder, so it is made before they are
    // written. Their names use a backslash, as a Windows host would pass them.
    fs::create_directories(lesson.home.path("alltmpfile"));
    ASSERT_EQ(summaryInit("book.dat", 0, 40, 1, "alltmpfile\\tmpsummary", "alltmpfile\\tmpsummary.lib"), 0);

    // The end message closes the window, as a learner would then.
    const QString end = QString::fromUtf8("词句联动结束。您可以点“联动播放”按钮再来一次");
    bool shot = false;
    // Messages are still added to lesson.messages, since the checks after the show call read that
    // list.
    platform::ui::setMessageObserver([&](const platform::ui::MessageRequest& request) {
        lesson.messages.push_back(request.text);
        if (request.text == end)
            if (QWidget* window = shownWindow("TWordSummaryForm")) window->close();
        return platform::ui::kAnswerOk;
    });
    // The timer fires while the show call is still running. It takes one picture at the first
    // sighting of the window, and the flag makes later ticks return at once.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = shownWindow("TWordSummaryForm");
        if (!window || shot) return;
        shot = true;
        window->grab().save(CVN_BIN_DIR "/dialogs-summary-library.png");
    });
    poll.start(200);
    // The checks below follow without any wait, so they rely on this call returning after the
    // chain has ended and the window has been closed by the observer.
    const int result = show("alltmpfile\\tmpsummary", "alltmpfile\\tmpsummary.lib", "zudovadavirazer", 0,
                            "cvndictec.idx", "cvndictec.lib", "", 0.0);
    EXPECT_NE(result, -1);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(lesson.messages.contains(end)) << lesson.messages.join("\n").toStdString();
    EXPECT_FALSE(lesson.messages.contains(QString::fromUtf8("词典文件打开错误，将查不到单词解释，音标")));
    // The sentences were cut from the lesson's recording.
    EXPECT_TRUE(fs::exists(lesson.home.path("alltmpfile/tmpsentencesnd.wav")));

    // Summary files that do not exist give -1, the value the successful call above must not
    // return.
    EXPECT_EQ(show("missing", "missing.lib", "zudovadavirazer", 0, "cvndictec.idx", "cvndictec.lib", "", 0.0),
              -1);
    // The libraries stay loaded, as in the host: their windows outlive the test.
}

}  // namespace
