/*
 * Gives each test a program folder of its own and makes lessons in it, either from a spoken MP3
 * with its lyric file or from plain lines without times. The helpers build on each other:
 * spokenLesson writes the two files, and importLesson then finds the lyric by the MP3's name. File
 * dialogs are answered from a queue, which a test fills before it triggers the dialog.
 */
#include "lesson_fixture.h"

#include <filesystem>

#include "libs/sentencebook/index/user_lesson_index.h"
#include "media_fixtures.h"
#include "platform/ui/dialogs.h"
#include "player/core/player_state.h"
#include "player/testsupport/program_home.h"
#include "qt_app.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "userlesson/file_choice.h"

namespace userlesson::test {

void LessonTest::SetUp() {
    player::test::setUpProgramHome(home, {"booklib", "wavegraph", "alltmpfile", "tmpwav", "vtr"}, messages,
                                   answer);
    vtrmain::g_szHelpFile = "cvnvtr3.chm";
    setFileChooser([this](const FileRequest&) {
        // With no answer queued, the dialog is answered like a cancel.
        if (fileAnswers.empty()) return QString();
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    });
}

void LessonTest::TearDown() {
    // The chooser holds a pointer to this fixture, so it is taken out before the fixture is
    // destroyed.
    platform::ui::setMessageObserver({});
    setFileChooser({});
}

QString LessonTest::spokenLesson(const std::string& base, const std::vector<std::string>& sentences) {
    const cvn::test::SpokenText text = cvn::test::speakSentences(sentences, 500, 300);
    const auto mp3 = home.path(base + ".mp3");
    EXPECT_TRUE(cvn::test::writeMp3(mp3, text.pcm, 64));
    spans = text.spansMs;
    lrcText.clear();
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        // Hundredths, as a lyric file keeps them.
        const int t = spans[i].first / 10 * 10;
        // A start of 61237 ms gives t = 61230 and the tag [01:01.23].
        lrcText += QString::asprintf("[%02d:%02d.%02d]", t / 60000, t / 1000 % 60, t % 1000 / 10) +
                   QString::fromStdString(sentences[i]) + "\r\n";
    }
    cvn::test::writeFile(home.path(base + ".lrc"), lrcText.toStdString());
    return QString::fromStdString(mp3.string());
}

void LessonTest::importLesson(const QString& name, const QString& mp3, bool video) {
    // Takes off the four characters of ".mp3".
    const QString lrc = mp3.left(mp3.size() - 4) + ".lrc";
    ASSERT_EQ(
        bindings::pellow::bcPellowBook_ImportMp3Lrc(mp3, lrc, userLessonBook(name), 0, 0, 0, 0).value_or(-1),
        0);
    ASSERT_TRUE((UserLessonIndex{video ? LessonKind::Video : LessonKind::Sound, mp3, false}.write(
        userLessonIndexFile(name))));
}

void LessonTest::textLesson(const QString& name, const std::string& lines) {
    cvn::test::writeFile(home.path("alltmpfile/lines.txt"), lines);
    // A call that yields no value counts as -1 and fails here.
    ASSERT_GE(bindings::call<int>(bindings::pellow::library(), "bcPellowBook_ConvertFromLineFileEx",
                                  bindings::toAnsi(userLessonBook(name)).c_str(), "alltmpfile/lines.txt", 0)
                  .value_or(-1),
              0);
}

void LessonTest::pump(int ms) {
    cvn::test::pump(ms);
}

}  // namespace userlesson::test
