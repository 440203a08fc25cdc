// The settings of the dialogs library: text values in the per-user settings
// store ("Software\VB and VBA Program Settings\<app>\<section>") and under the
// maker's keys ("Software\Corvanesoft\<key>"). Texts are ANSI. Readers create a
// missing key path and give their default for a missing or empty value.
#pragma once

#include <string>

namespace lexpad {

std::string ReadVbSetting(const std::string& application, const std::string& section, const std::string& name,
                          const std::string& defaultValue);
void WriteVbSetting(const std::string& application, const std::string& section, const std::string& name,
                    const std::string& value);
std::string ReadInstallPath(const std::string& application, const std::string& defaultValue);
std::string ReadTamrikSetting(const std::string& name, const std::string& defaultValue);
std::string ReadMakerSetting(const std::string& key, const std::string& name, const std::string& defaultValue);
std::string ReadPellowSetting(const std::string& name, const std::string& defaultValue);
void WriteMakerSetting(const std::string& key, const std::string& name, const std::string& value);
void WritePellowSetting(const std::string& name, const std::string& value);

}  // namespace lexpad
