/*
 * Lists the sentences as text lines, plays the selected one in the dialog's own player and can
 * send the owner to it. fill() writes a snapshot, so it must be called again when the breaks
 * change. Playing and jumping hand the row number to the owner's procedures, which means row i
 * must stand for sentence i on both sides. SetCallingForm() has to come before either is of use.
 */
#include "sentencelistform.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/media/mediaplayer.h"
#include "platform/utf8_text.h"
#include "player/core/player_state.h"
#include "player/core/sentence_breaks.h"
#include "ui/core/comfunctions.h"
#include "ui/core/time_text.h"

namespace {
using platform::msg;
}  // namespace

SentenceListForm::SentenceListForm(const QString& mediaFile, QWidget* parent)
    : QDialog(parent), mePlayer_(std::make_unique<platform::media::MediaPlayer>()) {
    setObjectName("SentenceListForm");
    setWindowTitle(msg("断句列表"));
    setFixedSize(269, 443);
    auto* header = new QWidget(this);
    header->setAutoFillBackground(true);
    header->setStyleSheet("background: white;");
    header->setGeometry(0, 0, 269, 52);
    auto* title = new QLabel(msg("断句列表"), header);
    title->setStyleSheet("font-weight: bold;");
    title->setGeometry(52, 16, 200, 22);
    auto* icon = new QLabel(header);
    icon->setPixmap(windowIcon().pixmap(32, 32));
    icon->setGeometry(12, 10, 32, 32);

    lsSentence = new QListWidget(this);
    lsSentence->setObjectName("lsSentence");
    lsSentence->setGeometry(4, 60, 259, 340);
    // Lets the view measure one row and use its height for the rest, which keeps a long list
    // quick.
    lsSentence->setUniformItemSizes(true);
    QFont list(msg("宋体"));
    list.setPointSizeF(10.5);
    lsSentence->setFont(list);
    connect(lsSentence, &QListWidget::itemDoubleClicked, this, &SentenceListForm::btPlay_Click);

    // The table holds the addresses of the button fields, so the loop below both creates the
    // buttons and fills the fields.
    const struct {
        QPushButton** button;
        const char* caption;
        int left;
        void (SentenceListForm::*slot)();
    } buttons[] = {{&btPlay, "播放", 6, &SentenceListForm::btPlay_Click},
                   {&btDelete, "跳转", 72, &SentenceListForm::btDelete_Click},
                   {&btStop, "停止", 136, &SentenceListForm::btStop_Click},
                   {&btCancel, "返回", 203, &SentenceListForm::btCancel_Click}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(msg(b.caption), this);
        (*b.button)->setGeometry(b.left, 408, 60, 26);
        connect(*b.button, &QPushButton::clicked, this, b.slot);
    }
    btStop->setEnabled(false);
    timerPosition.setInterval(10);
    connect(&timerPosition, &QTimer::timeout, this, &SentenceListForm::timerPosition_Timer);
    comFunctions::CenterForm(this);
    mePlayer_->open(mediaFile);
    mePlayer_->stop();
}

// Defined here because MediaPlayer is an incomplete type in the header.
SentenceListForm::~SentenceListForm() = default;

// The index counts from 0 and is shown from 1. The length is cut to tenths, not rounded: 2690 ms
// gives 2690 / 1000 = 2 and 690 / 100 = 6, shown as 2.6s. It is passed in separately and need not
// equal end minus start.
QString SentenceListForm::lineOf(int index, int start, int end, int length, bool marked) {
    return QString("%1%2)%3-%4 %5 %6.%7s")
        .arg(marked ? "* " : "")
        .arg(index + 1)
        .arg(vtrmain::FormatTimeMmSsD(start), vtrmain::FormatTimeMmSsD(end), msg("长"))
        .arg(length / 1000)
        .arg((length % 1000) / 100);
}

void SentenceListForm::fill(const player::SentenceBreaks& breaks, const player::PlayerState& state,
                            const std::vector<int>& marks) {
    QStringList lines;
    lines.reserve(state.g_nSentenceCount);
    // marks may be shorter than the sentence count; sentences beyond its end are shown unmarked.
    for (int i = 0; i < state.g_nSentenceCount; ++i) {
        const bool marked =
            static_cast<std::size_t>(i) < marks.size() && marks[static_cast<std::size_t>(i)] > 0;
        lines << lineOf(i, breaks.start(i), breaks.end(i), state.storedSentenceLength(i), marked);
    }
    lsSentence->clear();
    lsSentence->addItems(lines);
}

void SentenceListForm::btPlay_Click() {
    const int index = lsSentence->currentRow();
    if (index < 0) return;
    btStop->setEnabled(true);
    // Calling an empty std::function would throw, so a procedure the owner has not set yields 0.
    const int start = m_oCallingForm.GetSentenceStartPos ? m_oCallingForm.GetSentenceStartPos(index) : 0;
    const int end = m_oCallingForm.GetSentenceEndPos ? m_oCallingForm.GetSentenceEndPos(index) : 0;
    m_dPlayStartSec = start / 1000.0;
    m_dPlayEndSec = end / 1000.0;
    // The player stops exactly at the end; the timer then sets the buttons back.
    mePlayer_->setStopAtMs(end);
    mePlayer_->setPositionMs(start);
    // Start position and stop point are both set by now, so playback begins with its limit in
    // place.
    mePlayer_->play();
    timerPosition.start();
}

void SentenceListForm::timerPosition_Timer() {
    // Rounding undoes the division by 1000 exactly, where plain truncation could land 1 ms short.
    // The test is >= because a tick can come after the end has been reached.
    if (mePlayer_->positionMs() >= qRound(m_dPlayEndSec * 1000)) {
        timerPosition.stop();
        btStop_Click();
    }
}

void SentenceListForm::btStop_Click() {
    mePlayer_->stop();
    btStop->setEnabled(false);
}

// The row is read first, then the dialog closes, and only then does the owner jump. Without a
// selected row it just closes.
void SentenceListForm::btDelete_Click() {
    const int index = lsSentence->currentRow();
    close();
    if (index >= 0 && m_oCallingForm.JumpToSentence) m_oCallingForm.JumpToSentence(index);
}
