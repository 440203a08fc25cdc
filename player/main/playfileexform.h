// The main window, the file player: opens a sound or video (with its companion
// lyric, subtitle or script file, its waveform digest and its sentence file),
// plays, previews and repeats it through the player core, and closes it again.
// Its load and unload run in a fixed order that later parts of the window extend.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/skinnedwindow.h"
#include "player/core/player_core.h"
#include "player/dialogs/newsavesegform.h"
#include "player/dialogs/sentence_dialog_host.h"
#include "player/dialogs/sentencelistform.h"
#include "player/main/dictation_box.h"
#include "player/main/main_excerpts.h"
#include "player/main/recent_files.h"
#include "player/main/sentence_list.h"
#include "player/main/subtitle_import.h"
#include "player/waveform/waveform_strip.h"
#include "player/window/border_frame.h"
#include "player/window/handoff.h"
#include "player/window/key_preview.h"
#include "player/window/player_widget_view.h"
#include "ui/windows/mainwindow.h"
#include "ui/windows/playerwindow.h"

class CInterface;
class CLinkGroup;
class CCheckboxGroup;
class CaptionBar;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QLabel;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class AutoForm;
class BookMarkForm;
namespace platform::media {
class MediaPlayer;
class VideoSurface;
}  // namespace platform::media
namespace platform::web {
class WebPane;
}
namespace panes {
class LessonHost;
class LessonPanes;
class LessonText;
}  // namespace panes

class PlayFileExForm : public platform::ui::SkinnedWindow,
                       public PlayerWindowProcedures,
                       public player::UserLessonCaller,
                       public MainWindow,
                       public player::WaveformHost,
                       public SentenceDialogHost,
                       private player::PlayerWidgetView {
    Q_OBJECT
public:
    explicit PlayFileExForm(QWidget* parent = nullptr);
    ~PlayFileExForm() override;

    player::PlayerCore& core() override { return *core_; }
    player::PlayerState& state() override { return core_->state(); }
    QWidget* dialogParent() override { return this; }
    platform::media::MediaPlayer& media() { return *media_; }
    const SentenceList& sentenceList() const { return lsSentence; }
    const RecentFiles& recentFiles() const { return recent_; }
    QString labelText(player::PlayerLabel label) const { return this->label(label); }
    panes::LessonPanes* scriptPane() const { return wbScript_; }
    panes::LessonText& lesson() { return *lesson_; }
    using player::PlayerWidgetView::beepCount;
    player::DictationBox& dictation() { return *dictation_; }
    QPlainTextEdit* dictationBox() const;
    QCheckBox* saveDictationBox() const;
    QWidget* linksPanel() const { return piWeb_; }

    // Start-up's view of the main window.
    QWidget* widget() override { return this; }
    void HandleFormPos(int hasScript, int minimise, int showWebPanel) override;
    void LoadCommandlineFile() override;
    void showStartPage() override;
    platform::web::WebPane* startPane() const override { return wbAdv_; }

    // The dialogs library's messages.
    int MakeNewwordNote() override;
    int NotebookFormUnload(int left, int top) override;
    int ShowWordSrc(int bookSentenceNo) override;
    int SaveWordMean() override;

    static bool IsSndFile(const QString& path);
    static QString GetFileTail(const QString& path);

    // Window members of the opening.
    int m_hDigest = 0;
    int m_bFormLoaded = 0;
    // Heights taken at load: the waveform's, and the start page's and script pane's
    // that a window given back from maximised returns to.
    int m_nWaveGraphHeight = 0;
    int m_nAdvHeight = 0;
    int m_nScriptHeight = 0;
    QString m_szVideoDir;
    // The open dialog's answer in automatic runs and tests (set instead of asking).
    static inline QString* g_openDialogAnswer = nullptr;

    // Opening (from menus, dialogs and other windows).
    void OpenDroppedFile(const QString& path);
    void BrowseSndFile(const QString& path);
    void BrowseVideoFile(const QString& path);
    void PrePlaySndFile(const QString& path);
    void ToFreePlayMedia(const QString& media, const QString& script);
    int OpenMediaFile(const QString& media, const QString& script);
    void PrepareDigestFile();
    void OpenLessonEx(const QString& book, int lesson, int regenerate, int fillBlankStyle, int onlyMarked);
    void PlayVideoFile(const QString& path);
    void ToPlayLesson(const QString& sound, const QString& book, int chineseAvailable) override;
    void ToPlayVideoSrt(int playingUserLesson, const QString& video, const QString& book,
                        int chineseAvailable) override;
    void HandEditLesson(const QString& mp3, const QString& text, const QString& book) override;
    void ToEditLesson(const QString& book, const QString& sound) override;
    void hideForHandOff() override;
    void BrowseLesson();
    void BrowseMp3Lrc();
    void MakeLesson();
    // Recent files.
    void SetRecentFileMenu();
    void SetRecentFile(const QString& latestFile, int fileType);
    void OpenRecentFile(const QString& fileName, int menuIndex);
    // The hidden sentence list.
    void FillSentenceList();
    void SetLsSentence(int n) override;
    void lsSentence_Click();
    void JumpToSentence(int n);
    // What the sentence list dialog asks of the window.
    SentenceListOwner sentenceListOwner();
    int GetSentenceStartPos(int n) { return core_->GetSentenceStartPos(n); }
    int GetSentenceEndPos(int n) { return core_->GetSentenceEndPos(n); }
    // The start page's links to the sample lessons.
    void wbAdv_BeforeNavigate2(const QUrl& url, bool& cancel);
    void cbSpeed_Click();
    void ckDictate_click();

    // The lesson text (a script beside a sound) in the script pane.
    int SearchWord(const QString& mode, const QString& text, int wholeWord);
    void ThinkEnglish();
    void PrintDoc(const QString& option);
    void lbNotebook_Click();
    void EditCurComment();
    void ModifyCurSentence(const std::optional<QString>& english, const std::optional<QString>& chinese,
                           const std::optional<QString>& comment, bool modiEnglish, bool modiChinese,
                           bool modiComment);
    // Excerpts of the current sentence or the repeated span.
    player::MainWindowExcerpts& excerpts() { return *excerpts_; }

    // Image buttons.
    void btOpenFile_click();
    void btCloseFile_Click();
    // (The transport buttons run the core's commands: transport_procedures.h.)
    void btTips_click();
    void btWinHelp_click() { btTips_click(); }
    void btWinMin_click();
    void btWinMax_click();
    void btWinNormal_click();
    void btWinClose_click();
    // Record and compare (while a segment repeats): the compare window, modally.
    void btContrastWave_Click();
    void btRecordMic_Click() { btContrastWave_Click(); }

    // A key from the keyboard, which the window sees first wherever the focus is,
    // run through the players' key table; true stops it before the focused control.
    bool Form_KeyDown(const QKeyEvent& key);

    // --- Sound strip, sentence editing, bookmarks and the sentence and tools menus ---
    // Image buttons and menu items.
    void btSeperate_Click();
    void btMergeForward_Click();
    void btMergeBackward_Click();
    void btClearAllSentence_Click();
    void btSaveSentenceInfo_Click();
    void btManageSentence_click();
    void btMakeSentence_Click();
    void listSentences();
    void btPutBookMark_Click();
    void btManageBookMark_Click();
    void btTools_click();
    void btSettings_click();
    // The marks and the sentence buttons after the breaks were found anew.
    void HandleMarkThings();
    // The one-shot usage tips (500 ms); the lesson player's hand-off starts its own.
    void TimerHint_Timer();
    // The window's height for 0 the status row only, 1 the start page, 2 the script pane.
    void SetFormHeight(int mode);
    // The shortcut letters stay where they were designed.
    void PutShortcutInRightPos() {}

public:
    player::WaveformStrip& strip() { return *strip_; }
    // Breaks found at silences replace the medium's breaks; sentence 0 becomes current.
    void applyAutoSplit(const std::vector<int>& starts) override;
    // The breaks or bookmarks changed: unsaved, the save item enabled.
    void breaksChanged() override;
    // The tape head's position as its pixel in the waveform shows it.
    int tapeHeadPosition() const;
    // "当前句子：n/m".
    void showCurrentSentenceNumber() override;
    // The status row's labels at the row's top (statusTop_, set by the layout).
    void placeStatusRow();
    // The medium's sentence file: "vtr/" + its name without folder and extension + ".vtr".
    static QString sentenceFilePath(const QString& media);
    // Writes the breaks and bookmarks to the sentence file; on failure says so and
    // leaves them unsaved.
    bool saveSentenceBreaks();
    // Closes the medium; false, with the medium left open, only when the learner
    // asked to save changed breaks, the save failed and onFailedSave keeps it open.
    enum class FailedSave { KeepsMediumOpen, UnloadGoesOn };
    bool closeMedium(FailedSave onFailedSave);

protected:
    platform::ui::MessageResult handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                              platform::ui::MessageParam lParam) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The view's own parts: the status, the current sentence, a preview's end; the
    // status labels move when the repeat status or the recording time change, and the
    // sentence number is not shown over a video.
    void statusApplied(int status) override;
    void currentSentenceChanged(int sentence) override;
    void previewEnded() override;
    void mediumShortened() override;
    void showTotalLength();
    // Asks whether to save the changed breaks; false when Yes was answered and the save failed.
    bool settleChangedBreaks();
    // Writes the dictation when it wants keeping; a failure is told, and false when the
    // learner then keeps the medium open (onFailedSave lets them choose).
    bool keepDictation(FailedSave onFailedSave);
    CInterface* viewSkin() const override { return skin_.get(); }
    void labelSet(player::PlayerLabel which) override;
    bool mayShow(player::PlayerItem item) const override;
    // WaveformHost: a press moved the position; the sentence there becomes current.
    void sentenceAtPress(int pos, player::PressOrigin origin) override;

    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void buildControls();
    void buildLinksPanel();
    void layoutControls();
    int statusTop_ = 0;
    QString askForFile(const QString& preset);
    void showVideo(bool show);
    void makeLessonText();
    static constexpr const char* kTempLesson = player::SubtitleImport::kTempLesson;
    // What the window's image buttons, links and menu items run (Tag + "_click").
    void registerProcedures();

    std::unique_ptr<platform::media::MediaPlayer> media_;
    std::unique_ptr<player::PlayerClock> clock_;
    player::MainWindowPolicy policy_;
    std::unique_ptr<player::PlayerCore> core_;
    SentenceList lsSentence;
    int m_bSettingListIndex = 0;
    RecentFiles recent_;

    std::unique_ptr<CInterface> skin_;
    std::unique_ptr<player::KeyPreview> keyPreview_;
    std::unique_ptr<CLinkGroup> links_;
    std::unique_ptr<CCheckboxGroup> checkboxes_;
    CaptionBar* caption_ = nullptr;
    QLabel* lbTitle_ = nullptr;
    QLabel* lbCurFile_ = nullptr;
    QWidget* lineShortcuts_ = nullptr;
    QLabel* lbNotebook_ = nullptr;
    std::unique_ptr<player::BorderFrame> border_;
    player::WaveformStrip* strip_ = nullptr;
    QPointer<AutoForm> autoForm_;
    QPointer<BookMarkForm> bookMarkForm_;
    QTimer timerHint_;
    QComboBox* cbSpeed_ = nullptr;
    platform::web::WebPane* wbAdv_ = nullptr;
    QWidget* piWeb_ = nullptr;
    panes::LessonPanes* wbScript_ = nullptr;
    std::unique_ptr<panes::LessonHost> lessonHost_;
    std::unique_ptr<panes::LessonText> lesson_;
    std::unique_ptr<player::DictationBox> dictation_;
    std::unique_ptr<player::MainWindowExcerpts> excerpts_;
    player::SubtitleImport subtitles_{[this](const QString& text) { message(text); }};
    platform::media::VideoSurface* mePlayer_ = nullptr;
    bool wndProcInstalled_ = false;
    bool notebookOpen_ = false;
    bool unloaded_ = false;
    QString lastSavedWord_;
};
