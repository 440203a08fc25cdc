/*
 * Builds the text that drives the MP3 maker, and the names of the files it is to make. The header
 * turns the options into lines known by their position, so a switch that is off still writes its
 * opposite word. The groups then repeat the word and meaning before each sentence, and their
 * number is handed back so that the caller can ask the maker for exactly that many. Nothing here
 * touches the disk or keeps state between calls.
 */
#include "mp3_script.h"

#include <cstdio>

#include "spelling.h"
#include "summary_record.h"

namespace lexpad {
namespace {

const char kEol[] = "\r\n";

std::string line(const std::string& text) {
    return text + kEol;
}

std::string choice(bool on, const char* yes, const char* no) {
    return line(on ? yes : no);
}

}  // namespace

std::string Mp3ScriptHeader(const Mp3Options& o, const UserSoundFolders& folders) {
    // The order of the appends is the format: 5 fixed paths, 2 user folders, 1 fixed word, 7
    // switches, 4 numbers, the uppercase switch, 4 numbers and the reading order make 25 lines. An
    // empty user folder still takes its line.
    std::string s;
    for (const char* fixed : {"spellsnd\\", "alltmpfile\\tmpsndeword", "alltmpfile\\tmpsndcword",
                              "alltmpfile\\tmpsndesentence", "alltmpfile\\tmpsndcsentence"})
        s += line(fixed);
    s += line(folders.vocabulary);
    s += line(folders.sentences);
    s += line("RdChnTxtChn");
    s += choice(o.noTtsWord, "NoTtsWord", "TtsWord");
    s += choice(o.chineseTts, "WordChineseTts", "WordChinseHuman");
    // Derived from the reading order and not from a check box: "ABDE" asks for the Chinese
    // sentence sound, "ABD" does not.
    s += choice(o.format.find('E') != std::string::npos, "CSentenceSnd", "NoCSentenceSnd");
    s += choice(o.showWordChinese, "RdWordTxtChinese", "NoRdWordTxtChinese");
    s += choice(o.showWordEnglish, "RdWordTxtEng", "NoRdWordTxtEng");
    s += choice(o.showSentenceChinese, "RdSentenceTxtChinese", "NoRdSentenceTxtChinese");
    s += choice(o.showSentenceEnglish, "RdSentenceTxtEng", "NoRdSentenceTxtEng");
    for (const char* fixed : {"1000", "2", "1000", "1000"}) s += line(fixed);
    s += choice(o.wordUppercase, "WordUppercase", "NoWordUppercase");
    for (const char* fixed : {"16", "22050", "1", "96"}) s += line(fixed);
    s += line(o.format);
    return s;
}

std::string Mp3ScriptGroups(const ScriptWord& w, int scriptMode, bool userSoundMode, int* groups) {
    // Every group begins with the word, the dictionary's headword when it has one.
    const std::string& head = w.inDictionary ? w.headword : w.word;
    // A line break inside the meaning would add a stray line to the script, so "n. one\r\nv. two"
    // is cut to "n. one". Without a break find_first_of gives npos and substr keeps the whole
    // text.
    const std::string meaning = w.meaning.substr(0, w.meaning.find_first_of("\r\n"));
    std::string s = line("A#" + head);
    if (w.inDictionary) s += line("B#" + meaning);
    // Every sentence, whatever bytes its texts hold.
    const std::vector<SummarySentence> sentences = parseSentenceBlocks(w.extra, w.extra.size());
    // A word without sentences still counts as one group, made of its "A#" line, its "B#" line if
    // the dictionary has it, and "####".
    if (sentences.empty()) {
        if (groups) *groups = 1;
        return s + line("####");
    }
    for (std::size_t k = 0; k < sentences.size(); ++k) {
        const SummarySentence& sentence = sentences[k];
        // The first group's opening lines were written before the loop. Later groups close the one
        // before and repeat them, but leave out "B#" when the meaning is empty.
        if (k > 0) {
            s += line("####");
            s += line("A#" + head);
            if (w.inDictionary && !meaning.empty()) s += line("B#" + meaning);
        }
        s += "D#";
        if (scriptMode == 1) s += ' ';
        s += StripMarks(sentence.english);
        // Clips follow in user-sound mode, and for a word's last sentence always.
        const bool last = k + 1 == sentences.size();
        // The "@@@@" goes on the end of the sentence's own line, and the path, start and end
        // follow on three lines. Without a clip only the line end is written.
        if (!sentence.soundPath.empty() && (userSoundMode || last))
            s += line("@@@@") + line(sentence.soundPath) + line(std::to_string(sentence.start)) +
                 line(std::to_string(sentence.end));
        else
            s += kEol;
        // A sentence without Chinese leaves an empty line in this place.
        s += line(sentence.hasChinese ? "E#" + sentence.chinese : std::string());
    }
    if (groups) *groups = static_cast<int>(sentences.size());
    return s + line("####");
}

std::vector<std::string> Mp3FilePaths(const std::string& folder, const std::string& name, int files,
                                      int start) {
    std::vector<std::string> paths;
    for (int j = 0; j < files; ++j) {
        std::string number;
        // A single file gets no number, and start is then not used. Three files from start 7 get
        // 007, 008 and 009; the width is a minimum, so 1000 keeps its four digits.
        if (files > 1) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%03d", start + j);
            number = digits;
        }
        paths.push_back(folder + "/" + name + number + ".wav");
    }
    return paths;
}

}  // namespace lexpad
