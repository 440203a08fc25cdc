/*
 * Keeps one set of spelling options for the process and moves it to and from the practice
 * settings. Both load functions fill a caller's set field by field with a fallback number for each
 * key, and the save writes the dictation keys back. Recitation overlays just part of the set, so
 * its other fields keep whatever was there before.
 */
#include "spell_options.h"

#include "practice_settings.h"

namespace lexpad {

// Built on the first call with zeros and false, not with the stored settings, so a load has to
// come before the fields mean anything.
SpellOptions& spellOptions() {
    static SpellOptions options;
    return options;
}

// An outside value goes to the middle, not to the nearest end: 3 and -1 both give 1.
int clampDifficulty(int value) {
    return value >= 0 && value <= 2 ? value : 1;
}

void loadDictationOptions(SpellOptions& o) {
    o.SpellMode = readPracticeNumber("SpellMode", 3);
    o.FirstOnly = readPracticeNumber("FirstOnly", 0);
    o.CaseMatter = readPracticeNumber("SpellCaseMatter", 0);
    o.UnderlineHint = readPracticeNumber("SpellUnderlineHint", 1);
    o.AutoIncDegree = readPracticeNumber("SpellAutoIncDegree", 0);
    o.RepeatWrongOnly = readPracticeNumber("SpellRepeatWrongOnly", 1);
    o.WordDoneHint = readPracticeNumber("SpellWordDoneHint", 1);
    o.RandomDifficulty = clampDifficulty(readPracticeNumber("SpellRandomDifficulty", 1));
    o.FinishAutoSnd = readPracticeNumber("SpellFinishAutoSnd", 1) != 0;
    o.WordDoneSnd = readPracticeNumber("SpellWordDoneSnd", 1) != 0;
}

void saveDictationOptions(const SpellOptions& o) {
    writePracticeNumber("SpellFinishAutoSnd", o.FinishAutoSnd ? 1 : 0);
    writePracticeNumber("SpellWordDoneSnd", o.WordDoneSnd ? 1 : 0);
    writePracticeNumber("SpellMode", o.SpellMode);
    writePracticeNumber("FirstOnly", o.FirstOnly);
    writePracticeNumber("SpellAutoIncDegree", o.AutoIncDegree);
    writePracticeNumber("SpellCaseMatter", o.CaseMatter);
    writePracticeNumber("SpellUnderlineHint", o.UnderlineHint);
    writePracticeNumber("SpellRepeatWrongOnly", o.RepeatWrongOnly);
    writePracticeNumber("SpellWordDoneHint", o.WordDoneHint);
    writePracticeNumber("SpellRandomDifficulty", o.RandomDifficulty);
}

// Leaves FirstOnly, CaseMatter, RepeatWrongOnly and both sound switches as they were.
void loadRecitationOptions(SpellOptions& o) {
    o.SpellMode = kSpellWhole;
    o.AutoIncDegree = readPracticeNumber("ReciteAutoIncDegree", 0);
    o.UnderlineHint = readPracticeNumber("ReciteUnderlineHint", 1);
    o.WordDoneHint = readPracticeNumber("ReciteWordDoneHint", 1);
    o.RandomDifficulty = clampDifficulty(readPracticeNumber("ReciteRandomDifficulty", 1));
}

}  // namespace lexpad
