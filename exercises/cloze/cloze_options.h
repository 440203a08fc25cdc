// The learner's cloze choices as the per-user settings keep them: read with
// their fallbacks for the options dialog and written back by its OK, and the
// numbers the page maker is given for them.
#pragma once

namespace cloze {

// Word sources: new words, key words, both, random words.
inline constexpr int kNewWordsOnly = 1;
inline constexpr int kKeyWordsOnly = 2;
inline constexpr int kBothKinds = 3;
inline constexpr int kRandomWords = 4;

struct ClozeChoices {
    bool showChinese = false;
    bool chooseMode = true;       // choose the words from a list (else spell them)
    int wordSource = kBothKinds;  // 1 .. 4; 0 when the stored value selects none
    int difficultyIndex = 1;      // "易", "中", "难"
};

// "ClozeShowChinese", "ClozeMode", "ClozeWordSrc" and "ClozeRandomDifficulty":
// a word source outside 1 to 4 selects none, a difficulty index outside the
// list selects "中".
ClozeChoices loadClozeChoices();
void saveClozeChoices(const ClozeChoices& choices);

// The chance of a random blank, one in 6, 4 or 3 for the list's three entries.
int difficultyOf(int index);
// What the page maker is given: the word source, the difficulty in the high word.
inline int fillBlankStyle(int wordSource, int difficulty) {
    return wordSource + difficulty * 65536;
}

// The cloze window's own settings.
bool numberBlanksSetting();      // "ClozeBlkWithNo"
bool autoMaximizeSetting();      // "ClozeAutoMaximize"
bool printProblemHintSetting();  // "ClozePrintProblemHint"
void saveWindowSettings(bool maximized, bool numberBlanks);
void stopPrintProblemHint();

}  // namespace cloze
