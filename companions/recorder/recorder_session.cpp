/*
 * Holds the recorder's status rules and tape arithmetic apart from any widget. SetStatus changes
 * the session's fields and, on going idle, the shared file names, then returns what the window has
 * to show. enabledInStatus reads the stored status, so it has to be asked after SetStatus. The
 * free functions keep no state: they turn times in ms into texts and twips, and clicks back into
 * times.
 */
#include "recorder_session.h"

#include <cmath>

#include "recorder_state.h"
#include "ui/core/time_text.h"

namespace recorder {

StatusView RecorderSession::SetStatus(int n) {
    m_nStatus = n;
    StatusView view;
    switch (n) {
        // Forgets the file and both tape positions; the work file name is reset here, so the
        // caption has to be built after this call.
        case kIdle:
            m_bReencodeMp3 = 0;
            m_bIsTempFile = -1;
            g_szMp3File.clear();
            g_szWorkFile = kTempRecordFile;
            view.whiteTape = false;
            view.captionChanged = true;
            view.panel1 = "";
            m_nRecordStartPos = 0;
            m_nTapePos = 0;
            view.panel2 = "";
            view.clearRuler = true;
            view.panel3 = "Corvanesoft";
            break;
        case kPlaying:
            view.whiteTape = true;
            view.captionChanged = true;
            view.panel1 = QString::fromUtf8("正在播放文件");
            view.panel2 = QString::fromUtf8("当前位置 ") + TimeStr2(m_nTapePos);
            break;
        case kFileOnTape:
            view.whiteTape = true;
            view.captionChanged = true;
            // The tape rewinds but m_nRecordStartPos is kept, since enabledInStatus needs it for
            // btGotoRecordStartPos.
            m_nTapePos = 0;
            view.panel2 = QString::fromUtf8("当前位置 ") + TimeStr2(0);
            view.panel1 = QString::fromUtf8(m_bIsTempFile ? "临时录音文件已生成" : "可添加的文件已打开");
            break;
        case kRecording:
            view.panel2 = "";
            view.whiteTape = false;
            m_dRecordedMs = 0;
            view.panel1 = QString::fromUtf8("正在录音");
            break;
        default:
            break;
    }
    return view;
}

std::optional<bool> RecorderSession::enabledInStatus(const QString& key) const {
    for (const EnablingRow& row : kEnablingTable) {
        if (key != row.key) continue;
        switch (m_nStatus) {
            case kIdle:
                return row.idle;
            case kPlaying:
                return row.playing;
            case kRecording:
                return row.recording;
            case kFileOnTape: {
                const bool on = m_bIsTempFile ? row.tempFile : row.namedFile;
                if (key == "btGotoRecordStartPos") return on && m_nRecordStartPos != 0;
                return on;
            }
            default:
                return std::nullopt;
        }
    }
    // A key without a row, such as btMixer, gets no answer in any status.
    return std::nullopt;
}

QString RecorderSession::caption() {
    // The work file is kept in the suite's '\' form; the title shows the path as it is on disk.
    return kTitle + "[ " + QString(g_szWorkFile).replace('\\', '/') + " ]";
}

QString TimeStr2(int ms) {
    return vtrmain::FormatTimeMmSsD(ms);
}

QStringList rulerTexts(int tapeLengthMs) {
    QStringList texts{TimeStr2(0)};
    for (int i = 1; i <= 9; ++i)
        texts << TimeStr2(cvn::roundHalfEven(tapeLengthMs * static_cast<double>(i) / 10.0));
    texts << TimeStr2(tapeLengthMs);
    return texts;
}

int headLeft(int timeMs, int tapeLengthMs, int fileWidth) {
    // An empty tape puts the head's centre at 0 and avoids dividing by zero.
    if (tapeLengthMs <= 0) return -30;
    const int t = std::min(timeMs, tapeLengthMs);
    // With width 8400 and a tape of 60000 ms, 30000 ms gives 8340 / 2 - 30 = 4140; the end gives
    // 8310, so the centre stops 60 twips before the right edge.
    return cvn::roundHalfEven(static_cast<double>(fileWidth - 60) * t / tapeLengthMs) - 30;
}

TapeClick tapeClick(int x, int fileWidth, int tapeLengthMs) {
    const int t = fileWidth > 0 ? cvn::roundHalfEven(static_cast<double>(tapeLengthMs) * x / fileWidth) : 0;
    // The head follows the click up to the same end stop as in headLeft: at width 8400, any x
    // above 8340 gives 8310.
    return {t, x <= fileWidth - 60 ? x - 30 : fileWidth - 90};
}

QString positionText(int ms) {
    // Zero is left blank here, whereas SetStatus writes it out as a time.
    return ms < 1 ? QString() : QString::fromUtf8("当前位置 ") + TimeStr2(ms);
}

QString lengthPanelText(double totalMs, int kilobytes) {
    return QString::fromUtf8(" 文件总长: ") + TimeStr2(cvn::roundHalfEven(totalMs)) + " - " +
           QString::number(kilobytes) + "K";
}

QString formatText(int rate, int channels, int bits) {
    return QString::fromUtf8("文件格式：采样频率 %1，%2 声道，%3 位").arg(rate).arg(channels).arg(bits);
}

}  // namespace recorder
