/*
 * Turns a list of summary words into numbered MP3 and LRC files by way of one temporary script.
 * The script holds the header and the groups of the whole word list, while the number of groups
 * per word is kept aside. The maker is opened once on that script and asked, file by file, for as
 * many groups as the file's words have. The first failure stops the loop, and the script is
 * removed once the maker is closed.
 */
#include "mp3_making.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/paths.h"
#include "sound/mp3_maker.h"
#include "text/encodings.h"

namespace lexpad {
namespace {

namespace fs = std::filesystem;

bool exists(const std::string& ansiPath) {
    std::error_code error;
    return fs::is_regular_file(platform::paths::fromAnsi(ansiPath), error);
}

}  // namespace

Mp3Options& mp3Options() {
    static Mp3Options options;  // the format is empty until the dialog is confirmed
    return options;
}

int Mp3FileCount(std::size_t words, int wordsPerFile) {
    // A value below 1 gives no files and keeps the division from a zero divisor. Otherwise the sum
    // rounds up: 25 words at 10 per file give (25 + 9) / 10 = 3.
    if (wordsPerFile < 1) return 0;
    return static_cast<int>((words + static_cast<std::size_t>(wordsPerFile) - 1) / wordsPerFile);
}

bool MakeMp3Files(const Mp3Making& m, std::string* failed) {
    std::string script = Mp3ScriptHeader(m.options, m.folders);
    // Runs parallel to m.words: groups[i] is the group count of word i, at least 1 even without a
    // sentence.
    std::vector<int> groups;
    for (const ScriptWord& word : m.words) {
        int count = 0;
        script += Mp3ScriptGroups(word, m.scriptMode, m.userSoundMode, &count);
        groups.push_back(count);
    }
    const fs::path scriptPath = platform::paths::fromAnsi(kMp3ScriptPath);
    std::error_code error;
    fs::create_directories(scriptPath.parent_path(), error);
    if (!platform::files::writeAtomically(scriptPath, script)) {
        if (failed) *failed = kMp3ScriptPath;
        return false;
    }
    bool made = true;
    const int handle = vcMp3Maker_Open(kMp3ScriptPath, m.soundCentre);
    if (handle < 1) {
        if (failed) *failed = kMp3ScriptPath;
        made = false;
    } else {
        const int n = m.options.wordsPerFile;
        const int files = Mp3FileCount(m.words.size(), n);
        const std::vector<std::string> paths =
            Mp3FilePaths(m.options.outputFolder, m.options.fileName, files, m.options.startNumber);
        for (int j = 0; j < files && made; ++j) {
            // The groups of this file's words: every sentence of each is made.
            int wanted = 0;
            // File j takes words j * n up to (j + 1) * n - 1, cut at the end of the list: with 25
            // words and n = 10, file 2 takes words 20 to 24.
            for (std::size_t w = static_cast<std::size_t>(j) * n; w < m.words.size() && w < (j + 1u) * n; ++w)
                wanted += groups[w];
            const std::string& path = paths[j];
            // Drops the four characters of ".wav", the ending that Mp3FilePaths puts on its paths.
            const std::string base = path.substr(0, path.size() - 4);
            made = vcMp3Maker_MakeWaveFile(handle, path.c_str(), wanted, 1, m.progressWindow,
                                           m.progressCanvas) == wanted &&
                   exists(base + ".mp3") && exists(base + ".lrc");
            if (made && m.options.androidLrc)
                made = vcAnsiFileToUtf8((base + ".lrc").c_str(), (base + ".android").c_str()) == 1;
            if (!made && failed) *failed = path;
        }
        vcMp3Maker_Close(handle);
    }
    fs::remove(scriptPath, error);
    return made;
}

}  // namespace lexpad
