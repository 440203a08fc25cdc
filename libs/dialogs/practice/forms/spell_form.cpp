#include "spell_form.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "lexpad_exports.h"
#include "library_state.h"
#include "phonetic_text.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "practice_session.h"
#include "practice_settings.h"
#include "spell_option_forms.h"
#include "spelling.h"
#include "system_sound.h"
#include "tip_form.h"
#include "word_sound.h"

namespace lexpad {

namespace {
const FillInKeys kSpellKeys = {
    "逆向听写",          "SpellForm",
    "SpellSoundTimes",   2,
    "SpellReadInterval", "SpellShowChinese",
    "SpellRepeatABHint", "句子拼完后可以按回车键继续下一句\r\n\r\n下次拼完句子还要提醒您这一点吗？"};
}  // namespace

TSpellForm::TSpellForm() : FillInForm("TSpellForm", kSpellKeys) {
    loadDictationOptions(spellOptions());
    exercise_ = std::make_unique<DictationExercise>(*practiceSession().selection, spellOptions(), false);

    addImageButton("rbSpellInTurn", "", "", {40, 448, 14, 14})->hide();
    SkinImage* inTurn = addRadioImage("rbSpellInTurnImage", {40, 450, 14, 14});
    QLabel* lbInTurn = addLabel("lbSpellInTurn", QString::fromUtf8("顺序听写(&T)"), {58, 448, 110, 18});
    SkinImage* random = addRadioImage("rbSpellRandom", {180, 450, 14, 14});
    QLabel* lbRandom =
        addLabel("lbSpellRandom", QString::fromUtf8("听出哪词写哪词(&M)"), {198, 448, 150, 18});
    onPress(inTurn, [this] { LeaveGuessMode(true); });
    onPress(lbInTurn, [this] { LeaveGuessMode(true); });
    onPress(random, [this] { EnterGuessMode(true); });
    onPress(lbRandom, [this] { EnterGuessMode(true); });
    teGuess_ = new QLineEdit(this);
    teGuess_->setObjectName("teGuess");
    teGuess_->setGeometry(40, 474, 250, 26);
    QFont f("Arial");
    f.setPixelSize(pointsToPixels(14));
    teGuess_->setFont(f);
    teGuess_->setStyleSheet("color: teal;");
    teGuess_->setEnabled(false);
    teGuess_->installEventFilter(this);
    contrast_ = new PaintBox(this);
    contrast_->setObjectName("pbContrast");
    contrast_->setGeometry(300, 466, 300, 46);
    contrast_->brushColor = QColor(228, 243, 251);
    contrast_->onPaint = [this](QPainter&) {};
    contrast_->hide();
    QLabel* more = addLabel("lbMoreOptions", QString::fromUtf8("更多选项"), {640, 448, 80, 18});
    more->setStyleSheet("color: blue; text-decoration: underline;");
    onPress(more, [this] { openMoreOptions(); });
    addLabel("lbHotkeyHint", QString::fromUtf8("F2 发音，F3复读，F4 倒带，F8 显示译文..."),
             {40, 520, 500, 18});
    onClick("btWinHelp", [this] {
        (new TTipForm(this, "SpellForm-Large", QString::fromUtf8("下次进入“听写练习”时不要显示本界面"),
                      "SpellForm-Large"))
            ->exec();
    });
    if (readPracticeNumber("SpellIfGuessMode", 1) != 0) {
        guessMode_ = true;
        random->setSelected(true);
    } else {
        inTurn->setSelected(true);
    }
}

TSpellForm::~TSpellForm() = default;

void TSpellForm::SetSpellTestLayout() {
    testLayout_ = true;
    SpellOptions& o = spellOptions();
    o.SpellMode = kSpellRandom;
    o.RandomDifficulty = 2;
    o.FirstOnly = o.AutoIncDegree = o.CaseMatter = o.RepeatWrongOnly = o.WordDoneHint = 0;
    o.UnderlineHint = 1;
    exercise_ = std::make_unique<DictationExercise>(*practiceSession().selection, spellOptions(), true);
    readings_ = 2;
    for (const char* n :
         {"btPlay", "btPause", "btStop", "btBack", "btRepeatAB", "btSkip", "lbMoreOptions", "ckChinese",
          "lbChinese", "lbRepeat", "pnTimes", "lbInterval", "pnInterval", "pnDegree", "rbSpellInTurnImage",
          "lbSpellInTurn", "rbSpellRandom", "lbSpellRandom"})
        if (QWidget* w = findChild<QWidget*>(n)) w->hide();
    findChild<QLabel*>("lbHotkeyHint")
        ->setText(QString::fromUtf8(
            "鼠标左键点击不会的单词，或按Alt+G，可以跳不会的单词。句子填完后敲回车到下一句子"));
    if (ckChinese_->isSelected()) ToggleCheckImage(ckChinese_);
    guessMode_ = true;
}

int TSpellForm::displayFlags() const {
    if (marksEdited_) return dispMode_;
    return dictationFlags(spellOptions(), record_) | (finished_ ? 6 : 0);
}

void TSpellForm::beginSentence(std::vector<std::string> words, int degree) {
    exercise_->beginSentence(std::move(words), degree);
    hintCell_ = -1;
    showContrast(false);
    if (exercise_->cells().count() == 0) return;
    if (guessMode_) {
        teGuess_->setEnabled(true);
        teGuess_->setFocus();
    } else {
        focusNextOpen(-1);
    }
}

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
            cellEdit(i)->setText(QString::fromStdString(exercise_->cells()[i].word));
            wordCompleted(i, r == TypeResult::SentenceDone);
            return false;
        case TypeResult::Dropped:
            break;
    }
    return false;
}

bool TSpellForm::completeSentence() {
    teGuess_->setEnabled(false);
    return exercise_->finishSentence() == DictationExercise::Finish::Hard;
}

void TSpellForm::EnterGuessMode(bool store) {
    guessMode_ = true;
    if (store) writePracticeNumber("SpellIfGuessMode", 1);
    findChild<SkinImage*>("rbSpellRandom")->setSelected(true);
    findChild<SkinImage*>("rbSpellInTurnImage")->setSelected(false);
    teGuess_->setEnabled(true);
    teGuess_->setFocus();
    teGuess_->selectAll();
    showContrast(false);
    closeHintPane();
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
    const int first = exercise_->cells().firstOpen();
    if (first >= 0) {
        cellEdit(first)->setEnabled(true);
        cellEdit(first)->clear();
        cellEdit(first)->setFocus();
        hintCell_ = first;
    }
}

void TSpellForm::showContrast(bool shown) {
    contrast_->setVisible(shown);
    if (!shown) return;
    contrast_->clearPicture();
    const int closest = exercise_->closestCell();
    if (closest >= 0)
        DrawSpellingContrast(contrast_->canvasHandle(), exercise_->cells()[closest].word, lastGuess_);
    contrast_->update();
}

void TSpellForm::guessEntered() {
    const std::string typed = teGuess_->text().trimmed().toStdString();
    if (typed.empty()) return;
    const DictationExercise::Guess g = exercise_->guess(typed);
    if (g == DictationExercise::Guess::Filled || g == DictationExercise::Guess::SentenceDone) {
        teGuess_->clear();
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

int TSpellForm::targetCell(int cell) {
    if (exercise_->cells().valid(cell)) return cell;
    if (exercise_->cells().valid(hintCell_) && !exercise_->cells()[hintCell_].done) return hintCell_;
    hintCell_ = exercise_->cells().firstOpen();
    return hintCell_;
}

void TSpellForm::HintLetter(int cell) {
    if (finished_) return practiceMessage("句子已经填完，没有什么可提示的了");
    const int i = targetCell(cell);
    if (i < 0) return;
    const FillCell& c = exercise_->cells()[i];
    const std::string letter = guessMode_ ? c.word.substr(0, 1) : c.word.substr(c.typed.size(), 1);
    showHintText(QString::fromUtf8(guessMode_ ? "首字母：" : "待填字母：") + QString::fromStdString(letter));
    exercise_->helpWith(i);
}

void TSpellForm::HintLength(int cell) {
    if (finished_) return practiceMessage("句子已经填完，没有什么可提示的了");
    const int i = targetCell(cell);
    if (i < 0) return;
    showHintText(QString::fromUtf8("词长：") + QString::number(exercise_->cells()[i].word.size()));
}

void TSpellForm::HintWord(int cell) {
    if (finished_) return practiceMessage("句子已经填完，没有什么可提示的了");
    const int i = targetCell(cell);
    if (i < 0) return;
    showHintText(QString::fromUtf8("单词：") + QString::fromStdString(exercise_->cells()[i].word));
    exercise_->helpWith(i);
}

void TSpellForm::HintPhonetics(int cell) {
    if (finished_) return practiceMessage("句子已经填完，没有什么可提示的了");
    const int i = targetCell(cell);
    if (i < 0) return;
    std::string word = exercise_->cells()[i].word;
    char phonetics[101] = {};
    if (bcEcDict_Search(libraryState().dictionarySlot, word.data(), phonetics, nullptr, nullptr, 1) == -1)
        return practiceMessage("该词查不到");
    showHintText({});
    showPhonetic(lbHint_, phonetics);
    exercise_->helpWith(i);
}

void TSpellForm::HintMeaning(int cell) {
    if (finished_) return practiceMessage("句子已经填完，没有什么可提示的了");
    const int i = targetCell(cell);
    if (i < 0) return;
    std::string word = exercise_->cells()[i].word;
    std::string meaning = record_.FindWordMean(word);
    if (meaning.empty()) {
        char found[6001] = {};
        if (bcEcDict_Search(libraryState().dictionarySlot, word.data(), nullptr, found, nullptr, 1) != -1) {
            meaning = found;
            for (char& c : meaning)
                if (c == '\r' || c == '\n') c = ' ';
        }
    }
    if (meaning.empty()) return practiceMessage("该词查不到");
    showHintText(QString::fromUtf8("词义：") +
                 QString::fromStdString(platform::codepage::ansiToUtf8(meaning)));
    exercise_->helpWith(i);
}

void TSpellForm::HintSound(int cell) {
    if (finished_) return practiceMessage("句子已经填完，没有什么可提示的了");
    const int i = targetCell(cell);
    if (i < 0) return;
    platform::ui::BusyCursor busy;
    PlayWordSound(exercise_->cells()[i].word, libraryState().soundCentre, nullptr, "alltmpfile\\tmphintword",
                  kSoundAsync);
}

void TSpellForm::popHintMenu(int cell) {
    if (!guessMode_) {
        practiceMessage("顺序模式下不能想看哪个单词的提示就看哪个，在听哪写哪模式下才可以");
        return;
    }
    hintCell_ = cell;
    if (testLayout_) {
        if (popUpMenu(this, {QString::fromUtf8("跳过(不会)(F5/&G)")}) == 0) SkipWord(cell, false);
        return;
    }
    const int chosen = popUpMenu(
        this, {QString::fromUtf8("字母 (&C)"), QString::fromUtf8("词长 (&L)"), QString::fromUtf8("音标 (&P)"),
               QString::fromUtf8("解释 (&E)"), QString::fromUtf8("读音 (&R)"), QString::fromUtf8("单词 (&W)"),
               QString::fromUtf8("整句 (F7/&A)"), QString::fromUtf8("跳过(不会)(F5/&G)"),
               QString::fromUtf8("跳过(算会)(F6/&K)")});
    switch (chosen) {
        case 0:
            HintLetter(cell);
            break;
        case 1:
            HintLength(cell);
            break;
        case 2:
            HintPhonetics(cell);
            break;
        case 3:
            HintMeaning(cell);
            break;
        case 4:
            HintSound(cell);
            break;
        case 5:
            HintWord(cell);
            break;
        case 6:
            showSentenceHint();
            break;
        case 7:
            SkipWord(cell, false);
            break;
        case 8:
            SkipWord(cell, true);
            break;
        default:
            break;
    }
}

void TSpellForm::SkipWord(int cell, bool known) {
    if (finished_) return practiceMessage("句子已经填完，没有什么词可跳过的了");
    int i = exercise_->cells().valid(cell) ? cell : hintCell_;
    if (!exercise_->cells().valid(i) || exercise_->cells()[i].done) i = exercise_->cells().firstOpen();
    if (i < 0) return;
    const TypeResult r = exercise_->skipWord(i, known);
    updateDegree();
    cellEdit(i)->setText(QString::fromStdString(exercise_->cells()[i].word));
    wordCompleted(i, r == TypeResult::SentenceDone);
}

void TSpellForm::openMoreOptions() {
    auto* dialog = new TSpellModeForm(spellOptions(), !pnDegree_->isHidden(), [this] {
        if (!finished_) PrepareSentence();
    });
    dialog->exec();
}

bool TSpellForm::ownKey(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (testLayout_) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                goOn();
                return true;
            case Qt::Key_G:
                if (alt && !finished_) SkipWord(-1, false);
                return true;
            case Qt::Key_F5:
                SkipWord(-1, false);
                return true;
            case Qt::Key_F7:
                showSentenceHint();
                return true;
            default:
                return true;
        }
    }
    switch (event->key()) {
        case Qt::Key_F5:
            SkipWord(-1, false);
            return true;
        case Qt::Key_F6:
            SkipWord(-1, true);
            return true;
        case Qt::Key_PageUp:
            return true;
        default:
            break;
    }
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
            if (!finished_) SkipWord(-1, false);
            return true;
        case Qt::Key_K:
            SkipWord(-1, true);
            return true;
        case Qt::Key_M:
            EnterGuessMode(true);
            return true;
        case Qt::Key_T:
            LeaveGuessMode(true);
            return true;
        default:
            return false;
    }
}

bool TSpellForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teGuess_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            guessEntered();
            return true;
        }
        showContrast(false);
        if (hintKind_ == 1) closeHintPane();
        return false;
    }
    const QVariant cell = watched->property("cell");
    if (cell.isValid() && event->type() == QEvent::FocusIn) hintCell_ = cell.toInt();
    if (cell.isValid() && event->type() == QEvent::MouseButtonPress && !finished_ &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !(static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        popHintMenu(cell.toInt());
        return true;
    }
    return FillInForm::eventFilter(watched, event);
}

}  // namespace lexpad
