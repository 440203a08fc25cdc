/*
 * Two skinned dialogs work on the bookmark block held in the player state. One adds a named
 * bookmark at a position fixed when the dialog is built; the other lists the bookmarks and acts on
 * the selected row. Neither keeps a copy: g_aBookmarks goes straight to the binding calls, and the
 * host is told of a change through breaksChanged(). A list row doubles as the bookmark index in
 * those calls, so the list has to be refilled after a deletion. The constructor leaves the list
 * empty; fillList() fills it.
 */
#include "bookmarkforms.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listbox.h"
#include "platform/utf8_text.h"
#include "player/core/player_core.h"
#include "player/dialogs/sentence_dialog_host.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"

namespace {

using platform::msg;

// A bookmark's name holds at most 10 bytes (12 with its NUL, as stored).
constexpr int kNameBytes = 10;

// Returns void so that a slot can show the message and leave in one return statement.
void tell(const char* text, QWidget* parent) {
    platform::ui::messageBox(msg(text), vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, parent);
}

}  // namespace

AddBookMarkForm::AddBookMarkForm(SentenceDialogHost& owner, int position)
    : SkinnedDialog(owner.dialogParent(), "AddBookMarkForm"), owner_(owner) {
    setProperty("Tag", QString::number(position));
    auto* title = new QLabel(msg("书签命名"), this);
    title->setStyleSheet("font-weight: bold;");
    title->setGeometry(20, 36, 200, 22);
    auto* prompt = new QLabel(msg("为了好忆，请给书签起个名字："), this);
    prompt->setGeometry(20, 66, 280, 22);
    teName = new QLineEdit(this);
    teName->setObjectName("teName");
    teName->setGeometry(20, 92, 280, 26);
    addButton("btOk", msg("确定"), 128, 132, 80);
    addButton("btCancel", msg("取消"), 220, 132, 80);
    procedures().add(
        {{"btOk_click", [this] { btOk_click(); }}, {"btCancel_Click", [this] { btCancel_Click(); }}});
    loadSkin(320, 176);
    comFunctions::CenterForm(this);
}

// A refused name leaves the dialog open with the text untouched. Five Chinese characters of two
// bytes each make 10 bytes and pass; one more blank makes 11 and is refused. If the length call
// gives no value, 11 stands in for it, so an unmeasured name is refused too.
void AddBookMarkForm::btOk_click() {
    const QString typed = teName->text();
    if (typed.trimmed().isEmpty()) return tell("您还没有输入名字呢.", this);
    // Counted as typed, blanks included, in the ANSI code page.
    if (bindings::hxcomm::vcStrlen(typed).value_or(kNameBytes + 1) > kNameBytes)
        return tell("名字不要超过5个汉字字符或10个英文字母", this);
    player::PlayerState& s = owner_.state();
    // The position comes back from the Tag as a number. The name is stored trimmed, although it
    // was measured with its blanks.
    bindings::qbsupervtr::vcAddBookMark(property("Tag").toString().toInt(), typed.trimmed(),
                                        s.g_aBookmarks.data());
    owner_.breaksChanged();
    close();
}

// The return position is read here, before any preview can move the player. It comes from the
// parameter and not from owner_, because m_nReturnPos is declared first and so is initialised
// before owner_.
BookMarkForm::BookMarkForm(SentenceDialogHost& owner)
    : SkinnedDialog(owner.dialogParent(), "BookMarkForm"),
      m_nReturnPos(owner.state().g_nCurPos),
      owner_(owner) {
    auto* title = new QLabel(msg("书签命名"), this);
    title->setStyleSheet("font-weight: bold;");
    title->setGeometry(20, 36, 200, 22);
    lsBookMark = new QListWidget(this);
    lsBookMark->setObjectName("lsBookMark");
    lsBookMark->setGeometry(20, 62, 220, 220);
    connect(lsBookMark, &QListWidget::itemDoubleClicked, this, &BookMarkForm::btGoto_Click);
    // The fill call takes this number in place of the widget.
    listHandle_ = platform::ui::registerListBox(lsBookMark);
    const struct {
        const char* tag;
        const char* caption;
    } buttons[] = {{"btGoto", "转到"},
                   {"btPreview", "预览"},
                   {"btDelete", "删除"},
                   {"btDeleteAll", "全部删除"},
                   {"btExit", "退出"}};
    int top = 62;
    for (const auto& b : buttons) {
        addButton(b.tag, msg(b.caption), 252, top, 88);
        top += 40;
    }
    procedures().add({{"btGoto_Click", [this] { btGoto_Click(); }},
                      {"btPreview_Click", [this] { btPreview_Click(); }},
                      {"btDelete_Click", [this] { btDelete_Click(); }},
                      {"btDeleteAll_Click", [this] { btDeleteAll_Click(); }},
                      {"btExit_click", [this] { btExit_click(); }},
                      {"btWinClose_click", [this] { btWinClose_click(); }}});
    loadSkin(360, 300);
    comFunctions::CenterForm(this);
}

// Clearing also drops the selection, so a caller that wants a current row sets it afterwards. A
// fill call without a value counts as 0 lines.
int BookMarkForm::fillList() {
    lsBookMark->clear();
    player::PlayerState& s = owner_.state();
    return bindings::qbsupervtr::vcFillBookMarkList(listHandle_, s.g_nFileLength, s.g_aBookmarks.data())
        .value_or(0);
}

// The sentence number is stored before the host's list and status text are updated, and the panes
// are repainted last, when sentence and position both stand at the new place.
void BookMarkForm::goTo(int position) {
    player::PlayerCore& core = owner_.core();
    player::PlayerState& s = core.state();
    s.g_nCurSentenceNo =
        vtrmain::GetSentenceNoAtPos(s.g_anSentenceStart, s.g_nSentenceCount, s.g_nFileLength, position);
    owner_.SetLsSentence(s.g_nCurSentenceNo);
    owner_.showCurrentSentenceNumber();
    core.MoveTapeHead(position);
    core.SetCurrentPos(position);
    core.view().repaint(player::PlayerPane::Marks);
    core.view().repaint(player::PlayerPane::Ruler);
    core.view().repaint(player::PlayerPane::WholeFile);
}

void BookMarkForm::btGoto_Click() {
    const int row = lsBookMark->currentRow();
    if (row < 0) return;
    // Without a value from the lookup the window goes to position 0.
    goTo(bindings::qbsupervtr::vcGetBookMarkTime(row, owner_.state().g_aBookmarks.data()).value_or(0));
    close();
}

// Only the position goes back; bookmarks deleted in this dialog stay deleted.
void BookMarkForm::btExit_click() {
    goTo(m_nReturnPos);
    close();
}

// The list is switched along with the buttons, since a double click on it would otherwise jump in
// the middle of a preview.
void BookMarkForm::enablePreviewButtons(bool enabled) {
    for (const char* tag : {"btPreview", "btDelete", "btExit", "btGoto", "btDeleteAll"})
        skin().EnableButton(tag, enabled);
    lsBookMark->setEnabled(enabled);
}

void BookMarkForm::EnableAllButtons() {
    enablePreviewButtons(true);
}

void BookMarkForm::btPreview_Click() {
    const int row = lsBookMark->currentRow();
    if (row < 0) return;
    player::PlayerCore& core = owner_.core();
    const int position =
        bindings::qbsupervtr::vcGetBookMarkTime(row, core.state().g_aBookmarks.data()).value_or(0);
    core.media().setPositionMs(position);
    // Disabled before the preview starts, so that an EnableAllButtons() call coming from its end
    // is not undone here.
    enablePreviewButtons(false);
    core.Preview(position);
    // No preview started (length 0, or too near the end): the buttons answer at once.
    if (core.state().g_nPlayerStatus != player::kStatusPreview) EnableAllButtons();
}

void BookMarkForm::btDelete_Click() {
    const int row = lsBookMark->currentRow();
    if (row < 0) return;
    player::PlayerState& s = owner_.state();
    owner_.breaksChanged();
    bindings::qbsupervtr::vcDeleteBookMark(s.g_aBookmarks.data(), row);
    // Rows shift after a deletion, hence the refill. With three bookmarks, deleting row 2 leaves
    // two lines and selects row 0.
    if (fillList() > 0) {
        lsBookMark->setCurrentRow(0);
        return;
    }
    for (const char* tag : {"btDelete", "btPreview", "btGoto"}) skin().EnableButton(tag, false);
}

// Needs no selected row. Exit stays enabled, while the three buttons that act on a row are
// switched off.
void BookMarkForm::btDeleteAll_Click() {
    player::PlayerState& s = owner_.state();
    owner_.breaksChanged();
    bindings::qbsupervtr::vcDeleteAllBookMark(s.g_aBookmarks.data());
    lsBookMark->clear();
    for (const char* tag : {"btDelete", "btPreview", "btGoto"}) skin().EnableButton(tag, false);
}
