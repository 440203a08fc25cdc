/*
 * Loads and stores the recorder's settings and translates their indexes into real audio figures.
 * ReadFormatSettings fills only the index globals, so DeriveRecordingFormat has to run after it
 * before the sample rate, channels and bits agree with them.
 */
#include "recorder_state.h"

#include "ui/core/comfunctions.h"
#include "ui/core/settings.h"

namespace recorder {

QString decodedWorkFile(const QString& mp3Path) {
    return "tmpwav\\" + comFunctions::StripExtension(comFunctions::GetFileNamePart(mp3Path)) + ".wav";
}

QString GetRecorderSetting(const QString& key, const QString& defaultValue) {
    return GetAppSetting("qbrecorder", "setting", key, defaultValue);
}

void SaveRecorderSetting(const QString& key, const QString& value) {
    SaveAppSetting("qbrecorder", "setting", key, value);
}

// Surrounding blanks are ignored, so " 2 " gives 2, while empty text or "abc" gives the default.
// The range is not checked: a stored 7 passes through, and as Freq it then ends up as 44100 Hz.
int settingIndex(const QString& text, int defaultValue) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

void ReadFormatSettings() {
    g_nFreqSetting = settingIndex(GetRecorderSetting("Freq", "1"), 1);
    g_nBitsSetting = settingIndex(GetRecorderSetting("Bits", "1"), 1);
    g_nChannelSetting = settingIndex(GetRecorderSetting("Channel", "0"), 0);
    g_nSaveMode = settingIndex(GetRecorderSetting("SaveMode", "1"), 1);
    g_nMp3BitRate = settingIndex(GetRecorderSetting("Mp3BitRate", "1"), 1);
}

void DeriveRecordingFormat() {
    g_nSampleRate = g_nFreqSetting == 0 ? 11025 : g_nFreqSetting == 1 ? 22050 : 44100;
    g_nChannels = g_nChannelSetting != 0 ? 2 : 1;
    g_nSampleBits = g_nBitsSetting != 0 ? 16 : 8;
}

int mp3BitRateOf(int index) {
    switch (index) {
        case 0:
            return 16;
        case 1:
            return 32;
        case 2:
            return 96;
        // Index 3 and every index outside the list land here.
        default:
            return 128;
    }
}

QString repeaterFolder() {
    return GetAppSetting("Qbsupervtr", "InstallPath", "", "");
}

}  // namespace recorder
