// The main window as a learner uses it: clicks on the buttons at their places,
// keys to the widget that has the focus, and files that are not what they claim.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdlib>

#include "learner_input.h"
#include "modal_answer.h"
#include "page_input.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui/skinimage.h"
#include "player/compare/waveform_form.h"
#include "player/panes/lesson_panes.h"
#include "player/panes/lesson_text.h"
#include "player/testsupport/frame_check.h"
#include "player/testsupport/skin_click.h"
#include "player/testsupport/window_fixture.h"
#include "qt_app.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/time_text.h"

using namespace player;
using namespace player::test;
using platform::ui::SkinImage;

namespace {

// Counts the key presses that reach a widget, after the window's key preview.
class KeysArriving : public QObject {
public:
    // The widget must outlive this object, because the destructor reaches back into it to take the
    // filter off.
    explicit KeysArriving(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    ~KeysArriving() override { widget_.removeEventFilter(this); }
    // A running total that the tests set back to 0 before each key, so that 1 means exactly one
    // arrival.
    int count = 0;
    int last = 0;

protected:
    // Only presses are counted, so the release that follows a key does not double the figure.
    // Returning false passes the event on, and the widget still acts on the key: the letters typed
    // under observation do end up in the dictation box.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            ++count;
            last = static_cast<QKeyEvent*>(event)->key();
        }
        return false;
    }

private:
    QWidget& widget_;
};

// Gives each test a freshly started window and helpers that find controls by tag and send input
// through the focus. The helpers that use ASSERT macros return void, as gtest demands, and a fatal
// failure in one leaves only that helper: the calling test goes on with its next line.
class LearnerInput : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // window that did not start.
        ASSERT_TRUE(startAsInstalled(false));
    }

    // Searches the whole window anew on each call and returns the first image with the tag. The
    // failure is recorded with ADD_FAILURE because a function that returns a value cannot use
    // ASSERT.
    SkinImage* button(const QString& tag) const {
        for (SkinImage* image : window->findChildren<SkinImage*>())
            if (image->tag() == tag) return image;
        ADD_FAILURE() << "no button " << tag.toStdString();
        return nullptr;
    }

    // Where every shown image button lies, by tag.
    QMap<QString, QRect> buttonPlaces() const {
        // Comparing two of these maps checks more than positions: a button that was shown or
        // hidden in between changes the set of tags and makes them differ as well.
        QMap<QString, QRect> places;
        for (SkinImage* image : window->findChildren<SkinImage*>())
            if (image->isVisible()) places.insert(image->tag(), image->geometry());
        return places;
    }

    // A sound of three sentences (its breaks in a sentence file) with its script
    // beside it, open in the started window.
    void openScript() {
        // The steps below depend on their order: the sentence file and the script must lie beside
        // the sound before it is opened, since opening it is what picks them up.
        const QString mp3 = spoken("script.mp3", {"One two three four five.", "Six seven eight nine ten.",
                                                  "Eleven twelve thirteen fourteen."});
        // The first break is 0; the other two lie 200 ahead of the starts of the second and third
        // spans, so that each sentence begins a little before its first word.
        writeSentenceFile("script", {0, spans[1].first - 200, spans[2].first - 200});
        std::string text;
        // Each English line is followed by a Chinese one in the ANSI code page, both ended by CR
        // LF. That makes six lines but three sentences, the count asserted below.
        for (const char* line :
             {"One two three four five.", "Six seven eight nine ten.", "Eleven twelve thirteen fourteen."})
            text += std::string(line) + "\r\n" + platform::codepage::utf8ToAnsi("一句话.") + "\r\n";
        cvn::test::writeFile(home.path("script.txt"), text);
        openSound(mp3);
        ASSERT_EQ(window->state().g_nSentenceCount, 3);
        ASSERT_EQ(window->state().g_nLessonSource, kSourceScript);
        // The waveform's progress window took the activation while the sound opened.
        ASSERT_TRUE(cvn::test::startWindow(*window));
        // Input sent before the page is ready could be lost, and a test would then blame the key
        // handling.
        ASSERT_TRUE(cvn::test::waitUntilPageTakesInput(*window->scriptPane()->englishPane()));
    }

    // A click into the script where no sentence lies (its bottom corner): the page
    // takes the keyboard focus and nothing plays.
    void clickIntoTheScript() {
        // The view passes its focus on to an inner widget, so both the click and the focus check
        // must address that widget and not the view.
        QWidget* surface = window->scriptPane()->englishPane()->view()->focusProxy();
        ASSERT_TRUE(cvn::test::clickOn(*surface, Qt::LeftButton, Qt::NoModifier,
                                       QPoint(surface->width() - 12, surface->height() - 12)));
        // The focus may arrive some time after the click, so it is polled for up to ten seconds
        // instead of read once.
        ASSERT_TRUE(cvn::test::waitFor([&] { return surface->hasFocus(); }, 10000))
            << "the script did not take the focus";
    }

    // A key as the keyboard gives it, then time for a key the page leaves unused
    // to come back from it (where a second run would show).
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to whatever holds the focus at that moment; the caller has to place the
        // focus first.
        ASSERT_TRUE(cvn::test::keyToFocus(key, modifiers));
        pump(300);
    }

    // Does nothing unless CVN_SHOT_DIR is set, and ignores whether saving worked, so no test
    // result depends on the pictures.
    void shoot(const QString& name) const {
        if (const char* folder = std::getenv("CVN_SHOT_DIR"))
            window->grab().save(QString(folder) + "/" + name);
    }
};

}  // namespace

// Takes the toolbar through play, pause, resume and stop, and compares the places of all shown
// buttons with those read before the first click.
TEST_F(LearnerInput, ClickedToolbarButtonsStayWhereTheWindowPutThem) {
    openSound(spoken("lesson.wav"));
    shoot("main-open.png");
    // Read with the sound already open, so the later comparisons are between states of one open
    // file and not with the start page.
    const QMap<QString, QRect> before = buttonPlaces();
    ASSERT_TRUE(before.contains("btPlay"));
    ASSERT_TRUE(cvn::test::clickOn(*button("btPlay")));
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusPlaying);
    EXPECT_EQ(buttonPlaces(), before);
    pump(300);
    shoot("main-playing.png");
    ASSERT_TRUE(cvn::test::clickOn(*button("btPause")));
    EXPECT_EQ(buttonPlaces(), before);
    shoot("main-paused.png");
    // The same button pauses and resumes: its first click paused the sound, and this second one
    // must bring the playing status back.
    ASSERT_TRUE(cvn::test::clickOn(*button("btPause")));
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusPlaying);
    ASSERT_TRUE(cvn::test::clickOn(*button("btStop")));
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    EXPECT_EQ(buttonPlaces(), before);
    // A second click reaches the same button at the same place.
    ASSERT_TRUE(cvn::test::clickOn(*button("btPlay")));
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusPlaying);
}

// Sends keys while the main window itself has the focus and then while the dictation box has it.
// Exact positions and texts are compared, so a key handled twice shows up.
TEST_F(LearnerInput, EachKeyActsOnceWhateverHasTheFocus) {
    openSound(spoken("keys.wav", {"One two three four five.", "Six seven eight nine ten."}));
    // The waveform's progress window took the activation while the sound opened.
    ASSERT_TRUE(cvn::test::startWindow(*window));
    // The keys below must start from the window and not from a child control, or the checks on the
    // speed list would prove nothing.
    ASSERT_EQ(cvn::test::focused(), window.get()) << cvn::test::describe(cvn::test::focused());
    // Home jumps to the first entry of a focused combo box but is a command key of this window.
    // The index and the stored setting together show that the key did not get to the list.
    const int speed = window->findChild<QComboBox*>("cbSpeed")->currentIndex();
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_Home));
    EXPECT_EQ(window->findChild<QComboBox*>("cbSpeed")->currentIndex(), speed);
    EXPECT_EQ(GetUserSetting("Speed", "unset"), "unset") << "Home stored a speed";
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_F));
    ASSERT_EQ(window->state().g_nPlayerStatus, kStatusPlaying);
    pump(300);
    // Read right before the key, because exact figures are compared. From 300, Right must give
    // 1300 and Left 300 again; a Right that ran twice would give 2300.
    const int before = window->state().g_nCurPos;
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_Right));
    EXPECT_EQ(window->state().g_nCurPos, before + 1000) << "one second forward, not two";
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_Left));
    EXPECT_EQ(window->state().g_nCurPos, before) << "one second back, not two";
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_S));
    ASSERT_EQ(window->state().g_nPlayerStatus, kStatusIdle);

    // With the dictation box on, letters are typing and Alt+letter is the command.
    ASSERT_TRUE(cvn::test::clickOn(*button("ckDictate")));
    ASSERT_TRUE(window->dictation().m_bDictating);
    ASSERT_EQ(cvn::test::focused(), window->dictationBox());
    // F and S are command keys outside dictation, so the box holding exactly these two letters
    // shows that they were taken as typing.
    ASSERT_TRUE(cvn::test::typeToFocus("fs"));
    EXPECT_EQ(window->dictationBox()->toPlainText(), "fs");
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_F, Qt::AltModifier));
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusPlaying);
    EXPECT_EQ(window->dictationBox()->toPlainText(), "fs") << "Alt+F typed its letter";
    shoot("main-dictation.png");
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_S, Qt::AltModifier));
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
}

// Runs the command keys with the focus inside the web page, where a key could run once in the
// window and again when the page hands it back. The steps build on each other: each key starts
// from the sentence and status the one before it left.
TEST_F(LearnerInput, KeysPressedInTheScriptActOnce) {
    openScript();
    clickIntoTheScript();
    PlayerState& s = window->state();
    // Reads the label anew at each call, so the same lambda serves before and after a key.
    auto status = [&] { return window->labelText(PlayerLabel::Status).toStdString(); };
    // Sentences count from 0, and the script has three so that a double step is visible: J pressed
    // once gives 1, run twice it would give 2.
    type(Qt::Key_J);
    EXPECT_EQ(s.g_nCurSentenceNo, 1) << "J steps one sentence on";
    type(Qt::Key_H);
    EXPECT_EQ(s.g_nCurSentenceNo, 0) << "H steps one sentence back";
    type(Qt::Key_Return);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusPlaying) << "Enter plays the sentence";
    type(Qt::Key_S);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle) << "S stops";
    type(Qt::Key_F);
    ASSERT_EQ(s.g_nPlayerStatus, kStatusPlaying) << "F plays";
    // The position moves only on the player's timer: read it right before and after the key.
    for (const auto& [key, step] :
         {std::pair{Qt::Key_Right, 1000}, {Qt::Key_Left, -1000}, {Qt::Key_L, 1000}, {Qt::Key_K, -1000}}) {
        const int before = s.g_nCurPos;
        // The key is sent without type(), whose pause of 300 milliseconds would let the playing
        // sound move the position before it is compared.
        ASSERT_TRUE(cvn::test::keyToFocus(key));
        EXPECT_EQ(s.g_nCurPos, before + step) << "key " << key << " steps once";
        // Leaves time for a key that comes back from the page to act before the next position is
        // read, so it cannot blur the next step.
        pump(200);
    }
    type(Qt::Key_D);
    EXPECT_EQ(status(), "状态：暂停") << "D pauses (twice would play on)";
    type(Qt::Key_D);
    EXPECT_EQ(status(), "状态：正常播放");
    type(Qt::Key_A);
    EXPECT_EQ(window->core().m_nABRepeatStatus, 1) << "A sets the start of the span";
    // Lets the sound play on so that B falls clearly later than A and the span has a length.
    pump(500);
    type(Qt::Key_B);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusRepeating) << "B repeats from A";
    type(Qt::Key_S);
    ASSERT_EQ(s.g_nPlayerStatus, kStatusIdle);
    // Sent without type() because the preview ends by itself; after a pause the status might no
    // longer be the one to check.
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_Space));
    EXPECT_EQ(s.g_nPlayerStatus, kStatusPreview) << "Space previews while idle";
    EXPECT_TRUE(cvn::test::waitFor([&] { return s.g_nPlayerStatus == kStatusIdle; }, 10000))
        << "the preview did not end";
    EXPECT_EQ(cvn::test::focused(), window->scriptPane()->englishPane()->view()->focusProxy())
        << "the focus left the script: " << cvn::test::describe(cvn::test::focused());
    // The page gets its keys once each: one the window runs and one it leaves to the page.
    platform::web::WebPane& page = *window->scriptPane()->englishPane();
    // The listener is registered for the capture phase on the page's window, so it sees a key
    // before handlers further in can stop it. It is added only now, which keeps the keys typed
    // earlier out of the list.
    page.evaluateKit(
        "window.seenKeys = []; window.addEventListener('keydown', function (e) {"
        " window.seenKeys.push(e.keyCode); }, true); 1");
    type(Qt::Key_J);
    type(Qt::Key_PageDown);
    EXPECT_EQ(s.g_nCurSentenceNo, 1);
    // The page receives its keys with a delay, so the test first waits for two of them to be
    // recorded.
    EXPECT_TRUE(
        cvn::test::waitFor([&] { return page.evaluateKit("window.seenKeys.length").toInt() >= 2; }, 5000));
    // A duplicate could still be on its way when the second entry appears; this pause gives it
    // time to show up in the list.
    pump(300);
    // 74 is the key code of J and 34 that of Page Down. A J delivered twice would read 74,74,34.
    EXPECT_EQ(page.evaluateKit("window.seenKeys.join(',')").toString(), "74,34");
}

// Checks the other side of the key preview: a command that runs in the window must not take the
// key from the focused control, be it the dictation box or the speed list.
TEST_F(LearnerInput, KeysTheWindowRunsStillReachTheFocusedControl) {
    openScript();
    // The learner types into the dictation box: the function keys reach it as well.
    ASSERT_TRUE(cvn::test::clickOn(*button("ckDictate")));
    QPlainTextEdit* box = window->dictationBox();
    ASSERT_EQ(cvn::test::focused(), box);
    {
        // The inner block ends the observation of the box before the dictation is switched off and
        // the second observer is set up.
        KeysArriving keys(*box);
        // The function keys are commands even while dictating, whereas C and X are plain typing
        // then; each of the six has to arrive exactly once.
        for (Qt::Key key : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F11, Qt::Key_F12, Qt::Key_C, Qt::Key_X}) {
            keys.count = 0;
            ASSERT_TRUE(cvn::test::keyToFocus(key));
            EXPECT_EQ(keys.count, 1) << "key " << key << " did not reach the dictation box once";
            EXPECT_EQ(keys.last, key);
        }
    }
    // The function keys insert no text, so only the two letters are left in the box.
    EXPECT_EQ(box->toPlainText(), "cx");
    // Without the box the letters are commands and still reach the control that has the focus.
    ASSERT_TRUE(cvn::test::clickOn(*button("ckDictate")));
    ASSERT_FALSE(window->dictation().m_bDictating);
    auto* speed = window->findChild<QComboBox*>("cbSpeed");
    ASSERT_TRUE(speed && speed->isVisible());
    ASSERT_TRUE(cvn::test::clickOn(*speed));  // the list opens; Escape closes it, the focus stays
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_Escape));
    ASSERT_TRUE(cvn::test::waitFor([&] { return cvn::test::focused() == speed; }, 5000))
        << cvn::test::describe(cvn::test::focused());
    KeysArriving keys(*speed);
    for (Qt::Key key : {Qt::Key_C, Qt::Key_F5}) {
        keys.count = 0;
        ASSERT_TRUE(cvn::test::keyToFocus(key));
        EXPECT_EQ(keys.count, 1) << "key " << key << " did not reach the speed list once";
    }
    // A combo box searches its entries by typed letters, so the index also shows that the C which
    // arrived did not pick another speed.
    EXPECT_EQ(speed->currentIndex(), 0);
}

// Marks an A-B span, opens the compare window from it and leaves by its exit button. The main
// window has to be hidden in between, then visible again and still repeating.
TEST_F(LearnerInput, RecordAndCompareShowsItsWindowAndBringsTheMainWindowBack) {
    openSound(spoken("compare.wav", {"One two three four five six seven."}));
    // An A-B span while it plays.
    ASSERT_TRUE(cvn::test::clickOn(*button("btPlay")));
    // The two pauses place A some 400 milliseconds into the sound and B about a second later,
    // which gives the span a real length.
    pump(400);
    ASSERT_TRUE(cvn::test::clickOn(*button("btABRepeatA")));
    pump(1000);
    ASSERT_TRUE(cvn::test::clickOn(*button("btABRepeatB")));
    ASSERT_EQ(window->state().g_nPlayerStatus, kStatusRepeating);
    shoot("main-repeating.png");
    bool shown = false;
    // The first lambda opens the compare window by a click; the second is handed that window while
    // it is open and has to close it.
    const bool answered = cvn::test::answerModal<WaveForm>(
        [&] { ASSERT_TRUE(cvn::test::clickOn(*button("btRecordMic"))); },
        [&](WaveForm& compare) {
            // Kept in a variable of the test, since the window is gone by the time the result is
            // checked below.
            shown = compare.isWindow() && compare.isVisible() && compare.width() > 600;
            EXPECT_FALSE(window->isVisible());
            if (const char* folder = std::getenv("CVN_SHOT_DIR"))
                compare.grab().save(QString(folder) + "/compare-window.png");
            // button() searches only the main window, so the exit button has to be looked up here
            // among the children of the compare window.
            SkinImage* exit = nullptr;
            for (SkinImage* image : compare.findChildren<SkinImage*>())
                if (image->tag() == "btExit") exit = image;
            ASSERT_NE(exit, nullptr);
            EXPECT_TRUE(cvn::test::clickOn(*exit));
        });
    EXPECT_TRUE(answered) << "no compare window came up";
    EXPECT_TRUE(shown) << "the compare window is not a window of its own on screen";
    // The main window may return a moment after the compare window closes, hence the wait.
    EXPECT_TRUE(cvn::test::waitFor([&] { return window->isVisible(); }, 5000))
        << "the main window stays hidden";
    EXPECT_EQ(window->state().g_nPlayerStatus, kStatusRepeating);
}

// Tries a file of plain text and an empty one. Each attempt must end with no file loaded, one
// message, and the start page at its old height.
TEST_F(LearnerInput, AFileThatIsNoSoundSaysSoAndTheStartPageComesBack) {
    // Taken before the first attempt, while the start page is up, as the measure for both rounds.
    const int startHeight = window->height();
    for (const std::string& content : {std::string("just some text, not a sound\n"), std::string()}) {
        // Emptied in each round so that the count of 1 below belongs to this attempt alone.
        messages.clear();
        cvn::test::writeFile(home.path("notsound.mp3"), content);
        openSound(path("notsound.mp3"));
        EXPECT_EQ(window->state().g_nPlayerStatus, kStatusNoFile);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(QString::fromUtf8("无法播放该文件")))
            << messages.first().toStdString();
        EXPECT_FALSE(messages.first().contains("Windows"));
        EXPECT_EQ(window->height(), startHeight);
        EXPECT_TRUE(window->linksPanel()->isVisible());
    }
    shoot("main-after-failed-open.png");
}

TEST_F(LearnerInput, ACutMp3PlaysWhatItHasEndsAndSaysOnceThatItIsIncomplete) {
    const QString whole = spoken("whole.mp3", {"One two three four five six.", "Seven eight nine ten eleven.",
                                               "Twelve thirteen fourteen fifteen."});
    const std::string bytes = cvn::test::readFile(whole.toStdString());
    // The first quarter of the bytes: its beginning is intact and decodes, but most of the sound
    // is missing.
    cvn::test::writeFile(home.path("cut.mp3"), bytes.substr(0, bytes.size() / 4));
    // The intact file keeps its length and says nothing.
    openSound(whole);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    // Kept from the whole file, which must be closed before the cut one is opened, because the
    // state holds one length at a time.
    const int statedLength = window->state().g_nFileLength;
    window->btCloseFile_Click();
    // The digest decodes the whole file as it opens: the length and the message follow what decodes at once.
    openSound(path("cut.mp3"));
    ASSERT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QString::fromUtf8("不完整"))) << messages.first().toStdString();
    const int decoded = window->state().g_nFileLength;
    // A quarter of the bytes should decode to roughly a quarter of the length, and the bounds
    // leave room on both sides. For a stated 12000 the decoded length must lie between 1500 and
    // 6000.
    EXPECT_LT(decoded, statedLength / 2);
    EXPECT_GT(decoded, statedLength / 8);
    EXPECT_TRUE(messages.first().contains(vtrmain::FormatTimeMmSs(decoded)))
        << messages.first().toStdString();
    // The label has to show the decoded length as well, in its own time format, and not the length
    // of the whole sound.
    EXPECT_EQ(window->labelText(PlayerLabel::Total),
              QString::fromUtf8("总长 ") + vtrmain::FormatTimeMmSsD(decoded));
    shoot("main-cut-mp3.png");
    ASSERT_TRUE(cvn::test::clickOn(*button("btPlay")));
    // Nothing stops the sound here: the idle status has to come from playing reaching the end of
    // what was decoded.
    ASSERT_TRUE(cvn::test::waitFor([&] { return window->state().g_nPlayerStatus == kStatusIdle; }, 20000))
        << "playing never ended; the clock reads " << window->labelText(PlayerLabel::Position).toStdString();
    // Reaching the early end must neither repeat the message nor change the length that was
    // settled on opening.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(window->state().g_nFileLength, decoded);
    // Playing again ends at the same place without telling it again.
    ASSERT_TRUE(cvn::test::clickOn(*button("btPlay")));
    ASSERT_TRUE(cvn::test::waitFor([&] { return window->state().g_nPlayerStatus == kStatusIdle; }, 20000));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(LearnerInput, TheBorderPicturesFrameTheWindowAtEverySize) {
    shoot("main-start.png");
    // Each edge is covered from its designed first tile to the far corner, whatever the size.
    for (const QSize size : {QSize(800, 600), QSize(1280, 900), QSize(640, 400)}) {
        window->resize(size);
        // Gives the window time to lay its border out again before the pieces are measured.
        cvn::test::pump(50);
        // Returns how many pixels from the origin the visible pieces of an edge reach, counting
        // its far corner. right() and bottom() name the last pixel inside a rectangle, so a piece
        // ending at 799 covers 800, which is why 1 is added at the end.
        auto covered = [&](const char* edge, const char* corner, bool vertical) {
            int reach = 0;
            for (QLabel* piece : window->findChildren<QLabel*>(edge))
                if (piece->isVisible())
                    reach =
                        std::max(reach, vertical ? piece->geometry().bottom() : piece->geometry().right());
            const QLabel* end = window->findChild<QLabel*>(corner);
            if (end && end->isVisible())
                reach = std::max(reach, vertical ? end->geometry().bottom() : end->geometry().right());
            return reach + 1;
        };
        // Read back from the window, since the size it took is what the edges must cover, whatever
        // was asked for.
        const int w = window->width(), h = window->height();
        // At least and not exactly, because whole tiles may run past the edge of the window.
        EXPECT_GE(covered("ImgTop", "imgTopRight", false), w) << w << "x" << h;
        EXPECT_GE(covered("ImgDown", "ImgDownRight", false), w) << w << "x" << h;
        EXPECT_GE(covered("ImgRight", "ImgDownRight", true), h) << w << "x" << h;
        EXPECT_GE(covered("ImgLeft", "ImgDownLeft", true), h) << w << "x" << h;
        EXPECT_EQ(frameFaults(*window).join("; ").toStdString(), "") << w << "x" << h;
        shoot(QString("main-frame-%1x%2.png").arg(w).arg(h));
        // The frame never takes a click from what lies under it.
        for (QLabel* piece : window->findChildren<QLabel*>("ImgTop")) {
            EXPECT_TRUE(piece->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
    }
    // Maximising goes a different way from the resizes above, so the frame is checked once more in
    // that state.
    ASSERT_TRUE(cvn::test::maximiseByClick(*window));
    EXPECT_EQ(frameFaults(*window).join("; ").toStdString(), "") << "maximised";
    shoot("main-frame-maximised.png");
    ASSERT_TRUE(cvn::test::clickOn(*button("btWinNormal")));
    // Leaving the maximised state may take a moment, so it is awaited.
    ASSERT_TRUE(cvn::test::waitFor([&] { return !window->isMaximized(); }, 5000))
        << "the window stayed maximised";
    // One title, drawn once.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // lbTitle is the one label allowed to show the title; a second visible label starting with
        // it would draw it twice.
        if (label->objectName() != "lbTitle" && label->isVisible()) {
            EXPECT_FALSE(label->text().startsWith("CorvaneBrellin")) << cvn::test::describe(label);
        }
    }
}

// Changes two of the layout choices, closes the window and builds a new one. The settings are
// checked in between, so a failure tells whether storing or reading went wrong.
TEST_F(LearnerInput, ThePaneChoicesComeBackAndDictationsAreSavedOnlyWhenAsked) {
    EXPECT_FALSE(window->saveDictationBox()->isChecked()) << "SaveDictate starts at 0";
    // The choices use -1 for on and 0 for off, and they are stored as those same numbers in text
    // form.
    EXPECT_EQ(window->lesson().state().m_bShowChinese, -1);  // each choice starts shown
    window->lesson().setLayoutFlag(panes::LayoutFlag::Chinese, 0);
    window->lesson().setLayoutFlag(panes::LayoutFlag::Mixed, 0);
    // Closing is what has to write the settings, so they are read only after this.
    window->close();
    EXPECT_EQ(GetUserSetting("ShouldShowChinese", ""), "0");
    EXPECT_EQ(GetUserSetting("EnglishChineseMix", ""), "0");
    // This choice was never touched, yet it must be stored too, with its starting value.
    EXPECT_EQ(GetUserSetting("ShouldShowEnglish", ""), "-1");
    EXPECT_EQ(GetUserSetting("SaveDictate", ""), "0");
    // The new window is constructed before the assignment destroys the old one, so what it
    // restores must already have been stored by close().
    window = std::make_unique<PlayFileExForm>();
    EXPECT_EQ(window->lesson().state().m_bShowChinese, 0);
    EXPECT_EQ(window->lesson().state().m_bEnglishChineseMix, 0);
    EXPECT_EQ(window->lesson().state().m_bShowEnglish, -1);
}
