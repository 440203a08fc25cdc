/*
 * Removes English endings in place by writing a NUL, sometimes after putting in a letter, so a
 * word never grows and needs no extra room. The steps first match the ending through endsWith,
 * which also ensures that the word is long enough for the index arithmetic that follows. The two
 * steps that take an ending then choose how much to cut by its exact spelling.
 */
#include "core/word_forms.h"

#include <strings.h>

#include <cstring>
#include <string_view>

namespace {

bool endsWith(std::string_view word, std::string_view ending) {
    // The size test comes first because the pointer below would otherwise start before the word.
    return !ending.empty() && word.size() >= ending.size() &&
           strncasecmp(word.data() + word.size() - ending.size(), ending.data(), ending.size()) == 0;
}

// Case matters here, unlike in endsWith: the ending "ED" matches "walked" there but selects no
// branch, so the word stays.
bool is(const char* ending, std::string_view name) {
    return ending && name == ending;
}

}  // namespace

int StripFinalDOfEd(char* word) {
    if (!word) return 0;
    std::size_t n = std::strlen(word);
    // The minimum of three keeps the bare word "ed" whole.
    if (n < 3 || !endsWith({word, n}, "ed")) return 0;
    word[n - 1] = '\0';
    return 1;
}

int ReplaceIngWithE(char* word) {
    if (!word) return 0;
    std::size_t n = std::strlen(word);
    if (!endsWith({word, n}, "ing")) return 0;
    // "making" has n = 6: index 3 becomes "e" and index 4 the NUL, giving "make".
    word[n - 3] = 'e';
    word[n - 2] = '\0';
    return 1;
}

int StripDoubledSuffix(char* word, const char* ending) {
    if (!word || !ending) return 0;
    std::size_t n = std::strlen(word);
    if (!endsWith({word, n}, ending)) return 0;
    // The doubled consonant sits just before the ending; a word too short to
    // have one (e.g. "bed") is left alone.
    if ((is(ending, "ed") || is(ending, "er")) && n >= 4 && word[n - 3] == word[n - 4]) {
        // For "stopped", n = 7: indexes 3 and 4 are both "p", and cutting at 4 drops the second
        // with the ending.
        word[n - 3] = '\0';
        return 1;
    }
    if (is(ending, "ing") && n >= 5 && word[n - 4] == word[n - 5]) {
        word[n - 4] = '\0';
        return 1;
    }
    return 0;
}

int StripSuffix(char* word, const char* ending) {
    if (!word || !ending) return 0;
    std::size_t n = std::strlen(word);
    std::string_view w(word, n);
    // There is no minimum beyond the ending itself: "ed" with "ed" becomes an empty string and
    // returns 1.
    if (!endsWith(w, ending)) return 0;
    if (is(ending, "s")) {
        word[n - 1] = '\0';
    } else if (is(ending, "ed") || is(ending, "es") || is(ending, "er")) {
        word[n - 2] = '\0';
    } else if (is(ending, "ing") || is(ending, "est")) {
        word[n - 3] = '\0';
    } else if (is(ending, "ies") || is(ending, "ied")) {
        // "studies" has n = 7: index 4 becomes "y" and the word ends there, as "study".
        word[n - 3] = 'y';
        word[n - 2] = '\0';
    } else if (is(ending, "r")) {
        // Only after a lower-case "e": "safer" gives "safe", "SAFER" stays.
        if (n < 2 || word[n - 2] != 'e') return 0;
        word[n - 1] = '\0';
    } else {
        return 0;
    }
    return 1;
}
