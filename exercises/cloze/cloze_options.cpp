/*
 * Turns the learner's choices into setting texts and back. Reading replaces numbers outside their
 * range, while saving writes what it is given, so a bad value is caught at the next load. The keys
 * and the number forms must agree between each reader and its writer.
 */
#include "exercises/cloze/cloze_options.h"

#include "ui/core/settings.h"

namespace cloze {

namespace {

constexpr int kDifficultyCount = 3;

bool flag(const char* key, const char* fallback) {
    return settingToInt(GetUserSetting(key, fallback), 0) != 0;
}

QString bit(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

ClozeChoices loadClozeChoices() {
    ClozeChoices c;
    // Any value but zero counts as on, so the "-1" written by the save reads back as true.
    c.showChinese = settingToInt(GetUserSetting("ClozeShowChinese", "0"), 0) != 0;
    c.chooseMode = settingToInt(GetUserSetting("ClozeMode", "1"), 1) != 0;
    const int source = settingToInt(GetUserSetting("ClozeWordSrc", "3"), 3);
    // A stored 7 becomes 0, no source at all, and not the fallback 3.
    c.wordSource = source >= kNewWordsOnly && source <= kRandomWords ? source : 0;
    const int index = settingToInt(GetUserSetting("ClozeRandomDifficulty", "1"), 1);
    // Here a stored 5 becomes 1, the middle entry.
    c.difficultyIndex = index >= 0 && index < kDifficultyCount ? index : 1;
    return c;
}

void saveClozeChoices(const ClozeChoices& c) {
    SaveUserSetting("ClozeShowChinese", c.showChinese ? "-1" : "0");
    SaveUserSetting("ClozeMode", c.chooseMode ? "1" : "0");
    SaveUserSetting("ClozeWordSrc", QString::number(c.wordSource));
    SaveUserSetting("ClozeRandomDifficulty", QString::number(c.difficultyIndex));
}

int difficultyOf(int index) {
    switch (index) {
        case 0:
            return 6;
        case 2:
            return 3;
        // Index 1 and every index outside the list end here.
        default:
            return 4;
    }
}

bool numberBlanksSetting() {
    return flag("ClozeBlkWithNo", "1");
}

bool autoMaximizeSetting() {
    return flag("ClozeAutoMaximize", "0");
}

bool printProblemHintSetting() {
    return flag("ClozePrintProblemHint", "1");
}

void saveWindowSettings(bool maximized, bool numberBlanks) {
    SaveUserSetting("ClozeAutoMaximize", bit(maximized));
    SaveUserSetting("ClozeBlkWithNo", bit(numberBlanks));
}

void stopPrintProblemHint() {
    SaveUserSetting("ClozePrintProblemHint", "0");
}

}  // namespace cloze
