/*
 * Runs fill-in dictation: a sentence is shown with an edit laid over each blank and read aloud
 * while the learner types. The timer timerSpell_ leads to timerSpellTimer, which takes the next
 * record from walker_, and PrepareSentence turns it into cells, edits and sound. Keys typed in an
 * edit pass through eventFilter to typeInCell; wordCompleted closes a word, finishSentence the
 * sentence, and Enter starts the timer again. units_, edits_ and cells() share one index, and the
 * panes point at record_. The keys given to the constructor supply title, skin, setting names and
 * hints, so dialogs can differ in these.
 */
#include "fill_in_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "lexpad_exports.h"
#include "library_state.h"
#include "phonetic_text.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "popup_exports.h"
#include "practice_session.h"
#include "practice_settings.h"
#include "practice_word.h"
#include "sentence_display.h"
#include "sentence_sound_source.h"
#include "sibling_services.h"
#include "spell_option_forms.h"
#include "system_sound.h"
#include "word_sound.h"

namespace lexpad {

namespace {
constexpr QColor kSentenceColour(246, 249, 242);  // 0xF2F9F6
constexpr QColor kHintColour(228, 243, 251);      // 0xFBF3E4
constexpr int kEnglishPoints = 17;
constexpr int kHintTop = 4;      // the sentence hint's place in the hint pane
constexpr int kScrollStep = 30;  // pixels per scroll step

// Sets both the Window and the Base role, so that the widget takes the colour whichever of them it
// fills with.
void paint(QWidget* w, QColor colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Counts from 1000 up read as the word for looping, smaller ones as digits: 3 gives 3.
QString timesText(int readings) {
    return readings >= 1000 ? QString::fromUtf8("循环") : QString::number(readings);
}

// A button of the bottom bar. The constructor gives them the same row and a width of 50, so the
// steps of 56 in x leave gaps of 6 pixels.
struct BarButton {
    const char* name;
    const char* hint;
    const char* caption;
    int x;
};
const BarButton kBar[] = {
    {"btPlay", "从头播放句子(快捷键：F2)", "播放", 40},
    {"btPause", "暂停/继续(快捷键：Pause)", "暂停", 96},
    {"btStop", "停止播放(快捷键：Alt+S)", "停止", 152},
    {"btBack", "倒带(快捷键：F4或Alt+D)", "倒带", 208},
    {"btRepeatAB", "A-B 复读(快捷键：F3或Alt+F)", "A-B", 264},
    {"btSkip", "跳过本句，使本句就算作会的句子而不会再次听写了(快捷键：PgDn)", "跳过", 320},
};
}  // namespace

// Builds the controls, restores the settings and connects the players. No sentence is loaded here:
// the closing startSentenceTimer call leaves that to the event loop, when the whole object exists.
FillInForm::FillInForm(const char* className, const FillInKeys& keys) : TBaseForm(className), keys_(keys) {
    setWindowTitle(QString::fromUtf8(keys.title));
    resize(800, 600);
    // The panes are given the address of record_ below and could be painted before the first
    // sentence is read, so it starts out empty.
    record_.Clear();
    // Cleared for this run; eventFilter sets it when a mark has been changed.
    libraryState().sentenceChanged = false;
    const LibraryState& state = libraryState();
    dispMode_ = state.sentenceDisplayModeRead ? state.sentenceDisplayMode : 6;

    addCaptionLabel("lbTitle", QString::fromUtf8(keys.title), {42, 9, 300, 16});
    addImageButton("btWinHelp", QString::fromUtf8("帮助"), "?", {724, 8, 17, 17});
    addImageButton("btWinMin", QString::fromUtf8("最小化"), "_", {746, 8, 17, 17});
    addImageButton("btWinClose", QString::fromUtf8("退出"), QString::fromUtf8("×"), {768, 8, 17, 17});
    lbLoopNo_ = addLabel("lbLoopNo", QString::fromUtf8("第 1 轮"), {40, 48, 90, 20});
    lbProcessInfo_ = addLabel("lbProcessInfo", "", {140, 48, 300, 20});
    pnDegree_ = new SkinImage("pnDegree", "pnDegree", SkinImage::Kind::Number, this);
    pnDegree_->setObjectName("pnDegree");
    pnDegree_->setToolTip(QString::fromUtf8("陌生度，用上下关标键可以快捷改变"));
    pnDegree_->setGeometry(716, 46, 24, 22);
    pnDegree_->installEventFilter(this);

    area_ = std::make_unique<SentenceArea>(this, QRect(40, 76, 700, 250), 8, 684, kSentenceColour,
                                           QRect(742, 76, 16, 250));
    chinese_ = new SentencePane(SentencePane::Chinese, area_->inner, "ImgChinese");
    english_ = new SentencePane(SentencePane::English, area_->inner, "ImgEnglish");
    chinese_->setTextFont("SimSun", 12);
    chinese_->startY = 0;
    english_->setTextFont("Arial", kEnglishPoints);
    english_->keywordColour = 0x000080;
    english_->record = chinese_->record = &record_;
    paint(english_, kSentenceColour);
    paint(chinese_, kSentenceColour);
    // The Chinese shows when revealed for this sentence or when the box is ticked. The box is
    // created further down, hence the null test.
    chinese_->shown = [this] { return chineseRevealed_ || (ckChinese_ && ckChinese_->isSelected()); };
    english_->installEventFilter(this);

    lbNextHint_ = addLabel("lbNextSentenceHint", QString::fromUtf8("请按回车进行下一句"), {40, 330, 300, 20});
    lbNextHint_->setStyleSheet("color: #c00000;");
    lbNextHint_->hide();

    hintPane_ = new QWidget(this);
    hintPane_->setObjectName("pnHint");
    hintPane_->setGeometry(40, 354, 718, 84);
    paint(hintPane_, kHintColour);
    // A hint text (a long meaning among them) wraps within the pane, left of its close button.
    lbHint_ = new QLabel(hintPane_);
    lbHint_->setObjectName("lbHint");
    lbHint_->setGeometry(14, 4, 676, 76);
    lbHint_->setWordWrap(true);
    lbHint_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbWord_ = new QLabel(hintPane_);
    lbWord_->setObjectName("lbWholeHintWord");
    lbWord_->setStyleSheet("font-weight: bold;");
    lbPron_ = new QLabel(hintPane_);
    lbPron_->setObjectName("lbWholeHintPron");
    lbMean_ = new QLabel(hintPane_);
    lbMean_->setObjectName("lbWholeHintMean");
    // Shares record_ with the main panes but keeps dispMode_ as its flags, while the English takes
    // displayFlags() for each sentence; it therefore needs no text of its own when the sentence
    // changes.
    sentenceHint_ = new SentencePane(SentencePane::English, hintPane_, "ImgSentenceHint");
    sentenceHint_->setGeometry(8, 4, 640, 76);
    sentenceHint_->setTextFont("Arial", 14);
    sentenceHint_->startX = sentenceHint_->startY = 0;
    sentenceHint_->lineHeight = 1;
    sentenceHint_->flags = dispMode_;
    sentenceHint_->keywordColour = 0x000080;
    sentenceHint_->record = &record_;
    paint(sentenceHint_, kHintColour);
    sentenceHint_->installEventFilter(this);
    vsSentenceHint_ = new QScrollBar(Qt::Vertical, hintPane_);
    vsSentenceHint_->setObjectName("vsSentenceHint");
    vsSentenceHint_->setGeometry(700, 24, 14, 56);
    vsSentenceHint_->setSingleStep(1);
    vsSentenceHint_->setPageStep(2);
    vsSentenceHint_->hide();
    // The bar scrolls by moving the whole pane up behind the edge of hintPane_: step 2 puts it at
    // 4 - 2 * 30 = -56.
    connect(vsSentenceHint_, &QScrollBar::valueChanged, this,
            [this](int step) { sentenceHint_->move(sentenceHint_->x(), kHintTop - kScrollStep * step); });
    hintPane_->hide();
    // These three buttons are placed in the form's coordinates, over the hint pane rather than
    // inside it. Hiding the pane does not hide them, so the code that opens and closes hints must
    // show, raise and hide them as well.
    addImageButton("btCloseHint", QString::fromUtf8("关闭提示面板(快捷键：Alt+X)"), QString::fromUtf8("×"),
                   {736, 358, 17, 17});
    addImageButton("btDigestHintWord", QString::fromUtf8("将单词摘录到《Tamrik》的笔记本(快捷键：Ctrl+S)"),
                   QString::fromUtf8("摘录"), {650, 390, 50, 22});
    addImageButton("btWordSound", QString::fromUtf8("单词发音(快捷键：Alt+Q)"), QString::fromUtf8("发音"),
                   {650, 414, 50, 22});

    for (const BarButton& b : kBar)
        addImageButton(b.name, QString::fromUtf8(b.hint), QString::fromUtf8(b.caption), {b.x, 545, 50, 26});
    lbPause_ = addLabel("lbPause", "Paused", {376, 549, 50, 20});
    lbPause_->setStyleSheet("color: red;");
    lbPause_->hide();
    lbRepeat_ = addLabel("lbRepeatStatusAB", "", {376, 530, 40, 16});
    addLabel("lbRepeat", QString::fromUtf8("朗读次数"), {430, 549, 60, 20});
    pnTimes_ = addLabel("pnTimes", "", {490, 547, 40, 22});
    pnTimes_->setFrameShape(QFrame::Panel);
    pnTimes_->setAlignment(Qt::AlignCenter);
    addLabel("lbInterval", QString::fromUtf8("间隔"), {540, 549, 34, 20});
    pnInterval_ = addLabel("pnInterval", "", {574, 547, 44, 22});
    pnInterval_->setFrameShape(QFrame::Panel);
    pnInterval_->setAlignment(Qt::AlignCenter);
    ckChinese_ = addCheckImage("ckChinese", {630, 551, 14, 14});
    QLabel* lbChinese = addLabel("lbChinese", QString::fromUtf8("显示中文"), {648, 549, 70, 20});
    addImageButton("btExit", QString::fromUtf8("退出"), QString::fromUtf8("退出"), {718, 545, 50, 26});
    finishConstruction();
    LoadFormSkin(keys.skinFolder);
    for (QWidget* w : std::initializer_list<QWidget*>{findChild<QWidget*>("btCloseHint"),
                                                      findChild<QWidget*>("btDigestHintWord"),
                                                      findChild<QWidget*>("btWordSound")})
        w->hide();

    onClick("btPlay", [this] { btPlayClick(); });
    onClick("btPause", [this] { btPauseClick(); });
    onClick("btStop", [this] { btStopClick(); });
    onClick("btBack", [this] { btBackClick(); });
    onClick("btRepeatAB", [this] { btRepeatABClick(); });
    onClick("btSkip", [this] { skipSentence(); });
    onClick("btExit", [this] { close(); });
    onClick("btWinClose", [this] { close(); });
    onClick("btWinMin", [this] { showMinimized(); });
    onClick("btCloseHint", [this] { closeHintPane(); });
    onClick("btDigestHintWord", [this] { digestPaneWord(); });
    onClick("btWordSound", [this] { speakPaneWord(); });
    onPress(pnTimes_, [this] { chooseTimes(); });
    onPress(pnInterval_, [this] { chooseInterval(); });
    onPress(ckChinese_, [this] { toggleChinese(); });
    onPress(lbChinese, [this] { toggleChinese(); });
    // Under these application names the form offers no minimise button.
    const std::string& app = state.applicationName;
    if (app == "zudovadavirazer" || app == "tovascospecial" || app == "tovascospecial-free")
        findChild<QWidget*>("btWinMin")->hide();

    // 0 to 5 are plain counts, 0 meaning that nothing is read. A stored value outside that range,
    // such as 7 or -1, becomes endless reading.
    readings_ = readPracticeNumber(keys.soundTimes, keys.soundTimesDefault);
    if (readings_ < 0 || readings_ > 5) readings_ = ReadingLoop::kEndless;
    // Seconds between readings; a stored value outside 0 to 60 falls back to no pause.
    interval_ = readPracticeNumber(keys.readInterval, 1);
    if (interval_ < 0 || interval_ > 60) interval_ = 0;
    pnTimes_->setText(timesText(readings_));
    pnInterval_->setText(QString::number(interval_) + QString::fromUtf8("秒"));
    if (readPracticeNumber(keys.showChinese, 1) != 0) ToggleCheckImage(ckChinese_);

    // The session's selection must be set before the form is built; the walker goes through as
    // many sentences as the selection holds now.
    TCLearnSentenceLoop& loop = *practiceSession().selection;
    walker_ = std::make_unique<RoundWalker>(loop, loop.count());
    lbProcessInfo_->setText(QString::fromStdString(walker_->progressText()));
    // A failed sound resets the loop instead of trying it again. After a good one the loop decides
    // whether another reading is due, and timerWait_ runs just when it is waiting for that.
    player_.setOnEnded([this](bool ok) {
        if (!ok) {
            reading_.reset();
        } else {
            reading_.readingEnded();
            if (reading_.state() == ReadingLoop::kWaiting) timerWait_.start();
        }
        showPlayState();
    });
    timerWait_.setInterval(100);
    // The loop is polled each 100 ms until tick() reports that there is nothing more to wait for.
    // closing_ is passed on first, so that the tick sees it.
    connect(&timerWait_, &QTimer::timeout, this, [this] {
        if (closing_) reading_.setClosing();
        if (!reading_.tick()) timerWait_.stop();
        showPlayState();
    });
    timerSpell_.setSingleShot(true);
    connect(&timerSpell_, &QTimer::timeout, this, [this] { timerSpellTimer(); });
    showPlayState();
    startSentenceTimer(100);
}

FillInForm::~FillInForm() = default;

// With the number hidden, the Up and Down keys change the degree only if degreeKeysWhenHidden()
// allows it.
void FillInForm::hideDegree() {
    pnDegree_->hide();
}

void FillInForm::startSentenceTimer(int ms) {
    timerSpell_.setInterval(ms);
    timerSpell_.start();
}

// Opens the next sentence, called by the timer and directly by skipSentence. Sound, hint and
// per-sentence flags are cleared before the walker moves, so that nothing of the old sentence is
// left when record_ is overwritten.
void FillInForm::timerSpellTimer() {
    timerWait_.stop();
    reading_.reset();
    closeHintPane();
    finished_ = false;
    marksEdited_ = false;
    chineseRevealed_ = false;
    wheelCount_ = 0;
    lbPause_->hide();
    lbNextHint_->hide();
    const int number = walker_->advance();
    // A negative number means that the rounds are over; the form then says so and closes without
    // touching record_.
    if (number < 0) {
        practiceMessage(endMessage().c_str());
        close();
        return;
    }
    number_ = number;
    readSelectedRecord(number, record_);
    lbLoopNo_->setText(QString::fromStdString(walker_->roundLabel()));
    lbProcessInfo_->setText(QString::fromStdString(walker_->progressText()));
    PrepareSentence();
}

// Replaces the edits of the last sentence with one for each entry of units_, in the same order.
// units_ and the position of english_ must be final before this runs.
void FillInForm::makeEdits() {
    for (QLineEdit* e : edits_) delete e;
    edits_.clear();
    // One edit per cell, however many the sentence has.
    for (std::size_t i = 0; i < units_.size(); ++i) {
        const CFillUnit& u = units_[i];
        auto* e = new QLineEdit(area_->inner);
        e->setObjectName(QString("Edit%1").arg(i + 1));
        e->setFrame(false);
        e->setFont(english_->font());
        e->setTextMargins(0, 0, 0, 0);
        e->setContentsMargins(0, 0, 0, 0);
        e->setStyleSheet("QLineEdit { background: #fffff0; padding: 0px; border: none; }");
        // Cell rectangles are relative to the English pane, while the edits are its siblings in
        // area_->inner, so the pane's position is added: a cell top of 5 in a pane at y 40 puts
        // the edit at 45.
        e->setGeometry(u.left + english_->x(), u.top + english_->y(), u.right - u.left, u.bottom - u.top + 1);
        // The index travels with the widget, and eventFilter finds the cell from it.
        e->setProperty("cell", static_cast<int>(i));
        e->installEventFilter(this);
        // Edits begin disabled; focusNextOpen enables the one whose turn it is.
        e->setEnabled(false);
        e->show();
        edits_.push_back(e);
    }
}

// Lays out the sentence in record_ and starts its reading. The order is fixed: the Chinese is
// measured to place the English, measuring the English fills units_, stacking settles the
// positions, and only then can the edits be placed and beginSentence receive the words.
void FillInForm::PrepareSentence() {
    area_->scrollTo(0);
    // Every sentence's clip is cut to the same scratch name: the last sentence's is not this one's.
    timerWait_.stop();
    reading_.stop();
    player_.setSound({});
    const int chinese = chinese_->measure() + 6;
    units_.clear();
    english_->flags = displayFlags();
    english_->difficulty = difficulty();
    // Both bits must be set for the pane to get the cells. It holds a pointer to the member
    // units_, so it sees the list that measure() fills two lines below.
    english_->underlinedCells = (english_->flags & 0x400) && (english_->flags & 0x200) ? &units_ : nullptr;
    english_->setGeometry(0, chinese, area_->inner->width(), english_->height());
    const int english = english_->measure(&units_) + 6;
    area_->stack({{chinese_, chinese}, {english_, english}});
    std::vector<std::string> words;
    for (const CFillUnit& u : units_) words.push_back(u.word);
    makeEdits();
    beginSentence(words, record_.readDegree());
    // A cell may already be done when the sentence begins; its edit is hidden so that the printed
    // word shows.
    for (int i = 0; i < cells().count(); ++i)
        if (cells()[i].done) edits_[i]->hide();
    afterLayout();
    layOutSentenceHint();
    // With no readings asked for, no sound is prepared now; btPlayClick or finishSentence makes it
    // when it is wanted.
    if (readings_ < 1) {
        if (chineseWithoutSound()) revealChinese();
    } else {
        platform::ui::BusyCursor busy;
        makeSentenceSound(allowSpeech_);
        reading_.setReadings(readings_);
        reading_.setIntervalMs(interval_ * 1000);
        // start() returning false means that no reading began, and the Chinese can then take the
        // place of the missing sound as a cue.
        if (!reading_.start() && chineseWithoutSound()) revealChinese();
    }
    updateDegree();
    english_->update();
    chinese_->update();
    sentenceHint_->update();
    showPlayState();
}

void FillInForm::makeSentenceSound(bool allowSpeech) {
    SentenceSoundRequest request;
    request.allowSpeech = allowSpeech;
    request.userRecordings = libraryState().userSoundMode;
    player_.setSound(sentenceSoundOf(record_, request));
}

// Makes the sound on first need and keeps it for later calls. An empty path is the sign of no
// sound, which is why PrepareSentence must clear it between sentences. When nothing is found, the
// next call tries again.
bool FillInForm::haveSentenceSound(bool allowSpeech) {
    if (player_.sound().path.isEmpty()) makeSentenceSound(allowSpeech);
    return !player_.sound().path.isEmpty();
}

// Fits the scroll range to the sentence. The pane is 84 high and starts at 4, leaving 80: a text
// of 120 exceeds it by 40, and 40 / 30 + 1 gives 2 steps, enough to reach its end. A text of 80 or
// less gives a range of 0 and a disabled bar.
void FillInForm::layOutSentenceHint() {
    // Moved back explicitly, because setting a bar that already stands at 0 sends no valueChanged.
    sentenceHint_->move(sentenceHint_->x(), kHintTop);
    const int height = sentenceHint_->measure();
    const int room = hintPane_->height() - kHintTop;
    sentenceHint_->resize(sentenceHint_->width(), std::max(height, room));
    const int excess = height - room;
    vsSentenceHint_->setValue(0);
    vsSentenceHint_->setRange(0, excess > 0 ? excess / kScrollStep + 1 : 0);
    vsSentenceHint_->setEnabled(excess > 0);
}

// A disabled widget cannot take the focus, so the edit is enabled first. A negative index means
// that no cell is open, and the focus stays where it is.
void FillInForm::focusNextOpen(int after) {
    const int next = cells().nextOpen(after);
    if (next < 0) return;
    edits_[next]->setEnabled(true);
    edits_[next]->setFocus();
}

// Called when cell i holds its whole word. Hiding the edit uncovers the word in the pane beneath,
// and then either the next cell or the end of the sentence follows.
void FillInForm::wordCompleted(int i, bool last) {
    edits_[i]->hide();
    edits_[i]->setEnabled(false);
    const std::string word = cells()[i].word;
    // Kind 7 is the sentence hint, which stays open from word to word; another hint gives way to
    // the finished word or is closed.
    if (hintKind_ != 7) {
        if (spellOptions().WordDoneHint)
            showWordPane(word);
        else
            closeHintPane();
    }
    if (spellOptions().WordDoneSnd)
        PlayWordSound(word, libraryState().soundCentre, nullptr, "alltmpfile\\tmphintword", last ? 0 : 1);
    if (last)
        finishSentence();
    else
        moveOnFrom(i);
}

// Holds for this sentence only and leaves the tick box alone; timerSpellTimer takes it back.
void FillInForm::revealChinese() {
    chineseRevealed_ = true;
    chinese_->update();
}

// Ends the typing of a sentence. finished_ is set first because Enter, Delete, the hints and the
// marking of words depend on it. completeSentence() decides whether the sentence comes back, and
// the answer sound plays just when it does not.
void FillInForm::finishSentence() {
    finished_ = true;
    lbNextHint_->show();
    askUnlessSwitchedOff(this, keys_.title, "SentenceFinishHint", keys_.finishHintText);
    const bool comesBack = completeSentence();
    const bool readAgain = spellOptions().FinishAutoSnd;
    if (!comesBack) {
        // A reading still going would talk over the answer sound; it starts again after it.
        if (readAgain && keys_.rightSoundFlags == kSoundSync) reading_.stop();
        sndPlaySound(QString::fromStdString(platform::paths::resourcePath("right.wav").string()),
                     keys_.rightSoundFlags);
    }
    english_->flags = displayFlags() | 6;
    english_->update();
    if (readAgain) {
        platform::ui::BusyCursor busy;
        if (haveSentenceSound(allowSpeech_)) {
            // Reads the sentence once more, whatever count is chosen: the loop is started and then
            // told to end after this reading.
            reading_.start();
            reading_.endAfterThisReading();
        } else if (chineseWithoutSound()) {
            revealChinese();
        }
    }
    showPlayState();
}

// Moves on after a finished sentence and reports whether it did. Clearing finished_ at once makes
// a second Enter within the 400 ms do nothing here.
bool FillInForm::goOn() {
    if (!finished_) return false;
    finished_ = false;
    startSentenceTimer(400);
    return true;
}

// Counts the sentence as known and opens the next one without the delay of goOn. It is refused
// while paused, in step with the disabled button, because the PageDown key comes here directly.
void FillInForm::skipSentence() {
    if (reading_.state() == ReadingLoop::kPaused) {
        practiceMessage("在暂停状态下不能跳过当前句");
        return;
    }
    reading_.stop();
    countAsKnown();
    updateDegree();
    timerSpellTimer();
}

// Kind 0 means that no hint is open. The close button and the word buttons are not children of the
// pane and have to be hidden one by one.
void FillInForm::closeHintPane() {
    hintKind_ = 0;
    hideWordPane();
    hintPane_->hide();
    vsSentenceHint_->hide();
    findChild<QWidget*>("btCloseHint")->hide();
    hintPaneChanged();
}

void FillInForm::hideWordPane() {
    for (QLabel* l : {lbWord_, lbPron_, lbMean_}) l->hide();
    for (const char* n : {"btDigestHintWord", "btWordSound"}) findChild<QWidget*>(n)->hide();
}

// Empties the pane before other content goes in, leaving the pane and its close button as they
// are, so that changing hints does not close it.
void FillInForm::hidePaneContents() {
    hideWordPane();
    lbHint_->hide();
    sentenceHint_->hide();
    vsSentenceHint_->hide();
}

// Shows a plain text hint. The caller's kind matters later: kind 1 closes as soon as a character
// is typed, and 5 and 7 belong to the word pane and the sentence hint.
void FillInForm::showHintText(const QString& text, int kind) {
    hintKind_ = kind;
    hidePaneContents();
    hintPane_->show();
    lbHint_->setText(text);
    lbHint_->show();
    findChild<QWidget*>("btCloseHint")->show();
    findChild<QWidget*>("btCloseHint")->raise();
    hintPaneChanged();
}

// Shows a word with its phonetics and meaning. The three strings are also kept in members, because
// speaking or digesting the word happens later, from a button or a key.
void FillInForm::showWordPane(const std::string& word) {
    const PracticeWord found = lookUpPracticeWord(record_, word);
    hintKind_ = 5;
    hidePaneContents();
    hintPane_->show();
    lbWord_->setText(QString::fromStdString(word));
    lbWord_->adjustSize();
    lbWord_->move(14, 4);
    paneWord_ = word;
    panePhonetics_ = found.phonetics;
    paneMeaning_ = found.meaning;
    showPhonetic(lbPron_, panePhonetics_);
    lbPron_->adjustSize();
    // Placed from the width of the word, which adjustSize must have settled: a word 60 wide puts
    // the phonetics at 14 + 60 + 6 = 80.
    lbPron_->move(lbWord_->x() + lbWord_->width() + 6, 5);
    // Converted for display alone; paneMeaning_ keeps the ANSI bytes, which digestPaneWord passes
    // on unchanged.
    lbMean_->setText(QString::fromStdString(platform::codepage::ansiToUtf8(paneMeaning_)));
    // The meaning ends left of the pane's two buttons.
    lbMean_->setGeometry(14, 31, 590, 50);
    lbMean_->setWordWrap(true);
    for (QLabel* l : {lbWord_, lbPron_, lbMean_}) l->show();
    for (const char* n : {"btCloseHint", "btDigestHintWord", "btWordSound"}) {
        findChild<QWidget*>(n)->show();
        findChild<QWidget*>(n)->raise();
    }
    hintPaneChanged();
}

void FillInForm::speakPaneWord() {
    PlayWordSound(paneWord_, libraryState().soundCentre, nullptr, "alltmpfile\\tmphintword", kSoundAsync);
}

// isHidden() asks whether the label itself was hidden, so a hidden parent does not make the answer
// false as isVisible() would.
bool FillInForm::wordPaneShown() const {
    return hintKind_ == 5 && !lbWord_->isHidden();
}

// Ctrl+S can come at any moment, so nothing is done unless a word is on show. Phonetics or a
// meaning made of blanks count as missing and are replaced by a filler.
void FillInForm::digestPaneWord() {
    if (!wordPaneShown()) return;
    const bool noPhonetics = QString::fromStdString(panePhonetics_).trimmed().isEmpty();
    const bool noMeaning = QString::fromStdString(paneMeaning_).trimmed().isEmpty();
    // Four double-byte blanks stand for a meaning the vocabulary program must not find empty.
    DigestToTamrik("Pellow", paneWord_, noPhonetics ? "[]" : panePhonetics_,
                   noMeaning ? "\xA3\xA0\xA3\xA0\xA3\xA0\xA3\xA0" : paneMeaning_, "", this);
}

// Opens the whole sentence as a hint, refused once there is nothing left to fill in. Each opening
// is reported through sentenceHintUsed().
void FillInForm::showSentenceHint() {
    if (finished_) {
        practiceMessage("句子已经填完，没有什么可提示的了");
        return;
    }
    hintKind_ = 7;
    hidePaneContents();
    hintPane_->show();
    sentenceHint_->show();
    sentenceHint_->update();
    vsSentenceHint_->show();
    findChild<QWidget*>("btCloseHint")->show();
    findChild<QWidget*>("btCloseHint")->raise();
    sentenceHintUsed();
    hintPaneChanged();
}

void FillInForm::updateDegree() {
    SetNumberImage(pnDegree_, currentDegree());
}

// Keeps the degree at 0 or 1, so a step up from 1 stays at 1. currentDegree() and shownDegree()
// return references and are changed in place; asShown is passed by the mouse and not by the arrow
// keys.
void FillInForm::stepDegree(int delta, bool asShown) {
    int& d = currentDegree();
    d = std::clamp(d + delta, 0, 1);
    if (asShown) shownDegree() = d;
    record_.degree = d;
    updateDegree();
}

// Derives the buttons and the two status labels from reading_ alone, so it has to be called after
// whatever changes the loop's state. Skipping is disabled while paused, as skipSentence also
// refuses it, and rewinding is disabled during an A-B repeat.
void FillInForm::showPlayState() {
    const ReadingLoop::State s = reading_.state();
    const bool repeating = reading_.repeat() == ReadingLoop::kRepeating;
    CButtonGroup& g = buttonGroup();
    g.SetButtonEnabled(findChild<SkinImage*>("btPlay"), !repeating);
    g.SetButtonEnabled(findChild<SkinImage*>("btPause"),
                       s == ReadingLoop::kPlaying || s == ReadingLoop::kPaused);
    g.SetButtonEnabled(findChild<SkinImage*>("btStop"), s != ReadingLoop::kIdle);
    g.SetButtonEnabled(findChild<SkinImage*>("btBack"), s == ReadingLoop::kPlaying && !repeating);
    g.SetButtonEnabled(findChild<SkinImage*>("btRepeatAB"), s == ReadingLoop::kPlaying);
    g.SetButtonEnabled(findChild<SkinImage*>("btSkip"), s != ReadingLoop::kPaused);
    lbPause_->setVisible(s == ReadingLoop::kPaused);
    lbRepeat_->setText(repeating ? "A-B" : reading_.repeat() == ReadingLoop::kRepeatStartSet ? "A--" : "");
}

// Starts the reading from the beginning. The wait timer is stopped so that a tick left from the
// last pause cannot interfere.
void FillInForm::btPlayClick() {
    timerWait_.stop();
    platform::ui::BusyCursor busy;
    // Synthesized speech is allowed when the learner's own recordings are not in use; when they
    // are, allowSpeech_ decides.
    haveSentenceSound(!libraryState().userSoundMode || allowSpeech_);
    // Count and interval are handed over at each start, which is how a choice made during a
    // sentence takes effect.
    reading_.setReadings(readings_);
    reading_.setIntervalMs(interval_ * 1000);
    reading_.start();
    showPlayState();
}

void FillInForm::btPauseClick() {
    reading_.pauseOrResume();
    showPlayState();
}

void FillInForm::btStopClick() {
    timerWait_.stop();
    reading_.stop();
    showPlayState();
}

void FillInForm::btBackClick() {
    reading_.back();
    showPlayState();
}

// Each press takes the repeat one step further: the start point, then the repeating stretch. The
// state is shown before the tip, so the label is right while the question is open.
void FillInForm::btRepeatABClick() {
    const ReadingLoop::RepeatStep step = reading_.repeatAB();
    if (step == ReadingLoop::RepeatStep::NotPlaying) {
        practiceMessage("只有在播放句子的时候，才能复读");
        return;
    }
    showPlayState();
    if (step == ReadingLoop::RepeatStep::Repeating)
        askUnlessSwitchedOff(this, keys_.title, keys_.repeatHint,
                             "进入复读状态后，您还可以用“Ctrl+左右光标键”调节复读起点\r\n\r\n"
                             "用“Alt+左右光标键”调节复读终点\r\n\r\n下次看提示还要再提醒您这一点吗？");
}

void FillInForm::chooseTimes() {
    // Runs parallel to the menu texts below: index 0 is no reading, index 6 the endless loop.
    const int values[] = {0, 1, 2, 3, 4, 5, ReadingLoop::kEndless};
    const int chosen =
        popUpMenu(this, {QString::fromUtf8("不读"), QString::fromUtf8("1 次"), QString::fromUtf8("2 次"),
                         QString::fromUtf8("3 次"), QString::fromUtf8("4 次"), QString::fromUtf8("5 次"),
                         QString::fromUtf8("循环")});
    if (chosen < 0) return;
    readings_ = values[chosen];
    pnTimes_->setText(timesText(readings_));
    writePracticeNumber(keys_.soundTimes, readings_);
}

void FillInForm::chooseInterval() {
    // The dialog writes its answer into result; -1 left in place means that it was cancelled, and
    // neither the interval nor the setting changes.
    int result = -1;
    auto* dialog = new TSpellIntervalForm(result, this);
    dialog->exec();
    if (result == -1) return;
    interval_ = result;
    writePracticeNumber(keys_.readInterval, result);
    pnInterval_->setText(QString::number(result) + QString::fromUtf8("秒"));
}

void FillInForm::toggleChinese() {
    const bool on = ToggleCheckImage(ckChinese_);
    writePracticeNumber(keys_.showChinese, on ? 1 : 0);
    // The pane's shown callback reads the tick box, so a repaint is enough.
    chinese_->update();
}

void FillInForm::keyPressEvent(QKeyEvent* event) {
    if (formKey(event)) return event->accept();
    TBaseForm::keyPressEvent(event);
}

// Handles the command keys for the form and for the edits. True means that the key is used up,
// false lets it go on, for instance as a letter into the cell. ownKey comes first and can take a
// key before the common meaning applies.
bool FillInForm::formKey(QKeyEvent* event) {
    if (ownKey(event)) return true;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // False while the sentence is unfinished, so Enter then passes on.
            return goOn();
        case Qt::Key_Pause:
            btPauseClick();
            return true;
        case Qt::Key_PageDown:
            skipSentence();
            return true;
        case Qt::Key_PageUp:
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!ctrl && !alt) {
                // A plain arrow plays the stretch again and still moves the caret in its cell.
                reading_.replayStretch();
                return false;
            }
            // Ctrl moves the start of the repeat and Alt its end, 250 back or forward; with both
            // held, Ctrl wins. Outside a repeat the key is still used up.
            if (reading_.repeat() == ReadingLoop::kRepeating)
                reading_.moveRepeatPoint(ctrl, event->key() == Qt::Key_Left ? -250 : 250);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (pnDegree_->isVisible() || degreeKeysWhenHidden())
                stepDegree(event->key() == Qt::Key_Up ? 1 : -1);
            return true;
        case Qt::Key_Delete:
            // Before the end, Delete belongs to the cell. Afterwards it counts the sentence as
            // known and moves on as Enter does.
            if (!finished_) return false;
            countAsKnown();
            updateDegree();
            finished_ = false;
            startSentenceTimer(400);
            return true;
        case Qt::Key_F2:
            btPlayClick();
            return true;
        case Qt::Key_F3:
            btRepeatABClick();
            return true;
        case Qt::Key_F4:
            btBackClick();
            return true;
        case Qt::Key_F7:
            showSentenceHint();
            return true;
        case Qt::Key_F8:
            revealChinese();
            return true;
        // The letter commands return the state of Alt, so that the same letter without it can
        // still be typed.
        case Qt::Key_D:
            if (alt) btBackClick();
            return alt;
        case Qt::Key_F:
            if (alt) btRepeatABClick();
            return alt;
        case Qt::Key_S:
            if (alt) btStopClick();
            if (ctrl) digestPaneWord();
            return alt || ctrl;
        case Qt::Key_Q:
            if (alt && wordPaneShown()) speakPaneWord();
            return alt;
        case Qt::Key_X:
            // A plain x still goes on into the cell; the pane closes before the letter is checked.
            if (hintKind_ != 0) closeHintPane();
            return alt;
        default:
            return false;
    }
}

// True when a key pressed in a cell must not become text: a command was carried out, Alt is held,
// or Ctrl is held and allowCtrl is off.
bool FillInForm::typingKey(QKeyEvent* key, bool allowCtrl) {
    if (formKey(key)) return true;
    // Alt letters are commands, never text, whether or not this dialog has one for them.
    const Qt::KeyboardModifiers held = key->modifiers();
    return (held & Qt::AltModifier) || (!allowCtrl && (held & Qt::ControlModifier));
}

// Serves the degree number, the edits, the sentence hint and the English pane. True stops the
// event; false lets the widget have it.
bool FillInForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnDegree_ && event->type() == QEvent::MouseButtonPress) {
        stepDegree(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ? 1 : -1, true);
        return true;
    }
    // Only the edits carry this property; on another widget it is invalid.
    const QVariant cell = watched->property("cell");
    if (cell.isValid() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int i = cell.toInt();
        if (typingKey(key, false)) return true;
        // Both keys go to clearCell and do not reach the edit's own deleting.
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            clearCell(i);
            return true;
        }
        const QString text = key->text();
        // Arrow keys and the like carry no single printable character and go to the edit without a
        // check.
        if (text.size() != 1 || !text[0].isPrint() || text[0].unicode() > 0x7E) return false;
        if (hintKind_ == 1) closeHintPane();
        // The answer is inverted: a character accepted by typeInCell goes on and is inserted by
        // the edit, a refused one stops here.
        return !typeInCell(i, static_cast<char>(text[0].unicode()));
    }
    if (watched == sentenceHint_ && event->type() == QEvent::Wheel) {
        wheelStep(static_cast<QWheelEvent*>(event)->angleDelta().y(), true);
        return true;
    }
    if (watched == sentenceHint_ && event->type() == QEvent::MouseButtonPress && number_ >= 0) {
        // The sentence hint looks words up as the English does, and marks nothing.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            popUpDictionaryAt(this, sentenceHint_, mouse->pos(), dispMode_, clicked_);
        return true;
    }
    if (watched != english_ || event->type() != QEvent::MouseButtonPress || number_ < 0)
        return TBaseForm::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool ctrl = mouse->modifiers() & Qt::ControlModifier;
    // A plain left click goes to the pane; what remains is Ctrl for marks and another button for
    // the dictionary.
    if (mouse->button() == Qt::LeftButton && !ctrl) return false;
    const ClickedWord word = wordAt(english_, mouse->pos(), dispMode_);
    if (!word.valid()) return true;
    if (ctrl) {
        const bool keyword = mouse->button() == Qt::LeftButton;
        // Words can be marked only once the sentence is filled in; until then the message names
        // the kind of mark that was tried.
        if (!finished_) {
            practiceMessage(keyword ? " 请在整个句子拼完后再设定关键词" : " 请在整个句子拼完后再设定生词");
            return true;
        }
        // The library's flag is raised when toggleMarks reports a change and is not lowered here
        // otherwise, so an earlier change is kept.
        if (toggleMarks(record_, number_, word, keyword)) libraryState().sentenceChanged = true;
        marksEdited_ = true;
        english_->flags = dispMode_;
        english_->update();
        return true;
    }
    // Remembered for handleMessage, where the dictionary's answer about this word arrives.
    clicked_ = word;
    popUpDictionaryAt(this, english_, mouse->pos(), dispMode_, clicked_);
    return true;
}

platform::ui::MessageResult FillInForm::handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                                      platform::ui::MessageParam lParam) {
    // number_ stays negative until a sentence has been read, so earlier messages go straight to
    // the base form.
    if (number_ >= 0 &&
        handleDictionaryAnswer(message, record_, number_, clicked_, english_, NotebookSource::Host, true))
        return 0;
    return TBaseForm::handleMessage(message, wParam, lParam);
}

void FillInForm::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Both the event position and the pane's geometry are in the form's coordinates, so they can
    // be compared directly.
    wheelStep(event->angleDelta().y(), hintPane_->geometry().contains(event->position().toPoint()));
}

void FillInForm::wheelStep(int delta, bool overHint) {
    // Only every second wheel message of a sentence scrolls.
    if (++wheelCount_ % 2 != 0) return;
    // A negative delta, the wheel turned towards the user, goes one step down; the bar keeps the
    // value within its range.
    if (overHint && vsSentenceHint_->isVisible())
        vsSentenceHint_->setValue(vsSentenceHint_->value() + (delta < 0 ? 1 : -1));
    else
        area_->wheel(delta);
}

void FillInForm::closeEvent(QCloseEvent* event) {
    // Set before the rest, so that a wait tick run during closing would pass it to the loop. With
    // the timers stopped and the loop reset, no new sentence or reading can begin from them.
    closing_ = true;
    timerSpell_.stop();
    timerWait_.stop();
    reading_.reset();
    TBaseForm::closeEvent(event);
}

}  // namespace lexpad
