#include "gendigestfileform.h"

#include <algorithm>
#include <limits>

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include "platform/ui/dialogs.h"
#include "player/core/player_state.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/early_digest.h"
#include "ui/core/globals.h"

namespace {
// The worker's progress: 0..100 while it runs, then 1000 (done or cancelled) or 1001 (failed).
constexpr int kWorkerEnded = 1000;
constexpr int kWorkerFailed = 1001;

QString makingMessage() {
    return QString::fromUtf8("正在生成波形文件，请等待……");
}
}  // namespace

GenDigestFileForm::GenDigestFileForm(player::PlayerState& state, QWidget* parent)
    : SkinnedDialog(parent, "GenDigestFileForm"), state_(state) {
    auto* title = new QLabel(QString::fromUtf8("正在生成波形......"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setObjectName("Label4");
    title->setGeometry(24, 44, 352, 22);
    prProgress = new QProgressBar(this);
    prProgress->setRange(0, 100);
    prProgress->setValue(0);
    prProgress->setGeometry(24, 74, 352, 20);
    lbMessage = new QLabel(this);
    lbMessage->setObjectName("lbMessage");
    lbMessage->setGeometry(24, 100, 352, 22);
    addButton("btCancel", QString::fromUtf8("取消"), 160, 132, 80);
    TimerStartMakeDigest.setInterval(100);
    timerMakeDigestProgress.setInterval(100);
    connect(&TimerStartMakeDigest, &QTimer::timeout, this, &GenDigestFileForm::TimerStartMakeDigest_Timer);
    connect(&timerMakeDigestProgress, &QTimer::timeout, this,
            &GenDigestFileForm::timerMakeDigestProgress_Timer);
    procedures().add({{"btCancel_Click", [this] { btCancel_Click(); }},
                      {"btWinClose_click", [this] { btWinClose_click(); }}});
    loadSkin(400, 176);
    comFunctions::CenterForm(this);
}

GenDigestFileForm::~GenDigestFileForm() {
    unload();
}

void GenDigestFileForm::showModal() {
    if (vtrmain::takeEarlyDigest(state_.g_szMediaFile)) {
        // The worker is already at it: the dialog only follows it, and shows only
        // while it still runs, saying what it waits for as a dialog of its own would.
        lbMessage->setText(makingMessage());
        timerMakeDigestProgress.start();
        timerMakeDigestProgress_Timer();
    } else {
        vtrmain::cancelEarlyDigest();
        TimerStartMakeDigest.start();
    }
    if (unloaded_) return;
    setWindowModality(Qt::ApplicationModal);
    show();
    // The dialog waits for the worker, not for a person: it runs in automatic runs too.
    QEventLoop loop;
    connect(this, &GenDigestFileForm::destroyed, &loop, &QEventLoop::quit);
    QTimer watch;
    connect(&watch, &QTimer::timeout, &loop, [this, &loop] {
        if (unloaded_) loop.quit();
    });
    watch.start(20);
    if (!unloaded_) loop.exec();
}

void GenDigestFileForm::TimerStartMakeDigest_Timer() {
    // The work starts on the third tick, once the dialog has been painted.
    if (++m_nStartTicks < 3) return;
    TimerStartMakeDigest.stop();
    lbMessage->setText(makingMessage());
    comFunctions::WaitMs(100);
    if (m_bCancelled || unloaded_) return;
    MakeDigestFromSndFile(state_.g_szMediaFile, state_.g_szDigestFile);
}

void GenDigestFileForm::MakeDigestFromSndFile(const QString& source, const QString& digest) {
    prProgress->setValue(0);
    timerMakeDigestProgress.start();
    bindings::hxcomm::vcInitMakingDigestProcess(source, digest, player::kDigestStepMs);
    if (!bindings::hxcomm::vcCreateMakingDigestThread().value_or(0)) {
        // No worker could be started: the same as a worker that failed.
        m_bFailed = -1;
        unload();
    }
}

void GenDigestFileForm::timerMakeDigestProgress_Timer() {
    const int percent = bindings::hxcomm::vcGetMakeDigestPercentage().value_or(kWorkerFailed);
    if (percent >= 0 && percent <= 100) {
        prProgress->setValue(percent);
    } else if (percent >= kWorkerEnded) {
        timerMakeDigestProgress.stop();
        if (m_bCancelled) return;
        if (percent == kWorkerFailed)
            m_bFailed = -1;
        else
            state_.g_bDigestReady = -1;
        unload();
    }
}

void GenDigestFileForm::btCancel_Click() {
    m_bCancelled = -1;
    state_.g_bDigestReady = 0;
    if (state_.g_nFileType == player::kTypeMp3) bindings::hxcomm::vcCancelConvert();
    bindings::hxcomm::vcCancelMakeDigest();
    // The worker stops at its next check and deletes the partial digest itself.
    unload();
}

void GenDigestFileForm::closeEvent(QCloseEvent* event) {
    if (!unloaded_ && !m_bCancelled && state_.g_bDigestReady == 0 && !m_bFailed) {
        // Closing the window is Cancel.
        event->ignore();
        btCancel_Click();
        return;
    }
    SkinnedDialog::closeEvent(event);
}

void GenDigestFileForm::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    TimerStartMakeDigest.stop();
    timerMakeDigestProgress.stop();
    hide();
}

int prepareDigestFile(player::PlayerState& s, QWidget* parent, int thinningLength) {
    s.g_szDigestFile = vtrmain::digestFileFor(s.g_szMediaFile);
    s.g_bDigestReady = 0;
    if (vtrmain::digestIsCurrent(s.g_szDigestFile, s.g_szMediaFile)) {
        s.g_bDigestReady = -1;
    } else if (s.g_nFileType == player::kTypeMp3 || s.g_nFileType == player::kTypeWav) {
        GenDigestFileForm dialog(s, parent);
        dialog.showModal();
        if (dialog.failed())
            platform::ui::messageBox(QString::fromUtf8("生成波形文件失败，本文件将不显示波形图。"),
                                     vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, parent);
        // Only a complete digest is thinned and takes the medium's file time: a
        // cancelled one is the worker's to delete.
        if (s.g_nFileType == player::kTypeMp3 && s.g_bDigestReady) {
            bindings::qbsupervtr::vcAdjustDigestFile(s.g_szDigestFile, thinningLength);
            bindings::hxcomm::vcSetSameFileTime(s.g_szMediaFile, s.g_szDigestFile);
        }
    }
    if (!s.g_bDigestReady) return -1;
    return bindings::hxcomm::vcDigestFile_Open(s.g_szDigestFile).value_or(-1);
}

int digestLengthMs(const player::PlayerState& s) {
    if (!s.g_bDigestReady) return 0;
    const qint64 ms = QFileInfo(s.g_szDigestFile).size() * player::kDigestStepMs;
    return static_cast<int>(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

player::DigestDrawer digestDrawer(int handle) {
    return [handle](int canvas, int height, int width, int startMs, int bytesPerTwoPixels, int msPerByte) {
        bindings::hxcomm::vcDigestFile_Draw(handle, canvas, height, width, startMs, bytesPerTwoPixels,
                                            msPerByte);
    };
}
