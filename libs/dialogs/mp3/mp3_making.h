// Making MP3 files with lyrics from a word summary: the script written, the
// common library's maker run file by file (each file N words with all their
// sentences), the phone copies of the lyrics, the script removed.
#pragma once

#include <string>
#include <vector>

#include "mp3_options.h"
#include "mp3_script.h"

namespace lexpad {

inline constexpr const char* kMp3ScriptPath = "alltmpfile\\tmpmp3script.txt";

struct Mp3Making {
    std::vector<ScriptWord> words;
    Mp3Options options;
    UserSoundFolders folders;
    int scriptMode = 0;
    bool userSoundMode = true;
    int soundCentre = 0;
    // Where the maker draws its progress (window handles; 0 none).
    int progressWindow = 0;
    int progressCanvas = 0;
};

// The number of files: ceil(words / words per file).
int Mp3FileCount(std::size_t words, int wordsPerFile);

// Makes every file; true when each file's MP3 and LRC (and phone copy) were
// made, else false with the path of the file that failed (or of the script).
bool MakeMp3Files(const Mp3Making& making, std::string* failed);

}  // namespace lexpad
