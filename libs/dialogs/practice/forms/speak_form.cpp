/*
 * Lets the learner hear a sentence, record it and compare the two waveforms. walker_ yields a
 * record number, readRecord loads it into record_, and ShowSentence lays out the text and passes
 * the sound to devices_ and speak_. The button handlers act on speak_ and then call SetState,
 * which copies its state to the buttons and the status line. The waveforms reach the panes through
 * digest files on disk, so those files must be removed when the sentence changes. Three timers
 * start the first sentence, count down to an automatic recording and end a recording.
 */
#include "speak_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cstdio>
#include <filesystem>

#include "library_state.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "practice_session.h"
#include "practice_settings.h"
#include "sentence_sound_source.h"
#include "system_sound.h"
#include "tip_form.h"
#include "wave/digest_file.h"
#include "wave/strip_palette.h"
#include "word_sound.h"

namespace lexpad {

namespace {
constexpr int kPaneLeft = 116;
constexpr int kStandardTop = 271;
constexpr int kUserTop = 394;
constexpr int kPaneWidth = 652;
constexpr int kLowHeight = 74;
// The merged pane covers the place of both low panes: 394 + 74 - 271 = 197. Moving or resizing
// either pane means working this out again.
constexpr int kHighHeight = 197;

// For these hosts the constructor hides the degree label and the minimise button; with the label
// hidden, the Up and Down keys have no effect either.
bool hostHidesDegree() {
    const std::string& app = libraryState().applicationName;
    return app == "zudovadavirazer" || app == "tovascospecial" || app == "tovascospecial-free";
}

bool fileExists(const char* ansi) {
    // With an error code the check does not throw: a path that cannot be queried counts as no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::paths::fromAnsi(ansi), ec);
}

// A digest drawn in a colour; false when it does not open.
bool drawDigest(QPainter& painter, const char* ansi, QColor colour, QSize size) {
    // The digest is opened for each paint and closed before returning, so no handle is held
    // between paints when the sentence changes and the file is deleted.
    std::FILE* f = std::fopen(platform::paths::fromAnsi(ansi).c_str(), "rb");
    if (!f) return false;
    platform::canvas::PainterCanvas canvas(painter);
    canvas.setPen(cvn::wave::strip::canvasColour(colour), 1);
    cvn::wave::DigestPaint paint;
    paint.height = size.height();
    paint.width = size.width();
    cvn::wave::paintDigestColumns(f, canvas, paint);
    std::fclose(f);
    return true;
}

// Fills the ground and leaves the rest to a callback, which is given the pane itself so that one
// function can serve both panes.
class WavePane : public QWidget {
public:
    WavePane(QWidget* parent, const char* name, std::function<void(QWidget*, QPainter&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), cvn::wave::strip::kGround);
        paint_(this, painter);
    }

private:
    std::function<void(QWidget*, QPainter&)> paint_;
};

// An empty `key` means no letter is shown under the button. The letter is just a label here: the
// key itself is handled in keyPressEvent, and the two must be changed together.
struct SpeakButton {
    const char* name;
    const char* hint;
    const char* caption;
    const char* key;
    int x;
};
const SpeakButton kButtons[] = {
    {"btPrev", "上一句", "上一句", "", 116},  {"btNext", "下一句", "下一句", "", 196},
    {"btRecord", "录音", "录音", "R", 300},   {"btStop", "停止", "停止", "S", 380},
    {"btLoop", "循环对比", "循环", "A", 460}, {"btStandard", "标准发音", "标准", "D", 540},
    {"btUser", "您的声音", "您的", "F", 620}, {"btExit", "退出", "退出", "", 700},
};
}  // namespace

TSpeakForm::TSpeakForm() : TBaseForm("TSpeakForm") {
    libraryState().sentenceChanged = false;
    setWindowTitle(QString::fromUtf8("跟读对比"));
    resize(800, 591);
    record_.Clear();
    const LibraryState& state = libraryState();
    // Without a stored display mode the English is drawn with flags 6.
    dispMode_ = state.sentenceDisplayModeRead ? state.sentenceDisplayMode : 6;

    addCaptionLabel("lbTitle", QString::fromUtf8("跟读对比"), {42, 9, 300, 16});
    addImageButton("btWinHelp", QString::fromUtf8("帮助"), "?", {724, 8, 17, 17});
    addImageButton("btWinMin", QString::fromUtf8("最小化"), "_", {746, 8, 17, 17});
    addImageButton("btWinClose", QString::fromUtf8("退出"), QString::fromUtf8("×"), {768, 8, 17, 17});

    lbProcessInfo_ = addLabel("lbProcessInfo", "", {122, 140, 300, 20});
    addLabel("lbLoopNo", QString::fromUtf8("第 1 轮"), {430, 140, 80, 20})->hide();
    pnDegree_ = addLabel("pnDegree", "", {560, 140, 100, 20});
    lbStatus_ = addLabel("lbStatus", "", {116, 240, 300, 22});

    area_ = std::make_unique<SentenceArea>(this, QRect(122, 170, 615, 57), 7, 601, Qt::white,
                                           QRect(739, 170, 16, 57));
    english_ = new SentencePane(SentencePane::English, area_->inner, "ImgEnglish");
    chinese_ = new SentencePane(SentencePane::Chinese, area_->inner, "ImgChinese");
    english_->setTextFont("Arial", state.applicationName == "zudovadavirazer" ? 11 : 14);
    chinese_->setTextFont("SimSun", 10);
    chinese_->startY = 0;
    english_->keywordColour = 0x000080;
    // Both panes point at the one record_, so reading another sentence changes what they draw
    // without setting the pointers again; they still need measuring and an update.
    english_->record = chinese_->record = &record_;
    english_->installEventFilter(this);
    for (SentencePane* pane : {english_, chinese_}) {
        QPalette p = pane->palette();
        p.setColor(QPalette::Window, Qt::white);
        pane->setPalette(p);
    }

    standardPane_ =
        new WavePane(this, "ImgStandard", [this](QWidget* w, QPainter& p) { paintWaveforms(w, p); });
    userPane_ = new WavePane(this, "ImgUser", [this](QWidget* w, QPainter& p) { paintWaveforms(w, p); });
    standardPane_->setGeometry(kPaneLeft, kStandardTop, kPaneWidth, kLowHeight);
    userPane_->setGeometry(kPaneLeft, kUserTop, kPaneWidth, kLowHeight);

    // ckAutoRecord and ckAutoRecord2 stand for one setting. setMerged shows the first in the split
    // layout and the second in the merged one, and toggle keeps them equal.
    const struct {
        const char* box;
        const char* label;
        const char* caption;
        QPoint at;
    } options[] = {
        {"ckMergeDisplay", "lbMergeDisplay", "合并显示", {116, 480}},
        {"ckTrueManOnly", "lbTrueManOnly", "只使用真人语音", {236, 480}},
        {"ckAutoRecord", "lbAutoRecord", "进入本界面时自动开始录音", {396, 480}},
        {"ckAutoRecord2", "lbAutoRecord2", "进入本界面时自动开始录音", {396, 480}},
    };
    for (const auto& o : options) {
        SkinImage* box = addCheckImage(o.box, {o.at + QPoint(0, 2), QSize(14, 14)});
        QLabel* label =
            addLabel(o.label, QString::fromUtf8(o.caption), {o.at + QPoint(18, 0), QSize(200, 20)});
        label->adjustSize();
        const QString name = o.box;
        onPress(box, [this, name] { toggle(name); });
        onPress(label, [this, name] { toggle(name); });
    }
    for (const SpeakButton& b : kButtons) {
        addImageButton(b.name, QString::fromUtf8(b.hint), QString::fromUtf8(b.caption), {b.x, 520, 70, 28});
        if (*b.key)
            addLabel(QString("lbKey") + b.key, b.key, {b.x, 550, 70, 16})->setAlignment(Qt::AlignCenter);
    }
    finishConstruction();
    LoadFormSkin("SpeakForm");

    onClick("btPrev", [this] { PrevSentence(); });
    // NextSentence does not stop a recording or playback itself, so this handler and the PageDown
    // key do it first.
    onClick("btNext", [this] {
        btStopClick();
        NextSentence();
    });
    onClick("btRecord", [this] { btRecordClick(); });
    onClick("btStop", [this] { btStopClick(); });
    onClick("btLoop", [this] { btLoopClick(); });
    onClick("btStandard", [this] { btStandardClick(); });
    onClick("btUser", [this] { btUserClick(); });
    onClick("btExit", [this] { close(); });
    onClick("btWinClose", [this] { close(); });
    onClick("btWinMin", [this] { showMinimized(); });
    onClick("btWinHelp", [this] {
        (new TTipForm(this, "SpeakForm", QString::fromUtf8("下次进行“跟读对比”时不要显示本界面"),
                      "SpeakForm"))
            ->exec();
    });

    // paintWaveforms draws whatever digests it finds on disk, so files left from an earlier run
    // have to go before the first paint.
    removeFollowReadingFiles();
    // The sound ends without a button press, so these callbacks tell speak_ and refresh the
    // buttons, which would otherwise keep showing the playing state.
    devices_.onStandardEnded = [this] {
        speak_.standardEnded();
        SetState();
    };
    devices_.onRecordingEnded = [this] {
        speak_.recordingPlaybackEnded();
        SetState();
    };
    // The selection is dereferenced here, so the session must have one before this dialog is
    // built.
    TCLearnSentenceLoop& loop = *practiceSession().selection;
    walker_ = std::make_unique<RoundWalker>(loop, loop.count());
    SetState();
    ShowProgress();
    // Called for either value, because the split layout also needs it to hide ckAutoRecord2 and
    // its caption.
    setMerged(readPracticeNumber("MergeDisplay", 0) == 1);
    if (readPracticeNumber("MergeDisplay", 0) == 1) ToggleCheckImage(findChild<SkinImage*>("ckMergeDisplay"));
    if (readPracticeNumber("TrueManOnly", 0) == 1) ToggleCheckImage(findChild<SkinImage*>("ckTrueManOnly"));
    if (readPracticeNumber("AutoRecord", 0) == 1) {
        ToggleCheckImage(findChild<SkinImage*>("ckAutoRecord"));
        ToggleCheckImage(findChild<SkinImage*>("ckAutoRecord2"));
    }
    if (hostHidesDegree()) {
        pnDegree_->hide();
        findChild<SkinImage*>("btWinMin")->hide();
    }

    // The first sentence is read 10 ms later, from the event loop and not in the constructor,
    // because an empty selection closes the dialog at that point.
    timerStart_.setSingleShot(true);
    timerStart_.setInterval(10);
    connect(&timerStart_, &QTimer::timeout, this, [this] { TimerStartTimer(); });
    // No interval is set here; btRecordClick sets it for each recording from speak_.autoStopMs().
    timerAutoStop_.setSingleShot(true);
    connect(&timerAutoStop_, &QTimer::timeout, this, [this] { btStopClick(); });
    timerAutoRecord_.setInterval(100);
    connect(&timerAutoRecord_, &QTimer::timeout, this, [this] { autoRecordTick(); });
    timerStart_.start();
}

TSpeakForm::~TSpeakForm() = default;

void TSpeakForm::ShowProgress() {
    lbProcessInfo_->setText(QString::fromStdString(walker_->progressText()));
}

// To be called after each change of speak_, since the buttons do not follow it by themselves. It
// also resets the status text and colour, so a special status has to be written after this call.
void TSpeakForm::SetState() {
    const SpeakButtons b = speak_.buttons();
    const std::pair<const char*, bool> enabling[] = {
        {"btStop", b.stop},           {"btLoop", b.loop},
        {"btExit", b.exit},           {"btStandard", b.standard},
        {"btUser", b.user},           {"btPrev", b.prevNextRecord},
        {"btNext", b.prevNextRecord}, {"btRecord", b.prevNextRecord},
    };
    for (auto [name, on] : enabling) buttonGroup().SetButtonEnabled(findChild<SkinImage*>(name), on);
    lbStatus_->setStyleSheet("color: black;");
    lbStatus_->setText(QString::fromUtf8(speakStatusText(speak_.state())));
}

// A number_ of 0 or more tells eventFilter and handleMessage that record_ holds a sentence; below
// 0 they leave the event to the base class.
void TSpeakForm::readRecord(int number) {
    number_ = number;
    readSelectedRecord(number, record_);
}

void TSpeakForm::TimerStartTimer() {
    const int number = walker_->advance();
    if (number < 0) {
        // An empty selection ends the exercise at once.
        practiceMessage("跟读对比练习结束");
        close();
        return;
    }
    readRecord(number);
    ShowSentence();
    // The picture's state counts, not the saved setting, and this runs once per dialog: sentences
    // reached later with the buttons do not start a recording by themselves.
    if (findChild<SkinImage*>("ckAutoRecord")->isSelected()) {
        autoRecordTicks_ = 0;
        // btStopClick ends in SetState, which rewrites the status line, so the red notice has to
        // come after it.
        btStopClick();
        timerAutoRecord_.start();
        lbStatus_->setText(QString::fromUtf8("准备录音......"));
        lbStatus_->setStyleSheet("color: red;");
    }
}

void TSpeakForm::autoRecordTick() {
    // At 100 ms a tick, calls 1 to 4 return here and the fifth goes on, about half a second after
    // the notice appeared.
    if (++autoRecordTicks_ < 5) return;
    timerAutoRecord_.stop();
    lbStatus_->setStyleSheet("color: black;");
    // Played synchronously: the cue ends before the recording starts and so does not sound into
    // it.
    sndPlaySound(QString::fromStdString(platform::paths::resourcePath("do.wav").string()), kSoundSync);
    btRecordClick();
}

void TSpeakForm::ShowSentence() {
    ShowProgress();
    // Set before measuring, because measure without flags of its own uses the pane's. The heights
    // it returns, plus 4 and 1 pixels of space, place the panes in the scrolled area.
    english_->flags = dispMode_;
    const int english = english_->measure() + 4;
    const int chinese = chinese_->measure() + 1;
    area_->stack({{english_, english}, {chinese_, chinese}});
    english_->update();
    chinese_->update();

    SentenceSoundRequest request;
    // "ckTrueManOnly" is read at this point, so ticking it affects the next sentence shown and not
    // the current one.
    request.allowSpeech = !findChild<SkinImage*>("ckTrueManOnly")->isSelected();
    request.userRecordings = libraryState().userSoundMode;
    const SentenceSound sound = sentenceSoundOf(record_, request);
    // setStandard comes first because its length is needed by newSentence. An empty path tells
    // speak_ that there is no standard voice, and SetState then sets the buttons to match.
    const int length = devices_.setStandard(sound);
    speak_.newSentence(!sound.path.isEmpty(), length);
    SetState();
    standardPane_->update();
    userPane_->update();
    pnDegree_->setText(QString::fromUtf8("陌生度：") + QString::number(record_.readDegree()));
}

void TSpeakForm::btRecordClick() {
    // A timer left from an earlier recording would otherwise cut the new one short.
    timerAutoStop_.stop();
    // On failure the buttons are still refreshed, so they show the state speak_ is left in, and no
    // stop timer is started.
    if (!speak_.record()) {
        practiceMessage("无法录音：找不到录音设备或录音模板文件");
        SetState();
        return;
    }
    // With 0 or less no timer runs, and the recording goes on until it is stopped some other way.
    if (speak_.autoStopMs() > 0) {
        timerAutoStop_.setInterval(speak_.autoStopMs());
        timerAutoStop_.start();
    }
    SetState();
}

void TSpeakForm::btStopClick() {
    timerAutoStop_.stop();
    // Read before stop, which changes the state. Just the end of a recording brings a new
    // own-voice waveform, and repaint draws it at once, in the standard pane when merged and in
    // the user pane otherwise.
    const bool wasRecording = speak_.state() == kSpeakRecording;
    speak_.stop();
    if (wasRecording) (merged_ ? standardPane_ : userPane_)->repaint();
    SetState();
}

void TSpeakForm::btStandardClick() {
    // This handler and the next two cancel the stop timer, or one started for a recording would
    // break off the playback.
    timerAutoStop_.stop();
    speak_.playStandard();
    SetState();
}

void TSpeakForm::btUserClick() {
    timerAutoStop_.stop();
    speak_.playUser();
    SetState();
}

void TSpeakForm::btLoopClick() {
    timerAutoStop_.stop();
    speak_.loop();
    SetState();
}

void TSpeakForm::NextSentence() {
    std::error_code ec;
    // The recorded digest belongs to the sentence being left; if it stayed, the next one would
    // show that waveform. The error code is ignored, so a missing file does no harm.
    std::filesystem::remove(platform::paths::fromAnsi(kRecordDigest), ec);
    const int number = walker_->advance();
    // A negative number means the walk is over: the learner is told and the dialog closes, with
    // record_ left as it was.
    if (number < 0) {
        practiceMessage("跟读对比练习结束");
        close();
        return;
    }
    readRecord(number);
    ShowSentence();
}

void TSpeakForm::PrevSentence() {
    std::error_code ec;
    std::filesystem::remove(platform::paths::fromAnsi(kRecordDigest), ec);
    const int number = walker_->back();
    // With nothing to go back to, the sentence on show stays, and unlike NextSentence there is no
    // message and no closing.
    if (number < 0) return;
    btStopClick();
    readRecord(number);
    ShowSentence();
}

// Before a sentence is read the panes show just their ground. The standard pane tells two cases
// apart in words: no standard voice, and a voice whose digest does not open. The user pane stays
// empty until there is a recorded digest.
void TSpeakForm::paintWaveforms(QWidget* pane, QPainter& painter) {
    if (record_.GetEnglishText().empty()) return;
    using cvn::wave::strip::kModelVoiceDigest, cvn::wave::strip::kOwnVoiceDigest;
    if (pane == standardPane_) {
        if (speak_.standardAvailable()) {
            if (!drawDigest(painter, kStandardDigest, kModelVoiceDigest, pane->size()))
                painter.drawText(2, 2 + painter.fontMetrics().ascent(),
                                 QString::fromUtf8("声音时间太长，无法显示波形"));
        } else {
            painter.drawText(2, 2 + painter.fontMetrics().ascent(),
                             QString::fromUtf8("找不到本句的标准真人发音"));
        }
        // Drawn last, so the learner's waveform lies over the standard one. The result is ignored:
        // before a recording there is simply nothing to add.
        if (merged_) drawDigest(painter, kRecordDigest, kOwnVoiceDigest, pane->size());
    } else if (fileExists(kRecordDigest)) {
        drawDigest(painter, kRecordDigest, kOwnVoiceDigest, pane->size());
    }
}

void TSpeakForm::setMerged(bool merged) {
    // btStopClick and paintWaveforms look at merged_ to choose the pane for the learner's
    // waveform, so it has to change together with the geometry.
    merged_ = merged;
    standardPane_->setGeometry(kPaneLeft, kStandardTop, kPaneWidth, merged ? kHighHeight : kLowHeight);
    userPane_->setVisible(!merged);
    for (const char* n : {"ckAutoRecord2", "lbAutoRecord2"}) findChild<QWidget*>(n)->setVisible(merged);
    for (const char* n : {"ckAutoRecord", "lbAutoRecord"}) findChild<QWidget*>(n)->setVisible(!merged);
    findChild<QWidget*>("ckAutoRecord2")->move(findChild<QWidget*>("ckAutoRecord")->pos());
    standardPane_->update();
}

void TSpeakForm::toggle(const QString& box) {
    // A caption's name is turned into its box's name: "lbMergeDisplay" becomes "ckMergeDisplay".
    const QString name = box.startsWith("lb") ? "ck" + box.mid(2) : box;
    if (name.startsWith("ckAutoRecord")) {
        // Whichever of the two boxes was pressed, the first is toggled and the second is set to
        // match; toggling the pressed one alone would let them drift apart.
        const bool on = ToggleCheckImage(findChild<SkinImage*>("ckAutoRecord"));
        findChild<SkinImage*>("ckAutoRecord2")->setSelected(on);
        writePracticeNumber("AutoRecord", on ? 1 : 0);
        return;
    }
    const bool on = ToggleCheckImage(findChild<SkinImage*>(name));
    if (name == "ckMergeDisplay") {
        writePracticeNumber("MergeDisplay", on ? 1 : 0);
        setMerged(on);
    } else {
        writePracticeNumber("TrueManOnly", on ? 1 : 0);
    }
}

void TSpeakForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_R:
        case Qt::Key_F2:
            btRecordClick();
            break;
        case Qt::Key_S:
            btStopClick();
            break;
        case Qt::Key_A:
            btLoopClick();
            break;
        case Qt::Key_D:
            btStandardClick();
            break;
        case Qt::Key_F:
            btUserClick();
            break;
        case Qt::Key_Escape:
            close();
            break;
        case Qt::Key_PageUp:
            PrevSentence();
            break;
        case Qt::Key_PageDown:
            btStopClick();
            NextSentence();
            break;
        case Qt::Key_Space:
            // Hands the index of the sentence on show to the selection without moving the walker,
            // so the screen does not change.
            practiceSession().selection->carryIntoNextRound(walker_->currentIndex());
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Only the degree changes; what plays or records goes on.
            if (pnDegree_->isVisible()) {
                record_.degree = event->key() == Qt::Key_Up ? 1 : 0;
                pnDegree_->setText(QString::fromUtf8("陌生度：") + QString::number(record_.degree));
            }
            break;
        default:
            TBaseForm::keyPressEvent(event);
            // Returns before the accept below, so a key not handled here keeps whatever the base
            // class decided about it.
            return;
    }
    event->accept();
}

// Handles presses on the English pane: Ctrl with the left or right button toggles marks, the right
// button alone opens the dictionary, and Alt with the left plays the word. Other presses there are
// swallowed too.
bool TSpeakForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != english_ || event->type() != QEvent::MouseButtonPress || number_ < 0)
        return TBaseForm::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool ctrl = mouse->modifiers() & Qt::ControlModifier;
    const bool alt = mouse->modifiers() & Qt::AltModifier;
    // dispMode_ is also what ShowSentence gave the pane as flags, so the word is looked up in the
    // layout that was painted.
    const ClickedWord word = wordAt(english_, mouse->pos(), dispMode_);
    if (!word.valid()) return true;
    // Kept for handleMessage: the dictionary's answer arrives later and refers to this word.
    clicked_ = word;
    const bool left = mouse->button() == Qt::LeftButton;
    if (ctrl && (left || mouse->button() == Qt::RightButton)) {
        if (toggleMarks(record_, number_, word, left)) libraryState().sentenceChanged = true;
        english_->update();
    } else if (mouse->button() == Qt::RightButton) {
        popUpDictionaryAt(this, english_, mouse->pos(), dispMode_, clicked_);
    } else if (left && alt) {
        const std::string text = record_.GetEnglishText().substr(word.start, word.length);
        PlayWordSound(text, libraryState().soundCentre, nullptr, "alltmpfile\\tmpeword", kSoundAsync);
    }
    return true;
}

platform::ui::MessageResult TSpeakForm::handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                                      platform::ui::MessageParam lParam) {
    if (number_ >= 0 &&
        handleDictionaryAnswer(message, record_, number_, clicked_, english_, NotebookSource::Practice, true))
        return 0;
    return TBaseForm::handleMessage(message, wParam, lParam);
}

void TSpeakForm::wheelEvent(QWheelEvent* event) {
    area_->wheel(event->angleDelta().y());
    event->accept();
}

void TSpeakForm::closeEvent(QCloseEvent* event) {
    // The timers stop before the sound does; otherwise a pending countdown could start a
    // recording, or a first sentence could be read, after the dialog has closed.
    timerStart_.stop();
    timerAutoStop_.stop();
    timerAutoRecord_.stop();
    speak_.stop();
    devices_.stopStandard();
    devices_.stopRecordingPlayback();
    TBaseForm::closeEvent(event);
}

}  // namespace lexpad
