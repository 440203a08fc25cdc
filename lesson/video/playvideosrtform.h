// The video-subtitle player: a video with the lesson its subtitles became, the
// picture above or beside the subtitle pane with a splitter between, the sound
// strip across the top. It is the lesson player with the video policy, its own
// controls and keys (arrows, F2 to cover the subtitles), the subtitle offset
// that is written back into the book, and its own settings.
#pragma once

#include <QPointer>

#include <memory>

#include "lesson/playlessonexform.h"
#include "lesson/video/script_write_back.h"
#include "lesson/video/video_layout.h"

class CRadioGroup;
namespace platform::media {
class VideoSurface;
}

namespace lesson::video {

class PlayVideoSrtForm : public PlayLessonExForm, public player::VideoPlayerWindow {
    Q_OBJECT
public:
    explicit PlayVideoSrtForm(QWidget* parent = nullptr);
    ~PlayVideoSrtForm() override;

    // --- The hand-over from the main window ------------------------------------------
    void SetPlayingUserLesson() override;
    void NotFormalLesson(int hasChinese) override;
    int OpenSndFile(const QString& video) override;
    void OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                      int onlyMarked) override;
    bool showPlayer() override;
    void Rewind() override;
    void btPlay_Click() override {
        if (!isUnloaded()) core_->btPlay_Click();
    }

    // For tests and the benchmark.
    platform::media::VideoSurface* picture() const { return mePlayer_; }
    QWidget* cover() const { return piCover_; }
    QWidget* splitter() const { return ImgSpliter_; }
    bool scriptBottom() const { return m_bScriptBottom != 0; }
    const ScriptLayout& scriptLayout() const { return layout_; }

    int m_bScriptBottom = 1;
    int m_bSplitterDrag = 0;
    int m_bPlayingUserLesson = 0;

    void lbAdjust_Click();
    void btSettings_click();
    void btWinHelp_click();
    void ClosePellowBookLesson() override;
    // "rbScriptBottom" or "rbScriptRight" (the radio pair and the check box "ckScriptRight").
    void ImgOpVideoLayout_MouseDown(const QString& tag);
    void ArrangeScriptWindow(int bottom);
    // The current subtitle handed to the sentence product (English, Chinese, comment).
    void DigestToPellow();

    // F2: the cover over the subtitle pane is shown or hidden.
    void toggleCover();
    void ImgCheckbox_MouseDown(const QString& tag) override;
    bool displayChangeNeedsIdle() const override { return false; }
    int displayMarkedOnly() const override { return 0; }

protected:
    void layoutControls() override;
    void placeStatusLine() override;
    // "字幕误差调整" right of the check boxes whose captions end at boxesEnd.
    void placeAdjustLink(int boxesEnd);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void sentenceAtPress(int pos, player::PressOrigin origin) override;
    void closeEvent(QCloseEvent* event) override;
    void entriesLoaded() override;
    void readDisplaySettings() override;
    void saveDisplaySettings() override;
    bool offersToKeepLesson() const override;
    bool wordSummaryKeepsBook() const override { return true; }
    player::KeyWindow keyWindow() const override { return player::KeyWindow::Video; }
    player::WindowKeyProcedures keyProcedures() override;
    player::BorderDesign borderDesign() const override { return player::BorderDesign::videoWindow(); }
    bool keptLessonIsVideo() const override { return true; }
    bool keptLessonHasChinese() const override { return false; }

private:
    void buildVideoControls();
    // The video's own procedures, after the lesson player's: its procedure of a name wins.
    void registerVideoProcedures();
    void Form_LoadVideo();
    // The radio pair, the check box and the splitter's pointer follow m_bScriptBottom.
    void showScriptPosition();
    void applyScriptLayout();

    platform::media::VideoSurface* mePlayer_ = nullptr;
    QWidget* ImgSpliter_ = nullptr;
    QWidget* piCover_ = nullptr;
    QWidget* piNoUse_ = nullptr;
    QLabel* lbAdjust_ = nullptr;
    ScriptLayout layout_;
    std::unique_ptr<CRadioGroup> videoRadios_;
    ScriptWriteBack writeBack_;
    bool closing_ = false;  // the window is closing: a failed write-back is reported
};

}  // namespace lesson::video
