// The lesson player on an MP3 cut short: what decodes is the sound's length from
// the opening on, and the lesson's later sentences are sentences without sound.
#include <QDir>

#include <cstdlib>

#include "lesson_fixture.h"
#include "ui/core/time_text.h"

namespace lesson::test {
namespace {

using namespace player;

const std::vector<LessonLine> kFour{{"Good morning, everyone.", "", false},
                                    {"How are you today?", "", false},
                                    {"Listen carefully.", "", false},
                                    {"Then say it again.", "", false}};

TEST_F(LessonWindowTest, ACutSoundShowsWhatDecodesAndItsLaterSentencesHaveNoSound) {
    const QString book = makeLesson(kFour);
    // A constant bitrate: the first sentence and half its pause are this share of the bytes.
    const std::string bytes = cvn::test::readFile(sound.toStdString());
    const int cutMs = (spans[0].second + spans[1].first) / 2;
    const int totalMs = spans.back().second + 300;
    cvn::test::writeFile(sound.toStdString(), bytes.substr(0, bytes.size() * cutMs / totalMs));
    openLesson(book);
    PlayerState& s = window->state();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    const int decoded = s.g_nFileLength;
    EXPECT_NEAR(decoded, cutMs - 400, 400);  // the last 400 ms are not played
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("不完整"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(vtrmain::FormatTimeMmSs(decoded))) << messages[0].toStdString();
    EXPECT_EQ(window->labelText(PlayerLabel::Total),
              QString::fromUtf8("总长度") + vtrmain::FormatTimeMmSsD(decoded));
    // The first sentence plays up to the end of the sound; the others stay in the book without sound.
    EXPECT_EQ(s.g_nLessonSentenceNum, 4);
    EXPECT_TRUE(window->core().breaks().hasSound(0));
    EXPECT_LE(window->core().GetSentenceEndPos(0), decoded);
    for (int n = 1; n < 4; ++n) EXPECT_FALSE(window->core().breaks().hasSound(n)) << n;
    if (const char* folder = std::getenv("CVN_SCREENSHOT_DIR"))
        window->grab().save(QDir(folder).filePath("lesson-cut-mp3.png"));

    // A press on a later sentence is one without sound: nothing plays, the length stays.
    messages.clear();
    press("ste3", Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !messages.isEmpty(); }, 10000)) << "the press was never answered";
    pump(300);
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("没有声音的句子不能成为当前句")});
    EXPECT_EQ(s.g_nCurSentenceNo, 0);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
    EXPECT_EQ(s.g_nFileLength, decoded);
}

}  // namespace
}  // namespace lesson::test
