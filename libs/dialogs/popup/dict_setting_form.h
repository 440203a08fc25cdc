// The pop-up dictionary's options: seven on/off settings as image check boxes,
// read when the dialog opens; OK writes them and hands six to the open pop-up.
#pragma once

#include "base_form.h"

namespace lexpad {

class TMiniMainForm;

class TDictSettingForm : public TBaseForm {
public:
    // Frees itself when it closes.
    explicit TDictSettingForm(TMiniMainForm* popup);

    void btOkClick();
    SkinImage* checkBox(const QString& name) const;
    bool isChecked(const QString& name) const;

private:
    TMiniMainForm* popup_;
};

}  // namespace lexpad
