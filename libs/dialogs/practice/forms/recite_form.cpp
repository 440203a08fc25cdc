/*
 * Rebuilds sentences word by word from clicks in a list or letters typed into cells. Both ways ask
 * exercise_ for a TypeResult, and afterWord turns that into a sound, a refilled list or a finished
 * word. FillInForm drives the rest through the overrides: beginSentence loads the words and starts
 * the clock, completeSentence stops it.
 */
#include "recite_form.h"

#include <QKeyEvent>

#include "library_state.h"
#include "practice_session.h"
#include "practice_settings.h"
#include "shared_services.h"
#include "system_sound.h"
#include "word_sound.h"

namespace lexpad {

namespace {
const FillInKeys kReciteKeys = {
    "组合背诵",
    "ShuffleReciteForm",
    "ReciteSoundTimes",
    0,
    "ReciteReadInterval",
    "ReciteShowChinese",
    "ReciteRepeatABHint",
    "句子拼完后，再点一下空的单词列表框，或者按回车键继续下一句\r\n\r\n下次拼完句子还要提醒您这一点吗？",
    kSoundAsync};

// Indexed by time limit mode, which is also the row in the pop-up menu and the number saved under
// ReciteTimeLimitMode. Reordering the names would change what a saved number means; 2, the
// default, is "适中".
const char* const kLimitNames[] = {"很短", "短", "适中", "长", "很长", "不限时"};

struct ReciteOption {
    const char* box;
    const char* label;
    const char* caption;
    int x;
};
// toggleOption compares these box names and treats whatever is not one of the first two as
// ckFinishAutoSnd, so a new entry needs its own branch there.
const ReciteOption kOptions[] = {
    {"ckUnderlineHint", "lbUnderlineHint", "下划横线提示", 40},
    {"ckWordDoneSnd", "lbWordDoneSnd", "单词自动发音", 170},
    {"ckFinishAutoSnd", "lbFinishAutoSnd", "句子完成后自动再朗读一次", 300},
};
}  // namespace

TShuffleReciteForm::TShuffleReciteForm()
    : FillInForm("TShuffleReciteForm", kReciteKeys), exercise_(*practiceSession().selection, spellOptions()) {
    loadRecitationOptions(spellOptions());
    list_ = new QListWidget(this);
    list_->setObjectName("lsSort");
    list_->setGeometry(40, 444, 520, 88);
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(true);
    list_->setSpacing(4);
    QFont f("Arial");
    f.setPixelSize(pointsToPixels(12));
    list_->setFont(f);
    connect(list_, &QListWidget::itemClicked, this, [this] { lsSortClick(); });
    list_->viewport()->installEventFilter(this);

    addLabel("lbTimeLimitCaption", QString::fromUtf8("时限"), {575, 446, 34, 20});
    pnTimeLimit_ = addLabel("pnTimeLimit", "", {610, 444, 60, 22});
    pnTimeLimit_->setFrameShape(QFrame::Panel);
    pnTimeLimit_->setAlignment(Qt::AlignCenter);
    lbLimit_ = addLabel("lbRemainTime", "", {575, 472, 180, 20});
    onPress(pnTimeLimit_, [this] { chooseLimit(); });
    onClick("btWinHelp", [] { CallHtmlHelp(0, helpPage("tovasco_recite") + "#ReciteShuffle", 0, 0); });
    for (const ReciteOption& o : kOptions) {
        SkinImage* box = addCheckImage(o.box, {o.x, 514 + 2, 14, 14});
        QLabel* label = addLabel(o.label, QString::fromUtf8(o.caption), {o.x + 18, 514, 200, 18});
        label->adjustSize();
        const QString name = o.box;
        onPress(box, [this, name] { toggleOption(name); });
        onPress(label, [this, name] { toggleOption(name); });
    }
    // The list shrinks from 88 to 66 pixels: it now ends at 444 + 66 = 510, above the option row
    // at 514, where 88 would reach 532.
    list_->setGeometry(40, 444, 520, 66);
    SpellOptions& o = spellOptions();
    if (o.UnderlineHint) ToggleCheckImage(findChild<SkinImage*>("ckUnderlineHint"));
    o.WordDoneSnd = readPracticeNumber("ReciteWordDoneSnd", 1) != 0;
    o.FinishAutoSnd = readPracticeNumber("ReciteFinishAutoSnd", 1) != 0;
    if (o.WordDoneSnd) ToggleCheckImage(findChild<SkinImage*>("ckWordDoneSnd"));
    if (o.FinishAutoSnd) ToggleCheckImage(findChild<SkinImage*>("ckFinishAutoSnd"));
    limitMode_ = clampTimeLimitMode(readPracticeNumber("ReciteTimeLimitMode", 2));
    pnTimeLimit_->setText(QString::fromUtf8(kLimitNames[limitMode_]));
    timerLimit_.setInterval(100);
    connect(&timerLimit_, &QTimer::timeout, this, [this] { TimerLimitTimer(); });
}

TShuffleReciteForm::~TShuffleReciteForm() = default;

// Once marks are edited, dispMode_ alone decides. Otherwise the bits add up: 16 | 0x100 gives
// 0x110, the underline hint makes it 0x310, and a finished sentence with the hint gives 0x316.
int TShuffleReciteForm::displayFlags() const {
    if (marksEdited_) return dispMode_;
    return 16 | 0x100 | (spellOptions().UnderlineHint ? 0x200 : 0) | (finished_ ? 6 : 0);
}

// The timer is stopped first because the last line restarts it only when there is a limit; without
// one, the previous sentence's ticks would go on.
void TShuffleReciteForm::beginSentence(std::vector<std::string> words, int degree) {
    timerLimit_.stop();
    exercise_.beginSentence(std::move(words), degree, limitMode_);
    fillList();
    if (exercise_.cells().count() > 0) focusNextOpen(-1);
    showLimit();
    if (limitMode_ != RecitationExercise::kNoLimit) timerLimit_.start();
}

// The rows keep the order of exercise_.list(), because lsSortClick hands the row number straight
// to pick.
void TShuffleReciteForm::fillList() {
    list_->clear();
    for (const std::string& w : exercise_.list()) list_->addItem(QString::fromStdString(w));
}

void TShuffleReciteForm::showLimit() {
    lbLimit_->setVisible(limitMode_ != RecitationExercise::kNoLimit || exercise_.timeLimitMode() == 5);
    lbLimit_->setText(QString::fromUtf8(exercise_.remainingText().c_str()));
    lbLimit_->setStyleSheet(exercise_.overLimit() ? "color: #ff0000;" : "color: #008000;");
}

void TShuffleReciteForm::TimerLimitTimer() {
    exercise_.tick();
    showLimit();
}

// Common end of picking and typing. A wrong word leaves the list as it is; Accepted falls through
// without effect. `cell` is the cell the word went into, not the one current afterwards.
void TShuffleReciteForm::afterWord(TypeResult result, int cell) {
    if (result == TypeResult::Wrong) {
        PlayWrongSound();
        updateDegree();
        return;
    }
    if (result == TypeResult::WordDone || result == TypeResult::SentenceDone) {
        fillList();
        wordCompleted(cell, result == TypeResult::SentenceDone);
    }
}

void TShuffleReciteForm::lsSortClick() {
    if (finished_ && list_->count() == 0) {
        goOn();
        return;
    }
    const int item = list_->currentRow();
    if (item < 0) return;
    // Read before pick, which may move the current cell on when the word is right.
    const int cell = exercise_.currentCell();
    afterWord(exercise_.pick(item), cell);
}

// A letter for a cell other than the current one is refused. If the last letter of "cat" yields
// WordDone, the whole word is written into the cell here and the answer is false, as it is for a
// wrong letter.
bool TShuffleReciteForm::typeInCell(int i, char letter) {
    if (i != exercise_.currentCell()) return false;
    const TypeResult r = exercise_.typeLetter(letter);
    if (r == TypeResult::Accepted) return true;
    if (r == TypeResult::WordDone || r == TypeResult::SentenceDone)
        cellEdit(i)->setText(QString::fromStdString(exercise_.cells()[i].word));
    afterWord(r, i);
    return false;
}

bool TShuffleReciteForm::completeSentence() {
    timerLimit_.stop();
    const bool comesBack = exercise_.completeSentence();
    // A completed sentence shows its Chinese; the learner's "显示中文" stays as it is.
    revealChinese();
    return comesBack;
}

void TShuffleReciteForm::chooseLimit() {
    std::vector<QString> items;
    for (const char* n : kLimitNames) items.push_back(QString::fromUtf8(n));
    const int chosen = popUpMenu(this, items);
    if (chosen < 0) return;
    writePracticeNumber("ReciteTimeLimitMode", chosen);
    limitMode_ = chosen;
    exercise_.setTimeLimitMode(chosen);
    pnTimeLimit_->setText(QString::fromUtf8(kLimitNames[chosen]));
    lbLimit_->setVisible(chosen != RecitationExercise::kNoLimit);
}

// The picture holds the state: toggling it gives the new value for the options and the settings.
// The underline hint also needs new flags and a repaint, as it changes the drawn sentence.
void TShuffleReciteForm::toggleOption(const QString& name) {
    const bool on = ToggleCheckImage(findChild<SkinImage*>(name));
    SpellOptions& o = spellOptions();
    if (name == "ckUnderlineHint") {
        o.UnderlineHint = on;
        writePracticeNumber("ReciteUnderlineHint", on);
        english_->flags = displayFlags();
        english_->update();
    } else if (name == "ckWordDoneSnd") {
        o.WordDoneSnd = on;
        writePracticeNumber("ReciteWordDoneSnd", on);
    } else {
        o.FinishAutoSnd = on;
        writePracticeNumber("ReciteFinishAutoSnd", on);
    }
}

bool TShuffleReciteForm::eventFilter(QObject* watched, QEvent* event) {
    // The finish tip tells the learner to click the emptied list to go on; an
    // empty list has no item to report the click.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress && finished_ &&
        list_->count() == 0) {
        // Returning true after goOn keeps the press from the list, where it could land on a word
        // of the next sentence.
        goOn();
        return true;
    }
    return FillInForm::eventFilter(watched, event);
}

bool TShuffleReciteForm::ownKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F5:
        case Qt::Key_F6:
        case Qt::Key_PageUp:
            return true;
        default:
            return false;
    }
}

}  // namespace lexpad
