// The main window's opening of a medium: from the open button and its file menu,
// a drop, the command line, the recent files and the start page's sample links;
// a sound with the lesson, lyric or script beside it, a video, its digest.
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include "platform/media/videosurface.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "platform/web/webpane.h"
#include "player/dialogs/gendigestfileform.h"
#include "player/main/playfileexform.h"
#include "player/panes/lesson_panes.h"
#include "player/window/handoff.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/early_digest.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/windows/menuform.h"

using namespace player;

namespace {

using platform::msg;

}  // namespace

// --- Opening a medium --------------------------------------------------------

bool PlayFileExForm::IsSndFile(const QString& path) {
    // Lower case makes "MP3" count as "mp3". Dropped and command-line files with any other ending
    // go to BrowseVideoFile.
    const QString tail = GetFileTail(path).toLower();
    return tail == "mp3" || tail == "wav";
}

QString PlayFileExForm::GetFileTail(const QString& path) {
    // The last dot counts: "a.b.mp3" gives "mp3". A name without a dot gives an empty tail, so
    // IsSndFile answers false.
    const int dot = path.lastIndexOf('.');
    return dot < 0 ? QString() : path.mid(dot + 1);
}

void PlayFileExForm::LoadCommandlineFile() {
    // A window closed before its file's turn opens nothing (and asks for no file).
    if (unloaded_ || state().g_szMediaFile.isEmpty()) return;
    if (IsSndFile(state().g_szMediaFile))
        BrowseSndFile(state().g_szMediaFile);
    else
        BrowseVideoFile(state().g_szMediaFile);
}

void PlayFileExForm::OpenDroppedFile(const QString& path) {
    // The second test covers a medium still being opened, when the status alone may not show that
    // one is on its way.
    if (state().g_nPlayerStatus != kStatusNoFile || core_->isWaitingForMedia()) {
        platform::ui::messageBox(msg("要用拖放方式打开文件，请先关闭当前正在播放的文件。"),
                                 vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
        return;
    }
    if (IsSndFile(path))
        BrowseSndFile(path);
    else
        BrowseVideoFile(path);
}

QString PlayFileExForm::askForFile(const QString& preset) {
    // A preset answer replaces the dialog. An empty one is returned too, and the callers take it
    // as cancelled.
    if (g_openDialogAnswer) return *g_openDialogAnswer;
    QString folder = GetUserSetting("LastDir", QString());
    if (folder.isEmpty()) folder = vtrmain::g_szAppPath;
    // "*.mp3;*.wav" becomes "*.mp3 *.wav" followed by the all-files entry, since Qt parts patterns
    // by spaces and filters by two semicolons.
    QStringList patterns = preset.split(';', Qt::SkipEmptyParts);
    return QFileDialog::getOpenFileName(this, QString(), comFunctions::NativePathText(folder),
                                        patterns.join(' ') + ";;" + msg("所有文件 (*)"));
}

void PlayFileExForm::BrowseSndFile(const QString& given) {
    // An open arriving while another medium is still being opened is refused.
    if (core_->isWaitingForMedia()) return beep();
    QString path = given;
    if (path.isEmpty()) {
        path = askForFile("*.mp3;*.wav");
        if (path.isEmpty()) return;
        // LastDir changes only for a path chosen in the dialog, not for a given one. The slash is
        // kept: /music/a.mp3 stores /music/.
        SaveUserSetting("LastDir", path.left(path.lastIndexOf('/') + 1));
    }
    // The type is set before the opening because OpenMediaFile reads it to show or hide the video
    // surface.
    state().g_nFileType = soundTypeOf(path);
    SetRecentFile(path, state().g_nFileType);
    PrePlaySndFile(path);
}

void PlayFileExForm::BrowseVideoFile(const QString& given) {
    if (core_->isWaitingForMedia()) return beep();
    QString path = given;
    if (path.isEmpty()) {
        // Every video extension the program plays, one pattern each.
        path = askForFile("*.mpeg;*.mpg;*.mpe;*.rm;*.ram;*.rmvb;*.mkv;*.avi;*.mpga;*.mob;*.mp4");
        if (path.isEmpty()) return;
        SaveUserSetting("LastDir", path.left(path.lastIndexOf('/') + 1));
    }
    state().g_nFileType = kTypeVideo;
    // The recent-file entry is left to PlayVideoFile, because a cancelled subtitle dialog ends
    // there with nothing listed.
    PlayVideoFile(path);
}

// Looks for text beside the sound, best kind first: for song.mp3 a subtitle or lyric file such as
// song.lrc, then song.txt, then none. A lyric file that fails to import does not end the search,
// so song.txt still gets its turn.
void PlayFileExForm::PrePlaySndFile(const QString& path) {
    const QString base = comFunctions::StripExtension(path);
    auto exists = [](const QString& file) { return QFileInfo::exists(file); };
    const QString lesson = SubtitleImport::besideSound(base);
    if (!lesson.isEmpty() && subtitles_.import(path, lesson, SubtitleImport::For::Sound)) {
        state().g_nLessonSource = kSourceImported;
        ToPlayLesson(path, kTempLesson, 0);
    } else if (exists(base + ".txt")) {
        state().g_nLessonSource = kSourceScript;
        wbScript_->show();
        SetFormHeight(2);
        ToFreePlayMedia(path, base + ".txt");
    } else {
        state().g_nLessonSource = kSourceNone;
        // Height and pane are settled before ToFreePlayMedia, because OpenMediaFile lays out the
        // controls on its way.
        SetFormHeight(0);
        wbScript_->hide();
        ToFreePlayMedia(path, QString());
    }
}

// Opens the medium in this window and, given a script, turns it into a book for the script pane. A
// video starts playing at once, while a sound stays idle until the user plays it.
void PlayFileExForm::ToFreePlayMedia(const QString& mediaPath, const QString& script) {
    PlayerState& s = state();
    s.g_szMediaFile = mediaPath;
    s.g_szScriptFile = script;
    if (!OpenMediaFile(mediaPath, script)) {
        // The window may have been closed during the opening; it then gets no status change and no
        // message box.
        if (unloaded_) return;
        // Back to the start page: the compact height of a sound without text would cut it off.
        core_->SetStatus(kStatusNoFile);
        platform::ui::messageBox(msg("无法播放该文件：它不是本软件支持的声音或视频文件，或者文件已经损坏。"),
                                 vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
        // The decoder page is a setting, empty by default: nothing is opened then.
        const QString page = GetUserSetting("DecoderWebPage", QString());
        if (!page.isEmpty()) bindings::hxcomm::vcHttpPage(page);
        return;
    }
    if (s.g_nFileType == kTypeVideo) {
        core_->btPlay_Click();
        lbCurSentenceNo_->hide();
    } else {
        lbCurSentenceNo_->show();
    }
    strip_->repaint(PlayerPane::Marks);
    enableButton("btCloseFile", true);
    if (script.isEmpty()) return;
    const QString book = "alltmpfile/tmpscript.dat";
    // A missing result and -1 both count as failure: the sound stays open, only without its text.
    if (bindings::pellow::bcPellowBook_AddCommonTxtFile(book, script, "alltmpfile/tmptxt.txt").value_or(-1) ==
        -1)
        return;
    OpenLessonEx(book, -2, -1, 0, 0);
    // OpenLessonEx sets the current sentence again, so the marks painted above may be out of date.
    strip_->repaint(PlayerPane::Marks);
}

// Returns 1 with the medium idle at sentence 0 and its breaks loaded, or 0 when it could not be
// opened or the window was unloaded meanwhile. After a 0 the caller has to reset the status, as
// ToFreePlayMedia does.
int PlayFileExForm::OpenMediaFile(const QString& mediaPath, const QString& script) {
    PlayerState& s = state();
    core_->SetABRepeatStatus(0);
    s.g_szMediaFile = mediaPath;
    s.g_szScriptFile = script;
    // The digest is started before the medium is opened, so each early return below has to cancel
    // it.
    vtrmain::startDigestEarly(mediaPath);
    {
        platform::ui::BusyCursor busy;
        if (!core_->SetFileName(mediaPath) || unloaded_) {
            vtrmain::cancelEarlyDigest();
            return 0;
        }
        s.g_nFileLength = core_->GetFileLength();
    }
    // Must run before the length is cut, because the digest is prepared for the full length. A
    // medium of 10,000 ms gives the digest 10,000 and leaves 9,600 to play; one of 300 ms leaves
    // 0.
    PrepareDigestFile();
    // The last 400 ms are not played; a medium shorter than that has no length left.
    s.g_nFileLength = std::max(0, s.g_nFileLength - 400);
    lbCurFile_->setText(mediaPath);
    s.g_nSentenceDirty = 0;
    s.g_nSentenceCount = 0;
    s.g_nCurSentenceNo = 0;

    const QString sentenceFile = sentenceFilePath(mediaPath);
    const int n = bindings::qbsupervtr::vcGetNumBySentenceFile(sentenceFile).value_or(-1);
    if (n > 0) {
        // The reader below gets bare pointers, so the array needs its size first. The 200 spare
        // entries leave room for hand splits, as kSplitRoom does in sentence_editing.
        s.redimSentenceStarts(n + 200);
        s.g_nSentenceCount = n;
        bindings::qbsupervtr::vcReadSentenceFile(sentenceFile, s.g_aBookmarks.data(),
                                                 s.g_anSentenceStart.data());
    } else {
        s.resetToOneSentence();
    }
    // Stored breaks that reach past this medium belong to another one.
    if (s.g_anSentenceStart[static_cast<std::size_t>(s.g_nSentenceCount) - 1] >= s.g_nFileLength) {
        s.g_nSentenceDirty = 2;
        s.resetToOneSentence();
    }
    // From here on the breaks are final. The list and the working copy are built from them, and
    // the list needs its entries before SetLsSentence(0) can select one.
    FillSentenceList();
    core_->DuplicateSentenceInfo();
    layoutControls();
    core_->FitWindowToMedium();
    showTotalLength();
    SetLsSentence(0);
    core_->SetStatus(kStatusIdle);
    strip_->repaint(PlayerPane::Ruler);
    strip_->repaint(PlayerPane::WholeFile);
    strip_->repaint(PlayerPane::Marks);
    strip_->repaint(PlayerPane::WaveGraph);
    showVideo(s.g_nFileType == kTypeVideo);
    showCurrentSentenceNumber();
    dictation_->load(state().g_szMediaFile);
    core_->followDecodedLength(digestLengthMs(s));
    return 1;
}

void PlayFileExForm::PrepareDigestFile() {
    PlayerState& s = state();
    m_hDigest = prepareDigestFile(s, this, s.g_nFileLength);
    // Only a positive handle can be drawn from. Without one, the hint about the missing wave
    // starts unless the digest is already marked ready.
    if (m_hDigest > 0)
        strip_->setDigestDrawer(digestDrawer(m_hDigest));
    else if (!s.g_bDigestReady)
        core_->startNoWaveHint();
}

void PlayFileExForm::showVideo(bool show) {
    if (show) {
        // The script pane goes before the layout and the video surface is raised after it, so the
        // surface lies above its sibling widgets.
        wbScript_->hide();
        layoutControls();
        mePlayer_->show();
        mePlayer_->raise();
    } else {
        mePlayer_->hide();
    }
}

void PlayFileExForm::wbAdv_BeforeNavigate2(const QUrl& url, bool& cancel) {
    const QString address = url.toString();
    const QString program = vtrmain::g_szAppPath;
    if (address.contains("videosrtsample")) {
        // The sample link serves as a command, so the page must not follow it. For addresses
        // matching neither sample, cancel is left as it came.
        cancel = true;
        state().g_nFileType = kTypeVideo;
        const QString video = program + "/gone with the wind.avi";
        if (subtitles_.import(video, program + "/gonewiththewind.srt", SubtitleImport::For::Video))
            ToPlayVideoSrt(0, video, kTempLesson, 0);
        else
            ToFreePlayMedia(video, QString());
    } else if (address.contains("mp3lrcsample")) {
        cancel = true;
        state().g_nFileType = kTypeMp3;
        // The sample lesson is installed with the program's resources.
        const QString sound =
            QString::fromStdString(platform::paths::resourcePath("sample_cvn.mp3").string());
        const QString lyric =
            QString::fromStdString(platform::paths::resourcePath("sample_cvn.lrc").string());
        // Without a usable lyric the sample still plays as a plain sound, and the lesson source is
        // not marked as imported.
        if (!subtitles_.import(sound, lyric, SubtitleImport::For::Sound))
            return ToFreePlayMedia(sound, QString());
        state().g_nLessonSource = kSourceImported;
        ToPlayLesson(sound, kTempLesson, 0);
    }
}

// --- Recent files ------------------------------------------------------------

void PlayFileExForm::SetRecentFileMenu() {
    recent_.load();
    MenuForm* menus = vtrmain::g_menuForm;
    if (!menus) return;
    // The menu form is shared and may outlive this window. The QPointer turns null when the window
    // is destroyed, so a later click does nothing.
    menus->setRecentFileOpener([window = QPointer<PlayFileExForm>(this)](const QString& file, int index) {
        if (window) window->OpenRecentFile(file, index);
    });
    for (int i = 0; i < RecentFiles::kSlots; ++i) {
        menus->muRecent[i]->setText(recent_.m_asRecentFile[i]);
        menus->muRecent[i]->setVisible(recent_.itemVisible(i));
    }
    menus->muRecentAll->menuAction()->setVisible(recent_.anyFile());
}

void PlayFileExForm::SetRecentFile(const QString& latestFile, int fileType) {
    // The menu is rebuilt only when the list changed. Recording the same path twice in one
    // opening, as OpenRecentFile and PlayVideoFile do, is therefore harmless.
    if (recent_.add(latestFile, fileType)) SetRecentFileMenu();
}

void PlayFileExForm::OpenRecentFile(const QString& fileName, int menuIndex) {
    if (menuIndex < 0 || menuIndex >= RecentFiles::kSlots) return;
    if (state().g_nPlayerStatus != kStatusNoFile || core_->isWaitingForMedia()) return beep();
    // The type is read before SetRecentFile, which can shift the slots and put another file's type
    // at this index.
    state().g_nFileType = recent_.m_anRecentFileType[static_cast<std::size_t>(menuIndex)];
    SetRecentFile(fileName, state().g_nFileType);
    if (state().g_nFileType == kTypeVideo)
        PlayVideoFile(fileName);
    else
        PrePlaySndFile(fileName);
}

void PlayFileExForm::btOpenFile_click() {
    MenuForm* menus = vtrmain::g_menuForm;
    if (!menus) return;
    menus->SetCallingForm(this);
    // The calling form and the visible items are set first because popup returns at once, and the
    // user's choice arrives later.
    menus->setUserLessonItemsVisible(handOffs().hasUserLessons());
    menus->muFile->popup(QCursor::pos());
}
