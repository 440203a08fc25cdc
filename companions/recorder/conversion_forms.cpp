#include "conversion_forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

#include "platform/ui/dialogs.h"
#include "progress_bar_window.h"
#include "recorder_state.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"

namespace recorder {

namespace {
constexpr int kEnded = 1000;
}

ConversionForm::ConversionForm(const char* label) {
    // No title, a fixed border and no close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lbLabel = new QLabel(QString::fromUtf8(label), this);
    prProgress = new QProgressBar(this);
    prProgress->setObjectName("prProgress");
    prProgress->setRange(0, 100);
    prProgress->setValue(0);
    layout->addWidget(lbLabel);
    layout->addWidget(prProgress);
    setFixedSize(360, 90);
}

void ConversionForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void ConversionForm::closeEvent(QCloseEvent* event) {
    if (!finished_) event->ignore();
}

void ConversionForm::finishWith(int result) {
    finished_ = true;
    done(result);
}

Mp3ToWavForm::Mp3ToWavForm() : ConversionForm("正在将MP3文件转换成WAV文件.....") {
    timerMp3ToWavProgress.setInterval(100);
    connect(&timerMp3ToWavProgress, &QTimer::timeout, this, [this] { timerMp3ToWavProgress_Timer(); });
}

bool Mp3ToWavForm::run() {
    comFunctions::CenterForm(this);
    timerMp3ToWavProgress.start();
    const bool started = bindings::hxcomm::vcMp3ToWavByThread(g_szMp3File, g_szWorkFile).value_or(0) != 0;
    g_szWorkFile = decodedWorkFile(g_szMp3File);
    const int percentage = started ? exec() : 0;
    timerMp3ToWavProgress.stop();
    if (percentage == kEnded) return true;
    platform::ui::messageBox(QString::fromUtf8("无法将MP3文件转换成WAV文件：") + g_szMp3File, kTitle);
    return false;
}

void Mp3ToWavForm::timerMp3ToWavProgress_Timer() {
    const int p = bindings::hxcomm::vcGetMp3ToWavPercentage().value_or(kEnded + 1);
    if (p >= 0 && p <= 100) prProgress->setValue(p);
    // 1000 when the thread ended with the WAV, 1001 when it failed.
    if (p >= kEnded) finishWith(p);
}

WavToMp3Form::WavToMp3Form() : ConversionForm("正在将WAV文件转换成MP3文件.....") {
    timerStart.setInterval(100);
    connect(&timerStart, &QTimer::timeout, this, [this] { timerStart_Timer(); });
}

QString WavToMp3Form::destination() {
    return g_szMp3File.isEmpty() ? comFunctions::StripExtension(g_szWorkFile) + ".mp3" : g_szMp3File;
}

int WavToMp3Form::run() {
    comFunctions::CenterForm(this);
    m_nTicks = 0;
    timerStart.start();
    prProgress->setValue(30);
    const int result = exec();
    if (result != 1)
        platform::ui::messageBox(QString::fromUtf8("无法将WAV文件转换成MP3文件，声音仍保存在 ") +
                                     g_szWorkFile + QString::fromUtf8(" 中。"),
                                 kTitle);
    return result == 1 ? 1 : -1;
}

void WavToMp3Form::timerStart_Timer() {
    if (++m_nTicks < 4) return;
    const int kbps = mp3BitRateOf(g_nMp3BitRate);
    timerStart.stop();
    const QString target = destination();
    // The encoder runs on a worker so this dialog keeps painting; it moves the
    // bar by handle, which reaches the bar on this thread.
    const platform::ui::WindowHandle bar = attachProgressBarWindow(prProgress);
    std::atomic<int> result{0};
    std::atomic<bool> done{false};
    const QString wav = g_szWorkFile;
    std::thread worker([&] {
        result = bindings::hxcomm::vcEncodeWavToMp3ShowProgress(wav, target, kbps, bar).value_or(-1);
        done = true;
    });
    while (!done) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    worker.join();
    platform::ui::unregisterWindow(bar);
    if (result == 1 && !g_szLearnFile.isEmpty()) g_szLearnFile = target;
    finishWith(result == 1 ? 1 : 2);
}

}  // namespace recorder
