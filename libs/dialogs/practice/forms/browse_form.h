// The automatic browsing dialog: each sentence of the selection shown with its
// Chinese and comment, read aloud, kept on screen for its dwell and followed by
// the next, round after round.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <memory>

#include "base_form.h"
#include "browse_exercise.h"
#include "media_control.h"
#include "media_sentence_player.h"
#include "practice_form_parts.h"
#include "reading_loop.h"
#include "saved_words.h"

namespace lexpad {

class TBrowseForm : public TBaseForm {
public:
    TBrowseForm();
    ~TBrowseForm() override;

    BrowseExercise& exercise() { return *exercise_; }
    // The timers' work, callable by tests without waiting.
    void timerWaitTimer();
    void timerBrowseTimer();
    void btPauseClick();
    void btModeClick(bool toManual);
    void NextSentence();
    void PrevSentence();
    void PlayCurrentSound();
    void ChooseInterval();
    bool manualMode() const { return exercise_->manual(); }
    const MediaSentencePlayer& player() const { return player_; }

protected:
    platform::ui::MessageResult handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                              platform::ui::MessageParam lParam) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Advance();
    void ShowSentence();
    void ShowProgress();
    void showDwell();
    // The option line's label says the dwell after a reading, in seconds.
    void showStayTime(int stayMs);
    void soundStarted();
    void chooseReadTimes();
    void toggleOption(const QString& box);
    void updateDegree();

    MediaSentencePlayer player_;
    ReadingLoop reading_{player_};
    std::unique_ptr<BrowseExercise> exercise_;
    MediaControl wordPlayer_;
    std::unique_ptr<SentenceArea> area_;
    SentencePane* english_ = nullptr;
    SentencePane* chinese_ = nullptr;
    SentencePane* comment_ = nullptr;
    QLabel* lbLoopNo_ = nullptr;
    QLabel* lbProcessInfo_ = nullptr;
    QLabel* lbPause_ = nullptr;
    QLabel* lbSpeed_ = nullptr;
    QLabel* pnInterval_ = nullptr;
    QLabel* pnTimes_ = nullptr;
    QProgressBar* prStay_ = nullptr;
    QLineEdit* teSpell_ = nullptr;
    QTimer timerBrowse_;
    QTimer timerWait_;
    bool starting_ = true;
    int wheelCount_ = 0;
    int dispMode_ = 6;
    ClickedWord clicked_;
};

}  // namespace lexpad
