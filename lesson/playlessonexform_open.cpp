// The lesson player's opening: the sound with its waveform digest, the lesson's
// book and pages, the display choices that show the same lesson again, and the
// word's sound.
#include <QFileInfo>

#include "lesson/playlessonexform.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "platform/web/webpane.h"
#include "player/dialogs/gendigestfileform.h"
#include "player/panes/lesson_panes.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/time_text.h"
#include "ui/skin/groups.h"

namespace lesson {

using namespace player;

namespace {

using platform::msg;

}  // namespace

// --- The sound --------------------------------------------------------------------------

int PlayLessonExForm::OpenSndFile(const QString& sound) {
    // Each path answers 1, a failed open included, so the result does not tell a caller whether
    // the sound opened.
    if (unloaded_) return 1;
    PlayerState& s = state();
    core_->SetABRepeatStatus(0);
    s.g_szMediaFile = sound;
    s.g_nFileType = soundTypeOf(sound);
    soundEndsEarly_ = false;
    bool opened = false;
    {
        platform::ui::BusyCursor busy;
        opened = core_->SetFileName(sound);
    }
    // Tested again because the window may have been unloaded while SetFileName ran. The block
    // above has ended by now, so the busy cursor is gone before the message box can appear.
    if (unloaded_) return 1;
    if (!opened) {
        // A sound that does not open: the learner is told and the main window comes back.
        message(msg("声音文件无法打开：") + sound);
        close();
        return 1;
    }
    s.g_nFileLength = core_->GetFileLength();
    // The digest is prepared from the full length, before 400 is taken off for the player. A
    // length of 60000 gives a digest for 60000 and a usable length of 59600; a length of 300
    // becomes 0, not a negative number.
    PrepareDigestFile();
    s.g_nFileLength = std::max(0, s.g_nFileLength - 400);
    s.g_nFileLengthAll = s.g_nFileLength;
    s.g_nSentenceDirty = 0;
    core_->FitWindowToMedium();
    showTotalLength();
    core_->SetStatus(kStatusIdle);
    for (PlayerPane pane :
         {PlayerPane::WaveGraph, PlayerPane::Marks, PlayerPane::WholeFile, PlayerPane::Ruler})
        strip_->repaint(pane);
    core_->followDecodedLength(digestLengthMs(s));
    // The window shows once its lesson's pages have been read.
    if (!isVisible()) prepareShowing();
    return 1;
}

void PlayLessonExForm::showTotalLength() {
    lbTotal_->setText(msg("总长度") + vtrmain::FormatTimeMmSsD(state().g_nFileLength));
    placeStatusLine();
}

// The shorter length already stands in g_nFileLength when this runs; it is copied to the other
// length, shown, and used to cut the entries. The flag remains until the next OpenSndFile, so that
// a lesson loaded later is cut in the same way.
void PlayLessonExForm::mediumShortened() {
    PlayerState& s = state();
    soundEndsEarly_ = true;
    s.g_nFileLengthAll = s.g_nFileLength;
    showTotalLength();
    core_->breaks().endSoundAt(s.g_nFileLength);
    strip_->repaint(PlayerPane::Ruler);
}

void PlayLessonExForm::PrepareDigestFile() {
    m_hDigest = prepareDigestFile(state(), this, state().g_nFileLength);
    // The drawer holds on to this handle, so btCloseFileClick must remove it before closing the
    // digest. Without a positive handle no drawer is set.
    if (m_hDigest > 0) strip_->setDigestDrawer(digestDrawer(m_hDigest));
    strip_->repaint(PlayerPane::WaveGraph);
}

// --- The lesson ---------------------------------------------------------------------------

void PlayLessonExForm::NotFormalLesson(int hasChinese) {
    LessonPageText& l = *lesson_;
    l.setLayoutFlag(panes::LayoutFlag::Comment, 0);
    m_bNotFormalLesson = -1;
    checkboxes_->HideButton("ckShowComment");
    checkboxes_->HideButton("ckMarkedOnly");
    // Flags here are -1 for true and 0 for false, so any nonzero argument is stored as -1.
    m_bHasChinese = hasChinese ? -1 : 0;
    if (hasChinese) return;
    // Without Chinese the choices are hidden but still set to agree with the layout flags: the
    // Chinese box and rbMix selected, Chinese and Mixed on. The flags take effect when
    // OpenLessonEx next writes the pages.
    checkboxes_->HideButton("ckShowChinese");
    checkboxes_->SelectButton("ckShowChinese", true);
    layoutRadios_->HideAll();
    layoutRadios_->SelectButton("rbMix");
    l.setLayoutFlag(panes::LayoutFlag::Mixed, -1);
    l.setLayoutFlag(panes::LayoutFlag::Chinese, -1);
}

// The display handlers call this with an empty book and -1 for the lesson number to show the
// present lesson again, with regenerate set so that the pages are rewritten.
void PlayLessonExForm::OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                                    int onlyMarked) {
    if (unloaded_) return;
    LessonPageText& l = *lesson_;
    PlayerState& s = state();
    const QString shownBook = book.isEmpty() ? l.state().m_szBookFile : book;
    lbCurFile_->setText(QFileInfo(shownBook).completeBaseName());
    // Must come before the load, which takes its book and lesson number from the lesson's state
    // and not from the arguments. The answer is the sentence to return to, if it is still usable.
    const int kept = l.chooseLesson(book, lessonNo, s.g_nCurSentenceNo);
    const int loaded = LoadPellowBookLessonEx(l.state().m_szBookFile, l.state().m_nLessonNo, regenerate,
                                              fillBlankStyle, onlyMarked);
    // Only -1 is reported and counts as not loaded. Even then the steps below run, so a sentence
    // is chosen and the status becomes idle.
    if (loaded == -1) message(msg("课文没有能够打开：") + QFileInfo(l.state().m_szBookFile).fileName());
    lessonLoaded_ = lessonLoaded_ || loaded != -1;
    l.ApplyLessonLook();
    l.forgetShownSentence();
    const int first = core_->GetFirstSndSentenceNo();
    // The range is tested before hasSound uses kept as an index. With the limit of 15001 the
    // highest number accepted is 15000. If kept is 12 and entry 12 has no sound, the first entry
    // with sound becomes current instead.
    if (kept >= 0 && kept < entryLimit() && core_->breaks().hasSound(kept)) {
        core_->SetCurSentenceEx(kept);
    } else if (first >= 0) {
        core_->SetCurSentenceEx(first);
    } else {
        // No entry has sound: none is current and the position is the sound's start.
        core_->SetCurSentenceTxt(-1);
        core_->SetCurrentPos(0);
        core_->MoveTapeHead(0);
    }
    core_->SetStatus(kStatusIdle);
}

int PlayLessonExForm::LoadPellowBookLessonEx(const QString& book, int lessonNo, int regenerate,
                                             int fillBlankStyle, int onlyMarked) {
    LessonPageText& l = *lesson_;
    PlayerState& s = state();
    const int result =
        l.LoadPellowBookLessonEx(book, lessonNo, regenerate != 0, fillBlankStyle, onlyMarked != 0, true);
    if (result == -1) return -1;
    // Without regenerate the sentence count and the entries' ends stay as they were.
    if (regenerate) {
        s.g_nLessonSentenceNum = l.state().m_nEntryCount;
        entriesLoaded();
        // The last entry ends with the sound when it has no end or one past it.
        auto& ends = core_->breaks().m_anSentenceEnd;
        const int last = s.g_nLessonSentenceNum - 1;
        // With a length of 59600, a last end of 60000 or -1 becomes 59600, while 58000 is left
        // alone. An empty lesson gives last = -1 and is skipped, as is a length of 0.
        if (last >= 0 && last < static_cast<int>(ends.size()) && s.g_nFileLength > 0) {
            int& end = ends[static_cast<std::size_t>(last)];
            if (end > s.g_nFileLength || end < 0) end = s.g_nFileLength;
        }
        // Loading has filled the entries anew, so the cut made by mediumShortened has to be
        // repeated on them.
        if (soundEndsEarly_) core_->breaks().endSoundAt(s.g_nFileLength);
    }
    // When a title was found it occupies entry 0, and searches such as
    // GetSentenceNoFromCertainPosEx start at entry 1.
    s.g_nFirstSentenceNo = l.state().m_bLessonTitleFound ? 1 : 0;
    strip_->repaint(PlayerPane::Marks);
    return result < 0 ? result : 1;
}

void PlayLessonExForm::ClosePellowBookLesson() {
    lesson_->ClosePellowBookLesson();
}

// --- Display choices ------------------------------------------------------------------------

void PlayLessonExForm::ImgCheckbox_MouseDown(const QString& tag) {
    LessonPageText& l = *lesson_;
    // The group has toggled the box already; a refused press puts it back.
    if (l.state().m_bReciting || (displayChangeNeedsIdle() && state().g_nPlayerStatus != kStatusIdle)) {
        checkboxes_->ChangeSelection(tag);
        message(l.state().m_bReciting ? msg("正在全文背诵的时候，不能改变显示的布局和设置")
                                      : msg("只有在静止的状态下，才能改变显示的布局和设置"));
        return;
    }
    core_->btStop_Click();
    core_->btStop_Click();
    const int on = checkboxes_->IsSelected(tag) ? -1 : 0;
    if (tag == "ckShowChinese")
        l.setLayoutFlag(panes::LayoutFlag::Chinese, on);
    else if (tag == "ckShowComment")
        l.setLayoutFlag(panes::LayoutFlag::Comment, on);
    else if (tag == "ckShowEnglish")
        l.setLayoutFlag(panes::LayoutFlag::English, on);
    else
        return;
    // The pages are written anew: the marks made since they were written are in the book.
    OpenLessonEx(QString(), -1, -1, vtrmain::g_nFillBlankStyle, displayMarkedOnly());
}

int PlayLessonExForm::displayMarkedOnly() const {
    return checkboxes_->IsSelected("ckMarkedOnly");
}

void PlayLessonExForm::ImgOpLayout_MouseDown(const QString& tag) {
    LessonPageText& l = *lesson_;
    if (l.state().m_bReciting) {
        // The radio group is set back from the layout flag, which a refused press has not touched.
        layoutRadios_->SelectButton(l.state().m_bEnglishChineseMix ? "rbMix" : "rbSeperate");
        message(msg("正在全文背诵的时候，不能改变显示的布局"));
        return;
    }
    core_->btStop_Click();
    core_->btStop_Click();
    layoutRadios_->SelectButton(tag);
    // Any tag other than rbMix means panes apart.
    l.setLayoutFlag(panes::LayoutFlag::Mixed, tag == "rbMix" ? -1 : 0);
    OpenLessonEx(QString(), -1, -1, vtrmain::g_nFillBlankStyle, checkboxes_->IsSelected("ckMarkedOnly"));
}

// The display fonts applied to the shown pages (no new pages): the English table,
// every Chinese sentence, every comment.
void PlayLessonExForm::SetEnglishFont() {
    const QString size = QString::number(vtrmain::g_dEnglishFontSize) + "pt";
    // Both panes can hold a table1. Chinese sentences get their font on their own elements, and an
    // element's own style overrides what it inherits from the table.
    for (platform::web::WebPane* pane : {wbScript_->englishPane(), wbScript_->chinesePane()})
        if (pane)
            pane->setElements({{"table1", "style.fontFamily", vtrmain::g_szEnglishFontName},
                               {"table1", "style.fontSize", size}});
}

namespace {

void setSentenceFonts(platform::web::WebPane* pane, const char* prefix, int first, int count,
                      const QString& family, const QString& size) {
    if (!pane) return;
    std::vector<platform::web::ElementChange> changes;
    // Ids are the prefix and the entry number, count excluded: "stc" with 0 and 3 gives stc0, stc1
    // and stc2. The changes are gathered first and go to the pane in one call.
    for (int n = std::max(first, 0); n < count; ++n) {
        const QString id = QString("%1%2").arg(prefix).arg(n);
        changes.push_back({id, "style.fontFamily", family});
        changes.push_back({id, "style.fontSize", size});
    }
    pane->setElements(changes);
}

}  // namespace

void PlayLessonExForm::SetChineseFont() {
    setSentenceFonts(wbScript_->chinesePane(), "stc", 0, state().g_nLessonSentenceNum,
                     vtrmain::g_szChineseFontName, QString::number(vtrmain::g_dChineseFontSize) + "pt");
}

void PlayLessonExForm::SetCommentFont() {
    setSentenceFonts(wbScript_->commentPane(), "stz", 0, state().g_nLessonSentenceNum, msg("宋体"), "10pt");
}

int PlayLessonExForm::GetSentenceNoFromCertainPosEx(int pos, int* closest) {
    const int n = core_->GetSentenceNoFromCertainPos(pos);
    if (closest) {
        const PlayerState& s = state();
        *closest = s.g_nLessonSentenceNum - 1;
        // Takes the first entry in lesson order that starts strictly after pos, not the nearest in
        // time. With starts 1000, 5000 and 9000, pos 6000 gives the third, and so does pos 5000.
        // An empty lesson leaves -1.
        for (int i = s.g_nFirstSentenceNo; i < s.g_nLessonSentenceNum; ++i)
            if (core_->breaks().hasSound(i) && core_->GetSentenceStartPos(i) > pos) {
                *closest = i;
                break;
            }
    }
    return n;
}

// --- A word's sound ------------------------------------------------------------------------

void PlayLessonExForm::pronounce(const QString& word) {
    const QString base = vtrmain::g_szAppPath + "/alltmpfile/tmpeword";
    // A missing answer is treated like -1: nothing is played.
    if (bindings::hxcomm::vcSndCenter_GetSndFile(vtrmain::g_hSndCenter, word, base, true).value_or(-1) == -1)
        return;
    // Words have a media player of their own, so the lesson's sound and position are not
    // disturbed.
    wordSound_->stop();
    wordSound_->open(base + ".wav");
    wordSound_->play();
}

}  // namespace lesson
