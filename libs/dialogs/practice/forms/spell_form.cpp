/*
 * Runs a dictation whose hidden words are typed letter by letter in turn, or guessed through one
 * box in any order. The constructor lays out the controls and restores the stored mode;
 * beginSentence() then hands the words to exercise_, which keeps the cells and judges the input.
 * eventFilter() and ownKey() sort key presses into guesses, hints and skips, and a filled word
 * goes on to wordCompleted(). guessMode_ decides whether the guess box or a cell takes the focus,
 * and hintCell_ remembers the cell a hint is about. SetSpellTestLayout() replaces exercise_ and
 * rewrites the shared options, so it belongs before a sentence begins.
 */
#include "spell_form.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "library_state.h"
#include "platform/ui/dialogs.h"
#include "practice_session.h"
#include "practice_settings.h"
#include "practice_word.h"
#include "settings_store.h"
#include "shared_services.h"
#include "sibling_services.h"
#include "spell_option_forms.h"
#include "spelling.h"
#include "system_sound.h"
#include "tip_form.h"
#include "word_sound.h"

namespace lexpad {

namespace {
// The small arrow over the cell a hint of guess mode is about.
QPixmap hintMarkerPicture() {
    QPixmap picture(8, 8);
    // A new QPixmap holds undefined pixels; without this fill the corners around the triangle
    // would show them.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xc0, 0, 0));
    painter.setPen(Qt::NoPen);
    // The tip is at (4, 7), below the flat edge at y = 1, so the arrow points down at the cell
    // underneath.
    painter.drawPolygon(QPolygon({QPoint(0, 1), QPoint(8, 1), QPoint(4, 7)}));
    return picture;
}

// Filled by position, so the order here must follow the fields of FillInKeys; swapping two strings
// would still compile.
const FillInKeys kSpellKeys = {
    "逆向听写",          "SpellForm",
    "SpellSoundTimes",   2,
    "SpellReadInterval", "SpellShowChinese",
    "SpellRepeatABHint", "句子拼完后可以按回车键继续下一句\r\n\r\n下次拼完句子还要提醒您这一点吗？",
    kSoundSync};
}  // namespace

TSpellForm::TSpellForm() : FillInForm("TSpellForm", kSpellKeys) {
    // The options have to be loaded before the exercise is built from them on the next line.
    loadDictationOptions(spellOptions());
    exercise_ = std::make_unique<DictationExercise>(*practiceSession().selection, spellOptions(), false);

    addImageButton("rbSpellInTurn", "", "", {40, 448, 14, 14})->hide();
    SkinImage* inTurn = addRadioImage("rbSpellInTurnImage", {40, 450, 14, 14});
    QLabel* lbInTurn = addLabel("lbSpellInTurn", QString::fromUtf8("顺序听写(&T)"), {58, 448, 110, 18});
    SkinImage* random = addRadioImage("rbSpellRandom", {180, 450, 14, 14});
    QLabel* lbRandom =
        addLabel("lbSpellRandom", QString::fromUtf8("听出哪词写哪词(&M)"), {198, 448, 150, 18});
    // Passing true stores the choice, so the next dialog starts in the mode picked here.
    chooseByCaption(inTurn, lbInTurn, [this] { LeaveGuessMode(true); });
    chooseByCaption(random, lbRandom, [this] { EnterGuessMode(true); });
    teGuess_ = new QLineEdit(this);
    teGuess_->setObjectName("teGuess");
    teGuess_->setGeometry(40, 474, 250, 26);
    QFont f("Arial");
    f.setPixelSize(pointsToPixels(14));
    teGuess_->setFont(f);
    teGuess_->setStyleSheet("color: teal;");
    // Stays disabled until beginSentence() or EnterGuessMode() opens it, so nothing can be guessed
    // before there are cells to compare with.
    teGuess_->setEnabled(false);
    teGuess_->installEventFilter(this);
    contrastBack_ = new QLabel(this);
    contrastBack_->setObjectName("ImgContrast");
    contrastBack_->setGeometry(296, 468, 420, 48);
    contrastBack_->setFrameShape(QFrame::Panel);
    contrastBack_->setFrameShadow(QFrame::Sunken);
    contrastBack_->hide();
    contrast_ = new PaintBox(this);
    contrast_->setObjectName("pbContrast");
    contrast_->setGeometry(300, 470, 300, 44);
    contrast_->brushColor = QColor(228, 243, 251);
    // The paint callback adds nothing: showContrast() draws the comparison into the box's own
    // picture through canvasHandle().
    contrast_->onPaint = [this](QPainter&) {};
    contrast_->hide();
    addImageButton("btDigest", QString::fromUtf8("将单词摘录到《Tamrik》的笔记本(快捷键：Ctrl+S)"),
                   QString::fromUtf8("摘录"), {606, 480, 50, 22})
        ->hide();
    addImageButton("btWordSndContrast", QString::fromUtf8("单词发音(快捷键：Alt+Q)"),
                   QString::fromUtf8("发音"), {660, 480, 50, 22})
        ->hide();
    onClick("btDigest", [this] { digestClosestWord(); });
    onClick("btWordSndContrast", [this] { speakClosestWord(); });
    makeHintLinks();
    // A child of the scrolled inner area because hintPaneChanged() places it by the cells' x() and
    // y() without converting coordinates.
    hintMarker_ = new QLabel(area_->inner);
    hintMarker_->setObjectName("pnCurHint");
    hintMarker_->setGeometry(0, 0, 8, 8);
    hintMarker_->setPixmap(hintMarkerPicture());
    hintMarker_->hide();
    QLabel* more = addLabel("lbMoreOptions", QString::fromUtf8("更多选项"), {640, 448, 80, 18});
    more->setStyleSheet(kPracticeLinkStyle);
    onPress(more, [this] { openMoreOptions(); });
    QLabel* hotkeys = addLabel("lbMorHotKey", QString::fromUtf8("更多热键"), {560, 520, 80, 18});
    hotkeys->setStyleSheet(kPracticeLinkStyle);
    onPress(hotkeys, [] { CallHtmlHelp(0, helpPage("SpellForm-Hotkey"), 0, 0); });
    addLabel("lbHotkeyHint", QString::fromUtf8("F2 发音，F3复读，F4 倒带，F8 显示译文..."),
             {40, 520, 500, 18});
    onClick("btWinHelp", [this] { showTips(); });
    timerTip_.setSingleShot(true);
    timerTip_.setInterval(200);
    // The conditions are tested when the timer fires, not when it starts, because the dialog may
    // be closed or switched to the test layout during the 200 ms.
    connect(&timerTip_, &QTimer::timeout, this, [this] {
        // A dialog closed meanwhile shows no tips.
        if (isVisible() && !testLayout_ &&
            ReadMakerSetting(libraryState().applicationName, "NoShowTip-SpellForm-Large", "0") == "0")
            showTips();
    });
    // With no stored value the default 1 selects guess mode. Only the flag and the radio picture
    // are set here; the focus and the guess box follow in beginSentence().
    if (readPracticeNumber("SpellIfGuessMode", 1) != 0) {
        guessMode_ = true;
        random->setSelected(true);
    } else {
        inTurn->setSelected(true);
    }
}

TSpellForm::~TSpellForm() = default;

// tipsScheduled_ keeps a dialog that is hidden and shown again from bringing the tips up a second
// time.
void TSpellForm::showEvent(QShowEvent* event) {
    FillInForm::showEvent(event);
    // The usage tips come once, shortly after the dialog first shows.
    if (!tipsScheduled_) {
        tipsScheduled_ = true;
        timerTip_.start();
    }
}

// The stored "do not show" choice is tested by the timer's handler and not here, so the help
// button opens the tips even when they are switched off.
void TSpellForm::showTips() {
    (new TTipForm(this, "SpellForm-Large", QString::fromUtf8("下次进入“听写练习”时不要显示本界面"),
                  "SpellForm-Large"))
        ->exec();
}

// Writes straight into the shared spellOptions(), so the fixed test values hold for whoever reads
// the options afterwards. The stored guess mode setting is left alone, since guessMode_ is set
// directly.
void TSpellForm::SetSpellTestLayout() {
    testLayout_ = true;
    SpellOptions& o = spellOptions();
    o.SpellMode = kSpellRandom;
    o.RandomDifficulty = 2;
    o.FirstOnly = o.AutoIncDegree = o.CaseMatter = o.RepeatWrongOnly = o.WordDoneHint = 0;
    o.UnderlineHint = 1;
    // Built after the options are fixed, because it is given them. The former exercise is
    // destroyed here, so a reference obtained earlier from exercise() is no longer valid.
    exercise_ = std::make_unique<DictationExercise>(*practiceSession().selection, spellOptions(), true);
    readings_ = 2;
    for (const char* n :
         {"btPlay", "btPause", "btStop", "btBack", "btRepeatAB", "btSkip", "lbMoreOptions", "ckChinese",
          "lbChinese", "lbRepeat", "pnTimes", "lbInterval", "pnInterval", "pnDegree", "rbSpellInTurnImage",
          "lbSpellInTurn", "rbSpellRandom", "lbSpellRandom"})
        if (QWidget* w = findChild<QWidget*>(n)) w->hide();
    // Unlike the widgets in the loop above, this label and the two below are used without a null
    // test and must exist.
    findChild<QLabel*>("lbHotkeyHint")
        ->setText(QString::fromUtf8(
            "鼠标左键点击不会的单词，或按Alt+G，可以跳不会的单词。句子填完后敲回车到下一句子"));
    for (const char* n : {"pnHintTitle", "lbMorHotKey"}) findChild<QWidget*>(n)->hide();
    // The check box is hidden by now and the learner could not clear it, so a selected one is
    // switched off here.
    if (ckChinese_->isSelected()) ToggleCheckImage(ckChinese_);
    guessMode_ = true;
}

// Once marksEdited_ is set, dispMode_ is used exactly as it stands. Otherwise the flags follow the
// options and the record, and a finished sentence has bits 2 and 4 added: flags of 1 become 1 | 6
// = 7.
int TSpellForm::displayFlags() const {
    if (marksEdited_) return dispMode_;
    return dictationFlags(spellOptions(), record_) | (finished_ ? 6 : 0);
}

void TSpellForm::beginSentence(std::vector<std::string> words, int degree) {
    exercise_->beginSentence(std::move(words), degree);
    // The index belongs to the previous sentence's cells; kept, it could send the first hint to an
    // unrelated word.
    hintCell_ = -1;
    showContrast(false);
    if (exercise_->cells().count() == 0) return;
    if (guessMode_) {
        // completeSentence() disabled the box at the end of the last sentence, so it is enabled
        // again before it can take the focus.
        teGuess_->setEnabled(true);
        teGuess_->setFocus();
    } else {
        focusNextOpen(-1);
    }
}

// True is returned only for an accepted letter. A letter that completes the word returns false as
// well, because the cell's text has then been set whole from the stored word.
bool TSpellForm::typeInCell(int i, char letter) {
    const TypeResult r = exercise_->typeLetter(i, letter);
    switch (r) {
        case TypeResult::Accepted:
            return true;
        case TypeResult::Wrong:
            PlayWrongSound();
            updateDegree();
            return false;
        case TypeResult::WordDone:
        case TypeResult::SentenceDone:
            // The full word is put in the cell before wordCompleted() moves on.
            cellEdit(i)->setText(QString::fromStdString(exercise_->cells()[i].word));
            wordCompleted(i, r == TypeResult::SentenceDone);
            return false;
        case TypeResult::Dropped:
            break;
    }
    return false;
}

// Closes the guess box first so that no guess can follow the last word. The result is true only
// when the exercise reports Finish::Hard.
bool TSpellForm::completeSentence() {
    teGuess_->setEnabled(false);
    return exercise_->finishSentence() == DictationExercise::Finish::Hard;
}

void TSpellForm::moveOnFrom(int cell) {
    if (guessMode_)
        teGuess_->setFocus();
    else
        focusNextOpen(cell);
}

// With store false the mode changes for this dialog only and the saved setting stays as it was.
void TSpellForm::EnterGuessMode(bool store) {
    guessMode_ = true;
    if (store) writePracticeNumber("SpellIfGuessMode", 1);
    findChild<SkinImage*>("rbSpellRandom")->setSelected(true);
    findChild<SkinImage*>("rbSpellInTurnImage")->setSelected(false);
    teGuess_->setEnabled(true);
    teGuess_->setFocus();
    // Text left from an earlier guess is selected, so the next key typed replaces it.
    teGuess_->selectAll();
    showContrast(false);
    closeHintPane();
    // Cells cannot take the focus while disabled, so typing stays in the guess box.
    for (QLineEdit* e : edits_) e->setEnabled(false);
}

void TSpellForm::LeaveGuessMode(bool store) {
    guessMode_ = false;
    if (store) writePracticeNumber("SpellIfGuessMode", 0);
    findChild<SkinImage*>("rbSpellRandom")->setSelected(false);
    findChild<SkinImage*>("rbSpellInTurnImage")->setSelected(true);
    teGuess_->setEnabled(false);
    showContrast(false);
    closeHintPane();
    // Negative when no cell is open, for example after the last word; then no cell is enabled or
    // focused.
    const int first = exercise_->cells().firstOpen();
    if (first >= 0) {
        cellEdit(first)->setEnabled(true);
        cellEdit(first)->clear();
        cellEdit(first)->setFocus();
        // Makes this cell the one that hints called with -1 refer to.
        hintCell_ = first;
    }
}

// Shows or hides the strip, its frame and its two buttons together. When showing, the picture is
// drawn from lastGuess_, so the caller must store the guess first, as guessEntered() does.
void TSpellForm::showContrast(bool shown) {
    for (QWidget* w : {static_cast<QWidget*>(contrastBack_), static_cast<QWidget*>(contrast_),
                       findChild<QWidget*>("btDigest"), findChild<QWidget*>("btWordSndContrast")}) {
        w->setVisible(shown);
        w->raise();
    }
    if (!shown) return;
    // The old comparison is wiped first; if there is no closest cell the strip then stays blank
    // instead of showing the previous word.
    contrast_->clearPicture();
    const int closest = exercise_->closestCell();
    if (closest >= 0)
        DrawSpellingContrast(contrast_->canvasHandle(), exercise_->cells()[closest].word, lastGuess_);
    contrast_->update();
}

// Compares the trimmed text with the cells. A hit clears the box and completes the word; a miss
// leaves the text selected for retyping and shows the strip only if the exercise found a closest
// word.
void TSpellForm::guessEntered() {
    const std::string typed = teGuess_->text().trimmed().toStdString();
    if (typed.empty()) return;
    const DictationExercise::Guess g = exercise_->guess(typed);
    if (g == DictationExercise::Guess::Filled || g == DictationExercise::Guess::SentenceDone) {
        teGuess_->clear();
        // The result of guess() does not name the cell, so the last done cell whose edit is not
        // hidden is taken. With cells 0 and 2 done and the edit of 0 hidden, filled becomes 2.
        int filled = -1;
        for (int i = 0; i < exercise_->cells().count(); ++i)
            if (exercise_->cells()[i].done && !cellEdit(i)->isHidden()) filled = i;
        if (filled >= 0) wordCompleted(filled, g == DictationExercise::Guess::SentenceDone);
        return;
    }
    teGuess_->selectAll();
    lastGuess_ = typed;
    showContrast(g == DictationExercise::Guess::Closest);
}

// Returns an empty string when there is no closest cell, and the callers use that as the sign to
// do nothing.
std::string TSpellForm::closestWord() const {
    const int closest = exercise_->closestCell();
    return exercise_->cells().valid(closest) ? exercise_->cells()[closest].word : std::string();
}

void TSpellForm::speakClosestWord() {
    const std::string word = closestWord();
    if (!word.empty())
        PlayWordSound(word, libraryState().soundCentre, nullptr, "alltmpfile\\tmphintword", kSoundAsync);
}

void TSpellForm::digestClosestWord() {
    const std::string word = closestWord();
    if (word.empty()) return;
    // The meaning comes back in the ANSI code page and is passed on that way; HintMeaning()
    // converts the same field to UTF-8 for display.
    const PracticeWord found = lookUpPracticeWord(record_, word);
    // Four double-byte blanks stand for a meaning the vocabulary program must not find empty.
    DigestToTamrik("Pellow", word, found.phonetics,
                   found.meaning.empty() ? "\xA3\xA0\xA3\xA0\xA3\xA0\xA3\xA0" : found.meaning, "", this);
}

void TSpellForm::forgiveClosestWord() {
    exercise_->clearWrong(exercise_->closestCell());
    showContrast(false);
}

// The callback prepares the sentence again under the changed options, but leaves a finished one
// alone so that completed work is not reopened.
void TSpellForm::openMoreOptions() {
    auto* dialog = new TSpellModeForm(spellOptions(), !pnDegree_->isHidden(), [this] {
        if (!finished_) PrepareSentence();
    });
    dialog->exec();
}

// True means the key is used up. Skips here count as unknown, since the test layout offers no skip
// with credit.
bool TSpellForm::testLayoutKey(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return goOn();
        case Qt::Key_G:
            if (alt && !finished_) SkipWord(-1, false);
            // A plain g returns false and reaches the guess box as a letter; Alt+G is used up even
            // when the sentence is finished.
            return alt;
        case Qt::Key_F5:
            SkipWord(-1, false);
            return true;
        case Qt::Key_F7:
            showSentenceHint();
            return true;
        default:
            // Every other command key is inert here; what the learner types still reaches the box.
            return alt || (event->modifiers() & Qt::ControlModifier) ||
                   (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35) ||
                   event->key() == Qt::Key_Pause || event->key() == Qt::Key_PageUp ||
                   event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Up ||
                   event->key() == Qt::Key_Down;
    }
}

bool TSpellForm::ownKey(QKeyEvent* event) {
    if (testLayout_) return testLayoutKey(event);
    const bool alt = event->modifiers() & Qt::AltModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // isHidden() tells whether the strip itself was hidden, whatever the state of its parent
    // windows.
    const bool stripShown = !contrast_->isHidden();
    switch (event->key()) {
        case Qt::Key_F5:
            SkipWord(-1, false);
            return true;
        case Qt::Key_F6:
            SkipWord(-1, true);
            return true;
        case Qt::Key_S:
            if (!ctrl || !stripShown) return false;
            digestClosestWord();
            return true;
        case Qt::Key_Q:
            // Alt+Q with the word pane open speaks the pane's word (the shared keys).
            if (!stripShown || (alt && wordPaneShown())) return false;
            speakClosestWord();
            // A plain q still goes on into the guess box, where it starts a new guess.
            return alt;
        default:
            break;
    }
    // The keys below are plain letters of a guess unless Alt is held.
    if (!alt) return false;
    switch (event->key()) {
        case Qt::Key_A:
            showSentenceHint();
            return true;
        case Qt::Key_C:
            HintLetter(-1);
            return true;
        case Qt::Key_L:
            HintLength(-1);
            return true;
        case Qt::Key_W:
            HintWord(-1);
            return true;
        case Qt::Key_P:
            HintPhonetics(-1);
            return true;
        case Qt::Key_E:
            HintMeaning(-1);
            return true;
        case Qt::Key_R:
            HintSound(-1);
            return true;
        case Qt::Key_G:
            // Alt+G does nothing after the sentence is finished, whereas F5 and Alt+K go into
            // SkipWord(), which answers with a message.
            if (!finished_) SkipWord(-1, false);
            return true;
        case Qt::Key_K:
            SkipWord(-1, true);
            return true;
        default:
            return false;
    }
}

// For the guess box the order of tests matters: command keys come first, then Delete while the
// strip is visible, and only then is the strip hidden for a new guess. Hiding it earlier would
// make the Delete test fail.
bool TSpellForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teGuess_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (typingKey(key, true)) return true;
        if (key->key() == Qt::Key_Delete && !contrast_->isHidden()) {
            forgiveClosestWord();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) return true;
        // A modifier or a move of the cursor is no new guess.
        if (key->text().isEmpty()) return false;
        // Hidden before guessEntered() runs, because that call may need to show the strip again
        // with a new comparison.
        showContrast(false);
        if (hintKind_ == 1) closeHintPane();
        // Space submits like Enter and is not inserted, so a typed guess is a single word.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            guessEntered();
            return true;
        }
        return false;
    }
    // Only widgets carrying the "cell" property are answer cells; for others the QVariant is
    // invalid and the event goes to the base class.
    const QVariant cell = watched->property("cell");
    if (cell.isValid() && event->type() == QEvent::FocusIn) hintCell_ = cell.toInt();
    // A plain left click opens the hint menu and is consumed, so the edit does not see it. With
    // Ctrl held, or once the sentence is finished, the click goes on to the base class.
    if (cell.isValid() && event->type() == QEvent::MouseButtonPress && !finished_ &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !(static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        popHintMenu(cell.toInt());
        return true;
    }
    return FillInForm::eventFilter(watched, event);
}

}  // namespace lexpad
