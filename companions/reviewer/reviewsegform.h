// The listening reviewer's one window: the excerpts of the "segment" folder in a
// list, the text of the row last clicked, playing one excerpt's span of its
// medium (or a stand-alone MP3 whole), deleting rows' files, handing the text to
// the sibling sentence product, and the hidden command that cuts excerpts to MP3.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class CInterface;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform::media {
class MediaPlayer;
}

class ReviewSegForm : public QWidget {
    Q_OBJECT
public:
    // The window's design size in twips.
    static constexpr int kDesignWidthTwips = 9690;
    static constexpr int kDesignHeightTwips = 7515;
    // How long WaitForReady waits for a medium before giving up.
    static constexpr int kReadyLimitMs = 10000;

    ReviewSegForm();
    ~ReviewSegForm() override;

    // The load: false when there is nothing to review (the message was shown).
    bool Form_Load();

    void FillLsvSeg(const QString& szExceptiontFile);
    static void CenterForm(QWidget* window);
    static int GetFileType(const QString& szFileName);
    static QString GetFileTail(const QString& szFileName);
    bool SetFileName(const QString& path);
    bool WaitForReady();
    void ToPlay();
    void ToStop();
    void FilePlayEnd();
    void DigestToPellow();
    // Deletes one file for good (no recycle bin, no question); false when it stays.
    static bool DeleteFileSilently(QWidget* owner, const QString& path);

    // What tests and the window read.
    QTreeWidget* list() const { return lsvSeg; }
    QPlainTextEdit* script() const { return teScript; }
    QLabel* convertLabel() const { return lbConvert; }
    CInterface* skin() const { return m_pInterface.get(); }
    platform::media::MediaPlayer* player() const { return mePlayer.get(); }
    bool isPlaying() const { return m_bPlaying != 0; }
    QString english() const { return m_szEnglish; }
    QString chinese() const { return m_szChinese; }
    // The position at which the last segment stopped playing.
    int lastStopPositionMs() const { return m_nStoppedAtMs; }

public slots:
    void btPlay_Click();
    void btStop_Click();
    void btDelete_Click();
    void btExit_click();
    void btDigest_Click();
    void btSave_Click();
    void lsvSeg_ItemClick(QTreeWidgetItem* item);
    void lsvSeg_DblClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void timerMediaReady_Timer();
    void timerPosition_Timer();
    void mePlayer_EndOfStream();
    void Form_Unload();
    QString message(const char* utf8) const;
    int showMessage(const QString& text, bool yesNo = false);

    QTreeWidget* lsvSeg = nullptr;
    QPlainTextEdit* teScript = nullptr;
    QLabel* lbConvert = nullptr;
    std::unique_ptr<CInterface> m_pInterface;
    std::unique_ptr<platform::media::MediaPlayer> mePlayer;
    QTimer timerPosition;
    QTimer timerMediaReady;

    int m_bPlaying = 0;
    int m_bMediaReady = 0;
    bool m_bMediaFailed = false;
    QString m_szSrcFile;
    QString m_szSegFile;
    int m_nStartPos = 0;
    int m_nEndPos = 0;
    QString m_szEnglish;
    QString m_szChinese;
    int m_nStoppedAtMs = 0;
    bool m_bUnloaded = false;
};
