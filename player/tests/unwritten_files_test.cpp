// The learner's files that cannot be written, met through the real main window: a
// dictation, an excerpt and the settings, each against a real failed write (a folder
// where the file goes, a file system that takes no more), told and nothing lost.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>

#include <sys/mount.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "learner_input.h"
#include "modal_answer.h"
#include "page_input.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/skinimage.h"
#include "player/dialogs/newsavesegform.h"
#include "player/panes/lesson_panes.h"
#include "player/testsupport/skin_click.h"
#include "player/testsupport/window_fixture.h"
#include "qt_app.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

using namespace player;
using namespace player::test;

namespace {

namespace fs = std::filesystem;

enum class Failure { FolderInPlace, FileSizeLimit, FullFileSystem };

const char* describe(Failure failure) {
    switch (failure) {
        case Failure::FolderInPlace:
            return "a folder in the file's place";
        case Failure::FileSizeLimit:
            return "a file that may grow no more";
        case Failure::FullFileSystem:
            return "a full file system";
    }
    return "";
}

// The failure for a file while it lives: a folder made in its place; a limit on the
// size of every file the process writes (a write fails part way, as on a full disk);
// or a small file system mounted over the file's folder, the file's bytes brought
// along, and filled to its last block. Mounts may not be allowed: available() says so.
class Blocked {
public:
    Blocked(Failure failure, const fs::path& file) {
        if (failure == Failure::FolderInPlace) {
            fs::remove(file);
            fs::create_directories(file);
        } else if (failure == Failure::FileSizeLimit) {
            limit_.emplace(4);
        } else {
            const std::optional<std::string> bytes =
                fs::is_regular_file(file) ? std::optional(cvn::test::readFile(file)) : std::nullopt;
            fs::create_directories(file.parent_path());
            if (::mount("tmpfs", file.parent_path().c_str(), "tmpfs", 0, "size=64k") != 0) {
                available_ = false;
                return;
            }
            mountedOn_ = file.parent_path();
            if (bytes) cvn::test::writeFile(file, *bytes);
            std::FILE* filler = std::fopen((mountedOn_ / "filler").c_str(), "wb");
            const std::string block(4096, 'x');
            while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
                   std::fflush(filler) == 0) {
            }
            if (filler) std::fclose(filler);
        }
    }
    ~Blocked() {
        if (!mountedOn_.empty()) ::umount2(mountedOn_.c_str(), MNT_DETACH);
    }
    Blocked(const Blocked&) = delete;
    Blocked& operator=(const Blocked&) = delete;

    bool available() const { return available_; }
    // Files of the failure's own beside the blocked file.
    int filesOfItsOwn() const { return mountedOn_.empty() ? 0 : 1; }

private:
    bool available_ = true;
    std::optional<cvn::test::FileSizeLimit> limit_;
    fs::path mountedOn_;
};

class UnwrittenFiles : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(startAsInstalled(false));
    }

    ::testing::AssertionResult clickButton(const QString& tag) const {
        return cvn::test::clickOnTag(*window, tag);
    }

    // The message box as it shows, answered by a click on `button`: the
    // text it showed, and a picture of the screen when shots are asked for.
    QString answerShownBox(const std::function<void()>& open, QMessageBox::StandardButton button,
                           const char* shot) {
        platform::ui::setMessageObserver({});
        QString shown;
        EXPECT_TRUE(cvn::test::answerModal<QMessageBox>(open, [&](QMessageBox& box) {
            shown = box.text();
            cvn::test::pump(200);
            if (const char* folder = std::getenv("CVN_SHOT_DIR"))
                QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/" + shot);
            ASSERT_NE(box.button(button), nullptr);
            EXPECT_TRUE(cvn::test::clickOn(*box.button(button)));
        })) << "no message box showed";
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& r) {
            messages << r.text;
            return answer ? answer : int(platform::ui::kAnswerYes);
        });
        return shown;
    }

    void turnDictationOnAndKeepIt() {
        ASSERT_TRUE(clickButton("ckDictate"));
        ASSERT_TRUE(cvn::test::waitFor([&] { return window->dictationBox()->isVisible(); }, 5000))
            << "the dictation box did not show";
        if (!window->saveDictationBox()->isChecked()) {
            ASSERT_TRUE(cvn::test::clickOn(*window->saveDictationBox()));
            ASSERT_TRUE(window->saveDictationBox()->isChecked());
        }
    }

    void dictate(const QString& text) {
        ASSERT_TRUE(cvn::test::clickOn(*window->dictationBox()->viewport()));
        ASSERT_EQ(cvn::test::focused(), window->dictationBox()) << cvn::test::describe(cvn::test::focused());
        ASSERT_TRUE(cvn::test::typeToFocus(text));
        ASSERT_EQ(window->dictationBox()->toPlainText(), text);
    }
};

const QString kStillClose = QString::fromUtf8("\n\n仍然关闭吗？");

QString unwritten(const char* what, const QString& file) {
    return QString::fromUtf8(what) + QString::fromUtf8("没有保存：无法写入文件 ") + file +
           QString::fromUtf8("。请检查磁盘空间和文件夹的写入权限。");
}

}  // namespace

// With "保存听写稿子" ticked, a dictation whose file cannot be written is not thrown
// away: closing the medium or the window says so and asks whether to close all the
// same. 否 keeps the medium and the window open with the text, so that room can be
// made (then the close saves it) or the text copied; 是 closes and lets it go, the
// old file as it was. When the window goes with the program, the failure is told
// and the close goes on.
TEST_F(UnwrittenFiles, ADictationThatCannotBeWrittenIsToldAndKeptUntilTheLearnerLetsItGo) {
    const QString sound = spoken("talk.wav");
    const fs::path file = home.path("listen/talk.rtf");
    const QString told = unwritten("听写稿子", path("listen/talk.rtf"));
    for (const Failure failure : {Failure::FolderInPlace, Failure::FileSizeLimit, Failure::FullFileSystem}) {
        SCOPED_TRACE(describe(failure));
        const std::string old = "Yesterday's lines.\r\n";
        fs::remove_all(file);
        if (failure != Failure::FolderInPlace) cvn::test::writeFile(file, old);
        openSound(sound);
        ASSERT_TRUE(cvn::test::startWindow(*window));
        ASSERT_NO_FATAL_FAILURE(turnDictationOnAndKeepIt());
        window->dictationBox()->clear();
        ASSERT_NO_FATAL_FAILURE(dictate("i heard you"));
        {
            Blocked blocked(failure, file);
            if (!blocked.available()) {
                std::fprintf(stderr, "No mount allowed here: the full file system is left out.\n");
                window->btCloseFile_Click();
                continue;
            }
            // 关闭文件: told and asked; 否 keeps the medium with the text.
            messages.clear();
            answer = platform::ui::kAnswerNo;
            if (failure == Failure::FolderInPlace) {
                EXPECT_EQ(answerShownBox([&] { ASSERT_TRUE(clickButton("btCloseFile")); }, QMessageBox::No,
                                         "dictation-not-saved.png"),
                          told + kStillClose);
            } else {
                ASSERT_TRUE(clickButton("btCloseFile"));
                EXPECT_EQ(messages, QStringList{told + kStillClose});
            }
            EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
            EXPECT_EQ(window->state().g_szMediaFile, sound);
            EXPECT_TRUE(window->dictationBox()->isVisible());
            EXPECT_EQ(window->dictationBox()->toPlainText(), "i heard you");

            // The window's close button: the same, and the window stays.
            messages.clear();
            ASSERT_TRUE(clickButton("btWinClose"));
            EXPECT_EQ(messages, QStringList{told + kStillClose});
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
            EXPECT_EQ(window->dictationBox()->toPlainText(), "i heard you");

            if (failure != Failure::FolderInPlace) {
                // 是 closes, and the old file is as it was.
                messages.clear();
                answer = platform::ui::kAnswerYes;
                ASSERT_TRUE(clickButton("btCloseFile"));
                EXPECT_EQ(messages, QStringList{told + kStillClose});
                EXPECT_EQ(window->state().g_nPlayerStatus, kStatusNoFile);
                EXPECT_TRUE(window->dictationBox()->toPlainText().isEmpty());
                EXPECT_EQ(cvn::test::readFile(file), old);
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
                      1 + blocked.filesOfItsOwn())
                << "no scratch file is left beside the dictation";
        }
        if (failure == Failure::FolderInPlace) {
            // Room made: the close saves the lines and says nothing.
            fs::remove_all(file);
            messages.clear();
            ASSERT_TRUE(clickButton("btCloseFile"));
            EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
            EXPECT_EQ(window->state().g_nPlayerStatus, kStatusNoFile);
            EXPECT_EQ(cvn::test::readFile(file), "i heard you\r\n");
        }
        answer = 0;
    }

    // The window going with the program: told once, and the close goes on.
    fs::remove_all(file);
    openSound(sound);
    ASSERT_TRUE(cvn::test::startWindow(*window));
    ASSERT_NO_FATAL_FAILURE(turnDictationOnAndKeepIt());
    ASSERT_NO_FATAL_FAILURE(dictate("last words"));
    fs::create_directories(file);
    messages.clear();
    window.reset();
    EXPECT_EQ(messages, QStringList{told});
}

// An excerpt whose text cannot be written is not saved at all, and no reminder
// follows as if it were: a new one leaves no segment behind, one that was to
// replace an excerpt of the same name leaves that excerpt as it was.
TEST_F(UnwrittenFiles, AnExcerptWhoseTextCannotBeWrittenIsToldAndNothingIsHalfSaved) {
    const QString mp3 = spoken("script.mp3", {"Good morning everybody.", "How are you today?"});
    writeSentenceFile("script", {0, spans[1].first - 200});
    cvn::test::writeFile(home.path("script.txt"),
                         "Good morning everybody.\r\n" + platform::codepage::utf8ToAnsi("大家早上好.") +
                             "\r\nHow are you today?\r\n" + platform::codepage::utf8ToAnsi("你今天好吗？") +
                             "\r\n");
    openSound(mp3);
    ASSERT_EQ(window->state().g_nSentenceCount, 2);
    ASSERT_NE(window->scriptPane()->englishPane(), nullptr);
    ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(*window->scriptPane()->englishPane()));
    // F9 asks for the name; the learner types it over the proposed one and clicks 确定.
    auto excerptByKey = [&] {
        ASSERT_TRUE(cvn::test::startWindow(*window));
        EXPECT_TRUE(cvn::test::answerModal<NewSaveSegForm>(
            [&] { ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_F9)); },
            [&](NewSaveSegForm& dialog) {
                ASSERT_TRUE(cvn::test::waitFor([&] { return dialog.teFileName->hasFocus(); }, 5000));
                ASSERT_TRUE(cvn::test::typeToFocus("first"));
                ASSERT_TRUE(cvn::test::clickOnTag(dialog, "btOk"));
            }))
            << "F9 showed no excerpt dialog";
    };
    const fs::path segment = home.path("segment/first.seg");
    const fs::path text = home.path("segment/first.txt");
    const QString told = unwritten("摘录段", path("segment/first.txt"));
    const QString overwrite = QString::fromUtf8("叫这个名字的摘录段已存在，覆盖吗？");
    const std::string earlier = "/elsewhere/earlier.mp3\r\n100\r\n900\r\n";
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing an excerpt of the same name" : "a new excerpt");
        fs::remove_all(home.path("segment"));
        fs::create_directories(home.path("segment"));
        if (replacing) cvn::test::writeFile(segment, earlier);
        fs::create_directories(text);  // a folder where the text goes
        ASSERT_EQ(window->SearchWord("English", "morning", 0), -1);
        ASSERT_TRUE(cvn::test::waitFor(
            [&] { return !window->scriptPane()->englishPane()->selectedText().isEmpty(); }));
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(excerptByKey());
        EXPECT_EQ(messages, (replacing ? QStringList{overwrite, told} : QStringList{told}));
        if (replacing)
            EXPECT_EQ(cvn::test::readFile(segment), earlier);
        else
            EXPECT_FALSE(fs::exists(segment));
        EXPECT_EQ(std::distance(fs::directory_iterator(home.path("segment")), fs::directory_iterator()),
                  replacing ? 2 : 1)
            << "no scratch file is left beside the excerpt";
    }
    // Room made, the same excerpt is saved whole and the reminder follows.
    fs::remove_all(text);
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(excerptByKey());
    EXPECT_EQ(cvn::test::readFile(text), "morning\r\n");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], overwrite);
    EXPECT_TRUE(messages[1].startsWith(QString::fromUtf8("摘录下来的内容"))) << messages[1].toStdString();
}

// Settings the file cannot take are told once, when the window closes, naming the
// file; a failure that room made later has mended says nothing, and the values
// written meanwhile are in the file.
TEST_F(UnwrittenFiles, SettingsThatCannotBeWrittenAreToldOnceAtClose) {
    const fs::path file = platform::registry::storeFile(platform::registry::kCurrentUser);
    const QString told = unwritten("设置", QString::fromStdString(file.string()));
    for (const Failure failure : {Failure::FolderInPlace, Failure::FileSizeLimit, Failure::FullFileSystem}) {
        SCOPED_TRACE(describe(failure));
        if (!window) window = std::make_unique<PlayFileExForm>();
        ASSERT_TRUE(cvn::test::startWindow(*window));
        ASSERT_TRUE(SaveUserSetting("SaveDictate", "0"));
        {
            Blocked blocked(failure, file);
            if (!blocked.available()) {
                std::fprintf(stderr, "No mount allowed here: the full file system is left out.\n");
                continue;
            }
            EXPECT_FALSE(SaveUserSetting("Speed", "3"));
            messages.clear();
            ASSERT_TRUE(clickButton("btWinClose"));
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(messages, QStringList{told});
        }
        fs::remove_all(file);
        ASSERT_TRUE(SaveUserSetting("Speed", "0"));
        window.reset();
    }

    // Mended before the close: nothing to tell, and what was written meanwhile is kept.
    window = std::make_unique<PlayFileExForm>();
    ASSERT_TRUE(cvn::test::startWindow(*window));
    openSound(spoken("talk.wav"));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    fs::remove(file);
    fs::create_directories(file);
    ASSERT_NO_FATAL_FAILURE(turnDictationOnAndKeepIt());
    EXPECT_FALSE(SaveUserSetting("Speed", "3"));
    fs::remove_all(file);
    messages.clear();
    ASSERT_TRUE(clickButton("btWinClose"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    platform::registry::reload();
    EXPECT_EQ(GetUserSetting("SaveDictate", ""), "1");
    EXPECT_EQ(GetUserSetting("Speed", ""), "3");
}
