// Takes pictures of the lesson player's main states (idle on a titled lesson,
// repeating its second sentence) into the folder named by CVN_SCREENSHOTS, to be
// looked at; scripts/lesson-screenshots.sh builds and runs it under Xvfb.
#include <QByteArray>
#include <QFileInfo>

#include "lesson_fixture.h"

namespace lesson::test {
namespace {

class LessonScreenshots : public LessonWindowTest {
protected:
    // Saves the window's picture as name.png; false when it could not be written.
    ::testing::AssertionResult save(const QString& name) {
        const QString file = QString(folder) + "/" + name + ".png";
        if (!window->grab().save(file))
            return ::testing::AssertionFailure() << "could not write " << file.toStdString();
        std::printf("%s\n", qUtf8Printable(QFileInfo(file).absoluteFilePath()));
        return ::testing::AssertionSuccess();
    }
    const QByteArray folder = qgetenv("CVN_SCREENSHOTS");
};

TEST_F(LessonScreenshots, TheMainStates) {
    ASSERT_FALSE(folder.isEmpty()) << "CVN_SCREENSHOTS names no folder for the pictures";
    openLesson(makeLesson({{"Good morning, everyone.", "", false},
                           {"How are you today?", "", false},
                           {"Lesson two", "", true},
                           {"Listen carefully to each sentence.", "", false},
                           {"Then repeat it aloud.", "", false}}));
    pump(500);
    EXPECT_TRUE(save("lesson_idle"));
    click("btNext");
    click("btRepeatSentence");
    pump(700);
    EXPECT_TRUE(save("lesson_repeat"));
    click("btStop");
}

}  // namespace
}  // namespace lesson::test
