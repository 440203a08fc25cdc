// The dictation dialog's help with one word: the hints, the skips, the hint menu
// over a cell, the row of hint links and the marker over the hinted cell.
#include "spell_form.h"

#include <QHBoxLayout>
#include <QLabel>

#include "library_state.h"
#include "phonetic_text.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "practice_word.h"
#include "system_sound.h"
#include "word_sound.h"

namespace lexpad {

namespace {
struct HintLink {
    const char* name;
    const char* caption;
    // A pointer to member function, so one table can serve all the one-word hints; it is called
    // with the form as the object.
    void (TSpellForm::*hint)(int);
};
// The links appear in the order of this table.
const HintLink kHintLinks[] = {
    {"lbHintLetter", "字母", &TSpellForm::HintLetter},  {"lbHintLen", "词长", &TSpellForm::HintLength},
    {"lbHintPron", "音标", &TSpellForm::HintPhonetics}, {"lbHintMean", "解释", &TSpellForm::HintMeaning},
    {"lbHintSnd", "读音", &TSpellForm::HintSound},      {"lbHintWord", "单词", &TSpellForm::HintWord},
};

}  // namespace

void TSpellForm::makeHintLinks() {
    auto* row = new QWidget(this);
    row->setObjectName("pnHintTitle");
    row->setGeometry(330, 330, 428, 20);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new QLabel(QString::fromUtf8("提示："), row));
    const auto addLink = [&](const char* name, const char* caption, std::function<void()> action) {
        auto* link = new QLabel(QString::fromUtf8(caption), row);
        link->setObjectName(name);
        link->setStyleSheet(kPracticeLinkStyle);
        link->setCursor(Qt::PointingHandCursor);
        layout->addWidget(link);
        onPress(link, std::move(action));
    };
    // Each link passes -1, which leaves the choice of the cell to targetCell() at the moment of
    // the click.
    for (const HintLink& h : kHintLinks) addLink(h.name, h.caption, [this, h] { (this->*h.hint)(-1); });
    addLink("lbHintSentence", "整句", [this] { showSentenceHint(); });
    addLink("lbFillAnswerUnable", "跳过(不会)", [this] {
        if (!finished_) SkipWord(-1, false);
    });
    addLink("lbFillAnswerAble", "跳过(算会)", [this] { SkipWord(-1, true); });
    layout->addStretch();
}

// Forgets the last hinted cell when the pane's kind becomes 0 or 5, then places the marker. Kinds
// 1 to 6 except 5 are the one-word hints and can carry a marker, but only in guess mode and with a
// valid hintCell_.
void TSpellForm::hintPaneChanged() {
    if (hintKind_ == 0 || hintKind_ == 5) lastHintCell_ = -1;
    // The constructor makes the marker late, so a pane change before that finds a null pointer.
    if (!hintMarker_) return;
    const bool oneWordHint = hintKind_ >= 1 && hintKind_ <= 6 && hintKind_ != 5;
    QLineEdit* cell = exercise_->cells().valid(hintCell_) ? cellEdit(hintCell_) : nullptr;
    const bool shown = guessMode_ && oneWordHint && cell;
    if (shown) {
        // Centred above the cell and kept inside the area. For a cell at x 100, width 60, the
        // 8-pixel marker goes to 100 + 52 / 2 = 126; at y 30 it sits at 22, at y 5 it is held at
        // 0.
        hintMarker_->move(cell->x() + (cell->width() - hintMarker_->width()) / 2,
                          std::max(0, cell->y() - hintMarker_->height()));
        hintMarker_->raise();
    }
    hintMarker_->setVisible(shown);
}

// A valid cell passed in wins, even if it is done. Otherwise the remembered cell is used while
// still open, and failing that the first open one, which is then remembered: with hintCell_ 2 done
// and cell 1 the first open, -1 gives 1. The result is negative if no cell is left.
int TSpellForm::targetCell(int cell) {
    if (exercise_->cells().valid(cell)) return cell;
    if (exercise_->cells().valid(hintCell_) && !exercise_->cells()[hintCell_].done) return hintCell_;
    hintCell_ = exercise_->cells().firstOpen();
    return hintCell_;
}

int TSpellForm::hintTarget(int cell) {
    if (finished_) {
        practiceMessage("句子已经填完，没有什么可提示的了");
        return -1;
    }
    return targetCell(cell);
}

void TSpellForm::HintLetter(int cell) {
    const int i = hintTarget(cell);
    if (i < 0) return;
    const FillCell& c = exercise_->cells()[i];
    // In turn the hint is the letter after those typed: for "house" with "ho" typed, substr(2, 1)
    // gives "u". Guess mode has no typed prefix to go by, so it gives the first letter.
    const std::string letter = guessMode_ ? c.word.substr(0, 1) : c.word.substr(c.typed.size(), 1);
    showHintText(QString::fromUtf8(guessMode_ ? "首字母：" : "待填字母：") + QString::fromStdString(letter),
                 1);
    lastHintCell_ = i;
    // Tells the exercise that this word was helped. HintLength() and HintSound() make no such
    // call.
    exercise_->helpWith(i);
}

void TSpellForm::HintLength(int cell) {
    const int i = hintTarget(cell);
    if (i < 0) return;
    showHintText(QString::fromUtf8("词长：") + QString::number(exercise_->cells()[i].word.size()), 2);
    lastHintCell_ = i;
}

void TSpellForm::HintWord(int cell) {
    const int i = hintTarget(cell);
    if (i < 0) return;
    showHintText(QString::fromUtf8("单词：") + QString::fromStdString(exercise_->cells()[i].word), 3);
    lastHintCell_ = i;
    exercise_->helpWith(i);
}

void TSpellForm::HintPhonetics(int cell) {
    const int i = hintTarget(cell);
    if (i < 0) return;
    const PracticeWord found = lookUpPracticeWord(record_, exercise_->cells()[i].word);
    // Leaving here keeps a failed lookup from being reported to the exercise as help.
    if (!found.inDictionary) return practiceMessage("该词查不到");
    // The empty text sets the pane to kind 6 first; the phonetics are then drawn into its label.
    showHintText({}, 6);
    showPhonetic(lbHint_, found.phonetics);
    lastHintCell_ = i;
    exercise_->helpWith(i);
}

void TSpellForm::HintMeaning(int cell) {
    const int i = hintTarget(cell);
    if (i < 0) return;
    const PracticeWord found = lookUpPracticeWord(record_, exercise_->cells()[i].word);
    // Tests the meaning itself, so a word that is found but has no explanation also gets the
    // message.
    if (found.meaning.empty()) return practiceMessage("该词查不到");
    showHintText(
        QString::fromUtf8("词义：") + QString::fromStdString(platform::codepage::ansiToUtf8(found.meaning)),
        4);
    lastHintCell_ = i;
    exercise_->helpWith(i);
}

// Leaves lastHintCell_ unchanged, since a sound puts nothing new in the pane.
void TSpellForm::HintSound(int cell) {
    const int i = hintTarget(cell);
    if (i < 0) return;
    // What the pane shows is about another word: it goes, the pane's kind stays.
    if (i != lastHintCell_ && hintKind_ != 7) hidePaneContents();
    platform::ui::BusyCursor busy;
    PlayWordSound(exercise_->cells()[i].word, libraryState().soundCentre, nullptr, "alltmpfile\\tmphintword",
                  kSoundAsync);
}

void TSpellForm::popHintMenu(int cell) {
    if (!guessMode_) {
        practiceMessage("顺序模式下不能想看哪个单词的提示就看哪个，在听哪写哪模式下才可以");
        return;
    }
    // Remembered so that later hints called with -1, and the marker, refer to the cell clicked.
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
    // The numbers are positions in the list above, so adding or moving an entry means renumbering
    // the cases. Any other result does nothing.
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

// Fills a cell with its word without typing, with known passed on to the exercise. Unlike
// targetCell(), it does not accept a done cell even when asked for it: with cell 3 done and cell 1
// the first open, SkipWord(3, false) skips cell 1.
void TSpellForm::SkipWord(int cell, bool known) {
    if (finished_) return practiceMessage("句子已经填完，没有什么词可跳过的了");
    int i = exercise_->cells().valid(cell) ? cell : hintCell_;
    if (!exercise_->cells().valid(i) || exercise_->cells()[i].done) i = exercise_->cells().firstOpen();
    if (i < 0) return;
    const TypeResult r = exercise_->skipWord(i, known);
    // Refreshed after skipWord(), so that the display shows the degree as the skip left it.
    updateDegree();
    cellEdit(i)->setText(QString::fromStdString(exercise_->cells()[i].word));
    wordCompleted(i, r == TypeResult::SentenceDone);
}

}  // namespace lexpad
