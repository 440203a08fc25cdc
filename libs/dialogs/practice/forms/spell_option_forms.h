// The two option dialogs of dictation: which words become blanks and what
// happens around them, and the pause between two readings of a sentence.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <functional>
#include <memory>

#include "base_form.h"
#include "image_radio_group.h"
#include "spell_options.h"

namespace lexpad {

class TSpellModeForm : public TBaseForm {
public:
    // afterOk runs once OK has written the options (the dictation lays its sentence out again).
    TSpellModeForm(SpellOptions& options, bool showDegreeOption, std::function<void()> afterOk);
    void btOkClick();

private:
    bool ticked(const char* box) const;
    SpellOptions& options_;
    std::unique_ptr<CImageRadioGroup> radios_;
    QComboBox* difficulty_ = nullptr;
    std::function<void()> afterOk_;
};

class TSpellIntervalForm : public TBaseForm {
public:
    // result stays -1 unless OK is pressed.
    explicit TSpellIntervalForm(int& result, QWidget* owner = nullptr);
    QScrollBar* bar() const { return bar_; }
    void btOkClick();

private:
    void showValue();
    int& result_;
    QScrollBar* bar_ = nullptr;
    QLabel* label_ = nullptr;
};

}  // namespace lexpad
