// The main program's process-wide values, set by start-up and read by every
// window (flags are -1 for true and 0 for false, as the windows compare them).
#pragma once

#include <QString>

namespace vtrmain {

inline QString g_szVersion;
inline QString g_szAppTitle;
inline QString g_szDialogTitle;
inline QString g_szProgramTitle;
inline QString g_szHelpFile;
inline QString g_szNotebookName;
inline QString g_szAppName;
inline QString g_szAppPath;        // the program folder, no trailing separator
inline QString g_szInterfaceRoot;  // the skin root "vtrinterface"
inline QString g_szWebBase;
inline QString g_szWordSrcTag;  // never written, so empty
inline int g_bWebOnline = 0;
inline int g_hSndCenter = -1;
inline int g_hEcDict = -1;

inline constexpr const char* kApplicationTitle = "CorvaneBrellin4";
inline constexpr const char* kDialogTitle = "CorvaneBrellin4-Dialog";
inline constexpr const char* kSettingsApplication = "zudovadavirazer";

}  // namespace vtrmain
