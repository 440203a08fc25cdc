// The recorder's two conversion dialogs around appending to MP3 files:
// Mp3ToWavForm decodes the chosen MP3 into the work WAV on the common library's
// worker thread and polls it; WavToMp3Form encodes the work WAV into an MP3 when
// a file is closed, its bar moved by the encoder. Both take their paths from
// the module state and close themselves.
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;

namespace recorder {

class ConversionForm : public QDialog {
public:
    QProgressBar* progress() const { return prProgress; }

protected:
    explicit ConversionForm(const char* label);
    void keyPressEvent(QKeyEvent* event) override;  // Escape does not close it
    void closeEvent(QCloseEvent* event) override;   // nor does the window manager
    void finishWith(int result);

    QProgressBar* prProgress = nullptr;
    QLabel* lbLabel = nullptr;
    bool finished_ = false;
};

class Mp3ToWavForm : public ConversionForm {
public:
    Mp3ToWavForm();
    // Decodes g_szMp3File into "tmpwav\<name>.wav" (g_szWorkFile); true when the
    // WAV was made. A failure has been told.
    bool run();

private:
    void timerMp3ToWavProgress_Timer();
    QTimer timerMp3ToWavProgress;
};

class WavToMp3Form : public ConversionForm {
public:
    WavToMp3Form();
    // Encodes g_szWorkFile into g_szMp3File (else the WAV's path with ".mp3") at
    // the bit rate of g_nMp3BitRate. The encoder's result: 1 when the MP3 was
    // written (g_szLearnFile, when set, then names it); -1 after a message, the
    // WAV and g_szLearnFile as they were.
    int run();
    // The MP3 the last run wrote or would have written.
    static QString destination();

private:
    void timerStart_Timer();
    QTimer timerStart;
    int m_nTicks = 0;
};

}  // namespace recorder
