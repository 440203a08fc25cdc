// Closing the lesson player: the display settings written, the learner's stop
// mode given back, the main window shown, and the offer to keep a lesson made
// from a lyric file as a user lesson (checked copy, then the index).
#include <QFile>

#include "lesson_fixture.h"
#include "ui/core/settings.h"

namespace lesson::test {
namespace {

using namespace player;

const std::vector<LessonLine> kLesson{{"Good morning, everyone.", "", false},
                                      {"How are you today?", "", false}};

QByteArray bytesOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class ClosingTest : public LessonWindowTest {
protected:
    // The name box answers these in turn, then Cancel.
    void answerNames(QStringList names) {
        PlayLessonExForm::g_nameBoxAnswer = [this, names]() mutable -> std::optional<QString> {
            ++nameBoxes;
            if (names.isEmpty()) return std::nullopt;
            return names.takeFirst();
        };
    }
    int nameBoxes = 0;
};

TEST_F(ClosingTest, KeepsTheLessonUnderATrimmedValidNameWithAByteExactIndex) {
    const QString book = makeLesson(kLesson);
    playerState().g_nStopMode = 0;
    openLesson(book);
    EXPECT_EQ(playerState().g_nStopMode, 1);
    SaveUserSetting("ShouldShowChinese", "7");
    answerNames({"bad:name", "  my lesson  "});
    click("btWinClose");
    EXPECT_EQ(nameBoxes, 2);
    ASSERT_GE(messages.size(), 3) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[1].startsWith(QString::fromUtf8("课文名必须能够为文件名")));
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8("课文转换成功")));
    EXPECT_EQ(bytesOf(path("booklib/my lesson.dat")), bytesOf(path(book)));
    EXPECT_EQ(bytesOf(path("booklib/my lesson.idx")),
              QByteArray("S ") + sound.toLocal8Bit() + "\r\nNoChinese");
    // A lesson from a lyric file keeps the learner's Chinese, comment and layout choices.
    EXPECT_EQ(GetUserSetting("ShouldShowChinese", ""), "7");
    EXPECT_EQ(GetUserSetting("ShouldShowEnglish", ""), "1");
    EXPECT_EQ(playerState().g_nStopMode, 0) << "the learner's stop mode comes back";
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_EQ(playerState().g_nPlayerStatus, kStatusNoFile);
}

TEST_F(ClosingTest, AFailedCopyWritesNoIndexAndAsksAgain) {
    const QString book = makeLesson(kLesson);
    openLesson(book);
    // "booklib/broken.dat" is a folder: the copy cannot replace it.
    std::filesystem::create_directories(home.path("booklib/broken.dat"));
    answerNames({"broken"});
    click("btWinClose");
    EXPECT_EQ(nameBoxes, 2) << "asked again after the failure, then Cancel";
    EXPECT_TRUE(messages.join('|').contains(QString::fromUtf8("没有能够保存")))
        << messages.join('|').toStdString();
    EXPECT_FALSE(std::filesystem::exists(home.path("booklib/broken.idx")));
    EXPECT_FALSE(messages.join('|').contains(QString::fromUtf8("课文转换成功")));
}

TEST_F(ClosingTest, AUserLessonIsNotOffered) {
    const QString book = makeLesson(kLesson);
    openLesson(book);
    playerState().g_nLessonSource = kSourceUserLesson;
    answerNames({"never"});
    click("btWinClose");
    EXPECT_EQ(nameBoxes, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(mainWindowShown, 1);
}

}  // namespace
}  // namespace lesson::test
