// The main program's per-user settings (application "zudovadavirazer", section
// "user"), the display and player settings read at start-up, and the look-ups
// of the maker's sibling products.
#pragma once

#include <QString>

#include "ui/core/user_settings.h"

namespace vtrmain {

// Display settings (the repeat options shown with them live in the player state block).
inline int g_nBackgroundColor = 16777215;
inline int g_nKeywordColor = 255;
inline int g_nNewwordColor = 255;
inline int g_nEnglishColor = 0;
inline int g_nChineseColor = 3368550;
inline int g_nCommentColor = 0;
inline int g_nCurMarkedColor = 16711680;
inline int g_nCurSentenceColor = 16711680;
inline int g_bShowKeyword = 1;
inline int g_bShowNewword = 1;
inline int g_bShowMarked = 1;
inline int g_nTextureIdx = 1;
inline QString g_szEnglishFontName = "Ms Sans Serif";
inline double g_dEnglishFontSize = 18;
inline int g_bEnglishFontItalic = 0;
inline QString g_szChineseFontName = QString::fromUtf8("宋体");
inline double g_dChineseFontSize = 14;
inline int g_bChineseFontItalic = 0;
inline int g_nFillBlankStyle = 0;
inline int g_bOnlyShowMarked = 0;

// Player settings.
inline int g_nBigOrSmall = 0;
inline int g_nMp3DeleteMode = 4;
inline int g_nAutoDeleteVolMuch = 20000;
inline int g_nAutoDeleteLenLess = 4;

void LoadDisplaySettings();
void SaveDisplaySettings();
void LoadPlayerSettings();
// The folder of the program's own word-pronunciation library ("<program>\snd\"), empty when none.
QString FindSndFolder();

}  // namespace vtrmain

namespace comFunctions {

QString GetSentenceProductVersion();
QString GetSentenceProductInstallPath();
// Adds the sibling vocabulary product's word-pronunciation library to the sound centre.
bool AddVocabularySndLib(int soundCentre, int userSoundMode);

}  // namespace comFunctions
