// The lesson player as a new learner uses it: a click into the lesson text, then
// the keys (each acts once, wherever the focus is), the previous-sentence step
// from a start that touches the sentence before, recitation to the last entry,
// the double click in the current-Chinese pane, the excerpt of an entry without
// sound, a sound that does not open and the folder remembered at closing.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <filesystem>

#include "learner_input.h"
#include "lesson/lesson_excerpts.h"
#include "lesson_fixture.h"
#include "page_input.h"
#include "platform/ui/skinimage.h"
#include "platform/web/webpane.h"
#include "player/panes/lesson_panes.h"
#include "player/testsupport/skin_click.h"
#include "player/waveform/whole_file_bar.h"
#include "ui/core/settings.h"

namespace lesson::test {
namespace {

using namespace player;

const std::vector<LessonLine> kFour{{"Good morning, everyone.", "", false},
                                    {"How are you today?", "", false},
                                    {"Listen to the teacher.", "", false},
                                    {"Then repeat it aloud.", "", false}};

class LearnerTest : public LessonWindowTest {
protected:
    SkinImage* button(const QString& tag) {
        for (SkinImage* image : window->findChildren<SkinImage*>())
            if (image->tag() == tag) return image;
        ADD_FAILURE() << "no button " << tag.toStdString();
        return nullptr;
    }
    // A click into the text where no sentence lies (the bottom of the pane), so the
    // page takes the keyboard focus and nothing plays.
    void clickIntoTheText(platform::web::WebPane& pane) {
        QWidget* surface = pane.view()->focusProxy();
        ASSERT_TRUE(cvn::test::clickOn(*surface, Qt::LeftButton, Qt::NoModifier,
                                       QPoint(surface->width() - 12, surface->height() - 12)));
        ASSERT_TRUE(waitFor([&] { return surface->hasFocus(); }, 10000)) << "the page did not take the focus";
    }
    // A key as the keyboard gives it, then time for a key the page leaves unused to
    // come back from it (where a second run would show).
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(cvn::test::keyToFocus(key, modifiers));
        pump(400);
    }
    // A picture of the window when pictures are asked for (CVN_SCREENSHOTS names the folder).
    void shot(const char* name) {
        const QByteArray folder = qgetenv("CVN_SCREENSHOTS");
        if (!folder.isEmpty()) window->grab().save(QString(folder) + "/" + name + ".png");
    }
    void start() {
        ASSERT_TRUE(cvn::test::startWindow(*window));
        clickIntoTheText(*window->scriptPane()->englishPane());
    }
};

TEST_F(LearnerTest, KeysActOnceFromTheTextAndHStepsBackOneFromATouchingStart) {
    openLesson(makeLesson(kFour));
    start();
    PlayerState& s = window->state();
    ASSERT_EQ(s.g_nCurSentenceNo, 0);
    ASSERT_EQ(s.g_nPlayerStatus, kStatusIdle);
    const int head = s.g_nCurPos;
    type(Qt::Key_L);
    EXPECT_EQ(s.g_nCurPos, head + 1000) << "L steps once";
    type(Qt::Key_K);
    EXPECT_EQ(s.g_nCurPos, head) << "K steps back once";
    type(Qt::Key_M);
    EXPECT_EQ(window->lesson().degree(0), 1) << "M marks once (twice would unmark)";
    type(Qt::Key_J);
    type(Qt::Key_J);
    ASSERT_EQ(s.g_nCurSentenceNo, 2) << "J goes on one sentence a press";
    // The lyric's sentences touch: entry 2 starts where entry 1 ends.
    ASSERT_EQ(window->core().breaks().start(2), window->core().breaks().end(1));
    ASSERT_EQ(s.g_nCurPos, window->core().breaks().start(2));
    type(Qt::Key_H);
    EXPECT_EQ(s.g_nCurSentenceNo, 1) << "H from a touching start goes to the sentence before";
    SkinImage* prev = button("btPrev");
    ASSERT_NE(prev, nullptr);
    ASSERT_TRUE(cvn::test::clickOn(*prev));
    pump(200);
    EXPECT_EQ(s.g_nCurSentenceNo, 0) << "so does the previous-sentence button";
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
}

TEST_F(LearnerTest, KeysAtStartUpLeaveTheSpeedAloneUntilTheLearnerPicksTheList) {
    openLesson(makeLesson(kFour));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    auto* speed = window->findChild<QComboBox*>("cbSpeed");
    ASSERT_NE(speed, nullptr);
    EXPECT_NE(cvn::test::focused(), speed) << "the keys start at the speed list";
    const int head = window->state().g_nCurPos;
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Home, Qt::Key_End}) type(key);
    EXPECT_EQ(speed->currentIndex(), 0);
    EXPECT_EQ(GetUserSetting("Speed", "unset"), "unset") << "a speed was stored before the learner chose one";
    EXPECT_EQ(window->state().g_nCurPos, head) << "Home goes to the sentence's head, where it is";
    // A control the learner gives the focus gets its keys.
    ASSERT_TRUE(cvn::test::clickOn(*speed));  // the list opens; Escape closes it, the focus stays
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_Escape));
    ASSERT_TRUE(waitFor([&] { return cvn::test::focused() == speed; }, 5000))
        << cvn::test::describe(cvn::test::focused());
    type(Qt::Key_PageDown);
    EXPECT_EQ(speed->currentIndex(), 1);
    EXPECT_EQ(GetUserSetting("Speed", "unset"), "1");
}

TEST_F(LearnerTest, TheWindowButtonsKeepTheirDistanceFromTheRightEdge) {
    openLesson(makeLesson(kFour));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    // Design twips from the right edge, 15 to the pixel.
    const std::pair<const char*, int> fromRight[] = {
        {"btWinHelp", 98}, {"btWinMin", 77}, {"btWinMax", 54}, {"btWinClose", 34}};
    for (const int width : {800, 1013}) {
        window->resize(width, 600);
        pump(100);
        for (const auto& [tag, distance] : fromRight) {
            SkinImage* b = button(tag);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->x(), width - distance) << tag << " in a window " << width << " wide";
            EXPECT_EQ(cvn::test::widgetUnder(*b, b->rect().center()), b)
                << tag << " lies under another widget";
        }
    }
    ASSERT_TRUE(cvn::test::maximiseByClick(*window));
    SkinImage* normal = button("btWinNormal");
    ASSERT_TRUE(normal->isVisible());
    EXPECT_EQ(normal->x(), window->width() - 54);
    EXPECT_FALSE(button("btWinMax")->isVisible());
    ASSERT_TRUE(cvn::test::clickOn(*normal));
    EXPECT_TRUE(waitFor([&] { return !window->isMaximized(); }, 5000)) << "the window stayed maximised";
}

TEST_F(LearnerTest, F5InRecitationUncoversTheLastEntryAndGoesNoFurther) {
    openLesson(makeLesson(kFour));
    start();
    window->ThinkEnglish(0);
    ASSERT_NE(window->lesson().state().m_bReciting, 0);
    clickIntoTheText(*window->scriptPane()->englishPane());
    PlayerState& s = window->state();
    for (int n = 1; n < 4; ++n) {
        type(Qt::Key_F5);
        EXPECT_EQ(s.g_nCurSentenceNo, n) << "one entry a press";
    }
    const int lastStart = window->core().breaks().start(3);
    type(Qt::Key_F5);
    type(Qt::Key_F5);
    EXPECT_EQ(s.g_nCurSentenceNo, 3) << "the last entry stays current";
    EXPECT_EQ(s.g_nCurPos, lastStart) << "and the position stays on it";
    EXPECT_EQ(window->lessonInfoText(), QString::fromUtf8("共 4 句，当前是第 4 句"));
    for (int k = window->lesson().reciteStart(); k < window->lesson().state().m_reciteTables.wordCount(3);
         ++k)
        EXPECT_NE(window->lesson().state().m_reciteTables.shown(3, k), 0) << "word " << k << " uncovered";
    // A number past the count changes nothing; the count itself is accepted, and the
    // line still names no sentence past the last.
    window->core().SetCurSentenceEx(5);
    EXPECT_EQ(s.g_nCurSentenceNo, 3);
    window->core().SetCurSentenceEx(4);
    EXPECT_EQ(s.g_nCurSentenceNo, 4);
    EXPECT_EQ(window->lessonInfoText(), QString::fromUtf8("共 4 句，当前是第 4 句"));
}

TEST_F(LearnerTest, MarkedWordsStayAfterADisplayToggleAndAPracticeDialog) {
    openLesson(makeLesson(kFour));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    press("ste1>wrd1", Qt::LeftButton, Qt::ControlModifier);   // a key word
    press("ste1>wrd2", Qt::RightButton, Qt::ControlModifier);  // a new word
    auto looks = [&] { return style("ste1>wrd1", "color") + " " + style("ste1>wrd2", "textDecorationLine"); };
    ASSERT_TRUE(waitFor(
        [&] {
            return looks() != style("ste1>wrd3", "color") + " " + style("ste1>wrd3", "textDecorationLine") &&
                   style("ste1>wrd2", "textDecorationLine").startsWith("underline");
        },
        10000))
        << looks().toStdString();
    const QString marked = looks();
    auto computed = [](const QString& look) { return look.section(' ', 0, 0).section('|', 0, 0); };
    for (const char* box : {"ckShowEnglish", "ckShowEnglish"}) {
        SkinImage* image = button(box);
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(cvn::test::clickOn(*image));
    }
    waitUntilThePageTakesInput();
    EXPECT_EQ(computed(looks()), computed(marked)) << "after the display toggle: " << looks().toStdString();
    shot("lesson_marks_after_toggle");
    EXPECT_TRUE(style("ste1>wrd2", "textDecorationLine").startsWith("underline"))
        << style("ste1>wrd2", "textDecorationLine").toStdString();

    // Browsing (a practice dialog that always reloads the lesson), closed by the learner.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName().startsWith('T'))
            modal->close();
    });
    closer.start(200);
    // The browse button lies under the lesson pane in this layout: its procedure, as the tools call it.
    window->btBrowse_Click();
    closer.stop();
    waitUntilThePageTakesInput();
    EXPECT_EQ(computed(looks()), computed(marked)) << "after the practice dialog: " << looks().toStdString();
    shot("lesson_marks_after_practice");
    EXPECT_TRUE(style("ste1>wrd2", "textDecorationLine").startsWith("underline"))
        << style("ste1>wrd2", "textDecorationLine").toStdString();
}

TEST_F(LearnerTest, TheStopButtonWaitsDisabledUnderThinkAndBoxesTakeAnyButton) {
    openLesson(makeLesson(kFour), true);  // a lesson with Chinese shows the layout choice
    ASSERT_TRUE(cvn::test::startWindow(*window));
    SkinImage* stop = button("btStopThinking");
    SkinImage* think = button("btThink");
    ASSERT_TRUE(stop && think);
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(stop->pos(), think->pos());
    // A right press on a display box and on a layout radio acts as a left one.
    SkinImage* english = button("ckShowEnglish");
    ASSERT_NE(english, nullptr);
    ASSERT_TRUE(cvn::test::clickOn(*english, Qt::RightButton));
    EXPECT_EQ(window->lesson().state().m_bShowEnglish, 0);
    SkinImage* apart = button("rbSeperate");
    ASSERT_NE(apart, nullptr);
    ASSERT_TRUE(cvn::test::clickOn(*apart, Qt::RightButton));
    EXPECT_EQ(window->lesson().state().m_bEnglishChineseMix, 0);
}

TEST_F(LearnerTest, AWholeFileBarPressInAGapNamesNoSentence) {
    openLesson(makeLesson(kFour));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    PlayerState& s = window->state();
    // The lesson is shorter than the waveform window, where a press only beeps: the
    // bar takes it as three times as long.
    s.g_nFileLength *= 3;
    ASSERT_LT(window->core().waveWindow().m_nWindowLen, s.g_nFileLength);
    QWidget* bar = window->strip().wholeFileBar();
    ASSERT_TRUE(cvn::test::clickOn(*bar, Qt::LeftButton, Qt::NoModifier, QPoint(0, bar->height() / 2)));
    pump(200);
    ASSERT_LT(s.g_nCurPos, window->core().breaks().start(0)) << "the press lands before the first sentence";
    EXPECT_EQ(window->lessonInfoText(), QString::fromUtf8("当前句子：0/4"));
    shot("lesson_whole_bar_gap");
}

TEST_F(LearnerTest, AutoRepeatFromASentenceRepeatShowsNoSpanText) {
    openLesson(makeLesson(kFour));
    start();
    PlayerState& s = window->state();
    type(Qt::Key_R);
    ASSERT_EQ(s.g_nPlayerStatus, kStatusRepeating);
    auto* span = window->findChild<QLabel*>("lbRepeatStatus");
    ASSERT_NE(span, nullptr);
    EXPECT_TRUE(span->isVisible());
    type(Qt::Key_J);  // Next while a span repeats: automatic repeat on the next sentence
    ASSERT_EQ(s.g_nPlayerStatus, kStatusAutoRepeat);
    EXPECT_FALSE(span->isVisible()) << span->text().toStdString();
    type(Qt::Key_S);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
}

TEST_F(LearnerTest, ADoubleClickInTheCurrentChinesePanePlaysTheSentence) {
    SaveUserSetting("ShouldShowChinese", "0");
    openLesson(makeLesson(kFour), true);
    ASSERT_TRUE(cvn::test::startWindow(*window));
    platform::web::WebPane* pane = window->scriptPane()->pane(panes::FrameId::CurCSentence);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(*pane));
    EXPECT_EQ(pane->evaluateKit("document.body.innerText").toString().simplified(),
              QString::fromUtf8(
                  "点击此处或按 X 键 或 F3键显示当前句子译文 按 F12 键可切换是否需要自动显示当前句子译文"));
    QWidget* surface = pane->view()->focusProxy();
    ASSERT_TRUE(
        cvn::test::quickDoubleClickOn(*surface, QPoint(surface->width() - 12, surface->height() - 12)));
    EXPECT_TRUE(waitFor([&] { return window->state().g_nPlayerStatus == kStatusPlaying; }, 10000))
        << "the current sentence did not play";
    click("btStop");
}

TEST_F(LearnerTest, AnExcerptOfAnEntryWithoutSoundIsRefused) {
    openLesson(makeLesson(kTitled));
    window->core().SetCurSentenceEx(3);  // the title line
    ASSERT_EQ(window->state().g_nCurSentenceNo, 3);
    messages.clear();
    window->excerpts().DigestSeg("title");
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("当前句子没有声音，无法摘录")});
    EXPECT_FALSE(std::filesystem::exists(home.path("segment/title.seg")));
}

TEST_F(LearnerTest, ASoundThatDoesNotOpenOffersNothingToKeep) {
    makeLesson(kFour);
    cvn::test::writeFile(home.path("broken.mp3"), std::string(4000, '\x55'));
    playerState().g_nLessonSource = kSourceImported;
    int nameBoxes = 0;
    PlayLessonExForm::g_nameBoxAnswer = [&]() -> std::optional<QString> {
        ++nameBoxes;
        return std::nullopt;
    };
    window = std::make_unique<PlayLessonExForm>();
    window->NotFormalLesson(0);
    window->OpenSndFile(path("broken.mp3"));
    EXPECT_TRUE(window->isUnloaded());
    EXPECT_EQ(nameBoxes, 0);
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("声音文件无法打开")));
}

TEST_F(LearnerTest, ClosingRemembersTheSoundsFolder) {
    openLesson(makeLesson(kFour));
    playerState().g_nLessonSource = kSourceUserLesson;
    click("btWinClose");
    const QString folder = QString::fromStdString(home.home().string());
    EXPECT_EQ(GetUserSetting("LastDir", "unset"), folder.endsWith('/') ? folder : folder + "/");
}

}  // namespace
}  // namespace lesson::test
