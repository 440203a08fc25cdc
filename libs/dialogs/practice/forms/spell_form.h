// The keyword dictation dialog: each sentence read aloud with the words to
// write hidden under cells, typed letter by letter in turn or guessed in any
// order, with hints, skips and the reduced test layout.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "dictation_exercise.h"
#include "fill_in_form.h"
#include "paint_box.h"

namespace lexpad {

class TSpellForm : public FillInForm {
public:
    TSpellForm();
    ~TSpellForm() override;

    DictationExercise& exercise() { return *exercise_; }
    void SetSpellTestLayout();
    bool testLayout() const { return testLayout_; }
    bool guessMode() const { return guessMode_; }
    void EnterGuessMode(bool store);
    void LeaveGuessMode(bool store);
    // The guess box's Enter: the typed word compared with the open cells.
    void guessEntered();
    QLineEdit* guessBox() const { return teGuess_; }
    // Hints and skips on a cell (-1: the current or first open cell).
    void HintLetter(int cell);
    void HintLength(int cell);
    void HintWord(int cell);
    void HintPhonetics(int cell);
    void HintMeaning(int cell);
    void HintSound(int cell);
    // The hint menu over a cell not done (guess mode; only the unknown skip in the test layout).
    void popHintMenu(int cell);
    void SkipWord(int cell, bool known);

protected:
    int displayFlags() const override;
    int difficulty() const override { return spellOptions().RandomDifficulty; }
    void beginSentence(std::vector<std::string> words, int degree) override;
    FillCells& cells() override { return exercise_->cells(); }
    bool typeInCell(int i, char letter) override;
    void clearCell(int i) override { exercise_->clearWrong(i); }
    bool completeSentence() override;
    void countAsKnown() override { exercise_->countAsKnown(); }
    std::string endMessage() const override { return exercise_->endMessage(); }
    int& shownDegree() override { return exercise_->degree().shown; }
    int& currentDegree() override { return exercise_->degree().current; }
    void sentenceHintUsed() override { exercise_->useSentenceHint(); }
    bool ownKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveOnFrom(int cell) override;
    void hintPaneChanged() override;
    void showEvent(QShowEvent* event) override;

private:
    int targetCell(int cell);
    // The cell of a one-word hint; -1 when there is none or the sentence is done (said so).
    int hintTarget(int cell);
    void openMoreOptions();
    void showContrast(bool shown);
    bool testLayoutKey(QKeyEvent* event);
    // The comparison strip's word: spoken, excerpted, or its wrong mark taken back (Delete).
    std::string closestWord() const;
    void speakClosestWord();
    void digestClosestWord();
    void forgiveClosestWord();
    void makeHintLinks();
    void showTips();

    std::unique_ptr<DictationExercise> exercise_;
    bool testLayout_ = false;
    bool guessMode_ = false;
    int hintCell_ = -1;
    int lastHintCell_ = -1;  // the cell of the last one-word hint shown
    QLineEdit* teGuess_ = nullptr;
    PaintBox* contrast_ = nullptr;
    QLabel* contrastBack_ = nullptr;
    QLabel* hintMarker_ = nullptr;
    QTimer timerTip_;
    bool tipsScheduled_ = false;
    std::string lastGuess_;
};

}  // namespace lexpad
