// A lesson player in a private program folder: spoken sentences as an MP3 with
// an LRC lesson beside it, imported into a book and handed over as the main
// window does; message boxes answered by the test. The video player's tests can
// reuse the folder, the speech and the page helpers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "lesson/playlessonexform.h"
#include "test_env.h"

namespace lesson::test {

// One line of the LRC: a spoken sentence (with its Chinese after " / " when given)
// or, with a leading "$", a title line.
struct LessonLine {
    std::string english;
    std::string chinese;
    bool title = false;
};

// A lesson with a title line. Entries: 0, 1 sentences; 2 the entry ending
// sentence 1; 3 the title; 4, 5 sentences.
inline const std::vector<LessonLine> kTitled{{"Good morning, everyone.", "", false},
                                             {"How are you today?", "", false},
                                             {"Lesson two", "", true},
                                             {"Listen to the teacher.", "", false},
                                             {"Then repeat it aloud.", "", false}};

class LessonWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Speaks the sentences into name.mp3, writes name.lrc and imports it into
    // "alltmpfile/tmplesson.dat"; the book's path. spans() then holds the speech spans.
    QString makeLesson(const std::vector<LessonLine>& lines, const QString& name = "lesson");
    // Loads a window and hands the lesson over (NotFormalLesson, OpenSndFile, OpenLessonEx, show).
    void openLesson(const QString& book, bool hasChinese = false);
    // A press that reaches a freshly loaded page before its bridge and handlers are
    // in place is lost: waits until the bridge has connected and a pointer move
    // sent to the view has reached the page.
    void waitUntilThePageTakesInput();
    QString path(const QString& name) const {
        return QString::fromStdString(home.path(name.toStdString()).string());
    }
    void pump(int ms);
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 40000);

    // The English (or mixed) pane's kit.
    QVariant evaluate(const QString& script);
    QString style(const QString& target, const char* property);
    // Presses an element of the English pane (a sentence "ste3" or a word "ste3>wrd1").
    void press(const QString& target, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier);
    // A click on the image button of tag at its place in the started window.
    void click(const QString& tag);
    // A key typed into the widget that has the focus in the started window.
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The dictionary and the sound centre of the program's start-up (opened once per test program).
    static void openDictionary();
    // A right press on target (a word "ste4>wrd0") and the word saved in the pop-up
    // that comes (Ctrl+S, then Esc); a failure when none comes or it does not close.
    ::testing::AssertionResult saveWordInPopUp(const QString& target);
    // The notebook's data file as bytes ("" when there is none).
    QByteArray notebookData() const;

    cvn::test::TempHome home;
    QStringList messages;
    int answer = 0;  // the answer to the next boxes; 0 takes the first button
    int mainWindowShown = 0;
    std::unique_ptr<PlayLessonExForm> window;
    std::vector<std::pair<int, int>> spans;  // speech spans of the spoken lines, in order
    QString sound;
};

// The lesson player on the screen, as a hand-over leaves it (none when it is not shown).
inline PlayLessonExForm* shownLessonPlayer() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* player = qobject_cast<PlayLessonExForm*>(top); player && player->isVisible()) return player;
    return nullptr;
}

}  // namespace lesson::test
