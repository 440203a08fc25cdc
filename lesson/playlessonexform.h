// The lesson player: a sentence-book lesson beside its sound. The sound strip
// (waveform, marks bar, whole-file bar) over the lesson panes (English,
// Chinese, comment; mixed or apart), played, repeated and stepped sentence by
// sentence through the player core with the lesson policy. The main window
// hands a lesson over (NotFormalLesson, OpenSndFile, OpenLessonEx) and is shown
// again when this window unloads. The video player derives from this window.
#pragma once

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "lesson/lesson_page_text.h"
#include "lesson/lesson_policy.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/skinnedwindow.h"
#include "player/core/player_core.h"
#include "player/dialogs/newsavesegform.h"
#include "player/waveform/waveform_strip.h"
#include "player/window/border_frame.h"
#include "player/window/handoff.h"
#include "player/window/key_commands.h"
#include "player/window/player_widget_view.h"
#include "ui/windows/playerwindow.h"
#include "ui/windows/practicelaunch.h"

class CInterface;
class ProcedureTable;
class CCheckboxGroup;
class CRadioGroup;
class CaptionBar;
class QComboBox;
class QLabel;
namespace panes {
class LessonPanes;
}
namespace player {
class KeyPreview;
}

namespace lesson {

class LessonCloze;
class LessonDialogHost;
class LessonExcerpts;

class PlayLessonExForm : public platform::ui::SkinnedWindow,
                         public PlayerWindowProcedures,
                         public player::LessonPlayerWindow,
                         public player::WaveformHost,
                         protected player::PlayerWidgetView {
    Q_OBJECT
public:
    explicit PlayLessonExForm(QWidget* parent = nullptr);
    ~PlayLessonExForm() override;

    player::PlayerCore& core() { return *core_; }
    player::PlayerState& state() { return core_->state(); }
    platform::media::MediaPlayer& media() { return *media_; }
    LessonPageText& lesson() { return *lesson_; }
    panes::LessonPanes* scriptPane() const { return wbScript_; }
    player::WaveformStrip& strip() { return *strip_; }
    LessonPolicy& policy() { return *policy_; }
    QString labelText(player::PlayerLabel which) const { return label(which); }
    QString lessonInfoText() const;
    QString curFileText() const;
    using player::PlayerWidgetView::beepCount;
    bool isUnloaded() const { return unloaded_; }

    // --- The hand-over from the main window ---------------------------------------
    void NotFormalLesson(int hasChinese) override;
    int OpenSndFile(const QString& sound) override;
    void OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                      int onlyMarked) override;
    bool showPlayer() override;
    void startTimerHint() override;

    // The dialogs library's messages (through the window procedure while it is installed).
    int MakeNewwordNote() override;
    int NotebookFormUnload(int left, int top) override;
    int ShowWordSrc(int bookSentenceNo) override;
    int SaveWordMean() override;

    // Window members the other lesson procedures read and set.
    int m_hDigest = 0;
    int m_bNotFormalLesson = 0;
    int m_bHasChinese = -1;
    int m_nSkipStep = 1000;
    int m_bFormReady = 0;
    int m_bNotebookOpen = 0;

    // --- Lesson and sound (from dialogs and menus) ------------------------------------
    int LoadPellowBookLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                               int onlyMarked);
    // The video player writes a subtitle offset back before its book closes.
    virtual void ClosePellowBookLesson();
    void PrepareDigestFile();
    void SetCurSentenceEx(int n) { core_->SetCurSentenceEx(n); }
    void SetLessonInfo(const QString& info);
    int GetSentenceNoFromCertainPos(int pos) { return core_->GetSentenceNoFromCertainPos(pos); }
    void SetEnglishFont();
    // The comment editor on the current sentence's comment.
    void EditCurSentenceComment();
    void SetChineseFont();
    void SetCommentFont();
    void EnableQtStuff() {}
    void resizeform();

    // --- Image buttons (Tag + "_click"; the transport's run the core's commands) ---------
    void btMarkSentence_Click();
    void btCloseFileClick();
    void btWinClose_click();
    void btWinMax_click();
    void btWinNormal_click();
    void btWinMin_click();
    void btWinHelp_click();
    void lbHotkey_Click();
    void cbSpeed_Click();
    void TimerHint_Timer();

    // --- The display choices ----------------------------------------------------------
    // A press on a display check box ("ckShowEnglish", "ckShowChinese", "ckShowComment").
    virtual void ImgCheckbox_MouseDown(const QString& tag);
    // A display box changes the pages only while idle (the video window: in any state),
    // and reopens the lesson with the marked-only choice this answers.
    virtual bool displayChangeNeedsIdle() const { return true; }
    virtual int displayMarkedOnly() const;
    // A press on a layout radio button ("rbMix", "rbSeperate").
    void ImgOpLayout_MouseDown(const QString& tag);

    // --- Exercises, recitation and the tools menu ----------------------------------------
    // (playlessonexform_practice.cpp, _recite.cpp, _tools.cpp; the cloze exercise, the
    // excerpts and the dialogs are parts of their own, below)
    void btSpell_Click();
    void btSpeak_Click();
    void btBrowse_Click();
    // Word linkage and recitation in the modes their dialogs answer.
    void WordSummary(int keywords, int newwords);
    void ToRecite(const QString& mode);
    void ThinkEnglish(int onlyMarked);
    void btStopThinking_Click();
    void btTools_click();

public:
    // Around an exercise: the range from the current sentence on (one more record
    // for browsing and linkage), the lesson made again, the book opened again.
    shell::PracticeRange practiceRange(bool oneMore);
    void reloadAfterPractice();
    void reopenBook();
    // The cloze exercise on the lesson shown.
    LessonCloze& cloze() { return *cloze_; }
    // Excerpts of the current sentence.
    LessonExcerpts& excerpts() { return *excerpts_; }
    // The print, search, recitation-mode, word-linkage and display dialogs.
    LessonDialogHost& dialogs() { return *dialogs_; }

private:
    void launch(int practiceKind);

public:
    // A key from the keyboard, which the window sees first wherever the focus is,
    // run through the players' key table; true stops it before the focused control.
    bool Form_KeyDown(const QKeyEvent& key);
    // The sentence with sound at pos (-1 when none), and in closest the sentence that
    // follows the position (the last one past the end).
    int GetSentenceNoFromCertainPosEx(int pos, int* closest);

    // Keeping a lesson made on the fly as a user lesson (asked at closing).
    void keepAsUserLesson();
    // Answers the name box instead of the learner (automatic runs and tests; nullopt is Cancel).
    static inline std::function<std::optional<QString>()> g_nameBoxAnswer;

protected:
    // For the video player: its own policy and the player's outputs (a picture).
    PlayLessonExForm(
        std::unique_ptr<LessonPolicy> policy, QWidget* parent,
        const platform::media::MediaOutputs& outputs = platform::media::MediaOutputs::fromEnvironment());
    // What a deriving window changes.
    virtual int entryLimit() const { return 15001; }
    // The display flags read at load and written at unload (the lesson's settings keys).
    virtual void readDisplaySettings();
    virtual void saveDisplaySettings();
    // The page maker has filled the entries and their count (the book's slot is open);
    // the last entry's end is fitted to the sound after it.
    virtual void entriesLoaded() {}
    // Whether closing offers to keep the lesson, and the index a kept lesson gets.
    virtual bool offersToKeepLesson() const;
    virtual bool keptLessonIsVideo() const { return false; }
    virtual bool keptLessonHasChinese() const { return m_bHasChinese != 0; }
    // Word-sentence linkage closes the book around its dialog (the video window keeps it open).
    virtual bool wordSummaryKeepsBook() const { return false; }
    virtual player::WaveformConfig waveformConfig() const { return player::WaveformConfig::lessonPlayer(); }
    virtual void layoutControls();
    // The status line's labels, each as wide as its text (a text that grows moves the
    // labels after it); the repeat span stands in the waveform's corner, out of the line.
    virtual void placeStatusLine();
    // Where the skin's border pieces lie.
    virtual player::BorderDesign borderDesign() const { return player::BorderDesign::lessonWindow(); }
    // Which rows of the players' key table are this window's.
    virtual player::KeyWindow keyWindow() const { return player::KeyWindow::Lesson; }
    // The window's own procedures its keys run, the ones its buttons run.
    virtual player::WindowKeyProcedures keyProcedures();

    platform::ui::MessageResult handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                              platform::ui::MessageParam lParam) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The view's own parts: the status and the current sentence.
    void statusApplied(int status) override;
    void currentSentenceChanged(int sentence) override;
    // The sound ends before its stated length: the length shown follows what decodes,
    // and the book's entries past that end are entries without sound (the book keeps them).
    void mediumShortened() override;
    void labelSet(player::PlayerLabel which) override;
    // "总长度" and the medium's usable length.
    void showTotalLength();
    CInterface* viewSkin() const override { return skin_.get(); }
    // WaveformHost.
    void sentenceAtPress(int pos, player::PressOrigin origin) override;

    void Form_Load();
    void Form_Unload();
    // The layout for the window's size and state; maximise and restore share one place.
    void Form_Resize();
    void buildControls();
    // The skin's image buttons and check boxes from a skin folder.
    void loadSkin(const QString& folder);
    // What the window's image buttons and menu items run (Tag + "_click"); a deriving
    // window registers its own after these, and its procedure of a name wins.
    void registerProcedures();
    ProcedureTable& procedures() { return ProcedureTable::of(this); }
    // The line under the strip after a press on the whole-file bar: "当前句子：n+1/N".
    void showWholeBarSentence(int n);
    void pronounce(const QString& word);

    std::unique_ptr<LessonPolicy> policy_;
    std::unique_ptr<platform::media::MediaPlayer> media_;
    std::unique_ptr<platform::media::MediaPlayer> wordSound_;
    std::unique_ptr<player::PlayerClock> clock_;
    std::unique_ptr<player::PlayerCore> core_;
    std::unique_ptr<panes::LessonHost> lessonHost_;
    std::unique_ptr<LessonPageText> lesson_;
    std::unique_ptr<LessonCloze> cloze_;
    std::unique_ptr<LessonExcerpts> excerpts_;
    std::unique_ptr<LessonDialogHost> dialogs_;

    std::unique_ptr<CInterface> skin_;
    std::unique_ptr<player::BorderFrame> border_;
    std::unique_ptr<CCheckboxGroup> checkboxes_;
    std::unique_ptr<CRadioGroup> layoutRadios_;
    CaptionBar* caption_ = nullptr;
    QLabel* lbTitle_ = nullptr;
    QLabel* lbCurFile_ = nullptr;
    QLabel* lbHotkey_ = nullptr;
    player::WaveformStrip* strip_ = nullptr;
    QComboBox* cbSpeed_ = nullptr;
    panes::LessonPanes* wbScript_ = nullptr;
    std::unique_ptr<player::KeyPreview> keyPreview_;
    QTimer timerHint_;
    int savedStopMode_ = 0;
    bool wndProcInstalled_ = false;
    bool unloaded_ = false;
    bool soundEndsEarly_ = false;  // the sound decodes to less than it states (mediumShortened)
    bool lessonLoaded_ = false;    // a book was loaded into the panes (there is a lesson to keep)
};

}  // namespace lesson
