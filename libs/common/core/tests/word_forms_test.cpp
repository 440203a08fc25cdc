/*
 * Checks the ending-removal steps against tables of word, ending, expected return value and
 * expected spelling. The two table tests pass their step to run, which works on a copy and hands
 * back both results; the last test calls the two steps without an ending parameter directly. Rows
 * that expect 0 also check that the word is left unchanged.
 */
#include "core/word_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* word;
    const char* ending;  // null for the steps without one
    int changed;
    const char* result;
};

std::string run(int (*step)(char*, const char*), const Case& c, int& changed) {
    char buffer[64];
    // The steps write into the word, so the literal is copied into a writable buffer first.
    std::snprintf(buffer, sizeof buffer, "%s", c.word);
    changed = step(buffer, c.ending);
    return buffer;
}

TEST(WordForms, StripSuffixTable) {
    // "star" stays because its "r" follows an "a", and "read" because "d" alone is no known
    // ending. "WALKED" matches in any case, but the "e" before a final "r" must be lower-case,
    // which separates "SAFER" from "safeR".
    const Case cases[] = {
        {"studies", "ies", 1, "study"}, {"cried", "ied", 1, "cry"},
        {"books", "s", 1, "book"},      {"wanted", "ed", 1, "want"},
        {"boxes", "es", 1, "box"},      {"taller", "er", 1, "tall"},
        {"going", "ing", 1, "go"},      {"fastest", "est", 1, "fast"},
        {"safer", "r", 1, "safe"},      {"star", "r", 0, "star"},
        {"read", "d", 0, "read"},       {"s", "ies", 0, "s"},
        {"WALKED", "ed", 1, "WALK"},    {"r", "r", 0, "r"},
        {"SAFER", "r", 0, "SAFER"},     {"safeR", "r", 1, "safe"},
    };
    for (const Case& c : cases) {
        int changed = 0;
        EXPECT_EQ(run(StripSuffix, c, changed), c.result) << c.word << " " << c.ending;
        EXPECT_EQ(changed, c.changed) << c.word;
    }
}

TEST(WordForms, DoubledConsonantAndShortWords) {
    // "bed", "her" and "ring" are too short to hold a doubled letter before the ending; "walked"
    // is long enough, but "l" and "k" differ.
    const Case cases[] = {
        {"stopped", "ed", 1, "stop"}, {"bigger", "er", 1, "big"}, {"running", "ing", 1, "run"},
        {"bed", "ed", 0, "bed"},      {"ed", "ed", 0, "ed"},      {"ring", "ing", 0, "ring"},
        {"ing", "ing", 0, "ing"},     {"her", "er", 0, "her"},    {"walked", "ed", 0, "walked"},
    };
    for (const Case& c : cases) {
        int changed = 0;
        EXPECT_EQ(run(StripDoubledSuffix, c, changed), c.result) << c.word;
        EXPECT_EQ(changed, c.changed) << c.word;
    }
}

TEST(WordForms, EdAndIng) {
    char loved[] = "loved", ed[] = "ed", making[] = "making", ing[] = "ing", go[] = "go";
    EXPECT_EQ(StripFinalDOfEd(loved), 1);
    EXPECT_STREQ(loved, "love");
    EXPECT_EQ(StripFinalDOfEd(ed), 0);
    EXPECT_EQ(ReplaceIngWithE(making), 1);
    EXPECT_STREQ(making, "make");
    // The ending may be the whole word: the "e" then lands at index 0.
    EXPECT_EQ(ReplaceIngWithE(ing), 1);
    EXPECT_STREQ(ing, "e");
    EXPECT_EQ(ReplaceIngWithE(go), 0);
}

}  // namespace
