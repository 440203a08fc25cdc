/*
 * Opens the player's print, search, settings, recitation and word-linkage dialogs and is the
 * object they call back. A button handler builds its dialog on the stack, gives it this host
 * through SetCallingForm and runs it modally, so the host must be set before runModal. Printing
 * uses the window's panes and searching its lesson text; the other requests go on to the window
 * unchanged. Refusals and print failures reach the learner through tell_.
 */
#include "lesson/lesson_dialog_host.h"

#include "lesson/dialogs/choice_dialogs.h"
#include "lesson/dialogs/displaysettingform.h"
#include "lesson/dialogs/wordsummarymodeform.h"
#include "lesson/playlessonexform.h"
#include "platform/print.h"
#include "platform/utf8_text.h"
#include "platform/web/webpane.h"
#include "player/panes/lesson_panes.h"
#include "ui/windows/modal.h"

namespace lesson {

namespace {

using platform::msg;

}  // namespace

LessonDialogHost::LessonDialogHost(PlayLessonExForm& window, std::function<void(const QString&)> tell)
    : window_(window), tell_(std::move(tell)) {}

void LessonDialogHost::btPrint_Click() {
    const LessonPageText& l = window_.lesson();
    // The mixed layout is tested first, so it prints the English pane whichever languages are
    // switched on, even with both off.
    if (l.state().m_bEnglishChineseMix || (l.state().m_bShowEnglish && !l.state().m_bShowChinese))
        return PrintDoc("rbEnglish");
    if (l.state().m_bShowChinese && !l.state().m_bShowEnglish) return PrintDoc("rbChinese");
    // Only two separate panes, both shown, leave a choice to the learner; the dialog then comes
    // back through PrintDoc.
    if (l.state().m_bShowEnglish && l.state().m_bShowChinese) {
        lessondialogs::PrintModeForm dialog(&window_);
        dialog.SetCallingForm(this);
        vtrmain::runModal(&dialog);
        return;
    }
    tell_(msg("原文译文都不显示的时候不能进行打印"));
}

void LessonDialogHost::PrintDoc(const QString& mode) {
    // A mode other than these two gives no pane, and then nothing is printed and no message
    // appears.
    platform::web::WebPane* pane = mode == "rbEnglish"   ? window_.scriptPane()->englishPane()
                                   : mode == "rbChinese" ? window_.scriptPane()->chinesePane()
                                                         : nullptr;
    if (pane && !platform::print::printPane(*pane))
        tell_(msg("打印没有成功：请检查打印机是否已经连接并设为默认打印机。"));
}

void LessonDialogHost::btSearch_click() {
    lessondialogs::SearchForm dialog(&window_);
    dialog.move(window_.pos());
    dialog.SetCallingForm(this);
    if (window_.lesson().state().m_bEnglishChineseMix) dialog.HideSearchMode();
    vtrmain::runModal(&dialog);
    // The search is reset after the dialog has closed, however the learner left it, so the next
    // search doesn't go on from this one.
    window_.lesson().resetSearch();
}

int LessonDialogHost::SearchWord(const QString& mode, const QString& text, int wholeWord) {
    return window_.lesson().SearchWord(mode, text, wholeWord != 0);
}

void LessonDialogHost::btSetting_Click() {
    if (window_.state().g_nPlayerStatus != player::kStatusIdle) {
        tell_(
            msg("只有在静止状态下才能进行设置，在暂停、播放、复读状态下都不能设置字体。\r\n"
                "请先按停止键切换到静止状态。"));
        return;
    }
    lessondialogs::DisplaySettingForm dialog(&window_);
    dialog.OnlyFont();
    dialog.hideCommentColour();
    dialog.SetCallingForm(this);
    vtrmain::runModal(&dialog);
}

void LessonDialogHost::btThink_Click() {
    lessondialogs::ReciteModeForm dialog(&window_);
    dialog.SetCallingForm(this);
    vtrmain::runModal(&dialog);
}

void LessonDialogHost::btWordSummary_Click() {
    lessondialogs::WordSummaryModeForm dialog(&window_);
    dialog.SetCallingForm(this);
    vtrmain::runModal(&dialog);
}

void LessonDialogHost::ToRecite(const QString& mode) {
    window_.ToRecite(mode);
}

void LessonDialogHost::ClosePellowBookLesson() {
    window_.ClosePellowBookLesson();
}

void LessonDialogHost::OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                                    int onlyMarked) {
    window_.OpenLessonEx(book, lessonNo, regenerate, fillBlankStyle, onlyMarked);
}

void LessonDialogHost::WordSummary(int keywords, int newwords) {
    window_.WordSummary(keywords, newwords);
}

}  // namespace lesson
