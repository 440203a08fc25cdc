/*
 * Reads and writes text settings under the current user's registry key, in one branch for VB-style
 * application settings and one for the maker's own. The public functions only build the key path;
 * readValue and writeValue do the access. Callers deal in ANSI and the registry layer in UTF-8, so
 * keys, names and values are converted on the way.
 */
#include "settings_store.h"

#include "platform/codepage.h"
#include "platform/registry.h"

namespace lexpad {
namespace {

namespace cp = platform::codepage;
namespace reg = platform::registry;

const std::string kVbSettings = "Software\\VB and VBA Program Settings\\";
const std::string kMakerKey = "Software\\Corvanesoft\\";
const std::string kPellowKey = "Pellow";
const std::string kTamrikApplication = "tamrik7";

// A missing value and an empty one both give the default, so storing empty text amounts to going
// back to it. The default is returned unconverted and must already be ANSI.
std::string readValue(const std::string& key, const std::string& name, const std::string& defaultValue) {
    const std::string utf8Key = cp::ansiToUtf8(key);
    // Reading also creates the key, so even a lookup that finds nothing can leave an empty key
    // behind.
    reg::createKey(reg::kCurrentUser, utf8Key);
    const auto value = reg::read(reg::kCurrentUser, utf8Key, cp::ansiToUtf8(name));
    if (!value || value->empty()) return defaultValue;
    return cp::utf8ToAnsi(*value);
}

void writeValue(const std::string& key, const std::string& name, const std::string& value) {
    reg::write(reg::kCurrentUser, cp::ansiToUtf8(key), cp::ansiToUtf8(name), cp::ansiToUtf8(value));
}

}  // namespace

// Application "tamrik7" with section "User" reads from "Software\VB and VBA Program
// Settings\tamrik7\User".
std::string ReadVbSetting(const std::string& application, const std::string& section, const std::string& name,
                          const std::string& defaultValue) {
    return readValue(kVbSettings + application + "\\" + section, name, defaultValue);
}

void WriteVbSetting(const std::string& application, const std::string& section, const std::string& name,
                    const std::string& value) {
    writeValue(kVbSettings + application + "\\" + section, name, value);
}

std::string ReadInstallPath(const std::string& application, const std::string& defaultValue) {
    return ReadVbSetting(application, "User", "InstallPath", defaultValue);
}

std::string ReadTamrikSetting(const std::string& name, const std::string& defaultValue) {
    return ReadVbSetting(kTamrikApplication, "User", name, defaultValue);
}

std::string ReadMakerSetting(const std::string& key, const std::string& name, const std::string& defaultValue) {
    return readValue(kMakerKey + key, name, defaultValue);
}

std::string ReadPellowSetting(const std::string& name, const std::string& defaultValue) {
    return ReadMakerSetting(kPellowKey, name, defaultValue);
}

void WriteMakerSetting(const std::string& key, const std::string& name, const std::string& value) {
    writeValue(kMakerKey + key, name, value);
}

void WritePellowSetting(const std::string& name, const std::string& value) {
    WriteMakerSetting(kPellowKey, name, value);
}

}  // namespace lexpad
