// The dwell-time dialog: how long a sentence stays before the next one in an
// automatic display, a fixed time (0 to 60 s in half seconds) or a multiple of
// the sentence sound's length (0 to 10 in halves), remembered per kind of display.
#pragma once

#include <QLabel>
#include <QScrollBar>

#include <memory>

#include "base_form.h"
#include "image_radio_group.h"

namespace lexpad {

// Which display the dwell time belongs to (its settings keys).
enum IntervalKind { kBrowseInterval = 0, kSummaryInterval = 2 };
// The chosen mode: fixed ms, or a multiple of the sound's length; -1 cancelled.
enum IntervalMode { kIntervalCancelled = -1, kIntervalFixed = 1, kIntervalMultiple = 2 };

// A fixed time brought to a multiple of 500 ms: a remainder below 250 ms is
// dropped, 250 to 750 ms makes the half second, above 750 ms the next second.
int RoundToHalfSecond(int ms);

class TBrowseSettingForm : public TBaseForm {
public:
    // Frees itself when it closes.
    explicit TBrowseSettingForm(QWidget* owner = nullptr);

    // Where OK or cancel write the mode (IntervalMode) and the value (ms in
    // mode 1, the multiple in mode 2); set before showing.
    int* FModeResult = nullptr;
    double* FValueResult = nullptr;

    // Reads the kind's mode, fixed time and multiple ("...IntervalMode",
    // "...IntervalInSecond", "...IntervalInTimes" of the host's section "User");
    // values out of range, or not whole numbers, read as 5000 ms and 3 half steps
    // (nothing stored: 3 half steps, 4 for the word summary).
    void LoadIntervalSettings(int kind);

    void btOkClick();
    void btCancelClick();
    void SelectMode(int mode);

    QScrollBar* fixedBar() const { return hsIntervalFix_; }
    QScrollBar* multipleBar() const { return hsIntervalAuto_; }
    QString shownValue() const { return pnInterval_->text(); }
    QString shownUnit() const { return lbUnit_->text(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showFixed();
    void showMultiple();

    int kind_ = kBrowseInterval;
    bool accepted_ = false;
    std::unique_ptr<CImageRadioGroup> radio_;
    SkinImage* rbFix_ = nullptr;
    SkinImage* rbAuto_ = nullptr;
    QLabel* pnInterval_ = nullptr;
    QLabel* lbUnit_ = nullptr;
    QScrollBar* hsIntervalFix_ = nullptr;
    QScrollBar* hsIntervalAuto_ = nullptr;
};

}  // namespace lexpad
