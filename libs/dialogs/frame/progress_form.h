// A progress window with a title, a message area that a worker draws on and a
// progress bar that a worker drives by window messages.
#pragma once

#include <QProgressBar>

#include "base_form.h"
#include "paint_box.h"

namespace lexpad {

class TPrgsForm : public TBaseForm {
public:
    explicit TPrgsForm(QWidget* owner);
    ~TPrgsForm() override;

    QLabel* lbTitle() const { return lbTitle_; }
    PaintBox* piMsg() const { return piMsg_; }
    QProgressBar* prProgress() const { return prProgress_; }
    // The progress bar's window handle: it takes the range and position messages.
    int progressWindow() const { return progressWindow_; }

private:
    QLabel* lbTitle_;
    PaintBox* piMsg_;
    QProgressBar* prProgress_;
    int progressWindow_ = 0;
};

}  // namespace lexpad
