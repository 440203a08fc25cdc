// Small services the dialogs share: text tests, the browser, help pages,
// message pumping and waiting, key state, path text helpers.
#pragma once

#include <cstdint>
#include <string>

namespace lexpad {

bool IsNumberText(const std::string& text);
std::string IntToText(std::int32_t value);
// Opens a web address in the user's browser: 0 when handed over, -1 otherwise.
int OpenUrl(const std::string& address);
void ShowMessageText(const std::string& text);
// Opens "<file>::htmlsrc/<page>.htm" in the help window; window, command and data are not needed here.
void CallHtmlHelp(std::int32_t window, const std::string& file, int command, int data);
// Handles the window messages that wait; 0.
int PumpOneMessage();
int PumpOneMessageTranslated();
// 100-nanosecond units since 1601-01-01 UTC.
double NowFileTime();
std::int64_t ElapsedMs(double start);
// Waits at least ms milliseconds while the user interface keeps working; the milliseconds passed.
std::int64_t WaitPumping(std::int64_t ms);
bool IsCtrlDown();
bool IsAltDown();
std::string EnsureExtension(const std::string& path, const std::string& extension);
std::string StripTrailingBackslash(const std::string& path);

}  // namespace lexpad
