/*
 * Runs timed browsing of the selected sentences: the exercise decides what comes next, and the
 * form feeds it clock ticks, sound events and keys, then paints the result. The constructor builds
 * the controls and the exercise, and a single shot of timerWait_ opens the first sentence and
 * starts timerBrowse_, whose 100 ms ticks move things on. The three panes point at the exercise's
 * own record, so a step changes their content in place and ShowSentence only has to measure, stack
 * and repaint them. The end of a sound comes back through player_ to readingEnded, which may start
 * another reading or leave the dwell to run.
 */
#include "browse_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "browse_setting_form.h"
#include "library_state.h"
#include "platform/ui/dialogs.h"
#include "practice_session.h"
#include "practice_settings.h"
#include "sentence_sound_source.h"
#include "tip_form.h"
#include "word_sound.h"

namespace lexpad {

namespace {
constexpr QColor kPaneColour(246, 249, 242);  // 0xF2F9F6 in blue-green-red

// The 'g' format drops trailing zeros, so 1500 / 1000.0 reads 1.5 and 2000 / 1000.0 reads 2.
QString shortNumber(double value) {
    return QString::number(value, 'g', 6);
}

// One tick option of the form: box and label are object names, and the box name is also the key by
// which toggleOption tells the options apart.
struct BrowseOption {
    const char* box;
    const char* label;
    const char* caption;
    int x, y;
};
// The order is tied to the ticks array in the constructor, which sets the starting state by index;
// a row added or moved here needs the same change there.
const BrowseOption kOptions[] = {
    {"ckAutoNextLoop", "lbAutoNextLoop", "陌生度增加的进下一轮", 470, 470},
    {"ckHideSentence", "lbHideSentence", "句子缓出", 137, 498},
    {"ckHideKeywords", "lbHideKeywords", "关键词缓出", 257, 498},
    {"ckAutoSound", "lbAutoSound", "自动发声", 377, 498},
};
}  // namespace

TBrowseForm::TBrowseForm() : TBaseForm("TBrowseForm") {
    setWindowTitle(QString::fromUtf8("自动浏览"));
    resize(800, 600);
    const LibraryState& state = libraryState();
    // 6 stands in until the library state has read a display mode. The same value goes to the
    // exercise and to the word lookups under the mouse, so that both work from one layout of the
    // sentence.
    dispMode_ = state.sentenceDisplayModeRead ? state.sentenceDisplayMode : 6;

    addCaptionLabel("lbTitle", QString::fromUtf8("自动浏览"), {42, 9, 300, 16});
    addImageButton("btWinHelp", QString::fromUtf8("帮助"), "?", {724, 8, 17, 17});
    addImageButton("btWinMin", QString::fromUtf8("最小化"), "_", {746, 8, 17, 17});
    addImageButton("btWinClose", QString::fromUtf8("退出"), QString::fromUtf8("×"), {768, 8, 17, 17});

    auto* label2 = addLabel("Label2", QString::fromUtf8("随意听写："), {137, 104, 80, 20});
    label2->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    teSpell_ = new QLineEdit(this);
    teSpell_->setObjectName("teSpell");
    teSpell_->setGeometry(217, 102, 538, 24);
    // Enter selects the typed text, so the next word typed replaces it.
    connect(teSpell_, &QLineEdit::returnPressed, teSpell_, &QLineEdit::selectAll);

    lbLoopNo_ = addLabel("lbLoopNo", QString::fromUtf8("第 1 轮"), {137, 186, 100, 20});
    lbProcessInfo_ = addLabel("lbProcessInfo", "", {250, 186, 260, 20});
    addLabel("lbDegree", QString::fromUtf8("陌生度"), {640, 186, 50, 20});
    SkinImage* degree = new SkinImage("pnDegree", "pnDegree", SkinImage::Kind::Number, this);
    degree->setObjectName("pnDegree");
    degree->setGeometry(692, 184, 24, 22);
    degree->setCursor(Qt::PointingHandCursor);
    // Clicks on the number arrive in eventFilter, which knows this widget by its object name.
    degree->installEventFilter(this);

    area_ = std::make_unique<SentenceArea>(this, QRect(137, 218, 618, 203), 12, 595, kPaneColour,
                                           QRect(757, 218, 16, 203));
    english_ = new SentencePane(SentencePane::English, area_->inner, "ImgEnglish1");
    chinese_ = new SentencePane(SentencePane::Chinese, area_->inner, "ImgChinese1");
    comment_ = new SentencePane(SentencePane::Comment, area_->inner, "piComment");
    english_->setTextFont("Arial", 17);
    chinese_->setTextFont("SimSun", 12, QColor(0x30, 0x30, 0x30));
    comment_->setTextFont("SimSun", 12);
    comment_->startX = 3;
    comment_->startY = 0;
    chinese_->startY = 0;
    english_->keywordColour = 0x000080;
    for (SentencePane* pane : {english_, chinese_, comment_}) {
        QPalette p = pane->palette();
        p.setColor(QPalette::Window, kPaneColour);
        pane->setPalette(p);
        // The callback answers false until timerWaitTimer clears starting_, because the exercise
        // has no current sentence before the first advance.
        pane->shown = [this] { return !starting_; };
    }
    english_->installEventFilter(this);

    prStay_ = new QProgressBar(this);
    prStay_->setObjectName("prStay");
    prStay_->setGeometry(137, 428, 618, 12);
    prStay_->setRange(0, 100);
    prStay_->setTextVisible(false);
    prStay_->hide();

    lbSpeed_ = addLabel("lbSpeed", QString::fromUtf8("句间间隔"), {137, 470, 64, 20});
    pnInterval_ = addLabel("pnInterval", "", {203, 468, 60, 22});
    pnInterval_->setFrameShape(QFrame::Panel);
    pnInterval_->setAlignment(Qt::AlignCenter);
    pnInterval_->setCursor(Qt::PointingHandCursor);
    addLabel("Label3", QString::fromUtf8("朗读次数"), {290, 470, 64, 20});
    pnTimes_ = addLabel("pnTimes", "", {356, 468, 40, 22});
    pnTimes_->setFrameShape(QFrame::Panel);
    pnTimes_->setAlignment(Qt::AlignCenter);
    pnTimes_->setCursor(Qt::PointingHandCursor);
    onPress(pnTimes_, [this] { chooseReadTimes(); });
    onPress(pnInterval_, [this] { ChooseInterval(); });
    for (const BrowseOption& o : kOptions) {
        SkinImage* box = addCheckImage(o.box, {o.x, o.y + 2, 14, 14});
        QLabel* label = addLabel(o.label, QString::fromUtf8(o.caption), {o.x + 18, o.y, 150, 20});
        label->adjustSize();
        const QString name = o.box;
        // The name is captured by value, since the local string is gone when the click comes. Box
        // and label share one handler, so a press on either flips the same option.
        onPress(box, [this, name] { toggleOption(name); });
        onPress(label, [this, name] { toggleOption(name); });
    }

    // The two mode buttons lie on the same rectangle and one of them is shown at a time. The
    // visible one names the current mode, and clicking it switches to the other: btAutoMode
    // therefore calls btModeClick(true), to manual.
    addImageButton("btAutoMode", QString::fromUtf8("自动/手动模式切换－－当前为自动模式"),
                   QString::fromUtf8("自动"), {137, 530, 70, 26});
    addImageButton("btManualMode", QString::fromUtf8("自动/手动模式切换－－当前为手动模式"),
                   QString::fromUtf8("手动"), {137, 530, 70, 26});
    addImageButton("btPlay", QString::fromUtf8("从头播放句子(快捷键：F2)"), QString::fromUtf8("播放"),
                   {220, 530, 60, 26});
    addImageButton("btPause", QString::fromUtf8("暂停/继续播放句子(快捷键：Pause)"),
                   QString::fromUtf8("暂停"), {290, 530, 60, 26});
    lbPause_ = addLabel("lbPause", "Paused", {356, 534, 60, 20});
    lbPause_->setStyleSheet("color: red;");
    lbPause_->hide();
    addImageButton("btPrev", QString::fromUtf8("上一句"), QString::fromUtf8("上一句"), {440, 530, 70, 26});
    addImageButton("btNext", QString::fromUtf8("下一句"), QString::fromUtf8("下一句"), {520, 530, 70, 26});
    addImageButton("btExit", QString::fromUtf8("退出"), QString::fromUtf8("退出"), {685, 530, 70, 26});
    auto* hint = addLabel(
        "Label4",
        QString::fromUtf8("F2听发音；F3显示句子或关键词；F4键让当前句子进入下一轮；上下光标键改陌生度；"
                          "PgUp键上一句，PgDn键下一句"),
        {40, 570, 720, 20});
    hint->setAlignment(Qt::AlignCenter);
    finishConstruction();
    LoadFormSkin("BrowseForm");

    onClick("btPlay", [this] { PlayCurrentSound(); });
    onClick("btPause", [this] { btPauseClick(); });
    onClick("btPrev", [this] { PrevSentence(); });
    onClick("btNext", [this] { NextSentence(); });
    onClick("btAutoMode", [this] { btModeClick(true); });
    onClick("btManualMode", [this] { btModeClick(false); });
    onClick("btExit", [this] { close(); });
    onClick("btWinClose", [this] { close(); });
    onClick("btWinMin", [this] { showMinimized(); });
    onClick("btWinHelp", [this] {
        auto* tips = new TTipForm(this, "BrowseForm", QString::fromUtf8("下次进入“自动浏览”时不要显示本界面"),
                                  "BrowseForm");
        tips->exec();
    });

    // The session must have its selection before this form is built, as it is dereferenced here
    // and the exercise walks it from then on.
    TCLearnSentenceLoop& loop = *practiceSession().selection;
    exercise_ = std::make_unique<BrowseExercise>(loop, reading_, BrowseSettings::load(), dispMode_);
    // The exercise calls this when it needs a sentence's sound. The busy cursor lasts for the
    // scope of the call, while the sound is found and handed to player_.
    exercise_->setSoundLoader([this](const CSentence& record) {
        platform::ui::BusyCursor busy;
        // Browsing reads the learner's own recordings and falls back to synthesized speech.
        player_.setSound(sentenceSoundOf(record, SentenceSoundRequest{true, true}));
    });
    BrowseSettings& s = exercise_->settings();
    // The pointers are set once and not renewed per sentence, so record() must go on returning the
    // same object for the life of the exercise.
    english_->record = chinese_->record = comment_->record = &exercise_->record();
    // A fixed interval is kept in milliseconds and shown in seconds, so 2500 reads 2.5秒; otherwise
    // the panel shows the factor on the reading time, such as 1.5倍.
    pnInterval_->setText(s.intervalMode == 1
                             ? shortNumber(s.fixedIntervalMs / 1000.0) + QString::fromUtf8("秒")
                             : shortNumber(s.timesFactor) + QString::fromUtf8("倍"));
    pnTimes_->setText(QString::number(s.readTimes));
    showStayTime(s.stayMs);
    // Ticking here flips the picture alone and does not pass through toggleOption, so the loaded
    // settings stay as they are. It relies on the boxes being unticked when created.
    const bool ticks[] = {s.autoNextLoop, s.hideSentence, s.hideKeywords, s.autoSound};
    for (int i = 0; i < 4; ++i)
        if (ticks[i]) ToggleCheckImage(findChild<SkinImage*>(kOptions[i].box));
    findChild<SkinImage*>("btManualMode")->hide();
    buttonGroup().SetButtonEnabled(findChild<SkinImage*>("btPause"), false);
    ShowProgress();

    // readingEnded must run first, because it may start the next reading of the same sentence.
    // Only when nothing plays after it is the pause button disabled and the dwell bar shown.
    player_.setOnEnded([this](bool ok) {
        exercise_->readingEnded(ok);
        if (!exercise_->playing()) {
            buttonGroup().SetButtonEnabled(findChild<SkinImage*>("btPause"), false);
            showDwell();
        }
    });
    player_.setOnLength([this](int ms) { exercise_->soundLength(ms); });
    timerBrowse_.setInterval(100);
    connect(&timerBrowse_, &QTimer::timeout, this, [this] { timerBrowseTimer(); });
    timerWait_.setInterval(500);
    timerWait_.setSingleShot(true);
    connect(&timerWait_, &QTimer::timeout, this, [this] { timerWaitTimer(); });
    // Started last, when the exercise and the player callbacks are in place; the first sentence
    // opens half a second later.
    timerWait_.start();
}

// Members go in reverse order of declaration, so exercise_ is destroyed before the reading_ and
// player_ it works with.
TBrowseForm::~TBrowseForm() = default;

// Takes milliseconds and shows seconds, 3000 as 3. The widgets are then placed from left to right,
// each from the right edge of the one before, so the order of the moves matters.
void TBrowseForm::showStayTime(int stayMs) {
    lbSpeed_->setText(QString::fromUtf8("句间间隔：") + shortNumber(stayMs / 1000.0) + QString::fromUtf8(" 秒"));
    lbSpeed_->adjustSize();
    // The panels of the option line follow the label as it grows with its dwell.
    QLabel* readTimes = findChild<QLabel*>("Label3");
    pnInterval_->move(lbSpeed_->geometry().right() + 4, pnInterval_->y());
    readTimes->move(pnInterval_->geometry().right() + 20, readTimes->y());
    pnTimes_->move(readTimes->geometry().right() + 3, pnTimes_->y());
}

void TBrowseForm::ShowProgress() {
    lbProcessInfo_->setText(QString::fromStdString(exercise_->walker().progressText()));
    lbLoopNo_->setText(QString::fromStdString(exercise_->walker().roundLabel()));
}

// Opens the first sentence. The stop matters when this is called directly, since a shot still
// pending would advance a second time. The mode is set and starting_ cleared before Advance, so
// that the first sentence already follows the saved mode and its panes may be drawn.
void TBrowseForm::timerWaitTimer() {
    timerWait_.stop();
    const bool manual = exercise_->settings().pauseInit;
    exercise_->setManual(manual);
    starting_ = false;
    Advance();
    findChild<SkinImage*>("btAutoMode")->setVisible(!manual);
    findChild<SkinImage*>("btManualMode")->setVisible(manual);
}

// Moves on to the next sentence, or ends the browsing when the exercise has none left. The timer
// is stopped before the closing message so that no tick can run while it is up. Starting a running
// QTimer restarts it, so a new sentence gets a full 100 ms before its first tick.
void TBrowseForm::Advance() {
    prStay_->hide();
    lbPause_->hide();
    if (exercise_->advance() == BrowseExercise::Step::Ended) {
        timerBrowse_.stop();
        practiceMessage("自动浏览结束");
        close();
        return;
    }
    ShowSentence();
    soundStarted();
    timerBrowse_.start();
}

// Pause is offered just while a reading is going; a sentence without sound leaves the button
// disabled.
void TBrowseForm::soundStarted() {
    buttonGroup().SetButtonEnabled(findChild<SkinImage*>("btPause"), exercise_->playing());
}

// Lays out the exercise's current record. The English flags are set before measuring, and the
// measured heights plus their gaps decide where the panes are stacked. Resetting wheelCount_ means
// that the first wheel message on a new sentence does not scroll.
void TBrowseForm::ShowSentence() {
    ShowProgress();
    wheelCount_ = 0;
    english_->flags = exercise_->displayFlags();
    const int english = english_->measure() + 4;
    const int chinese = chinese_->measure() + 4;
    const int comment = comment_->measure() + 2;
    area_->stack({{english_, english}, {chinese_, chinese}, {comment_, comment}}, 4);
    updateDegree();
    english_->update();
    chinese_->update();
    comment_->update();
}

void TBrowseForm::updateDegree() {
    SetNumberImage(findChild<SkinImage*>("pnDegree"), exercise_->record().readDegree());
}

// Leaves the bar alone in manual mode, where no dwell leads to the next sentence, and when the
// dwell is zero, where there is no progress to show.
void TBrowseForm::showDwell() {
    if (exercise_->stayMs() == 0 || exercise_->manual()) return;
    prStay_->setValue(exercise_->progressPercent());
    prStay_->show();
}

// One clock step. The state is noted before tick() because tick() may move to another sentence,
// and the comparison afterwards decides between a full layout, a repaint of the English and just
// the dwell bar.
void TBrowseForm::timerBrowseTimer() {
    const int flagsBefore = exercise_->displayFlags();
    const int shown = exercise_->number();
    const int round = exercise_->walker().round();
    const int position = exercise_->walker().shown();
    if (exercise_->tick() == BrowseExercise::Step::Ended) {
        timerBrowse_.stop();
        practiceMessage("自动浏览结束");
        close();
        return;
    }
    // The sentence number alone is not enough: with one sentence selected the number is the same
    // in round 2 as in round 1, and the changed round is what brings the new layout.
    if (exercise_->number() != shown || exercise_->walker().round() != round ||
        exercise_->walker().shown() != position) {
        ShowSentence();
        soundStarted();
        return;
    }
    // The sentence stayed but its flags changed, as when a hidden part becomes visible. The
    // English pane alone carries these flags, so it is the one repainted.
    if (exercise_->displayFlags() != flagsBefore) {
        english_->flags = exercise_->displayFlags();
        english_->update();
    }
    if (!exercise_->playing() && !exercise_->manual() && !exercise_->paused()) showDwell();
}

// Toggles between pause and resume. The previous and next buttons are disabled while paused; the
// PageUp and PageDown keys bypass the buttons, so keyPressEvent tests the pause itself.
void TBrowseForm::btPauseClick() {
    const bool pausing = !exercise_->paused();
    exercise_->setPaused(pausing);
    lbPause_->setVisible(pausing);
    buttonGroup().SetButtonEnabled(findChild<SkinImage*>("btNext"), !pausing);
    buttonGroup().SetButtonEnabled(findChild<SkinImage*>("btPrev"), !pausing);
}

// A pause is lifted first, which also enables the previous and next buttons again. The dwell bar
// goes on entering manual mode and comes back with the ticks in automatic mode.
void TBrowseForm::btModeClick(bool toManual) {
    if (exercise_->paused()) btPauseClick();
    exercise_->setManual(toManual);
    findChild<SkinImage*>("btAutoMode")->setVisible(!toManual);
    findChild<SkinImage*>("btManualMode")->setVisible(toManual);
    if (toManual) prStay_->hide();
}

void TBrowseForm::NextSentence() {
    wordPlayer_.close();
    Advance();
}

// At a point where back() refuses, the screen and the sound stay as they are. timerBrowse_ is not
// touched here, so its ticks carry on with the earlier sentence.
void TBrowseForm::PrevSentence() {
    if (!exercise_->back()) return;
    prStay_->hide();
    ShowSentence();
    soundStarted();
}

// Resumes through btPauseClick first, so that the label and the buttons follow, and closes a word
// sound that would mix with the sentence.
void TBrowseForm::PlayCurrentSound() {
    if (exercise_->paused()) btPauseClick();
    wordPlayer_.close();
    exercise_->playAgain();
    soundStarted();
}

// Ticks are held off while the dialog is open, so the sentence cannot change behind it. The dialog
// answers through the two pointers to locals; mode keeps its cancelled value unless the dialog
// writes it. The timer resumes before that test, so cancelling also lets the browsing go on.
void TBrowseForm::ChooseInterval() {
    const bool running = timerBrowse_.isActive();
    timerBrowse_.stop();
    int mode = kIntervalCancelled;
    double value = 0;
    auto* dialog = new TBrowseSettingForm(this);
    dialog->FModeResult = &mode;
    dialog->FValueResult = &value;
    dialog->LoadIntervalSettings(kBrowseInterval);
    dialog->exec();
    if (running) timerBrowse_.start();
    if (mode == kIntervalCancelled) return;
    BrowseSettings& s = exercise_->settings();
    s.intervalMode = mode;
    // In fixed mode the value is in milliseconds and becomes the current dwell at once. Otherwise
    // it is a factor, and the current dwell is left as it stands.
    if (mode == kIntervalFixed) {
        s.fixedIntervalMs = static_cast<int>(value);
        s.stayMs = s.fixedIntervalMs;
        pnInterval_->setText(shortNumber(s.fixedIntervalMs / 1000.0) + QString::fromUtf8("秒"));
    } else {
        s.timesFactor = value;
        pnInterval_->setText(shortNumber(value) + QString::fromUtf8("倍"));
    }
}

void TBrowseForm::chooseReadTimes() {
    // The menu answers with an index from 0, or a negative number when dismissed, so index 2 means
    // 3 readings.
    const int chosen = popUpMenu(this, {"1", "2", "3", "4", "5"});
    if (chosen < 0) return;
    exercise_->settings().readTimes = chosen + 1;
    pnTimes_->setText(QString::number(chosen + 1));
    writePellowNumber("BrowseReadTimes", chosen + 1);
}

// Three options are plain fields of the settings; hiding the keywords goes through the exercise
// instead.
void TBrowseForm::toggleOption(const QString& name) {
    const bool on = ToggleCheckImage(findChild<SkinImage*>(name));
    BrowseSettings& s = exercise_->settings();
    if (name == "ckAutoNextLoop") s.autoNextLoop = on;
    if (name == "ckHideSentence") s.hideSentence = on;
    if (name == "ckAutoSound") s.autoSound = on;
    if (name == "ckHideKeywords") exercise_->setHideKeywords(on);
}

void TBrowseForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Pause:
            btPauseClick();
            break;
        case Qt::Key_PageUp:
            if (exercise_->paused())
                practiceMessage("暂停状态下不能跳到上一句，请先再按一下暂停按钮解除暂停状态");
            else
                PrevSentence();
            break;
        case Qt::Key_PageDown:
            if (exercise_->paused())
                practiceMessage("暂停状态下不能跳到下一句，请先再按一下暂停按钮解除暂停状态");
            else
                NextSentence();
            break;
        case Qt::Key_F2:
            PlayCurrentSound();
            break;
        // Ends the slow reveal for this sentence; the new flags must be copied to the pane, which
        // does not read them from the exercise itself.
        case Qt::Key_F3:
            exercise_->showWholeSentence();
            english_->flags = exercise_->displayFlags();
            english_->show();
            english_->update();
            break;
        case Qt::Key_F4:
            exercise_->carryOn();
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            exercise_->changeDegree(event->key() == Qt::Key_Up ? 1 : -1);
            updateDegree();
            break;
        default:
            // Unknown keys go to the base form, and the return keeps them from being accepted
            // here.
            TBaseForm::keyPressEvent(event);
            return;
    }
    event->accept();
}

// Handles presses on the degree number and on the English. Left raises the degree and another
// button lowers it. On a word, right opens the dictionary, Ctrl toggles a mark (the left button
// choosing which), and Alt with left speaks it. A plain left click passes on to the pane.
bool TBrowseForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return TBaseForm::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool ctrl = mouse->modifiers() & Qt::ControlModifier;
    const bool alt = mouse->modifiers() & Qt::AltModifier;
    if (watched->objectName() == "pnDegree") {
        exercise_->changeDegree(mouse->button() == Qt::LeftButton ? 1 : -1);
        updateDegree();
        return true;
    }
    if (watched != english_ || exercise_->number() < 0) return false;
    if (mouse->button() == Qt::LeftButton && !ctrl && !alt) return false;
    const ClickedWord word = wordAt(english_, mouse->pos(), dispMode_);
    if (!word.valid()) return true;
    // Kept in a member because the dictionary's answer comes later as a window message, and
    // handleMessage needs to know which word was asked about.
    clicked_ = word;
    if (mouse->button() != Qt::LeftButton && !ctrl) {
        const bool running = timerBrowse_.isActive();
        timerBrowse_.stop();
        popUpDictionaryAt(this, english_, mouse->pos(), dispMode_, clicked_);
        if (running) timerBrowse_.start();
    } else if (ctrl) {
        toggleMarks(exercise_->record(), exercise_->number(), word, mouse->button() == Qt::LeftButton);
        english_->update();
    } else {
        // start and length count bytes of the English text: in "The cat sat", 4 and 3 give "cat".
        const std::string text = exercise_->record().GetEnglishText().substr(word.start, word.length);
        PlayWordSound(text, libraryState().soundCentre, &wordPlayer_, "alltmpfile\\tmphintword", 1);
    }
    return true;
}

platform::ui::MessageResult TBrowseForm::handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                                       platform::ui::MessageParam lParam) {
    // Messages can arrive while the form is still being built, hence the test for exercise_; a
    // negative number means that no sentence has been opened yet.
    if (exercise_ && exercise_->number() >= 0 &&
        handleDictionaryAnswer(message, exercise_->record(), exercise_->number(), clicked_, english_,
                               NotebookSource::Practice, false))
        return 0;
    return TBaseForm::handleMessage(message, wParam, lParam);
}

void TBrowseForm::wheelEvent(QWheelEvent* event) {
    // Every second wheel message scrolls; the others are accepted and dropped.
    if (++wheelCount_ % 2 == 0) area_->wheel(event->angleDelta().y());
    event->accept();
}

// The timers stop first, so that no tick can start a sound after reading_ is reset. The mode in
// force is saved with the settings.
void TBrowseForm::closeEvent(QCloseEvent* event) {
    timerBrowse_.stop();
    timerWait_.stop();
    reading_.reset();
    wordPlayer_.close();
    exercise_->settings().saveAtClose(exercise_->manual());
    TBaseForm::closeEvent(event);
}

}  // namespace lexpad
