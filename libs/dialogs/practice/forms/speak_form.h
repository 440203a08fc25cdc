// The follow-reading dialog: the standard sound of each sentence, the learner's
// recording of it, both waveforms, and the loop that plays them in turn.
#pragma once

#include <QLabel>
#include <QTimer>
#include <memory>

#include "base_form.h"
#include "follow_reading_devices.h"
#include "practice_form_parts.h"
#include "round_walker.h"
#include "saved_words.h"
#include "speak_exercise.h"

namespace lexpad {

class TSpeakForm : public TBaseForm {
public:
    TSpeakForm();
    ~TSpeakForm() override;

    // The accessors return references into the form, so they must not outlive it. Through the
    // non-const ones a caller changes the dialog's own state, not a copy.
    SpeakExercise& exercise() { return speak_; }
    FollowReadingDevices& devices() { return devices_; }
    // Dereferences walker_, which starts out empty, so this may be called only once a walker has
    // been made.
    const RoundWalker& walker() const { return *walker_; }
    int sentenceNumber() const { return number_; }
    CSentence& record() { return record_; }
    ClickedWord& clickedWord() { return clicked_; }

    void TimerStartTimer();
    void btRecordClick();
    void btStopClick();
    void btStandardClick();
    void btUserClick();
    void btLoopClick();
    void NextSentence();
    void PrevSentence();
    bool autoStopRunning() const { return timerAutoStop_.isActive(); }
    // QTimer::interval() is the set length in milliseconds, not the time left, and can be read
    // while the timer is stopped.
    int autoStopInterval() const { return timerAutoStop_.interval(); }

protected:
    platform::ui::MessageResult handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                              platform::ui::MessageParam lParam) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSentence();
    void ShowProgress();
    void SetState();
    void paintWaveforms(QWidget* pane, QPainter& painter);
    void setMerged(bool merged);
    void toggle(const QString& box);
    void autoRecordTick();
    void readRecord(int number);

    FollowReadingDevices devices_;
    // Initialised from devices_, so it must stay declared after it: members are built in
    // declaration order and destroyed in reverse.
    SpeakExercise speak_{devices_};
    std::unique_ptr<RoundWalker> walker_;
    CSentence record_{};
    // Starts at -1, which no zero-based index can equal; sentenceNumber() hands it out unchanged.
    int number_ = -1;
    std::unique_ptr<SentenceArea> area_;
    SentencePane* english_ = nullptr;
    SentencePane* chinese_ = nullptr;
    QWidget* standardPane_ = nullptr;
    QWidget* userPane_ = nullptr;
    QLabel* lbStatus_ = nullptr;
    QLabel* lbProcessInfo_ = nullptr;
    QLabel* pnDegree_ = nullptr;
    // As members the timers are destroyed with the form, so none of them can fire after it is
    // gone.
    QTimer timerStart_;
    QTimer timerAutoStop_;
    QTimer timerAutoRecord_;
    int autoRecordTicks_ = 0;
    int dispMode_ = 6;
    bool merged_ = false;
    ClickedWord clicked_;
};

}  // namespace lexpad
