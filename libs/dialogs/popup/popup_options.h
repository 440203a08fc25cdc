// The pop-up dictionary's options ("MiniPopDict", section "User"): automatic
// sound and the actions after which the window closes, and its fixed position.
#pragma once

#include <string>

namespace lexpad {

inline constexpr const char* kPopupSettings = "MiniPopDict";
inline constexpr const char* kPopupSection = "User";

struct PopupOptions {
    bool autoSound = true;
    bool closeAfterSound = false;
    bool closeAfterDigest = false;
    bool closeAfterMarkSave = false;
    bool closeAfterSearch = false;
    bool closeAfterSaveMeaning = false;
};

// A value counts as on when it reads as a number other than 0.
bool isOnValue(const std::string& value);
std::string readPopupSetting(const char* key, const char* defaultValue);
void writePopupSetting(const char* key, const std::string& value);
bool readPopupFlag(const char* key, const char* defaultValue);
PopupOptions readPopupOptions();

}  // namespace lexpad
