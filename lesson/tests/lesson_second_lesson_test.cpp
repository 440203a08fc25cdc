// A learner's second lesson after the program starts, both opened through the main
// window: the first, a sound with its lyrics, through the open dialog, shows English
// alone; the second, a user lesson with Chinese picked in the lesson list, has its
// Chinese hidden, so its current-Chinese strip is the first pane to want a web
// engine and takes the one kept ready. The second's text still fills the window and takes
// clicks, and a double click in the strip plays the current sentence.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <string>

#include "learner_input.h"
#include "lesson/lesson_registration.h"
#include "lesson_fixture.h"
#include "libs/sentencebook/index/user_lesson_index.h"
#include "modal_answer.h"
#include "page_input.h"
#include "platform/paths.h"
#include "platform/web/warm_engine.h"
#include "platform/web/webpane.h"
#include "player/main/playfileexform.h"
#include "player/panes/lesson_panes.h"
#include "player/testsupport/open_through_dialog.h"
#include "player/testsupport/skin_click.h"
#include "test_env.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/windows/menuform.h"
#include "userlesson/userlesson_windows.h"

namespace lesson::test {
namespace {

using namespace player;

// A web engine waiting for the next pane: a web view in no window on the screen
// and in no pane.
bool anEngineWaits() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) continue;
        if (top->inherits("QWebEngineView")) return true;
        for (QWidget* child : top->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->inherits("QWebEngineView")) return true;
    }
    return false;
}

class SecondLessonTest : public LessonWindowTest {
protected:
    // Opens sound through main's open dialog; the lesson player that shows it.
    PlayLessonExForm* openThroughTheMainWindow(PlayFileExForm& main) {
        cvn::test::openSoundThroughTheOpenDialog(main, *vtrmain::g_menuForm->muFile, sound);
        PlayLessonExForm* player = nullptr;
        EXPECT_TRUE(waitFor([&] { return (player = shownLessonPlayer()) != nullptr; }, 30000))
            << "no lesson player showed the lesson";
        return player;
    }
    // Opens the user lesson name through main's open button, the file menu's item
    // for the learner's own lessons and the lesson list's study button.
    PlayLessonExForm* openUserLesson(PlayFileExForm& main, const QString& name) {
        const bool answered = cvn::test::answerModal<QDialog>(
            [&] {
                ASSERT_TRUE(cvn::test::clickOnTag(main, "btOpenFile"));
                QMenu& menu = *vtrmain::g_menuForm->muFile;
                ASSERT_TRUE(waitFor([&] { return menu.isVisible(); }, 5000))
                    << "the open button showed no menu";
                QAction* item = vtrmain::g_menuForm->muOpenLesson;
                ASSERT_TRUE(item->isVisible()) << "the file menu offers no user lessons";
                ASSERT_TRUE(cvn::test::clickOn(menu, Qt::LeftButton, Qt::NoModifier,
                                               menu.actionGeometry(item).center()));
            },
            [&](QDialog& list) {
                auto* lessons = list.findChild<QListWidget*>("lsLesson");
                ASSERT_NE(lessons, nullptr) << "the dialog that came is not the lesson list";
                const QList<QListWidgetItem*> found = lessons->findItems(name, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << "the list does not name the lesson";
                ASSERT_TRUE(cvn::test::clickOn(*lessons->viewport(), Qt::LeftButton, Qt::NoModifier,
                                               lessons->visualItemRect(found.first()).center()));
                QPushButton* study = nullptr;
                for (QPushButton* button : list.findChildren<QPushButton*>())
                    if (button->text() == QString::fromUtf8("学 习")) study = button;
                ASSERT_NE(study, nullptr) << "the lesson list has no study button";
                ASSERT_TRUE(
                    cvn::test::clickOn(*study, Qt::LeftButton, Qt::NoModifier, study->rect().center()));
            },
            60000);
        EXPECT_TRUE(answered) << "no lesson list came";
        PlayLessonExForm* player = nullptr;
        EXPECT_TRUE(waitFor([&] { return (player = shownLessonPlayer()) != nullptr; }, 30000))
            << "no lesson player showed the lesson";
        return player;
    }
    // Closes the lesson player with its close button; the main window comes back.
    void closeWithTheButton(PlayLessonExForm& player, PlayFileExForm& main) {
        ASSERT_TRUE(cvn::test::clickOnTag(player, "btWinClose"));
        ASSERT_TRUE(waitFor([&] { return main.isVisible() && shownLessonPlayer() == nullptr; }))
            << "the lesson player did not close";
    }
};

TEST_F(SecondLessonTest, TheSecondLessonWithItsChineseHiddenTakesClicksInItsTextAndItsChineseStrip) {
    // As the program starts: its skin, its menus, the lesson player registered and
    // the web engine kept warm before the first window shows.
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    vtrmain::loadMenuForm();
    registerLessonPlayer();
    userlesson::registerUserLessonWindows();
    platform::web::keepEngineWarm();
    PlayFileExForm main;
    ASSERT_TRUE(cvn::test::startWindow(main));

    makeLesson({{"Good morning, everyone.", "", false}, {"How are you today?", "", false}}, "first");
    PlayLessonExForm* first = openThroughTheMainWindow(main);
    ASSERT_NE(first, nullptr);
    platform::web::WebPane* firstText = first->scriptPane()->englishPane();
    ASSERT_NE(firstText, nullptr);
    ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(*firstText)) << "the first lesson's text took no input";
    closeWithTheButton(*first, main);
    if (HasFatalFailure()) return;
    // The learner looks for the next lesson meanwhile: an engine is made ready for it.
    ASSERT_TRUE(waitFor(anEngineWaits, 30000)) << "no web engine was made ready for the next lesson";

    SaveUserSetting("ShouldShowChinese", "0");
    // The second lesson, kept among the learner's own lessons.
    makeLesson({{"Good morning, everyone.", "大家早上好。", false},
                {"How are you today?", "你们今天好吗？", false},
                {"Listen to the teacher.", "听老师说。", false}},
               "second");
    // Imported as the import dialog does with Chinese on the English line.
    std::string lyric = cvn::test::readFile(home.path("second.lrc"));
    for (std::size_t at; (at = lyric.find(" / ")) != std::string::npos;) lyric.replace(at, 3, " ");
    cvn::test::writeFile(home.path("second-own.lrc"), lyric);
    ASSERT_EQ(bindings::pellow::bcPellowBook_ImportMp3Lrc(sound, path("second-own.lrc"),
                                                          userlesson::userLessonBook("Second"), 0, 0, 1, -1)
                  .value_or(-1),
              0);
    ASSERT_TRUE((userlesson::UserLessonIndex{userlesson::LessonKind::Sound, sound, true}.write(
        userlesson::userLessonIndexFile("Second"))));
    PlayLessonExForm* second = openUserLesson(main, "Second");
    ASSERT_NE(second, nullptr);
    platform::web::WebPane* text = second->scriptPane()->englishPane();
    platform::web::WebPane* chinese = second->scriptPane()->pane(panes::FrameId::CurCSentence);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(chinese, nullptr) << "the lesson shows no current-Chinese strip";
    EXPECT_TRUE(waitFor([&] { return chinese->isPageShown(); })) << "the current-Chinese strip is not shown";
    if (const QString shots = qEnvironmentVariable("CVN_SHOT_DIR"); !shots.isEmpty()) {
        pump(300);  // the text painted
        second->grab().save(shots + "/second-lesson-chinese-hidden.png");
    }
    EXPECT_GT(text->height(), second->scriptPane()->height() / 2)
        << "the text pane is " << text->height() << " of " << second->scriptPane()->height() << " high";
    ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(*text)) << "the second lesson's text took no input";

    // A click on a sentence of the text makes it the current one.
    ASSERT_TRUE(cvn::test::pressElement(*text, "ste2", Qt::LeftButton));
    EXPECT_TRUE(waitFor([&] { return second->state().g_nCurSentenceNo == 2; }, 10000))
        << "the click on the third sentence did not make it current";
    ASSERT_TRUE(cvn::test::clickOnTag(*second, "btStop"));
    ASSERT_TRUE(waitFor([&] { return second->state().g_nPlayerStatus == kStatusIdle; }, 10000));

    // The double click in the current-Chinese strip plays the current sentence.
    ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(*chinese)) << "the current-Chinese strip took no input";
    QWidget* surface = chinese->view()->focusProxy();
    ASSERT_TRUE(
        cvn::test::quickDoubleClickOn(*surface, QPoint(surface->width() - 12, surface->height() - 12)));
    EXPECT_TRUE(waitFor([&] { return second->state().g_nPlayerStatus == kStatusPlaying; }, 10000))
        << "the current sentence did not play";
    ASSERT_TRUE(cvn::test::clickOnTag(*second, "btStop"));
    closeWithTheButton(*second, main);
}

}  // namespace
}  // namespace lesson::test
