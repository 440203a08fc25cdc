// What the learner chose for MP3 and LRC making: output, grouping, reading
// order and what the lyrics show. One set for the library; the options dialog
// fills it on OK and empties the format on cancel.
#pragma once

#include <string>

namespace lexpad {

struct Mp3Options {
    std::string fileName;      // base name of the MP3 and LRC output, without extension
    std::string outputFolder;  // without a trailing separator
    int wordsPerFile = 10;
    int startNumber = 1;
    // Reading order: A word, B meaning, C spelled out, D sentence, E its Chinese;
    // numbers between them are pauses in seconds. Empty: the dialog was cancelled.
    std::string format;
    bool showWordEnglish = true;
    bool showWordChinese = false;
    bool showSentenceEnglish = true;
    bool showSentenceChinese = false;
    bool wordUppercase = false;
    bool chineseTts = false;
    bool noTtsWord = false;
    bool androidLrc = false;
};

Mp3Options& mp3Options();

}  // namespace lexpad
