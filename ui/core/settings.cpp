#include "ui/core/settings.h"

#include <QDir>
#include <QFileInfo>

#include "platform/paths.h"
#include "platform/registry.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"

namespace {

constexpr std::string_view kUser = platform::registry::kCurrentUser;

bool suiteFileExists(const QString& suitePath) {
    return comFunctions::FileExists(suitePath);
}

int readInt(const char* key, int defaultValue) {
    return settingToInt(GetUserSetting(key, QString::number(defaultValue)), defaultValue);
}

double readDouble(const char* key, const char* defaultText, double defaultValue) {
    return settingToDouble(GetUserSetting(key, defaultText), defaultValue);
}

void writeInt(const char* key, int value) {
    SaveUserSetting(key, QString::number(value));
}

}  // namespace

namespace vtrmain {

void LoadDisplaySettings() {
    g_nBackgroundColor = readInt("BackgroundColor", 16777215);
    g_nKeywordColor = readInt("KeywordColor", 255);
    g_nNewwordColor = readInt("NewwordColor", 255);
    g_nEnglishColor = readInt("EnglishColor", 0);
    g_nChineseColor = readInt("ChineseColor", 3368550);
    g_nCommentColor = readInt("CommentColor", 0);
    g_nCurMarkedColor = readInt("CurMarkedColor", 16711680);
    g_nCurSentenceColor = readInt("CurSentenceColor", 16711680);
    g_bShowKeyword = readInt("ShowKeyword", 1);
    g_bShowNewword = readInt("ShowNewword", 1);
    g_bShowMarked = readInt("ShowMarked", 1);
    g_nTextureIdx = readInt("TextureIdx", 1);
    g_szEnglishFontName = GetUserSetting("EnglishFontName", "Ms Sans Serif");
    g_dEnglishFontSize = readDouble("EnglishFontSize", "18", 18);
    g_szChineseFontName = GetUserSetting("ChineseFontName", QString::fromUtf8("宋体"));
    g_dChineseFontSize = readDouble("ChineseFontSize", "14", 14);
    g_nAutoRepeatTimes = readInt("AutoRepeatTimes", 2);
    g_nAutoRepeatGap = readInt("AutoRepeatGapSetting", 0);
    g_bSkipBlank = readInt("SkipBlank", 0);
}

void SaveDisplaySettings() {
    writeInt("BackgroundColor", g_nBackgroundColor);
    writeInt("KeywordColor", g_nKeywordColor);
    writeInt("NewwordColor", g_nNewwordColor);
    writeInt("EnglishColor", g_nEnglishColor);
    writeInt("ChineseColor", g_nChineseColor);
    writeInt("CommentColor", g_nCommentColor);
    writeInt("TextureIdx", g_nTextureIdx);
    writeInt("CurMarkedColor", g_nCurMarkedColor);
    writeInt("CurSentenceColor", g_nCurSentenceColor);
    writeInt("ShowKeyword", g_bShowKeyword);
    writeInt("ShowMarked", g_bShowMarked);
    writeInt("ShowNewword", g_bShowNewword);
    SaveUserSetting("EnglishFontName", g_szEnglishFontName);
    SaveUserSetting("EnglishFontSize", QString::number(g_dEnglishFontSize));
    SaveUserSetting("ChineseFontName", g_szChineseFontName);
    SaveUserSetting("ChineseFontSize", QString::number(g_dChineseFontSize));
    writeInt("AutoRepeatTimes", g_nAutoRepeatTimes);
    writeInt("AutoRepeatGapSetting", g_nAutoRepeatGap);
    writeInt("SkipBlank", g_bSkipBlank);
}

void LoadPlayerSettings() {
    g_nBigOrSmall = readInt("BigOrSmall", 0);
    g_nStopMode = readInt("StopMode", 0);
    g_nAutoRepeatTimes = readInt("AutoRepeatTimes", 2);
    g_nViewWave = readInt("ViewWave", 1);
    g_nPreviewLen = readInt("PreviewLen", 1);
    g_nRightButtonRepeatMode = readInt("RightButtonRepeatMode", 0);
    g_nMp3DeleteMode = readInt("Mp3DeleteMode", 4);
    g_nAutoDeleteVolMuch = readInt("AutoDeleteVolMuch", 20000);
    g_nAutoDeleteLenLess = readInt("AutoDeleteLenLess", 4);
}

QString FindSndFolder() {
    // There are no CD-ROM drives to search here: the program folder is the only place.
    const QString folder = g_szAppPath + "\\snd\\";
    return suiteFileExists(folder + "tamriknewsnd.idx") ? folder : QString();
}

}  // namespace vtrmain

namespace comFunctions {

namespace {
QString pellowValue(const char* name) {
    return QString::fromStdString(
        platform::registry::read(kUser, "SOFTWARE\\Corvanesoft\\Pellow", name, std::string_view()));
}
}  // namespace

QString GetSentenceProductVersion() {
    return pellowValue("Version");
}

QString GetSentenceProductInstallPath() {
    return pellowValue("InstallPath");
}

bool AddVocabularySndLib(int soundCentre, int userSoundMode) {
    const QString folder = GetAppSetting("tamrik7", "user", "InstallPath", QString());
    if (folder.isEmpty()) return false;
    const QString index = folder + "sndlib\\t9wrdsnd.idx";
    if (!suiteFileExists(index)) return false;
    bindings::hxcomm::vcSndCenter_AddSndLib(soundCentre, index, folder + "sndlib", 0, userSoundMode);
    return true;
}

}  // namespace comFunctions
