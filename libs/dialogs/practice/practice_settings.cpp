/*
 * Keeps whole numbers in a text-only settings store. Writers turn the number into decimal text;
 * readers fetch the text and pass it through settingNumber, so unusable text ends up as the
 * caller's default.
 */
#include "practice_settings.h"

#include <charconv>

#include "library_state.h"
#include "settings_store.h"

namespace lexpad {

int settingNumber(const std::string& text, int defaultValue) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    int value = 0;
    const char* begin = text.data() + i;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks itself, hence the loop before it. A value too large for int sets
    // error and gives the default. " 12 " reads as 12 and "-3" as -3, while "12x" stops at x and
    // gives the default.
    auto [rest, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || rest == begin) return defaultValue;
    while (rest != end && (*rest == ' ' || *rest == '\t')) ++rest;
    return rest == end ? value : defaultValue;
}

int readPracticeNumber(const std::string& name, int defaultValue) {
    // The default goes in twice: as text for the store, and as a number for text that does not
    // parse.
    return settingNumber(ReadMakerSetting(libraryState().applicationName, name, std::to_string(defaultValue)),
                         defaultValue);
}

void writePracticeNumber(const std::string& name, int value) {
    WriteMakerSetting(libraryState().applicationName, name, std::to_string(value));
}

int readPellowNumber(const std::string& name, int defaultValue) {
    return settingNumber(ReadPellowSetting(name, std::to_string(defaultValue)), defaultValue);
}

void writePellowNumber(const std::string& name, int value) {
    WritePellowSetting(name, std::to_string(value));
}

}  // namespace lexpad
