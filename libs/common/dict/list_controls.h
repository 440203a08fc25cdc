// The control messages the dictionary functions send to a caller's list box,
// progress bar and edit control, which are window handles of the platform layer.
// Text arguments travel as pointers to NUL-terminated ANSI text in lParam.
#pragma once

#include <string>

namespace cvn::dict {

inline constexpr unsigned kLbAddString = 0x0180;  // lParam: const char* item
inline constexpr unsigned kPbmSetRange = 0x0401;  // lParam: low word minimum, high word maximum
inline constexpr unsigned kPbmSetPos = 0x0402;    // wParam: position
inline constexpr unsigned kEmGetLine = 0x00C4;    // wParam: line, lParam: char* buffer, first 16 bits its size

// Each does nothing for window 0 or an unknown window.
void addListString(int listBox, const std::string& item);
void setProgressRange(int progressBar, int minimum, int maximum);
void setProgressPosition(int progressBar, int position);
// The number of characters the edit control copied.
long getEditLine(int editControl, int line, char* buffer);

}  // namespace cvn::dict
