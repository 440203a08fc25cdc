// The per-user settings store of the main program and its companions: values by
// application, section and key in the registry store, and stored numbers read back.
#pragma once

#include <QString>

QString GetUserSetting(const QString& key, const QString& defaultValue);
void SaveUserSetting(const QString& key, const QString& value);
QString GetVocabularySetting(const QString& userName, const QString& key, const QString& defaultValue);
// A setting of any application and section of the same store (the tips windows keep their flags so).
QString GetAppSetting(const QString& app, const QString& section, const QString& key,
                      const QString& defaultValue);
void SaveAppSetting(const QString& app, const QString& section, const QString& key, const QString& value);

// A stored number: a text that is not a finite number, or (for an int) one no int
// holds, reads as the default; an int keeps the whole part.
int settingToInt(const QString& text, int defaultValue);
double settingToDouble(const QString& text, double defaultValue);
// A number of the user's settings, read as settingToInt reads it, and written back.
int GetUserSettingInt(const QString& key, int defaultValue);
void SaveUserSettingInt(const QString& key, int value);
