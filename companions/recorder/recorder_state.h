// The recorder's module state, which start-up, the main window, the settings
// dialog and the conversion dialogs share, and its per-user settings
// (application "qbrecorder", section "setting").
#pragma once

#include <QString>

namespace recorder {

inline const QString kTitle = QString::fromUtf8("Corvane录音机");
// The new recording until it is saved, relative to the program folder.
inline const QString kTempRecordFile = QString::fromUtf8("tmpwav\\临时录音文件.wav");
// Where an MP3 opened for appending is decoded: "tmpwav\<name without extension>.wav".
QString decodedWorkFile(const QString& mp3Path);

inline QString g_szRecorderFolder;
inline int g_nFreqSetting = 1;
inline int g_nBitsSetting = 1;
inline int g_nChannelSetting = 0;
inline int g_nSaveMode = 1;
inline int g_nMp3BitRate = 1;
inline int g_nSampleRate = 22050;
inline int g_nSampleBits = 16;
inline int g_nChannels = 1;
inline QString g_szWorkFile;
inline QString g_szMp3File;
inline QString g_szLearnFile;
inline QString g_szRecLastDir;
// Length of the recorded data on the tape in ms.
inline int g_nTapeLength = 0;

QString GetRecorderSetting(const QString& key, const QString& defaultValue);
void SaveRecorderSetting(const QString& key, const QString& value);

// A stored index: a text that is not a whole number reads as the default.
int settingIndex(const QString& text, int defaultValue);
// Reads "Freq", "Bits", "Channel", "SaveMode" and "Mp3BitRate" (defaults 1, 1, 0, 1, 1).
void ReadFormatSettings();
// The recording format of the indexes: Freq 0 11025 Hz, 1 22050 Hz, any other
// 44100 Hz; Channel non-zero stereo; Bits non-zero 16 bits.
void DeriveRecordingFormat();
// The encoder's bit rate of an index: 0 16, 1 32, 2 96, any other 128 kbit/s.
int mp3BitRateOf(int index);

// Where the sibling repeater program is installed ("Qbsupervtr", "InstallPath", unnamed value).
QString repeaterFolder();

}  // namespace recorder
