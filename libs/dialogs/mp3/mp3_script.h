// The script that the common library's MP3 maker reads: 25 header lines (the
// sound folders and switches of the options, the sound format and the reading
// order) and one group per sentence of every word ("A#" word, "B#" meaning,
// "D#" sentence with its clip, "E#" its Chinese, "####"). Code page 936, CR LF.
#pragma once

#include <string>
#include <vector>

#include "mp3_options.h"

namespace lexpad {

// The folders of the learner's own recordings, "" when there are none.
struct UserSoundFolders {
    std::string vocabulary;  // the vocabulary product's install path + "usersnd\"
    std::string sentences;   // the sentence product's, only in user-sound mode
};

std::string Mp3ScriptHeader(const Mp3Options& options, const UserSoundFolders& folders);

// A summary word as the script needs it: the dictionary's headword and meaning
// when the dictionary knows it (only its first line is read), and its sentence blocks.
struct ScriptWord {
    std::string word;
    bool inDictionary = false;
    std::string headword;
    std::string meaning;
    std::string extra;  // the summary record's extra field
};

// The groups of one word (one per sentence; one group without a sentence when
// the word has none). scriptMode 1 puts a blank after "D#". groups gets their number.
std::string Mp3ScriptGroups(const ScriptWord& word, int scriptMode, bool userSoundMode, int* groups);

// The files of a making: "<folder>/<name>.wav" for one file, else with the
// number (start + j, at least three digits) before ".wav".
std::vector<std::string> Mp3FilePaths(const std::string& folder, const std::string& name, int files,
                                      int start);

}  // namespace lexpad
