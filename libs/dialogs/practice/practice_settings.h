// Number settings of the practice dialogs: text values under the host's maker
// key or the sentence product's key; a missing, empty or non-numeric value
// reads as the default, and each caller says which range it accepts.
#pragma once

#include <string>

namespace lexpad {

// Under "Software\Corvanesoft\<host application>".
int readPracticeNumber(const std::string& name, int defaultValue);
void writePracticeNumber(const std::string& name, int value);
// Under "Software\Corvanesoft\Pellow".
int readPellowNumber(const std::string& name, int defaultValue);
void writePellowNumber(const std::string& name, int value);

// The leading whole number of a setting text, or the default when it is none.
int settingNumber(const std::string& text, int defaultValue);

}  // namespace lexpad
