// The sentence list dialog: every sentence of the open medium with its start,
// end and length; one sentence can be heard through the dialog's own media
// player, which stops exactly at the sentence end, and the owner can be sent to
// a sentence. The owner lends the three procedures it answers with
// (GetSentenceStartPos, GetSentenceEndPos, JumpToSentence), so any window with
// them could own it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;

namespace platform::media {
class MediaPlayer;
}
namespace player {
struct PlayerState;
class SentenceBreaks;
}  // namespace player

// What the dialog asks of its owner.
struct SentenceListOwner {
    std::function<int(int)> GetSentenceStartPos;
    std::function<int(int)> GetSentenceEndPos;
    std::function<void(int)> JumpToSentence;
};

class SentenceListForm : public QDialog {
    Q_OBJECT
public:
    // Loads the medium into the dialog's own player (stopped).
    explicit SentenceListForm(const QString& mediaFile, QWidget* parent = nullptr);
    ~SentenceListForm() override;

    void SetCallingForm(SentenceListOwner owner) { m_oCallingForm = std::move(owner); }
    // One line per sentence of the working copy, lengths from the store of record;
    // marks holds the owner's sentence marks (above 0: marked).
    void fill(const player::SentenceBreaks& breaks, const player::PlayerState& state,
              const std::vector<int>& marks = {});
    // "3)00:05:2-00:07:8 长 2.6s": number, start and end, length of the store of
    // record; a marked sentence's line starts with "* ".
    static QString lineOf(int index, int start, int end, int length, bool marked = false);

    platform::media::MediaPlayer& player() { return *mePlayer_; }
    QListWidget* lsSentence = nullptr;
    QPushButton* btPlay = nullptr;
    QPushButton* btDelete = nullptr;  // "跳转"
    QPushButton* btStop = nullptr;
    QPushButton* btCancel = nullptr;
    QTimer timerPosition;  // 10 ms
    double m_dPlayStartSec = 0;
    double m_dPlayEndSec = 0;

public slots:
    void btPlay_Click();
    void btStop_Click();
    void btDelete_Click();
    void btCancel_Click() { close(); }
    void timerPosition_Timer();

private:
    SentenceListOwner m_oCallingForm;
    std::unique_ptr<platform::media::MediaPlayer> mePlayer_;
};
