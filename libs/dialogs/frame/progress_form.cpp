/*
 * Builds a dialog whose bar is driven by numbered messages instead of direct calls. The
 * constructor creates the controls, registers a message handler for the bar, and only then
 * finishes the base form and loads the skin; the destructor withdraws the handler.
 */
#include "progress_form.h"

#include "platform/ui/messages.h"

namespace lexpad {
namespace {
constexpr unsigned kSetRange = 0x401;
constexpr unsigned kSetPosition = 0x402;
}  // namespace

// Its image buttons look for their state pictures under the class's name,
// its background and images under "ProgressForm".
TPrgsForm::TPrgsForm(QWidget* owner) : TBaseForm("TPrgsForm", owner) {
    setWindowTitle(QString::fromUtf8("Corvane英语"));
    resize(386, 175);
    addCaptionLabel("Label3", QString::fromUtf8("Corvane英语"), {42, 9, 177, 16});
    lbTitle_ = addLabel("lbTitle", QString::fromUtf8("正在生成录音文件......"), {22, 45, 346, 16});
    lbTitle_->setStyleSheet("font-weight: bold;");
    piMsg_ = new PaintBox(this);
    piMsg_->setObjectName("piMsg");
    piMsg_->setGeometry(32, 90, 329, 17);
    piMsg_->clearBrush = true;  // text drawn on it has no background
    prProgress_ = new QProgressBar(this);
    prProgress_->setObjectName("prProgress");
    prProgress_->setGeometry(32, 114, 329, 25);
    prProgress_->setTextVisible(false);
    progressWindow_ = platform::ui::registerWindow(
        [this](unsigned message, platform::ui::MessageParam wParam, platform::ui::MessageParam lParam) {
            // lParam packs both ends of the range, the minimum in the low 16 bits and the maximum
            // in the next 16: 0x00640000 sets 0 to 100.
            if (message == kSetRange)
                prProgress_->setRange(static_cast<int>(lParam & 0xFFFF),
                                      static_cast<int>((lParam >> 16) & 0xFFFF));
            // QProgressBar ignores a value outside its range, so a wider range has to be set
            // before the position.
            if (message == kSetPosition) prProgress_->setValue(static_cast<int>(wParam));
            return platform::ui::MessageResult{0};
        },
        prProgress_);
    finishConstruction();
    LoadFormSkin("ProgressForm");
}

TPrgsForm::~TPrgsForm() {
    // The handler captures this and must not be called once the form is gone.
    platform::ui::unregisterWindow(progressWindow_);
}

}  // namespace lexpad
