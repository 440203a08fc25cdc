// The lesson player's smaller launchers: the current sentence's comment editor,
// printing, finding text, the tools menu and the display options.
#include <QCursor>

#include "lesson/dialogs/choice_dialogs.h"
#include "lesson/dialogs/displaysettingform.h"
#include "lesson/playlessonexform.h"
#include "platform/print.h"
#include "platform/utf8_text.h"
#include "platform/web/webpane.h"
#include "player/panes/lesson_panes.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/windows/menuform.h"
#include "ui/windows/modal.h"

namespace lesson {

namespace {

using platform::msg;

}  // namespace

void PlayLessonExForm::EditCurSentenceComment() {
    lesson_->EditCurComment();
}

// --- Printing and finding -----------------------------------------------------------

void PlayLessonExForm::btPrint_Click() {
    const LessonPageText& l = *lesson_;
    if (l.m_bEnglishChineseMix || (l.m_bShowEnglish && !l.m_bShowChinese)) return PrintDoc("rbEnglish");
    if (l.m_bShowChinese && !l.m_bShowEnglish) return PrintDoc("rbChinese");
    if (l.m_bShowEnglish && l.m_bShowChinese) {
        lessondialogs::PrintModeForm dialog(this);
        dialog.SetCallingForm(this);
        vtrmain::runModal(&dialog);
        return;
    }
    message(msg("原文译文都不显示的时候不能进行打印"));
}

void PlayLessonExForm::PrintDoc(const QString& mode) {
    platform::web::WebPane* pane = mode == "rbEnglish"   ? wbScript_->englishPane()
                                   : mode == "rbChinese" ? wbScript_->chinesePane()
                                                         : nullptr;
    if (pane && !platform::print::printPane(*pane))
        message(msg("打印没有成功：请检查打印机是否已经连接并设为默认打印机。"));
}

void PlayLessonExForm::btSearch_click() {
    lessondialogs::SearchForm dialog(this);
    dialog.move(pos());
    dialog.SetCallingForm(this);
    if (lesson_->m_bEnglishChineseMix) dialog.HideSearchMode();
    vtrmain::runModal(&dialog);
    lesson_->resetSearch();
}

int PlayLessonExForm::SearchWord(const QString& mode, const QString& text, int wholeWord) {
    return lesson_->SearchWord(mode, text, wholeWord != 0);
}

// --- Tools menu and display options ---------------------------------------------------

void PlayLessonExForm::btTools_click() {
    MenuForm* menus = vtrmain::g_menuForm;
    if (!menus) return;
    menus->SetCallingForm(this);
    for (QAction* item : {menus->muSearch, menus->muPrint, menus->muZoomFont}) item->setVisible(true);
    menus->muLarger->setEnabled(isButtonEnabled("btLarger"));
    menus->muSmaller->setEnabled(isButtonEnabled("btSmaller"));
    menus->muTools->popup(QCursor::pos());
}

void PlayLessonExForm::btSettings_click() {
    btSetting_Click();
}

void PlayLessonExForm::btSetting_Click() {
    if (state().g_nPlayerStatus != player::kStatusIdle) {
        message(
            msg("只有在静止状态下才能进行设置，在暂停、播放、复读状态下都不能设置字体。\r\n"
                "请先按停止键切换到静止状态。"));
        return;
    }
    lessondialogs::DisplaySettingForm dialog(this);
    dialog.OnlyFont();
    dialog.hideCommentColour();
    dialog.SetCallingForm(this);
    vtrmain::runModal(&dialog);
}

}  // namespace lesson
