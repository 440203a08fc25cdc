// The dictation option set: which words become blanks and what happens around
// them. One set per loaded library, shared by the dictation dialog, its
// options dialog and the shuffled-word recitation.
#pragma once

namespace lexpad {

enum SpellMode {
    kSpellMarkedWords = 0,
    kSpellKeywords = 1,
    kSpellNewWords = 2,
    kSpellWhole = 3,
    kSpellRandom = 4
};

struct SpellOptions {
    int SpellMode = 0;
    int FirstOnly = 0;
    int CaseMatter = 0;
    int UnderlineHint = 0;
    int AutoIncDegree = 0;
    int RepeatWrongOnly = 0;
    int WordDoneHint = 0;
    int RandomDifficulty = 0;
    bool FinishAutoSnd = false;
    bool WordDoneSnd = false;
};

SpellOptions& spellOptions();

// The dictation dialog's load: every field from its key.
void loadDictationOptions(SpellOptions& options);
// The options dialog's OK: every field to its key.
void saveDictationOptions(const SpellOptions& options);
// The recitation dialog's load: whole sentences, and its own keys for four fields.
void loadRecitationOptions(SpellOptions& options);

// A random difficulty outside 0..2 counts as medium.
int clampDifficulty(int value);

}  // namespace lexpad
