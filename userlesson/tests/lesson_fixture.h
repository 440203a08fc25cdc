// A private program folder with "booklib", spoken MP3 lessons made on demand,
// message boxes and file dialogs answered by the test, and a stand-in for the
// main window that records what the user-lesson windows hand it.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>

#include <deque>
#include <string>
#include <vector>

#include "player/window/handoff.h"
#include "qt_app.h"
#include "test_env.h"

namespace userlesson::test {

struct CallerStandIn : QWidget, player::UserLessonCaller {
    QStringList calls;
    void ToPlayLesson(const QString& sound, const QString& book, int chinese) override {
        calls << QString("ToPlayLesson|%1|%2|%3").arg(sound, book).arg(chinese);
    }
    void ToPlayVideoSrt(int user, const QString& video, const QString& book, int chinese) override {
        calls << QString("ToPlayVideoSrt|%1|%2|%3|%4").arg(user).arg(video, book).arg(chinese);
    }
    void HandEditLesson(const QString& mp3, const QString& text, const QString& book) override {
        calls << QString("HandEditLesson|%1|%2|%3").arg(mp3, text, book);
    }
    void ToEditLesson(const QString& book, const QString& sound) override {
        calls << QString("ToEditLesson|%1|%2").arg(book, sound);
    }
    void hideForHandOff() override { hide(); }
};

class LessonTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const std::string& relative) const { return QString::fromStdString(home.path(relative).string()); }
    // Spoken sentences as an MP3 in the program folder and an LRC of their starts
    // beside it ("[mm:ss.xx]text" CR LF); spans holds each sentence's speech.
    QString spokenLesson(const std::string& base, const std::vector<std::string>& sentences);
    // A user lesson made by the MP3+LRC import.
    void importLesson(const QString& name, const QString& mp3, bool video = false);
    // A lesson made from a line file (no times), as the line editor makes it.
    void textLesson(const QString& name, const std::string& lines);
    void pump(int ms);

    // The application exists before the stand-in window is made.
    bool appMade_ = (cvn::test::guiApp(), true);
    cvn::test::TempHome home;
    QStringList messages;
    int answer = 0;                  // the answer to the next boxes; 0 takes the first button
    std::deque<QString> fileAnswers;  // the file dialogs' answers, in order ("" cancels)
    std::vector<std::pair<int, int>> spans;
    QString lrcText;
    CallerStandIn caller;
};

}  // namespace userlesson::test
