// The lesson player's smaller launchers: excerpts of the current sentence (for
// the listening reviewer or the sibling sentence product), its comment editor,
// printing, finding text, the tools menu and the display options.
#include <QCursor>
#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <system_error>

#include "lesson/dialogs/choice_dialogs.h"
#include "lesson/dialogs/displaysettingform.h"
#include "lesson/playlessonexform.h"
#include "platform/print.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "platform/web/webpane.h"
#include "player/excerpt_reminders.h"
#include "player/excerpts.h"
#include "player/newsavesegform.h"
#include "player/panes/lesson_panes.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/unwritten_file.h"
#include "ui/handoff/sentence_product.h"
#include "ui/windows/menuform.h"
#include "ui/windows/modal.h"

namespace lesson {

namespace {

using platform::msg;

// Only an explicit Yes counts as agreement; every other answer comes back as false, so a caller
// can treat it as a refusal.
bool asks(const QString& text, QWidget* parent) {
    return platform::ui::messageBox(text, vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo,
                                    parent) == platform::ui::kAnswerYes;
}

}  // namespace

// --- Excerpts ---------------------------------------------------------------------

void PlayLessonExForm::btDigest_Click() {
    const player::PlayerState& s = state();
    // The lesson's title (its title record's text), else the book's name.
    const LessonPageText& l = *lesson_;
    // When the file name stands in, completeBaseName() drops only the last suffix: "unit.3.dat"
    // gives "unit.3".
    const QString title =
        l.state().m_bLessonTitleFound
            ? bindings::pellow::bcSentence_GetChinese(l.state().m_hBook, core_->GetSentenceNoInAll(0))
            : QFileInfo(l.state().m_szBookFile).completeBaseName();
    // Sentences are counted from 0 inside the player and from 1 for the learner, so sentence 0 of
    // "Unit 3" is offered as "Unit 3 - 1".
    const QString name = title + " - " + QString::number(s.g_nCurSentenceNo + 1);
    // The status is read once, before the dialog. s refers to the live state, so testing it again
    // afterwards could break the pairing of the two pause presses.
    const bool idle = s.g_nPlayerStatus == player::kStatusIdle;
    if (!idle) core_->btPause_Click();
    player::NewSaveSegForm dialog(*this, name, false, this);
    vtrmain::runModal(&dialog);
    if (!idle) core_->btPause_Click();
}

// Tells the learner the reason itself, in the caller's words, so a caller only has to return on
// false. The sign of the number is tested first, which keeps a negative one away from the breaks.
bool PlayLessonExForm::currentEntryHasSound(const QString& refusal) {
    const int n = state().g_nCurSentenceNo;
    if (n >= 0 && core_->breaks().hasSound(n)) return true;
    message(refusal);
    return false;
}

void PlayLessonExForm::DigestSeg(const QString& name) {
    // A sentence without sound (a title, none current) has no clip to cut.
    if (!currentEntryHasSound(msg("当前句子没有声音，无法摘录"))) return;
    // The question comes up only when a segment of that name exists; without a Yes the method ends
    // before anything is written.
    if (QFileInfo::exists(QString::fromStdString(player::segmentFile(name, ".seg").string())) &&
        !asks(msg("叫这个名字的摘录段已存在，覆盖吗？"), this))
        return;
    const player::PlayerState& s = state();
    // The player's sentence number is not the book's record number. The bcSentence_ calls take the
    // record, while sound and positions go by the player's number.
    const int record = core_->GetSentenceNoInAll(s.g_nCurSentenceNo);
    std::optional<std::filesystem::path> unwritten;
    {
        // The inner block ends the busy cursor before any message appears, which is why the result
        // is declared outside it.
        platform::ui::BusyCursor busy;
        // The result is the path of a file that could not be written; an empty optional means
        // success. The excerpt's text is the English, a line break, then the Chinese.
        unwritten = player::writeWholeExcerpt(
            name, s.g_szMediaFile, player::currentExcerptSpan(*core_),
            bindings::pellow::bcSentence_GetPureEnglish(lesson_->state().m_hBook, record) + "\r\n" +
                bindings::pellow::bcSentence_GetChinese(lesson_->state().m_hBook, record));
    }
    // Nothing was kept to review.
    if (unwritten) {
        message(unwrittenFileMessage(msg("摘录段"), *unwritten));
        return;
    }
    player::remindOfReview("CorvaneRevlow", this);
}

// Copies the current sentence into the sibling product. The checks run from the general to the
// particular: product installed, sentence with sound, usable clip name, then the hand-off, which
// gets the clip-making step as a callback. Each failure ends with its own message and no reminder.
void PlayLessonExForm::DigestToPellow() {
    const QString folder = comFunctions::GetSentenceProductInstallPath();
    if (folder.isEmpty()) {
        message(msg("您没有安装《Pellow》软件，无法摘录"));
        return;
    }
    if (!currentEntryHasSound(msg("当前句子没有声音，无法摘录到《Pellow》软件"))) return;
    const player::PlayerState& s = state();
    const int n = s.g_nCurSentenceNo;
    const int slot = lesson_->state().m_hBook, record = core_->GetSentenceNoInAll(n);
    // The clip's name is made from the English text and may be empty; then the hand-off is not
    // called at all and the result counts as Stopped.
    const auto clip = player::clipNameFor(bindings::pellow::bcSentence_GetPureEnglish(slot, record));
    const std::filesystem::path install = comFunctions::NativePath(folder);
    namespace product = sentenceproduct;
    const product::HandOffText handed{bindings::pellow::bcSentence_GetMiddleEnglish(slot, record),
                                      bindings::pellow::bcSentence_GetChinese(slot, record),
                                      bindings::pellow::bcSentence_GetComment(slot, record), false};
    // The sentence's clip goes beside the product before it starts; without one nothing is handed on.
    const product::HandOffResult result =
        !clip ? product::HandOffResult::Stopped : product::handOff(install, handed, [&] {
            platform::ui::BusyCursor busy;
            std::error_code ignored;
            // A folder that is already there is no error. Other errors are dropped here because
            // the outcome is judged by the two sound calls below.
            std::filesystem::create_directories(install / "usersnd", ignored);
            const QString base = QString::fromStdString((install / "usersnd").string()) + "/" + *clip;
            // The two calls report success differently: 0 for the extraction, 1 for the encoding.
            // The fallbacks -1 and 0 are therefore chosen so that a call without a result counts
            // as failed. Encoding reads the WAV just made, so it runs only after a successful
            // extraction.
            return bindings::hxcomm::vcExtractMp3ToWav(s.g_szMediaFile, base + ".wav",
                                                       core_->GetSentenceStartPos(n),
                                                       core_->GetSentenceEndPos(n))
                           .value_or(-1) == 0 &&
                   bindings::hxcomm::vcEncodeWavToMp3(base + ".wav", base + ".mp3", 96).value_or(0) == 1;
        });
    if (result != product::HandOffResult::Started) {
        // Some results may have no message of their own; the general sentence then makes sure the
        // learner still hears of the failure.
        const QString why = product::handOffMessage(result, install);
        message(why.isEmpty() ? msg("句子没有能够摘录到《Pellow》软件。") : why);
        return;
    }
    player::remindOfSoundFolder(folder, this);
}

void PlayLessonExForm::EditCurSentenceComment() {
    lesson_->EditCurComment();
}

// --- Printing and finding -----------------------------------------------------------

void PlayLessonExForm::btPrint_Click() {
    const LessonPageText& l = *lesson_;
    // The mixed layout is tested first, so it prints the English pane whatever the two show flags
    // say. Unmixed, one visible language prints its own pane, both bring up the choice dialog, and
    // neither gives the message at the end.
    if (l.state().m_bEnglishChineseMix || (l.state().m_bShowEnglish && !l.state().m_bShowChinese))
        return PrintDoc("rbEnglish");
    if (l.state().m_bShowChinese && !l.state().m_bShowEnglish) return PrintDoc("rbChinese");
    if (l.state().m_bShowEnglish && l.state().m_bShowChinese) {
        lessondialogs::PrintModeForm dialog(this);
        dialog.SetCallingForm(this);
        vtrmain::runModal(&dialog);
        return;
    }
    message(msg("原文译文都不显示的时候不能进行打印"));
}

void PlayLessonExForm::PrintDoc(const QString& mode) {
    // A mode other than these two gives no pane. Without a pane nothing is printed and no message
    // is shown; the printer message is kept for a print that was tried and failed.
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
    if (lesson_->state().m_bEnglishChineseMix) dialog.HideSearchMode();
    vtrmain::runModal(&dialog);
    // Runs after the dialog has closed, so the search keeps its state between the presses made
    // while it is open.
    lesson_->resetSearch();
}

int PlayLessonExForm::SearchWord(const QString& mode, const QString& text, int wholeWord) {
    return lesson_->SearchWord(mode, text, wholeWord != 0);
}

// --- Tools menu and display options ---------------------------------------------------

void PlayLessonExForm::btTools_click() {
    // The menu form is shared by the whole program and may not be loaded, in which case the button
    // does nothing. Being shared, it gets its calling form, visible items and enabled states set
    // anew at each opening.
    MenuForm* menus = vtrmain::g_menuForm;
    if (!menus) return;
    menus->SetCallingForm(this);
    for (QAction* item : {menus->muSearch, menus->muPrint, menus->muZoomFont}) item->setVisible(true);
    // The two size items follow the window's own buttons, so the menu cannot offer a step that its
    // button refuses.
    menus->muLarger->setEnabled(isButtonEnabled("btLarger"));
    menus->muSmaller->setEnabled(isButtonEnabled("btSmaller"));
    // popup() returns without waiting for a choice, so everything the menu needs has to be set
    // before this call.
    menus->muTools->popup(QCursor::pos());
}

void PlayLessonExForm::btSettings_click() {
    btSetting_Click();
}

void PlayLessonExForm::btSetting_Click() {
    // A paused player is refused too: only the idle status passes, as the message explains.
    if (state().g_nPlayerStatus != player::kStatusIdle) {
        message(
            msg("只有在静止状态下才能进行设置，在暂停、播放、复读状态下都不能设置字体。\r\n"
                "请先按停止键切换到静止状态。"));
        return;
    }
    lessondialogs::DisplaySettingForm dialog(this);
    // The dialog is narrowed down and given its calling form before it is run, since runModal()
    // comes back only when it has closed.
    dialog.OnlyFont();
    dialog.hideCommentColour();
    dialog.SetCallingForm(this);
    vtrmain::runModal(&dialog);
}

}  // namespace lesson
