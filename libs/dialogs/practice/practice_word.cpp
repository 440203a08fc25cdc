/*
 * Combines two sources for one word. The dictionary is searched even when the sentence has its own
 * meaning, because the phonetics come only from there.
 */
#include "practice_word.h"

#include "lexpad_exports.h"
#include "library_state.h"

namespace lexpad {

PracticeWord lookUpPracticeWord(const CSentence& record, const std::string& word) {
    PracticeWord result;
    char phonetics[101] = {}, meaning[6001] = {};
    // The search gets a writable pointer, so it works on a copy and the caller's word stays
    // unchanged.
    std::string asked = word;
    result.inDictionary =
        bcEcDict_Search(libraryState().dictionarySlot, asked.data(), phonetics, meaning, nullptr, 1) != -1;
    if (result.inDictionary) result.phonetics = phonetics;
    result.meaning = record.FindWordMean(word);
    if (result.meaning.empty() && result.inDictionary) {
        result.meaning = meaning;
        // A hint line shows the meaning on one line.
        for (char& c : result.meaning)
            if (c == '\r' || c == '\n') c = ' ';
    }
    return result;
}

}  // namespace lexpad
