// Start-up entries and shortcuts as XDG desktop entries: autostart entries in
// $XDG_CONFIG_HOME/autostart, desktop links in the desktop folder and menu
// items under $XDG_DATA_HOME/applications.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

// Start-up entries (the Run and RunServices keys of the original system).
CVN_EXPORT int CVN_STDCALL vcSetStartupRun(const char* entryName, const char* commandLine);
CVN_EXPORT int CVN_STDCALL vcRemoveStartupRun(const char* entryName);
CVN_EXPORT int CVN_STDCALL vcIfStartupRun(const char* entryName, const char* commandLine);
CVN_EXPORT int CVN_STDCALL vcMakeSureStartupRun(const char* entryName, const char* commandLine);
CVN_EXPORT int CVN_STDCALL vcSetStartupRunService(const char* entryName, const char* commandLine);
CVN_EXPORT int CVN_STDCALL vcRemoveStartupRunService(const char* entryName);

// Shortcuts; a link name "x.lnk" becomes the entry "x.desktop". 0, or -1.
CVN_EXPORT int CVN_STDCALL vcAddShortCutToDeskTop(const char* targetPath, const char* arguments,
                                                  const char* linkName, const char* workingFolder,
                                                  int hotKey);
CVN_EXPORT int CVN_STDCALL vcDeleteDeskTopShortCut(const char* linkName);
CVN_EXPORT int CVN_STDCALL vcDeleteItemInProgramGroup(const char* groupName, const char* itemName);
CVN_EXPORT int CVN_STDCALL vcDeleteItemInStartMenu(const char* itemName);
// Deletes folder + "st5unst.*"; -1 when none exists.
CVN_EXPORT int CVN_STDCALL vcDeleteSt5unst(const char* folder);

// Writes a desktop entry that starts targetPath with the arguments (a command
// line tail, split like the original system's command lines) in the working
// folder; with controlPanel set it opens the desktop's settings instead. The
// hot key has no place in a desktop entry and is not kept. 0, or -1.
int CreateShellLink(const char* targetPath, const std::filesystem::path& linkPath, const char* arguments,
                    const char* description, const char* workingFolder, int hotKey, int controlPanel);

namespace hxcomm {

std::filesystem::path autostartFolder();
std::filesystem::path desktopFolder();
std::filesystem::path applicationsFolder();

// A command line split into arguments: blanks separate, double quotes group.
std::vector<std::string> splitCommandLine(std::string_view commandLine);
// One argument quoted for a desktop entry's Exec key.
std::string execArgument(std::string_view argument);
// A value escaped for a desktop entry (\\, \n, \t, \r, \s) and back.
std::string escapeValue(std::string_view value);
std::string unescapeValue(std::string_view value);
// A key's value of a desktop entry file, unescaped.
std::optional<std::string> entryValue(const std::filesystem::path& entry, std::string_view key);

}  // namespace hxcomm
