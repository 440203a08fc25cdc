// The dialogs library as a host program meets it: loaded with dlopen, the
// shipped dictionary, a lesson's notebook beside the player and the pop-up on
// a clicked word, whose save reaches the notebook through the host's handler.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "qt_app.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;

// The exports the host binds, by name from the library file. Like the host, the
// test never unloads the library: windows it made (kept hidden for the next use)
// would outlive their code and fault when the next modal window shows.
struct Lexpad {
    // RTLD_LOCAL keeps the libraries' symbols out of the global scope, so the exports have to be
    // looked up through these handles.
    Lexpad() {
        handle = dlopen(CVN_BIN_DIR "/liblexpad2013.so", RTLD_LAZY | RTLD_LOCAL);
        hxcomm = dlopen(CVN_BIN_DIR "/libhxcomm2013.so", RTLD_LAZY | RTLD_LOCAL);
    }
    template <typename Fn>
    Fn bind(const char* name, void* library = nullptr) {
        // A null library means the dialogs library. A missing export gives a null pointer, so the
        // results must be checked before use, and Fn must match the export's real signature
        // because the compiler cannot check the cast.
        return reinterpret_cast<Fn>(dlsym(library ? library : handle, name));
    }
    void* handle = nullptr;
    void* hxcomm = nullptr;
};

// Hidden windows are passed over: the library keeps closed ones for reuse, so finding one by name
// alone would not show that it is open.
QWidget* topLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible()) return widget;
    return nullptr;
}

void saveShot(QWidget* window, const char* file) {
    window->grab().save(QString(CVN_BIN_DIR) + "/" + file);
}

TEST(DialogsLibrary, APopUpSaveReachesTheLessonNotebook) {
    cvn::test::guiApp();
    cvn::test::TempHome home;
    fs::create_directories(home.path("notebook"));
    Lexpad lexpad;
    ASSERT_NE(lexpad.handle, nullptr) << dlerror();
    auto open = lexpad.bind<int (*)(const char*, const char*)>("bcEcDict_Open");
    auto init = lexpad.bind<void (*)(int, int, const char*, const char*, int)>("bcNoteDictInitEx");
    auto addWord = lexpad.bind<void (*)(const char*, const char*, const char*, const char*, const char*,
                                        const char*, const char*, int)>("bcNote_AddWord");
    auto loadAndShow =
        lexpad
            .bind<int (*)(int, const char*, const char*, const char*, int, int, int, int, int, const char*)>(
                "bcNote_LoadAndShowEx");
    auto pop = lexpad.bind<int (*)(int, int, const char*, int, int, int, int, const char*, int, int)>(
        "bcEcDict_PopSearchWnd");
    auto savedWord = lexpad.bind<void (*)(char*, char*, char*)>("bcDictDll_GetSavedWord");
    auto closeNotebook = lexpad.bind<void (*)()>("bcNote_Close");
    auto openSoundCentre = lexpad.bind<int (*)(int, int, int, int)>("vcSndCenter_Open", lexpad.hxcomm);
    ASSERT_TRUE(open && init && addWord && loadAndShow && pop && savedWord && closeNotebook &&
                openSoundCentre);

    const int slot = open("cvndictec.idx", "cvndictec.lib");
    ASSERT_GE(slot, 1);
    // Ties the parts together before any other notebook call: the sound centre opened from the
    // other library and the dictionary's slot, which must be 1 or more.
    init(openSoundCentre(-1, 16, 22050, 1), slot, "zudovadavirazer", "", 0);
    const char* index = "notebook\\NOTEBOOK";
    const char* data = "notebook\\NOTEBOOK.lib";
    // One sentence and its translation, led by the bytes 6 and 7. The Chinese half is converted to
    // ANSI like the other texts passed in.
    const std::string sample =
        "\x06"
        "He stopped.\x07" +
        platform::codepage::utf8ToAnsi("他停下了。");
    addWord(index, data, "apple", platform::codepage::utf8ToAnsi("n. 苹果").c_str(), "[9pl]", "#vas|l1|2", "",
            -1);
    // The odd one out: its tag says l2 where the other two say l1. The notebook is opened for l1
    // and so counts 2 words, though the files hold 3.
    addWord(index, data, "pear", "n. pear", "p/2", "#vas|l2|3", "", -1);
    addWord(index, data, "tree", "n. tree", "", "#vas|l1|7", "", -1);

    // The host: a player window that answers the library's messages as the players do.
    QWidget player;
    player.setObjectName("player");
    player.resize(640, 400);
    player.show();
    std::vector<std::array<std::intptr_t, 3>> received;
    // The handler captures locals by reference, so it must be unregistered before they go.
    const int host = platform::ui::registerWindow(
        [&](unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
            received.push_back({static_cast<std::intptr_t>(message), wParam, lParam});
            // The message carries no word; the handler fetches it from the library and adds it
            // under l1. Without this step the save in the pop-up would not reach the notebook.
            if (message == 2259) {
                char word[100], meaning[400], phonetics[100];
                savedWord(word, meaning, phonetics);
                addWord(index, data, word, meaning, phonetics, "#vas|l1|5", sample.c_str(), -1);
            }
            return platform::ui::MessageResult{0};
        },
        &player);

    ASSERT_EQ(loadAndShow(host, index, data, "zudovadavirazer", 660, 60, -1, -1, 0, "#vas|l1|1|10"), 1);
    QWidget* notebook = topLevel("TSuperNotebookForm");
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notebook));
    EXPECT_EQ(notebook->findChild<QLabel*>("lbInfo")->text(), "No. 1 Of 2") << "the lesson's words only";

    int answered = 0;
    // Answers yes to message boxes in place of a user, so none can hold up the test, and counts
    // them.
    platform::ui::setMessageObserver([&](const platform::ui::MessageRequest&) {
        ++answered;
        return platform::ui::kAnswerYes;
    });
    QTimer poll;
    bool checked = false;
    // The pop-up is modal, so the call that opens it does not return until it closes. The timer
    // goes on firing in the pop-up's own event loop and does the checks and key presses from
    // there.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* popup = topLevel("TMiniMainForm");
        if (!popup || checked) return;
        // Set before the waits below, which process events themselves: a further tick would
        // otherwise start the same checks again inside this one.
        checked = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
        // The word's box starts at (100, 200) and is 18 high, so the pop-up opens at y = 200 + 18
        // = 218.
        EXPECT_EQ(popup->pos(), QPoint(100, 218)) << "under the word";
        // The host asked for "stopped", and the entry shown is its base form.
        EXPECT_EQ(popup->findChild<QLineEdit*>("teWord")->text(), "stop");
        EXPECT_EQ(popup->findChild<QLabel*>("lbPron")->text(), QString::fromUtf8("[stɒp]"));
        auto* meaning = popup->findChild<QPlainTextEdit*>("teMean");
        EXPECT_FALSE(meaning->toPlainText().isEmpty());
        cvn::test::pump(300);
        saveShot(popup, "dialogs-popup.png");
        // Ctrl+S saves and sets off the host's handler; Escape then closes the pop-up so that pop
        // can return.
        QTest::keyClick(meaning, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    poll.start(20);
    // Hosts open the pop-up from a queued call: it runs modally.
    int found = 0;
    QMetaObject::invokeMethod(
        &player, [&] { found = pop(host, slot, "stopped", 100, 200, 60, 18, nullptr, 1, 1); },
        Qt::QueuedConnection);
    // Waits for the checks to have run as well as for the window to be gone, because no pop-up is
    // visible before the queued call starts either.
    ASSERT_TRUE(cvn::test::waitFor([&] { return checked && !topLevel("TMiniMainForm"); }, 20000));
    poll.stop();
    platform::ui::setMessageObserver({});
    EXPECT_EQ(found, 1);
    EXPECT_EQ(answered, 1) << "the save hint";

    auto* info = notebook->findChild<QLabel*>("lbInfo");
    // The open notebook takes in the new word at once and moves to it: 2 lesson words before, 3
    // now, the third current.
    EXPECT_EQ(info->text(), "No. 3 Of 3");
    EXPECT_EQ(notebook->findChild<QLabel*>("lbWord3")->text(), " stop") << "the new word is listed last";
    cvn::test::pump(200);
    saveShot(notebook, "dialogs-notebook.png");

    // Drops the messages received so far, so that the one counted next comes from closing. It
    // hands back the position the notebook was opened at, 660 and 60, for the host to keep.
    received.clear();
    closeNotebook();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0][0], 2260);
    EXPECT_EQ(received[0][1], 660);
    EXPECT_EQ(received[0][2], 60);

    // Compares both files whole, so a change in the order of the added words, their tags or the
    // record layout shows up here, even for the word of the other lesson.
    const fs::path golden = fs::path(CVN_SOURCE_DIR) / "libs/dialogs/tests/golden";
    EXPECT_EQ(cvn::test::readFile(home.path("notebook/NOTEBOOK")), cvn::test::readFile(golden / "NOTEBOOK"));
    EXPECT_EQ(cvn::test::readFile(home.path("notebook/NOTEBOOK.lib")),
              cvn::test::readFile(golden / "NOTEBOOK.lib"));
    platform::ui::unregisterWindow(host);
}

}  // namespace
