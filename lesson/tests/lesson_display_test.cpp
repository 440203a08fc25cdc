// The lesson's display choices and the checks of the page presses: the check
// boxes (idle only; the same lesson shown again), the layout, a Chinese line
// without sound, a word's sound, and the settings at load.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>

#include "learner_input.h"
#include "lesson_fixture.h"
#include "platform/ui/skinimage.h"
#include "platform/web/warm_engine.h"
#include "platform/web/webpane.h"
#include "player/panes/lesson_panes.h"
#include "player/testsupport/skin_click.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace lesson::test {
namespace {

using namespace player;
using platform::ui::SkinImage;

const std::vector<LessonLine> kFourTitled{{"Good morning, everyone.", "", false},
                                          {"How are you today?", "", false},
                                          {"Lesson two", "", true},
                                          {"Listen to the teacher.", "", false}};

class DisplayTest : public LessonWindowTest {
protected:
    SkinImage* image(const QString& tag) {
        for (SkinImage* i : window->findChildren<SkinImage*>())
            if (i->tag() == tag) return i;
        return nullptr;
    }
    void click(const QString& tag) {
        SkinImage* target = image(tag);
        ASSERT_NE(target, nullptr) << tag.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QString layout() { return window->scriptPane()->arrangement().name; }
};

TEST_F(DisplayTest, LoadsTheDefaultsWhenNoSettingsAreStored) {
    openLesson(makeLesson(kFourTitled), true);
    EXPECT_EQ(layout(), "htmmix110");  // a lesson from a lyric file has no comment pane
    for (const char* tag : {"ckShowEnglish", "ckShowChinese", "ckShowComment"})
        EXPECT_TRUE(image(tag)->isSelected()) << tag;
    EXPECT_TRUE(image("rbMix")->isSelected());
    EXPECT_FALSE(image("ckMarkedOnly")->isVisible());
    EXPECT_EQ(window->findChildren<QComboBox*>().front()->count(), 5);
}

TEST_F(DisplayTest, ACheckBoxShowsTheSameLessonAgainOnlyWhenIdle) {
    openLesson(makeLesson(kFourTitled));
    PlayerState& s = window->state();
    click("btNext");
    click("btPlay");
    click("ckShowEnglish");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QString::fromUtf8("只有在静止的状态下，才能改变显示的布局和设置"));
    EXPECT_TRUE(image("ckShowEnglish")->isSelected()) << "the box keeps its state";
    EXPECT_EQ(s.g_nPlayerStatus, kStatusPlaying) << "the press does not stop the play";
    click("btStop");
    window->core().SetCurSentenceEx(1);
    click("ckShowEnglish");
    EXPECT_FALSE(image("ckShowEnglish")->isSelected());
    EXPECT_EQ(layout(),
              "htmmix010");  // without English: the current-English pane, no comment (a lyric lesson)
    EXPECT_EQ(s.g_nCurSentenceNo, 1) << "the current sentence stays";
    platform::web::WebPane* current = window->scriptPane()->pane(panes::FrameId::CurESentence);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(
        current->evaluateKit("document.body.innerText").toString().contains(QString::fromUtf8("按 F11 键")));
    key(Qt::Key_C);
    EXPECT_TRUE(waitFor([&] {
        return current->evaluateKit("document.body.innerText").toString().contains("How are you today?");
    }));
}

TEST_F(DisplayTest, TheLayoutChoiceWritesThePagesAnew) {
    openLesson(makeLesson(kFourTitled), true);
    click("btNext");
    click("rbSeperate");
    EXPECT_EQ(layout(), "htm110");
    EXPECT_EQ(window->state().g_nCurSentenceNo, 1);
    EXPECT_TRUE(image("rbSeperate")->isSelected());
    click("rbMix");
    EXPECT_EQ(layout(), "htmmix110");
}

TEST_F(DisplayTest, AChineseLineWithoutSoundIsRefusedAndAWordIsPronounced) {
    openDictionary();
    openLesson(makeLesson(kFourTitled));
    // A press on the Chinese line of the title entry: the English pane's sound test.
    platform::web::PageEvent press;
    press.type = "mousedown";
    press.tag = "FONT";
    press.elementId = "stc3";
    press.button = platform::web::kButtonLeft;
    window->lesson().CHtmlEventHandler(press);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QString::fromUtf8("没有声音的句子不能成为当前句"));
    EXPECT_EQ(window->state().g_nCurSentenceNo, 0);
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);

    // Alt and the left button on a word while idle: its sound, the sentence unchanged.
    const auto wav = home.path("alltmpfile/tmpeword.wav");
    std::filesystem::remove(wav);
    // A press that comes before the page answers is lost: press again every few seconds.
    QElapsedTimer sincePress;
    this->press("ste1>wrd0", Qt::LeftButton, Qt::AltModifier);
    sincePress.start();
    EXPECT_TRUE(waitFor([&] {
        if (!std::filesystem::exists(wav) && sincePress.elapsed() > 3000) {
            this->press("ste1>wrd0", Qt::LeftButton, Qt::AltModifier);
            sincePress.restart();
        }
        return std::filesystem::exists(wav);
    }));
    EXPECT_EQ(window->state().g_nCurSentenceNo, 0);
}

TEST_F(DisplayTest, TheCurrentSentenceIsScrolledIntoView) {
    std::vector<LessonLine> lines;
    for (const char* word :
         {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
          "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen"})
        lines.push_back({std::string("Sentence ") + word + ".", "", false});
    openLesson(makeLesson(lines));
    auto inView = [&](int n) {
        return evaluate(QString("(function(){var r=document.getElementById('ste%1').getBoundingClientRect();"
                                "return r.top>=0&&r.bottom<=document.scrollingElement.clientHeight;})()")
                            .arg(n))
            .toBool();
    };
    ASSERT_TRUE(waitFor([&] { return inView(0) && !inView(17); }));
    window->core().SetCurSentenceEx(17);
    EXPECT_TRUE(waitFor([&] { return inView(17); }, 20000));
    window->core().SetCurSentenceEx(0);
    EXPECT_TRUE(waitFor([&] { return inView(0); }, 20000));
    window->core().SetCurSentenceEx(1);  // already in view: the pane stays where it is
    pump(200);
    EXPECT_TRUE(inView(0));
}

TEST_F(DisplayTest, WithTheChineseHiddenTheTextTakesWhatTheStripLeavesAlsoWithAnEngineMadeAhead) {
    // As the program starts: an engine waits ready, and the first pane to load takes it.
    platform::web::keepEngineWarm();
    SaveUserSetting("ShouldShowChinese", "0");
    openLesson(makeLesson(kFourTitled), true);
    ASSERT_TRUE(cvn::test::startWindow(*window));
    panes::LessonPanes& p = *window->scriptPane();
    ASSERT_EQ(layout(), "htmmix100");
    platform::web::WebPane* strip = p.pane(panes::FrameId::CurCSentence);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->height(), 72);
    // The splitter's handle lies between the two.
    EXPECT_EQ(p.englishPane()->height(), p.height() - 72 - 3);
}

TEST_F(DisplayTest, TheCurrentSentenceStaysInViewAndHighlightedThroughEveryDisplayChoice) {
    const char* numbers[] = {"one",      "two",      "three",      "four",      "five",      "six",
                             "seven",    "eight",    "nine",       "ten",       "eleven",    "twelve",
                             "thirteen", "fourteen", "fifteen",    "sixteen",   "seventeen", "eighteen",
                             "nineteen", "twenty",   "twenty one", "twenty two"};
    std::vector<LessonLine> lines;
    for (const char* number : numbers)
        lines.push_back(
            {std::string("Sentence ") + number + ".", "第" + std::to_string(lines.size() + 1) + "句", false});
    openLesson(makeLesson(lines), true);
    ASSERT_TRUE(cvn::test::startWindow(*window));
    const QColor current("#" + comFunctions::ColorToHtmlHex(vtrmain::g_nCurSentenceColor));
    const QString highlight =
        QString("rgb(%1, %2, %3)").arg(current.red()).arg(current.green()).arg(current.blue());
    // Where sentence n stands in the pane that shows it (its English, else its Chinese
    // line): "shown" when it lies whole in the visible band (to a pixel: boxes have
    // fractional places), then its colour.
    auto place = [&](int n) -> QString {
        panes::LessonPanes& p = *window->scriptPane();
        platform::web::WebPane* pane = p.englishPane() ? p.englishPane() : p.chinesePane();
        if (!pane) return "no pane";
        const QString id = QString(p.englishPane() ? "ste%1" : "stc%1").arg(n);
        return pane
            ->evaluateKit(
                "(function(){var e=document.getElementById('" + id +
                "');if(!e)return 'missing';var r=e.getBoundingClientRect();"
                "var h=document.scrollingElement.clientHeight;"
                "return (r.top>=-1&&r.bottom<=h+1?'shown ':'hidden ')+getComputedStyle(e).color;})()")
            .toString();
    };
    // Far down the lesson by its key: the pane scrolls with the sentence.
    for (int i = 0; i < 18; ++i) key(Qt::Key_J);
    PlayerState& s = window->state();
    const int n = s.g_nCurSentenceNo;
    ASSERT_EQ(n, 18);
    ASSERT_TRUE(waitFor([&] { return place(n) == "shown " + highlight && place(0).startsWith("hidden"); }))
        << place(n).toStdString();

    for (const char* choice :
         {"ckShowChinese", "ckShowChinese", "ckShowEnglish", "ckShowEnglish", "rbSeperate", "rbMix"}) {
        ASSERT_TRUE(cvn::test::clickOnTag(*window, choice));
        EXPECT_EQ(s.g_nCurSentenceNo, n) << "after " << choice;
        EXPECT_TRUE(waitFor([&] { return place(n) == "shown " + highlight; }, 20000))
            << "after " << choice << ": sentence " << n << " " << place(n).toStdString() << " in "
            << layout().toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

}  // namespace
}  // namespace lesson::test
