// The shuffled-word recitation dialog: the Chinese and the English of each
// sentence with every word under a cell, its words in a shuffled list, picked
// or typed from the first to the last against a time limit.
#pragma once

#include <QListWidget>

#include "fill_in_form.h"
#include "recitation_exercise.h"

namespace lexpad {

class TShuffleReciteForm : public FillInForm {
public:
    TShuffleReciteForm();
    ~TShuffleReciteForm() override;

    RecitationExercise& exercise() { return exercise_; }
    QListWidget* list() const { return list_; }
    void lsSortClick();
    void TimerLimitTimer();

protected:
    int displayFlags() const override;
    int difficulty() const override { return spellOptions().RandomDifficulty; }
    void beginSentence(std::vector<std::string> words, int degree) override;
    FillCells& cells() override { return const_cast<FillCells&>(exercise_.cells()); }
    bool typeInCell(int i, char letter) override;
    void clearCell(int i) override { exercise_.clearErrors(i); }
    bool completeSentence() override;
    void countAsKnown() override { exercise_.skipSentence(); }
    std::string endMessage() const override { return "逆向听写结束"; }
    int& shownDegree() override { return exercise_.degree().shown; }
    int& currentDegree() override { return exercise_.degree().current; }
    void sentenceHintUsed() override { exercise_.useSentenceHint(); }
    bool ownKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The Chinese follows the learner's box, whatever the readings.
    bool chineseWithoutSound() const override { return false; }
    bool degreeKeysWhenHidden() const override { return true; }

private:
    void fillList();
    void afterWord(TypeResult result, int cell);
    void showLimit();
    void chooseLimit();
    void toggleOption(const QString& box);

    RecitationExercise exercise_;
    QListWidget* list_ = nullptr;
    QLabel* lbLimit_ = nullptr;
    QLabel* pnTimeLimit_ = nullptr;
    QTimer timerLimit_;
    int limitMode_ = 2;
};

}  // namespace lexpad
