// The main window's sentence work: the strip's presses that choose a sentence,
// splitting and merging by hand, clearing and saving the breaks, the sentence
// and tools menus, and the dialogs they open (splitting at silences, the
// sentence list, bookmarks and options).
#include <QCursor>
#include <QListWidget>

#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/dialogs/autoform.h"
#include "player/dialogs/bookmarkforms.h"
#include "player/dialogs/sentencelistform.h"
#include "player/dialogs/settingform.h"
#include "player/main/playfileexform.h"
#include "player/main/sentence_editing.h"
#include "player/panes/lesson_text.h"
#include "player/waveform/wave_graph_pane.h"
#include "sentence_file.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/globals.h"
#include "ui/core/unwritten_file.h"
#include "ui/windows/menuform.h"
#include "ui/windows/modal.h"

using namespace player;

namespace {

using platform::msg;

constexpr int kMaxBookmarks = 20;

}  // namespace

// --- Presses on the strip ------------------------------------------------------

void PlayFileExForm::sentenceAtPress(int pos, PressOrigin) {
    // With no sentences there is nothing to choose, so the press leaves the list and the label as
    // they were.
    PlayerState& s = state();
    if (s.g_nSentenceCount <= 0) return;
    const int n = core_->GetSentenceNoFromCertainPos(pos);
    // A negative number means no sentence was found at the position. The current one then stays,
    // and the label and the list are still set from it.
    if (n >= 0) s.g_nCurSentenceNo = n;
    showCurrentSentenceNumber();
    SetLsSentence(s.g_nCurSentenceNo);
}

// Scales the head's pixel to the stretch of the medium that the strip shows, then adds where that
// stretch starts. With a width of 800, the head at 200, a window length of 60000 and a start of
// 120000, the result is 15000 + 120000 = 135000. The double keeps the division from truncating to
// 0, and a strip without width gives the window's start instead of dividing by zero.
int PlayFileExForm::tapeHeadPosition() const {
    const WaveformWindow& w = core_->waveWindow();
    const int width = strip_->waveGraph()->width();
    if (width <= 0) return w.m_nWindowStartPos;
    return cvn::roundHalfEven(double(strip_->waveGraph()->headX()) / width * w.m_nWindowLen) +
           w.m_nWindowStartPos;
}

// --- Editing the breaks ----------------------------------------------------------

void PlayFileExForm::breaksChanged() {
    // Any value but 0 counts as unsaved; saveSentenceBreaks sets it back to 0 once the file is
    // written.
    state().g_nSentenceDirty = -1;
    if (MenuForm* menus = vtrmain::g_menuForm) menus->muSaveSentence->setEnabled(true);
}

void PlayFileExForm::btSeperate_Click() {
    PlayerState& s = state();
    if (sentence_editing::atCapacity(s)) {
        // The room left for hand splits is 200 sentences.
        message(
            msg("您手工增加的句子不能超过%1个。现在已不能再增加句子了。").arg(sentence_editing::kSplitRoom));
        return;
    }
    // A negative result ends the click before the list is refilled or the breaks are marked
    // unsaved.
    if (sentence_editing::SeperateSentence(s, s.g_nCurPos) < 0) return;
    FillSentenceList();
    core_->DuplicateSentenceInfo();
    // The list must be refilled before this, so that the row to select exists.
    SetLsSentence(s.g_nCurSentenceNo);
    showCurrentSentenceNumber();
    strip_->repaint(PlayerPane::WaveGraph);
    strip_->repaint(PlayerPane::Marks);
    breaksChanged();
}

void PlayFileExForm::btMergeForward_Click() {
    PlayerState& s = state();
    // With 3 sentences a merge leaves 2; with 2 it is refused. Joining everything into one is left
    // to btClearAllSentence_Click, which asks first.
    if (s.g_nSentenceCount <= 2) return message(msg("不能再合并，至少得留下2个句子。"));
    if (s.g_nCurSentenceNo >= s.g_nSentenceCount - 1)
        return message(msg("当前句子是最末尾一句，无法再向前合并。"));
    // MergeSentence is given the later sentence of the pair. With sentence 3 current, merging
    // forward passes 4 to join 3 and 4, while btMergeBackward_Click passes 3 to join 2 and 3.
    sentence_editing::MergeSentence(s, s.g_nCurSentenceNo + 1);
    HandleMarkThings();
    breaksChanged();
}

void PlayFileExForm::btMergeBackward_Click() {
    PlayerState& s = state();
    if (s.g_nSentenceCount <= 2) return message(msg("不能再合并，至少得留下2个句子。"));
    // Sentence 0 has none before it to be joined to.
    if (s.g_nCurSentenceNo == 0) return message(msg("第一个句子无法向后合并"));
    sentence_editing::MergeSentence(s, s.g_nCurSentenceNo);
    HandleMarkThings();
    breaksChanged();
}

void PlayFileExForm::btClearAllSentence_Click() {
    if (platform::ui::messageBox(msg("真的要删除所有断句信息，把整个文件当作一个句子吗?"),
                                 vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo,
                                 this) != platform::ui::kAnswerYes)
        return;
    // The breaks change first, because the copy, the list and the strip are all refreshed from
    // them.
    sentence_editing::makeOneSentence(state());
    core_->DuplicateSentenceInfo();
    FillSentenceList();
    lsSentence.select(0);  // runs lsSentence_Click: the position goes to 0
    showCurrentSentenceNumber();
    strip_->repaint(PlayerPane::Marks);
    strip_->repaint(PlayerPane::WaveGraph);
    breaksChanged();
    // These need at least two sentences to be of use; HandleMarkThings enables them again by the
    // same rule.
    for (const char* tag : {"btAutoRepeat", "btRepeatSentence", "btPlaySentence", "lsSentence"})
        enableButton(tag, false);
}

void PlayFileExForm::btSaveSentenceInfo_Click() {
    // A failed save returns here, so the menu item stays enabled for another try. Unchanged breaks
    // skip the writing and only disable the item.
    if (state().g_nSentenceDirty != 0 && !saveSentenceBreaks()) return;
    if (MenuForm* menus = vtrmain::g_menuForm) menus->muSaveSentence->setEnabled(false);
}

bool PlayFileExForm::saveSentenceBreaks() {
    PlayerState& s = state();
    // The bookmarks are handed to the writer through a cast below, so the block in memory must
    // have the size of the block in the file. A changed layout stops the build here instead of
    // spoiling files.
    static_assert(sizeof(BookmarkBlock) == cvn::recording::kBookmarkBlockBytes);
    const QString file = sentenceFilePath(s.g_szMediaFile);
    // The writer itself, not the library's export, so that a file that could not
    // be written (read-only folder, full disk, a folder in its place) is known:
    // the old file stays and the breaks stay unsaved.
    if (!cvn::recording::writeSentenceFile(
            bindings::toAnsi(file), s.g_anSentenceStart.data(), s.g_nSentenceCount,
            reinterpret_cast<const cvn::recording::BookmarkRecord*>(s.g_aBookmarks.data()))) {
        message(unwrittenFileMessage(msg("断点和书签"), file));
        return false;
    }
    // Cleared only after a successful write, so that a failure still counts as unsaved changes.
    s.g_nSentenceDirty = 0;
    return true;
}

// Brings the core's copy, the list, the label, the strip and the buttons in line with the breaks
// in the state. It doesn't mark them unsaved; a caller that changed them calls breaksChanged
// itself.
void PlayFileExForm::HandleMarkThings() {
    PlayerState& s = state();
    core_->DuplicateSentenceInfo();
    FillSentenceList();
    SetLsSentence(s.g_nCurSentenceNo);
    showCurrentSentenceNumber();
    strip_->repaint(PlayerPane::WaveGraph);
    strip_->repaint(PlayerPane::Marks);
    const bool several = s.g_nSentenceCount >= 2;
    for (const char* tag : {"btAutoRepeat", "btRepeatSentence", "btPlaySentence", "lsSentence"})
        enableButton(tag, several);
}

// --- Splitting at silences -------------------------------------------------------

void PlayFileExForm::btMakeSentence_Click() {
    PlayerState& s = state();
    if (!s.g_bDigestReady || m_hDigest < 1) return message(msg("没有波形图，不能自动断句."));
    // The flag and autoForm_ are both set before the dialog runs, since previewEnded needs both to
    // pass the end of a preview on to it.
    s.g_bAutoFormOpen = -1;
    AutoForm dialog(*this);
    autoForm_ = &dialog;
    dialog.SetDigestFileHandle(m_hDigest);
    vtrmain::runModal(&dialog);
    s.g_bAutoFormOpen = 0;
    // Runs however the dialog ended. After a split it also does what applyAutoSplit leaves out:
    // repainting the strip and enabling the sentence buttons.
    HandleMarkThings();
}

void PlayFileExForm::applyAutoSplit(const std::vector<int>& starts) {
    PlayerState& s = state();
    // The breaks are replaced first, as the sentence count copied below must be the new one.
    sentence_editing::replaceBreaks(s, starts);
    s.g_nFirstSentenceNo = 0;
    s.g_nLessonSentenceNum = s.g_nSentenceCount;
    core_->DuplicateSentenceInfo();
    FillSentenceList();
    lsSentence.select(0);
    lsSentence.setEnabled(true);
    s.g_nCurSentenceNo = 0;
    showCurrentSentenceNumber();
    breaksChanged();
}

// Each dialog lives on the stack of the method that opened it. The QPointer turns null when it is
// destroyed, so a late preview end can't reach a dead dialog.
void PlayFileExForm::previewEnded() {
    if (state().g_bAutoFormOpen && autoForm_) autoForm_->previewEnded();
    if (state().g_bBookMarkFormOpen && bookMarkForm_) bookMarkForm_->EnableAllButtons();
}

// --- Sentence list and bookmarks -------------------------------------------------

SentenceListOwner PlayFileExForm::sentenceListOwner() {
    // The callbacks hold this window's pointer, so the window must outlive whoever keeps them.
    return {[this](int n) { return GetSentenceStartPos(n); }, [this](int n) { return GetSentenceEndPos(n); },
            [this](int n) { JumpToSentence(n); }};
}

void PlayFileExForm::listSentences() {
    SentenceListForm dialog(state().g_szMediaFile, this);
    dialog.SetCallingForm(sentenceListOwner());
    dialog.fill(core_->breaks(), state(), lesson_->state().m_anSentenceMark);
    // Comes after fill, because a row can only be made current once it exists.
    dialog.lsSentence->setCurrentRow(state().g_nCurSentenceNo);
    vtrmain::runModal(&dialog);
}

void PlayFileExForm::btPutBookMark_Click() {
    PlayerState& s = state();
    // A count that can't be had is taken as 0 and doesn't block adding. With 19 bookmarks another
    // may be added, with 20 it is refused.
    if (bindings::qbsupervtr::vcGetTotalBookMarks(s.g_aBookmarks.data()).value_or(0) >= kMaxBookmarks)
        return message(msg("书签最多只能有 ") + QString::number(kMaxBookmarks) + msg("个"));
    // Taken once, before the dialog opens, so the bookmark keeps this position even if the head
    // moves meanwhile.
    const int position = tapeHeadPosition();
    if (position == 0) return message(msg("文件开头没有必要设书签。"));
    AddBookMarkForm dialog(*this, position);
    vtrmain::runModal(&dialog);
}

void PlayFileExForm::btManageBookMark_Click() {
    PlayerState& s = state();
    s.g_bBookMarkFormOpen = -1;
    BookMarkForm dialog(*this);
    bookMarkForm_ = &dialog;
    // An empty list never shows the dialog; both branches go on to reset the flag below.
    if (dialog.fillList() > 0) {
        dialog.lsBookMark->setCurrentRow(0);
        vtrmain::runModal(&dialog);
    } else {
        message(msg("您还没有给这个文件设过书签"));
    }
    s.g_bBookMarkFormOpen = 0;
}

// --- Menus and options -----------------------------------------------------------

void PlayFileExForm::btManageSentence_click() {
    MenuForm* menus = vtrmain::g_menuForm;
    if (!menus) return;
    // The menu form is shared through a global, so it is told which window its items act for
    // before it pops up.
    menus->SetCallingForm(this);
    menus->muAutoSentence->setVisible(state().g_nFileType != kTypeVideo);
    menus->muSentence->popup(QCursor::pos());
}

void PlayFileExForm::btTools_click() {
    MenuForm* menus = vtrmain::g_menuForm;
    if (!menus) return;
    menus->SetCallingForm(this);
    // Visibility lasts from one popup to the next, so it is set at each opening.
    menus->muSettings->setVisible(true);
    for (QAction* item : {menus->muSearch, menus->muPrint, menus->muZoomFont}) item->setVisible(false);
    menus->muLarger->setEnabled(isButtonEnabled("btLarger"));
    menus->muSmaller->setEnabled(isButtonEnabled("btSmaller"));
    menus->muTools->popup(QCursor::pos());
}

void PlayFileExForm::btSettings_click() {
    SettingForm dialog(state(), this);
    vtrmain::runModal(&dialog);
}
