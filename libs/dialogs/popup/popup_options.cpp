/*
 * Reads and writes the pop-up's settings as text and turns the flags among them into booleans.
 * readPopupOptions() sends each key through readPopupFlag() to isOnValue(); nothing is cached
 * here, so each call asks the settings store again.
 */
#include "popup_options.h"

#include <cstdlib>

#include "settings_store.h"

namespace lexpad {

bool isOnValue(const std::string& value) {
    // atoi() gives 0 for text that does not start with a number, so "True" is off while "-1" is
    // on.
    return std::atoi(value.c_str()) != 0;
}

std::string readPopupSetting(const char* key, const char* defaultValue) {
    return ReadVbSetting(kPopupSettings, kPopupSection, key, defaultValue);
}

void writePopupSetting(const char* key, const std::string& value) {
    WriteVbSetting(kPopupSettings, kPopupSection, key, value);
}

bool readPopupFlag(const char* key, const char* defaultValue) {
    return isOnValue(readPopupSetting(key, defaultValue));
}

PopupOptions readPopupOptions() {
    PopupOptions options;
    options.autoSound = readPopupFlag("AutoSnd", "1");
    options.closeAfterSound = readPopupFlag("CloseSnd", "0");
    options.closeAfterDigest = readPopupFlag("CloseDigest", "0");
    options.closeAfterMarkSave = readPopupFlag("CloseMarkSave", "0");
    options.closeAfterSearch = readPopupFlag("CloseSearch", "0");
    options.closeAfterSaveMeaning = readPopupFlag("CloseSaveMean", "0");
    return options;
}

}  // namespace lexpad
