// The per-user settings store of the main program and its companions: values by
// application, section and key in the registry store, and stored numbers read back.
#pragma once

#include <QString>

QString GetUserSetting(const QString& key, const QString& defaultValue);
// False when the settings file cannot take the value: it is kept (reads give it) and
// goes out with the next write that succeeds.
bool SaveUserSetting(const QString& key, const QString& value);
QString GetVocabularySetting(const QString& userName, const QString& key, const QString& defaultValue);
// A setting of any application and section of the same store (the tips windows keep their flags so).
QString GetAppSetting(const QString& app, const QString& section, const QString& key,
                      const QString& defaultValue);
bool SaveAppSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// What to say, once, when the settings file does not hold every value written (a
// write failed and none has gone through since, nor does a last try now); empty when
// all are saved, or when it has been said since the last write that went through.
QString unsavedSettingsMessageOnce();

// A stored number: a text that is not a finite number, or (for an int) one no int
// holds, reads as the default; an int keeps the whole part.
int settingToInt(const QString& text, int defaultValue);
double settingToDouble(const QString& text, double defaultValue);
// A number of the user's settings, read as settingToInt reads it, and written back.
int GetUserSettingInt(const QString& key, int defaultValue);
bool SaveUserSettingInt(const QString& key, int value);
