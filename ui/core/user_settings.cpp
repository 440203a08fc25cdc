#include "ui/core/user_settings.h"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "ui/core/globals.h"
#include "ui/core/unwritten_file.h"

namespace {

constexpr std::string_view kUser = platform::registry::kCurrentUser;

std::string settingsKey(const QString& app, const QString& section) {
    return ("Software\\VB and VBA Program Settings\\" + app + "\\" + section).toStdString();
}

// Values written that the settings file does not hold yet, and whether that was said
// since the last write that went through.
bool gUnsaved = false;
bool gUnsavedTold = false;

QString appName() {
    return vtrmain::g_szAppName.isEmpty() ? QString(vtrmain::kSettingsApplication) : vtrmain::g_szAppName;
}

}  // namespace

int settingToInt(const QString& text, int defaultValue) {
    const double value = settingToDouble(text, defaultValue);
    // Whole part only; a number no int holds (1e300) reads as the default too.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return defaultValue;
    return static_cast<int>(value);
}

double settingToDouble(const QString& text, double defaultValue) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

QString GetAppSetting(const QString& app, const QString& section, const QString& key,
                      const QString& defaultValue) {
    return QString::fromStdString(platform::registry::read(kUser, settingsKey(app, section),
                                                           key.toStdString(), defaultValue.toStdString()));
}

bool SaveAppSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    // A write that goes through takes the values an earlier failure left with it.
    const bool written =
        platform::registry::write(kUser, settingsKey(app, section), key.toStdString(), value.toStdString());
    gUnsaved = !written;
    if (written) gUnsavedTold = false;  // a later failure is a new one to tell
    return written;
}

QString unsavedSettingsMessageOnce() {
    if (!gUnsaved || gUnsavedTold) return {};
    // Room made meanwhile: the values still waiting go out now.
    if (platform::registry::flush(kUser)) {
        gUnsaved = false;
        return {};
    }
    gUnsavedTold = true;
    return unwrittenFileMessage(QString::fromUtf8("设置"), platform::registry::storeFile(kUser));
}

QString GetUserSetting(const QString& key, const QString& defaultValue) {
    return GetAppSetting(appName(), "user", key, defaultValue);
}

bool SaveUserSetting(const QString& key, const QString& value) {
    return SaveAppSetting(appName(), "user", key, value);
}

int GetUserSettingInt(const QString& key, int defaultValue) {
    return settingToInt(GetUserSetting(key, QString::number(defaultValue)), defaultValue);
}

bool SaveUserSettingInt(const QString& key, int value) {
    return SaveUserSetting(key, QString::number(value));
}

QString GetVocabularySetting(const QString& userName, const QString& key, const QString& defaultValue) {
    return GetAppSetting("tamrik7", userName.isEmpty() ? QString("null") : userName, key, defaultValue);
}
