// The alignment editor on spoken lessons: a whole lesson aligned with the
// editor's keys and mouse, the span loop, saving and its refusals, and closing.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "learner_input.h"
#include "lesson_fixture.h"
#include "libs/sentencebook/index/user_lesson_index.h"
#include "modal_answer.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/skinimage.h"
#include "player/core/player_state.h"
#include "player/panes/addcommentform.h"
#include "qt_app.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/settings.h"
#include "userlesson/edit_widgets.h"
#include "userlesson/editlessonform.h"
#include "userlesson/lesson_book.h"

namespace userlesson::test {
namespace {

class Editor : public LessonTest {
protected:
    void open(const QString& book, const QString& sound) {
        editor = std::make_unique<EditLessonForm>();
        editor->SetCallingForm(&caller);
        editor->OpenLesson(book, sound);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    void select(int row) {
        QListWidget* list = editor->sentenceList();
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Brings a time into the window with the scroll bar and clicks it on the waveform.
    void clickAt(int ms, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
        const EditView& view = editor->view();
        if (ms < view.windowStart() || ms > view.windowStart() + view.windowLength())
            editor->findChild<QScrollBar*>("hsWave")->setValue(std::max(0, ms / 1000 - 2));
        QTest::mouseClick(editor->waveBox(), button, keys, QPoint(editor->view().xOf(ms), 20));
    }
    void key(Qt::Key k) { QTest::keyClick(editor.get(), k); }
    // Presses the edit button; act(dialog) plays the learner in the modal dialog.
    void answerSentenceDialog(const std::function<void(panes::AddCommentForm&)>& act) {
        EXPECT_TRUE(cvn::test::answerModal<panes::AddCommentForm>(
            [&] { editor->findChild<QPushButton*>("btEditSentence")->click(); }, act));
    }

    std::unique_ptr<EditLessonForm> editor;
};

std::vector<std::string> sentences(int n) {
    static const char* words[] = {"red", "green", "blue", "yellow", "black"};
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back("Sentence " + std::to_string(i + 1) + " is " + words[i % 5] + ".");
    return out;
}

TEST_F(Editor, TwentySentencesAreAlignedWithTheKeysAndTheMouseAndKeptInTheBook) {
    const std::vector<std::string> text = sentences(20);
    const QString mp3 = spokenLesson("twenty", text);
    std::string lines;
    for (const std::string& s : text) lines += s + "\r\n";
    textLesson("Twenty", lines);
    open("booklib/Twenty.dat", mp3);
    ASSERT_EQ(editor->status(), kEditIdle);
    ASSERT_EQ(editor->sentenceList()->count(), 20);
    EXPECT_EQ(editor->statusPanel(3), QString::fromUtf8("句子未选定"));

    for (int i = 0; i < 20; ++i) {
        const auto [a, b] = spans[static_cast<std::size_t>(i)];
        select(i);
        clickAt(a);
        key(Qt::Key_W);
        ASSERT_EQ(editor->clipStatus(), 1) << i;
        clickAt(b);
        key(Qt::Key_E);
        ASSERT_EQ(editor->clipStatus(), 2) << i;
        key(Qt::Key_G);  // the span repeats
        ASSERT_EQ(editor->status(), kEditRepeating) << i;
        pump(60);
        key(Qt::Key_A);  // stops the repeat, saves and plays the saved span
        ASSERT_EQ(editor->status(), kEditPlayingSaved) << i << " " << messages.join("|").toStdString();
        key(Qt::Key_S);
        ASSERT_EQ(editor->status(), kEditIdle) << i;
        EXPECT_NEAR(editor->spanStarts()[static_cast<std::size_t>(i)], a, 40) << i;
        EXPECT_NEAR(editor->spanEnds()[static_cast<std::size_t>(i)], b, 40) << i;
    }
    select(0);  // the counts line follows at the next selection
    EXPECT_EQ(editor->listInfo(), QString::fromUtf8("共 20 句，20 句已配音，当前是第 1 句"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    {
        LessonBook book("booklib/Twenty.dat", "rb");
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(book.span(i).start, editor->spanStarts()[static_cast<std::size_t>(i)]);
            EXPECT_EQ(book.span(i).end, editor->spanEnds()[static_cast<std::size_t>(i)]);
            EXPECT_EQ(book.soundFile(i), mp3);
        }
    }
    EXPECT_TRUE(editor->sentenceList()->item(19)->text().startsWith("# "));

    // A saved span shows with its marks; the span then loops by itself.
    select(3);
    EXPECT_EQ(editor->curPos(), editor->spanStarts()[3]);
    EXPECT_TRUE(editor->statusPanel(3).endsWith(QString::fromUtf8(" 可以保存")));
    key(Qt::Key_G);
    const int start = editor->spanStarts()[3], end = editor->spanEnds()[3];
    pump(end - start + 500);
    EXPECT_EQ(editor->status(), kEditRepeating);
    const int p = editor->player().positionMs();
    EXPECT_GE(p, start - 60);
    EXPECT_LE(p, end + 60);
    key(Qt::Key_S);
    EXPECT_EQ(editor->status(), kEditIdle);

    if (const char* dir = std::getenv("CVN_SCREENSHOT_DIR"))
        editor->grab().save(QString(dir) + "/editor.png");
}

TEST_F(Editor, SavingIsRefusedOnOverlapsAndOnABookThatCannotBeWritten) {
    const QString mp3 = spokenLesson("three", {"One two three.", "Four five six.", "Seven eight nine."});
    // A title line and three sentences: list positions are not record numbers.
    textLesson("Three", "$Lesson one\r\nOne two three.\r\nFour five six.\r\nSeven eight nine.\r\n");
    open("booklib/Three.dat", mp3);
    ASSERT_EQ(editor->sentenceList()->count(), 3);
    EXPECT_EQ(editor->recordOf(0), 1);

    // The first sentence's span by a right click from the head; saved with A.
    select(0);
    clickAt(spans[0].first);
    clickAt(spans[0].second, Qt::RightButton);
    EXPECT_EQ(editor->status(), kEditRepeating);
    key(Qt::Key_A);
    key(Qt::Key_S);
    {
        LessonBook book("booklib/Three.dat", "rb");
        EXPECT_EQ(book.span(0).start, -1) << "the title keeps no span";
        EXPECT_NEAR(book.span(1).start, spans[0].first, 40);
    }
    const int firstEnd = editor->spanEnds()[0];

    // The second sentence starting 1 ms inside the first is refused; at its end it is accepted.
    select(1);
    EXPECT_EQ(editor->curPos(), firstEnd) << "the head waits at the previous span's end";
    player::PlayerState& s = player::playerState();
    editor->SetClipStatus(2);
    s.g_nRepeatStartPos = firstEnd - 1;
    s.g_nRepeatEndPos = spans[1].second;
    key(Qt::Key_A);
    EXPECT_TRUE(messages.last().contains(QString::fromUtf8("之前的某个句子")));
    EXPECT_FALSE(editor->sentenceList()->item(1)->text().startsWith("# "));

    // A book that cannot be written: the message, and nothing marked.
    std::filesystem::rename(home.path("booklib/Three.dat"), home.path("booklib/Three.keep"));
    std::filesystem::create_directories(home.path("booklib/Three.dat"));
    s.g_nRepeatStartPos = firstEnd;
    key(Qt::Key_A);
    EXPECT_EQ(messages.last(), QString::fromUtf8("句子文件打开错误,无法保存配音信息"));
    EXPECT_FALSE(editor->sentenceList()->item(1)->text().startsWith("# "));
    EXPECT_EQ(editor->spanCount(), 1);
    EXPECT_FALSE(editor->ModifyCurSentence("New text.", "", "", -1, 0, 0));
    EXPECT_EQ(editor->sentenceList()->item(1)->text(), "Four five six.");
    std::filesystem::remove(home.path("booklib/Three.dat"));
    std::filesystem::rename(home.path("booklib/Three.keep"), home.path("booklib/Three.dat"));

    key(Qt::Key_A);
    EXPECT_TRUE(editor->sentenceList()->item(1)->text().startsWith("# "));
    key(Qt::Key_S);
    EXPECT_EQ(editor->spanCount(), 2);

    // Editing the texts: an empty English is refused, a marked sentence keeps its mark.
    EXPECT_FALSE(editor->ModifyCurSentence("  ", "", "", -1, -1, 0));
    // The edit button opens the sentence dialog on the selected sentence's texts.
    QString shownEnglish;
    answerSentenceDialog([&](panes::AddCommentForm& dialog) {
        shownEnglish = dialog.teEnglish->toPlainText();
        if (const char* dir = std::getenv("CVN_SCREENSHOT_DIR"))
            dialog.grab().save(QString(dir) + "/editor_sentence_dialog.png");
        dialog.teEnglish->setPlainText("  Four, five and six.  ");
        dialog.teChinese->setPlainText(QString::fromUtf8("四五六"));
        dialog.btOk_click();
    });
    EXPECT_EQ(shownEnglish, "Four five six.");
    EXPECT_EQ(editor->sentenceList()->item(1)->text(), "# Four, five and six.");
    LessonBook book("booklib/Three.dat", "rb");
    EXPECT_EQ(bindings::pellow::bcSentence_GetPureEnglish(book.slot(), 2), "Four, five and six.");
    EXPECT_NE(book.span(2).start, -1);
}

TEST_F(Editor, KeysWhilePlayingPreviewsAndClicksDuringARepeat) {
    const QString mp3 = spokenLesson("play", {"One two three four five.", "Six seven eight nine ten."});
    textLesson("Play", "One two three four five.\r\nSix seven eight nine ten.\r\n");
    open("booklib/Play.dat", mp3);
    select(0);
    player::PlayerState& s = player::playerState();
    auto waitIdle = [&] { return cvn::test::waitFor([&] { return editor->status() == kEditIdle; }, 8000); };

    // W and E while playing: the start, then the end where playback is; playback stops.
    key(Qt::Key_F);
    ASSERT_EQ(editor->status(), kEditPlaying);
    ASSERT_TRUE(cvn::test::waitFor([&] { return editor->curPos() > 400; }, 5000));
    key(Qt::Key_W);
    const int start = s.g_nRepeatStartPos;
    EXPECT_EQ(editor->clipStatus(), 1);
    ASSERT_TRUE(cvn::test::waitFor([&] { return editor->curPos() > start + 1200; }, 5000));
    key(Qt::Key_E);
    EXPECT_EQ(editor->status(), kEditIdle);
    EXPECT_EQ(editor->clipStatus(), 2);
    const int end = s.g_nRepeatEndPos;
    EXPECT_GT(end, start + 1100);

    // Previews (R at the start, V a second before the end, a double click at a
    // press) each end with the head back where they began.
    key(Qt::Key_R);
    EXPECT_EQ(editor->status(), kEditPreview);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(editor->curPos(), start);
    key(Qt::Key_V);
    EXPECT_EQ(editor->status(), kEditPreview);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(editor->curPos(), end - 1000);
    // A double click: its first press moves the head, the double click previews from there.
    clickAt(end);
    QTest::mouseDClick(editor->waveBox(), Qt::LeftButton, {}, QPoint(editor->view().xOf(end), 20));
    EXPECT_EQ(editor->status(), kEditPreview);
    const int pressed = editor->view().timeAt(editor->view().xOf(end));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(editor->curPos(), pressed);

    // During a repeat, Ctrl-clicks move the marks and the repeat goes on; a plain
    // right click is refused; a plain left click plays on from the press.
    key(Qt::Key_G);
    ASSERT_EQ(editor->status(), kEditRepeating);
    clickAt(start + 200, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_NEAR(s.g_nRepeatStartPos, start + 200, 20);
    clickAt(end + 300, Qt::RightButton, Qt::ControlModifier);
    EXPECT_NEAR(s.g_nRepeatEndPos, end + 300, 20);
    EXPECT_EQ(editor->status(), kEditRepeating);
    clickAt(start + 400, Qt::RightButton);
    EXPECT_EQ(editor->status(), kEditRepeating);
    clickAt(start + 400);
    EXPECT_EQ(editor->status(), kEditPlaying);
    key(Qt::Key_S);
    ASSERT_EQ(editor->status(), kEditIdle);

    // An idle right click before the head is refused.
    clickAt(end);
    const int repeatStart = s.g_nRepeatStartPos, repeatEnd = s.g_nRepeatEndPos;
    clickAt(end - 500, Qt::RightButton);
    EXPECT_EQ(editor->status(), kEditIdle);
    EXPECT_EQ(s.g_nRepeatStartPos, repeatStart);
    EXPECT_EQ(s.g_nRepeatEndPos, repeatEnd);

    // Playing to the end stops 100 ms before the usable length.
    clickAt(s.g_nFileLength - 500);
    key(Qt::Key_F);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(editor->curPos(), s.g_nFileLength - 100);
}

// Drags the scroll bar's thumb with the mouse by dx pixels: pressed on the thumb,
// moved in steps and released at its new place.
::testing::AssertionResult dragThumb(QScrollBar& bar, int dx) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    const QRect thumb =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    const QPoint from = thumb.center();
    if (cvn::test::widgetUnder(bar, from) != &bar)
        return ::testing::AssertionFailure() << "the thumb is not where the mouse presses";
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step) {
        const QPointF at = from + QPoint(dx * step / 5, 0);
        QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
    }
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, from + QPoint(dx, 0));
    return ::testing::AssertionSuccess();
}

TEST_F(Editor, AThumbDraggedTakesTheTimeUnderTheHeadLineAndPlaysFromThere) {
    SaveUserSetting("WindowRatio", "1");  // a window of 15 s over a longer sound
    const std::vector<std::string> text = sentences(16);
    const QString mp3 = spokenLesson("long", text);
    std::string lines;
    for (const std::string& sentence : text) lines += sentence + "\r\n";
    textLesson("Long", lines);
    open("booklib/Long.dat", mp3);
    ASSERT_EQ(editor->status(), kEditIdle);
    QScrollBar& bar = *editor->findChild<QScrollBar*>("hsWave");
    ASSERT_GE(bar.maximum(), 5) << "the sound is not longer than the window";

    clickAt(2000);
    const int headX = editor->view().xOf(editor->curPos());
    ASSERT_TRUE(dragThumb(bar, bar.width() / 6));
    const int start = editor->view().windowStart();
    ASSERT_GT(start, 0) << "the drag moved nothing";
    EXPECT_EQ(start, bar.value() * 1000);
    const int underHead = editor->view().timeAt(headX);
    EXPECT_EQ(editor->curPos(), underHead) << "the head's time is the one under its line";
    EXPECT_EQ(editor->view().xOf(editor->curPos()), headX) << "the head line stayed where it stood";

    key(Qt::Key_F);
    ASSERT_EQ(editor->status(), kEditPlaying);
    ASSERT_TRUE(cvn::test::waitFor([&] { return editor->player().positionMs() > underHead + 300; }, 5000))
        << "F played from " << editor->player().positionMs();
    EXPECT_LT(editor->player().positionMs(), underHead + 2500);
    EXPECT_EQ(editor->view().windowStart(), start) << "the view jumped";
    key(Qt::Key_S);
    EXPECT_EQ(editor->status(), kEditIdle);
    if (const char* dir = std::getenv("CVN_SCREENSHOT_DIR"))
        editor->grab().save(QString(dir) + "/editor-dragged.png");
}

TEST_F(Editor, AnEnglishEditedToStartLikeTheSpanMarkIsNoSavedSpan) {
    const QString mp3 = spokenLesson("mark", {"One two three.", "Four five six."});
    textLesson("Mark", "One two three.\r\nFour five six.\r\n");
    {
        LessonBook book("booklib/Mark.dat", "r+b");
        ASSERT_TRUE(book.setSoundFile(0, mp3));
        ASSERT_TRUE(book.setSpan(0, spans[0].first, spans[0].second));
    }
    open("booklib/Mark.dat", mp3);
    select(1);
    ASSERT_TRUE(editor->ModifyCurSentence("# Four five six.", "", "", -1, 0, 0));
    EXPECT_EQ(editor->sentenceList()->item(1)->text(), "# Four five six.");
    select(0);
    ASSERT_EQ(editor->clipStatus(), 2);
    // Chosen again, the sentence shows no span: the first one's marks do not stay.
    select(1);
    EXPECT_EQ(editor->clipStatus(), 0);
    EXPECT_EQ(editor->statusPanel(3), QString::fromUtf8("句子未选定"));
    EXPECT_EQ(editor->listInfo(), QString::fromUtf8("共 2 句，1 句已配音，当前是第 2 句"));
}

TEST_F(Editor, ASentenceLongerThanTheReadersBufferIsListedAndEditedWhole) {
    const QString mp3 = spokenLesson("long", {"Short one."});
    std::string longEnglish;
    while (longEnglish.size() < 1400) longEnglish += "word" + std::to_string(longEnglish.size()) + " ";
    longEnglish += "end.";
    // Longer than a line of a line file: the record gets it through an edit.
    textLesson("Long", "Short.\r\n");
    {
        LessonBook book("booklib/Long.dat", "r+b");
        const QString english = QString::fromStdString(longEnglish);
        ASSERT_TRUE(book.modify(0, &english, nullptr));
    }
    open("booklib/Long.dat", mp3);
    ASSERT_EQ(editor->sentenceList()->count(), 1);
    EXPECT_EQ(editor->sentenceList()->item(0)->text().toStdString(), longEnglish);
    select(0);
    // Changing the Chinese alone leaves the long English whole in the book.
    EXPECT_TRUE(editor->ModifyCurSentence(QString::fromStdString(longEnglish), QString::fromUtf8("很长"), "",
                                          0, -1, 0));
    LessonBook book("booklib/Long.dat", "rb");
    EXPECT_EQ(bindings::pellow::bcSentence_GetPureEnglish(book.slot(), 0).toStdString(), longEnglish);
    EXPECT_EQ(bindings::pellow::bcSentence_GetChinese(book.slot(), 0), QString::fromUtf8("很长"));
}

TEST_F(Editor, TheCommandCaptionsReadOnOneOrTwoLinesInTheWindowsType) {
    textLesson("Two", "Hello there.\r\nGood morning.\r\n");
    open("booklib/Two.dat", spokenLesson("two", {"Hello there.", "Good morning."}));
    const int designPixels = QFontInfo(editor->font()).pixelSize();
    std::vector<QRect> places;
    for (auto* button : editor->findChildren<platform::ui::SkinImage*>("btFunction")) {
        const QString caption = button->caption();
        const QFontMetrics m(button->font());
        // The drawing keeps 3 pixels each side; the caption wraps anywhere.
        const QRect text =
            m.boundingRect(QRect(0, 0, button->width() - 6, 1000), Qt::TextWrapAnywhere, caption);
        const int line = m.boundingRect(QRect(0, 0, 10000, 1000), Qt::TextWrapAnywhere, caption).height();
        EXPECT_EQ(QFontInfo(button->font()).pixelSize(), designPixels) << caption.toStdString();
        EXPECT_LE(text.height(), 2 * line) << caption.toStdString() << " takes more than two lines";
        EXPECT_LE(text.height(), button->height()) << caption.toStdString();
        EXPECT_TRUE(editor->rect().contains(button->geometry())) << caption.toStdString();
        for (const QRect& other : places)
            EXPECT_FALSE(other.intersects(button->geometry())) << caption.toStdString();
        places.push_back(button->geometry());
    }
    EXPECT_EQ(places.size(), 12u);
    if (const char* folder = std::getenv("CVN_SHOT_DIR"))
        editor->grab().save(QString(folder) + "/editor-toolbar.png");
}

TEST_F(Editor, MissingBookOrSoundAndClosingInAnyState) {
    const QString mp3 = spokenLesson("lone", {"Hello there."});
    open("booklib/None.dat", mp3);
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("句子文件打开错误")});
    EXPECT_EQ(editor->sentenceList()->count(), 0);
    EXPECT_EQ(editor->status(), kEditIdle);
    // A short sound opens zoomed in.
    EXPECT_EQ(editor->view().zoom(), 1);
    editor.reset();

    messages.clear();
    textLesson("Lone", "Hello there.\r\n");
    open("booklib/Lone.dat", path("nothing.mp3"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains("nothing.mp3"));
    EXPECT_EQ(editor->status(), kEditNoSound);
    editor.reset();

    // Closing while playing stops both players, writes the head's position and shows the caller.
    auto* window = new EditLessonForm;
    QPointer<EditLessonForm> alive(window);
    window->SetCallingForm(&caller);
    window->OpenLesson("booklib/Lone.dat", mp3);
    window->show();
    window->btPlay_Click();
    pump(200);
    ASSERT_EQ(window->status(), kEditPlaying);
    window->close();
    cvn::test::waitFor([&] { return alive.isNull(); }, 2000);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(caller.isVisible());
    EXPECT_TRUE(player::playerState().g_szMediaFile.isEmpty());
    EXPECT_EQ(player::playerState().g_nPlayerStatus, kEditNoSound);
    const std::string position = cvn::test::readFile(home.path("wavegraph/lone.pos"));
    ASSERT_FALSE(position.empty());
    EXPECT_EQ(position[0], ' ');
    EXPECT_EQ(GetUserSetting("WindowRatio", ""), "1");
    // The main window comes back with one sentence from 0.
    EXPECT_EQ(player::playerState().g_nSentenceCount, 1);
    EXPECT_EQ(player::playerState().g_anSentenceStart.at(0), 0);
}

}  // namespace
}  // namespace userlesson::test
