/*
 * Copies the display and player settings from the per-user store into the globals the windows
 * read, and writes the display ones back. Keys are looked up under the application g_szAppName
 * names at the time of the call, and the sound folder under g_szAppPath, which has to be set
 * before FindSndFolder is called. The remaining functions ask the registry and the disk about
 * sibling products.
 */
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

// The default is passed twice because it serves two cases: the text stands in for a missing key,
// the number for a stored text that is not a finite number, such as "abc".
double readDouble(const char* key, const char* defaultText, double defaultValue) {
    return settingToDouble(GetUserSetting(key, defaultText), defaultValue);
}

}  // namespace

namespace vtrmain {

// The defaults here repeat the initial values of the globals in settings.h, so a change to one has
// to be made in both places.
void LoadDisplaySettings() {
    g_nBackgroundColor = GetUserSettingInt("BackgroundColor", 16777215);
    g_nKeywordColor = GetUserSettingInt("KeywordColor", 255);
    g_nNewwordColor = GetUserSettingInt("NewwordColor", 255);
    g_nEnglishColor = GetUserSettingInt("EnglishColor", 0);
    g_nChineseColor = GetUserSettingInt("ChineseColor", 3368550);
    g_nCommentColor = GetUserSettingInt("CommentColor", 0);
    g_nCurMarkedColor = GetUserSettingInt("CurMarkedColor", 16711680);
    g_nCurSentenceColor = GetUserSettingInt("CurSentenceColor", 16711680);
    g_bShowKeyword = GetUserSettingInt("ShowKeyword", 1);
    g_bShowNewword = GetUserSettingInt("ShowNewword", 1);
    g_bShowMarked = GetUserSettingInt("ShowMarked", 1);
    g_nTextureIdx = GetUserSettingInt("TextureIdx", 1);
    g_szEnglishFontName = GetUserSetting("EnglishFontName", "Ms Sans Serif");
    g_dEnglishFontSize = readDouble("EnglishFontSize", "18", 18);
    g_szChineseFontName = GetUserSetting("ChineseFontName", QString::fromUtf8("宋体"));
    g_dChineseFontSize = readDouble("ChineseFontSize", "14", 14);
}

// Each value is a write of its own and the results are not looked at here; a caller that wants to
// tell the learner of a failure asks unsavedSettingsMessageOnce afterwards.
void SaveDisplaySettings() {
    SaveUserSettingInt("BackgroundColor", g_nBackgroundColor);
    SaveUserSettingInt("KeywordColor", g_nKeywordColor);
    SaveUserSettingInt("NewwordColor", g_nNewwordColor);
    SaveUserSettingInt("EnglishColor", g_nEnglishColor);
    SaveUserSettingInt("ChineseColor", g_nChineseColor);
    SaveUserSettingInt("CommentColor", g_nCommentColor);
    SaveUserSettingInt("TextureIdx", g_nTextureIdx);
    SaveUserSettingInt("CurMarkedColor", g_nCurMarkedColor);
    SaveUserSettingInt("CurSentenceColor", g_nCurSentenceColor);
    SaveUserSettingInt("ShowKeyword", g_bShowKeyword);
    SaveUserSettingInt("ShowMarked", g_bShowMarked);
    SaveUserSettingInt("ShowNewword", g_bShowNewword);
    SaveUserSetting("EnglishFontName", g_szEnglishFontName);
    SaveUserSetting("EnglishFontSize", QString::number(g_dEnglishFontSize));
    SaveUserSetting("ChineseFontName", g_szChineseFontName);
    SaveUserSetting("ChineseFontSize", QString::number(g_dChineseFontSize));
}

void LoadPlayerSettings() {
    g_nBigOrSmall = GetUserSettingInt("BigOrSmall", 0);
    g_nMp3DeleteMode = GetUserSettingInt("Mp3DeleteMode", 4);
    g_nAutoDeleteVolMuch = GetUserSettingInt("AutoDeleteVolMuch", 20000);
    g_nAutoDeleteLenLess = GetUserSettingInt("AutoDeleteLenLess", 4);
}

QString FindSndFolder() {
    // There are no CD-ROM drives to search here: the program folder is the only place.
    const QString folder = g_szAppPath + "\\snd\\";
    // The index file decides, not the folder: a "snd" folder without it counts as no library.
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

// The stored InstallPath is joined as it stands, so it has to end in a separator. False means that
// the path or the index is missing and the sound centre was not called; true means that the
// library was passed to it.
bool AddVocabularySndLib(int soundCentre, int userSoundMode) {
    const QString folder = GetAppSetting("tamrik7", "user", "InstallPath", QString());
    if (folder.isEmpty()) return false;
    const QString index = folder + "sndlib\\t9wrdsnd.idx";
    if (!suiteFileExists(index)) return false;
    bindings::hxcomm::vcSndCenter_AddSndLib(soundCentre, index, folder + "sndlib", 0, userSoundMode);
    return true;
}

}  // namespace comFunctions
