/*
 * Builds the record-and-compare window, paints its two waveform panes and stands between the user
 * and a CompareSession. A button or key goes through a slot or keyPressEvent to the session, which
 * answers through the private CompareView methods that set labels, move cursors and ask for
 * repaints. The paint handlers read the session's state afresh each time, so no pane may be
 * painted before the constructor has made the session. unloaded_ ties the end together: Exit sets
 * it, closeEvent then lets the window go, and showModal returns once it sees it.
 */
#include "player/compare/waveform_form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "libs/common/wave/digest_scale.h"
#include "libs/common/wave/strip_palette.h"
#include "platform/canvas.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/compare/player_panes.h"
#include "player/core/player_clock.h"
#include "player/core/player_core.h"
#include "player/waveform/digest_painting.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/skin/cinterface.h"

using player::compare::CompareSession;

namespace {

using platform::msg;

// The window and its panes as designed (pixels): two panes of 644 × 99, so a
// pane shows 12,880 ms at 20 ms a pixel.
constexpr int kWidth = 800;
constexpr int kHeight = 599;
const QRect kSourcePane(118, 210, 644, 99);
const QRect kOwnPane(118, 366, 644, 99);
using cvn::wave::strip::kEndLine;

// The buttons in their row, with the key each one answers.
struct CompareButton {
    const char* tag;
    const char* caption;
    // Text for the label under the button, left out when empty; the key press itself is judged by
    // the session's Form_KeyDown.
    const char* key;
    const char* tip;
};
constexpr CompareButton kButtons[] = {
    {"btStandard", "标准发音", "D", "播放标准发音"}, {"btUser", "您的声音", "F", "播放您的声音"},
    {"btRecord", "跟读录音", "R", "跟读录音"},       {"btStop", "停止", "S", "停止"},
    {"btLoop", "循环对比", "A", "循环对比"},         {"btExit", "退出", "", "退出"},
};
constexpr int kButtonTop = 500;
constexpr int kButtonWidth = 96;
constexpr int kButtonGap = 12;

// Draws one digest onto the painter from startMs, two pixels a byte.
void drawDigest(QPainter& p, int handle, int height, int width, int startMs) {
    player::paintDigest(p, [&](int canvas) {
        bindings::hxcomm::vcDigestFile_Draw(handle, canvas, height, width, startMs, 1,
                                            cvn::wave::kDigestStepMs);
    });
}

}  // namespace

WaveForm::WaveForm(player::PlayerCore& main, QWidget* parent, player::compare::CompareFiles files)
    : SkinnedDialog(parent, "WaveForm"),
      mpUserSound_(std::make_unique<platform::media::MediaPlayer>()),
      clock_(player::makeQtClock()),
      files_(std::move(files)) {
    // A window of its own, not a dialog over the main window: the main window hides
    // while the learner compares, and this one must stay on screen.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    buildControls();
    // These slots use session_, which is made after loadSkin, so none of them may run while the
    // skin loads.
    procedures().add({{"btStandard_Click", [this] { btStandard_Click(); }},
                      {"btUser_Click", [this] { btUser_Click(); }},
                      {"btRecord_Click", [this] { btRecord_Click(); }},
                      {"btStop_Click", [this] { btStop_Click(); }},
                      {"btLoop_click", [this] { btLoop_click(); }},
                      {"btExit_click", [this] { btExit_click(); }},
                      {"btWinClose_click", [this] { btWinClose_click(); }}});
    loadSkin(kWidth, kHeight);
    // Made last, because it gets the player, the clock and this view by reference, and its calls
    // into the view need the labels and panes to exist.
    session_ = std::make_unique<CompareSession>(main, *mpUserSound_, *clock_,
                                                static_cast<player::compare::CompareView&>(*this),
                                                kSourcePane.width(), files_);
}

WaveForm::~WaveForm() {
    // Destroyed while the player, the clock and the panes it refers to still exist, whatever the
    // order of the members.
    session_.reset();
}

void WaveForm::buildControls() {
    auto* heading =
        new QLabel(msg("跟读对比：先听标准发音，再录下您的声音，然后对比两者的波形和声音。"), this);
    heading->setGeometry(kSourcePane.x(), 120, kSourcePane.width(), 22);
    lbStatus_ = new QLabel(this);
    lbStatus_->setObjectName("lbStatus");
    QFont bold = lbStatus_->font();
    bold.setBold(true);
    lbStatus_->setFont(bold);
    lbStatus_->setGeometry(kSourcePane.x(), 150, kSourcePane.width(), 22);

    auto* sourceTitle = new QLabel(msg("标准发音"), this);
    sourceTitle->setGeometry(kSourcePane.x(), kSourcePane.y() - 24, 200, 20);
    piSrc_ = new PlayerPaneWidget(this, "piSrc");
    piSrc_->setGeometry(kSourcePane);
    piSrc_->painter = [this](QPainter& p) { paintSource(p); };

    auto* ownTitle = new QLabel(msg("您的声音"), this);
    ownTitle->setGeometry(kOwnPane.x(), kOwnPane.y() - 24, 200, 20);
    piMan_ = new PlayerPaneWidget(this, "piMan");
    piMan_->setGeometry(kOwnPane);
    piMan_->painter = [this](QPainter& p) { paintOwn(p); };

    // Centres the row: 6 × 96 + 5 × 12 = 636 pixels, so x starts at (800 - 636) / 2 = 82 and the
    // last button ends at 718.
    const int rowWidth =
        int(std::size(kButtons)) * kButtonWidth + (int(std::size(kButtons)) - 1) * kButtonGap;
    int x = (kWidth - rowWidth) / 2;
    for (const CompareButton& b : kButtons) {
        SkinImage* button = addButton(b.tag, msg(b.caption), x, kButtonTop, kButtonWidth);
        button->setToolTip(msg(b.tip));
        if (*b.key) {
            auto* key = new QLabel(QString::fromLatin1(b.key), this);
            key->setObjectName(QString::fromLatin1("lbKey") + b.key);
            key->setAlignment(Qt::AlignHCenter);
            key->setGeometry(x, kButtonTop + 32, kButtonWidth, 18);
        }
        x += kButtonWidth + kButtonGap;
    }
}

// --- Drawing ---------------------------------------------------------------------

void WaveForm::paintSource(QPainter& p) {
    const int h = piSrc_->height(), w = piSrc_->width();
    // Without a positive handle there is no waveform, yet the cover, end line and cursor are still
    // drawn.
    if (session_->sourceDigest() > 0)
        drawDigest(p, session_->sourceDigest(), h, w, session_->repeatStartMs());
    // What lies after the segment's end is covered; a red line marks the end.
    const int endX = session_->segmentEndX();
    // In the 644-pixel pane an endX of 100 covers 543 pixels from x 101; at 643 nothing is left to
    // cover. The cover must follow the digest and precede the cursor.
    if (endX + 1 < w) p.fillRect(endX + 1, 0, w - endX - 1, h, palette().color(QPalette::Window));
    p.setPen(kEndLine);
    p.drawLine(endX, 0, endX, h - 1);
    player::paintTapeHead(p, lineWaveX_, h);
}

void WaveForm::paintOwn(QPainter& p) {
    const int h = piMan_->height(), w = piMan_->width();
    if (session_->hasRecording()) {
        // Opened and closed within one paint, so a repaint after a new recording reads the new
        // file. A missing result becomes -1 and, like any handle below 1, leaves the pane with
        // just the cursor.
        const int digest = bindings::hxcomm::vcDigestFile_Open(session_->files().digest).value_or(-1);
        if (digest >= 1) {
            drawDigest(p, digest, h, w, player::compare::kOwnStartMs);
            if (session_->ownEndX() > 0) {
                p.setPen(kEndLine);
                p.drawLine(session_->ownEndX(), 0, session_->ownEndX(), h - 1);
            }
            bindings::hxcomm::vcDigestFile_Close(digest);
        }
    }
    player::paintTapeHead(p, lineWaveUserX_, h);
}

QWidget* WaveForm::sourcePane() const {
    return piSrc_;
}

QWidget* WaveForm::ownPane() const {
    return piMan_;
}

QString WaveForm::statusText() const {
    return lbStatus_->text();
}

// --- CompareView -------------------------------------------------------------------

void WaveForm::enableButton(const QString& tag, bool enabled) {
    skin().EnableButton(tag, enabled);
}

bool WaveForm::isButtonEnabled(const QString& tag) const {
    // The cast is there because this method is const and skin() is called on a non-const window; a
    // null button counts as disabled.
    const SkinImage* button = const_cast<WaveForm*>(this)->skin().GetButton(tag);
    return button && button->isEnabled();
}

void WaveForm::setStatusText(const QString& text) {
    lbStatus_->setText(text);
}

void WaveForm::repaintOwnPane() {
    piMan_->update();
}

void WaveForm::moveSourceCursor(int x) {
    // The column being left is marked before lineWaveX_ changes; update() merely schedules, so the
    // paint uses the new value and redraws two one-pixel columns.
    piSrc_->update(QRect(lineWaveX_, 0, 1, piSrc_->height()));
    lineWaveX_ = x;
    piSrc_->update(QRect(x, 0, 1, piSrc_->height()));
}

void WaveForm::moveOwnCursor(int x) {
    piMan_->update(QRect(lineWaveUserX_, 0, 1, piMan_->height()));
    lineWaveUserX_ = x;
    piMan_->update(QRect(x, 0, 1, piMan_->height()));
}

void WaveForm::message(const QString& text) {
    platform::ui::messageBox(text, windowTitle(), platform::ui::MessageButtons::Ok, this);
}

void WaveForm::beep() {
    platform::ui::beep();
}

// --- Showing and unloading ---------------------------------------------------------

void WaveForm::SetDigestFileHandle(int handle) {
    session_->SetDigestFileHandle(handle);
    piSrc_->update();
}

// Runs a local event loop that a 20 ms timer ends after unloading. unloaded_ is not set back, so a
// window serves one showing.
void WaveForm::showModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    QEventLoop loop;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &loop, [this, &loop] {
        if (unloaded_) loop.quit();
    });
    watch.start(20);
    if (!unloaded_) loop.exec();
}

void WaveForm::btExit_click() {
    if (unloaded_) return;
    session_->btExit_click();
    // Set before close(): closeEvent would otherwise refuse the event and start Exit a second
    // time.
    unloaded_ = true;
    close();
}

void WaveForm::closeEvent(QCloseEvent* event) {
    if (!unloaded_) {
        // The window manager's close is Exit.
        event->ignore();
        btExit_click();
        return;
    }
    hide();
    SkinnedDialog::closeEvent(event);
}

void WaveForm::keyPressEvent(QKeyEvent* event) {
    // The session has first call on the key; what it does not take goes to the base class.
    if (!session_->Form_KeyDown(event->key())) SkinnedDialog::keyPressEvent(event);
}
