/*
 * Builds a small dialog with two checkboxes and passes the ticked ones to the player window. The
 * constructor makes the widgets, registers the button handlers by name, loads the skin and ticks
 * both boxes. OK refuses an empty choice; otherwise it closes the dialog and calls the host, if
 * SetCallingForm has set one.
 */
#include "lesson/dialogs/wordsummarymodeform.h"

#include <QLabel>

#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"

namespace lessondialogs {

namespace {

using platform::msg;

}  // namespace

WordSummaryModeForm::WordSummaryModeForm(QWidget* parent) : SkinnedDialog(parent, "WordSummaryModeForm") {
    setWindowTitle(msg("Corvane英语"));
    auto* heading = new QLabel(msg("词句联动模式"), this);
    heading->setObjectName("lbBookName");
    heading->setStyleSheet("font-weight: bold;");
    heading->setGeometry(20, 38, 200, 22);
    const struct {
        const char* tag;
        const char* label;
        int index, y;
    } boxes[] = {{"Keywords", "联动关键词", 0, 72}, {"Newwords", "联动生词", 1, 100}};
    for (const auto& b : boxes) {
        auto* image = new SkinImage("ImgCheckbox", b.tag, SkinImage::Kind::CheckBox, this, b.index);
        image->resize(16, 16);
        image->move(30, b.y + 2);
        auto* label = new QLabel(msg(b.label), this);
        label->setObjectName("lbCheckbox");
        // The same number as the checkbox image of its row: 0 for Keywords, 1 for Newwords.
        label->setProperty("Index", b.index);
        label->move(52, b.y);
        label->adjustSize();
    }
    auto* info = new QLabel(msg("请注意：词句联动是从当前句开始的"), this);
    info->setObjectName("lbInfo");
    info->setGeometry(20, 130, 260, 22);
    addButton("btOk", msg("确定"), 80, 166, 86);
    addButton("btCancel", msg("取消"), 182, 166, 86);
    procedures().add(
        {{"btOk_click", [this] { btOk_click(); }}, {"btCancel_Click", [this] { btCancel_Click(); }}});
    loadSkin(294, 210);
    checkboxes().SelectButton("Newwords", true);
    checkboxes().SelectButton("Keywords", true);
    comFunctions::CenterForm(this);
}

void WordSummaryModeForm::btOk_click() {
    const bool keywords = checkboxes().IsSelected("Keywords"), newwords = checkboxes().IsSelected("Newwords");
    if (!keywords && !newwords) {
        platform::ui::messageBox(msg("关键词和生词都不联动是不合理的。"), vtrmain::g_szAppTitle,
                                 platform::ui::MessageButtons::Ok, this);
        return;
    }
    // The host and both choices are held in locals, so nothing after close() reads the dialog,
    // even if closing destroys it. With only Newwords ticked the call is WordSummary(0, -1).
    PlayerDialogHost* host = host_;
    close();
    if (host) host->WordSummary(keywords ? -1 : 0, newwords ? -1 : 0);
}

}  // namespace lessondialogs
