// Build tool: makes the sample that the MP3 options dialog links to, with the
// suite's own MP3 making: three words with their meanings spelled out and
// read with a sentence each, spoken by the speech engine, as "sample.mp3" with
// its lyrics "sample.lrc" and their phone copy "sample.android".
//   lexpad_make_mp3_sample <output folder> <scratch folder>
// The scratch folder serves as the program folder (temporary sounds, script);
// the letter sounds come from the resources beside the tool.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mp3_making.h"
#include "platform/codepage.h"
#include "sound/sound_centre.h"
#include "summary_record.h"

namespace {

struct SampleWord {
    const char* word;
    const char* meaning;  // UTF-8
    const char* english;  // with the key-word marks
    const char* chinese;  // UTF-8
};

constexpr SampleWord kWords[] = {
    {"river", "n. 河，江", "The \x01river\x02 runs past our school.", "河水从我们学校旁边流过。"},
    {"friend", "n. 朋友",
     "A \x01"
     "friend\x02 in need is a friend indeed.",
     "患难见真情。"},
    {"quiet", "adj. 安静的", "Please keep \x01quiet\x02 in the library.", "在图书馆里请保持安静。"},
};

std::string sentenceBlock(const SampleWord& w) {
    using platform::codepage::utf8ToAnsi;
    return std::string(1, lexpad::kBlockStart) + w.english + lexpad::kEnglishEnd + utf8ToAnsi(w.chinese) +
           lexpad::kChineseEnd;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <scratch folder>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path output = fs::absolute(argv[1]);
    const fs::path scratch = fs::absolute(argv[2]);
    std::error_code error;
    fs::create_directories(output, error);
    fs::create_directories(scratch / "alltmpfile", error);
    setenv("CVN_HOME", scratch.c_str(), 1);
    fs::current_path(scratch, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot use %s\n", argv[0], argv[2]);
        return 1;
    }

    lexpad::Mp3Making making;
    for (const SampleWord& w : kWords)
        making.words.push_back(
            {w.word, true, w.word, platform::codepage::utf8ToAnsi(w.meaning), sentenceBlock(w)});
    making.options.fileName = "sample";
    making.options.outputFolder = output.string();
    making.options.wordsPerFile = static_cast<int>(making.words.size());
    making.options.format = "A1B1C1D1E2";
    making.options.showWordChinese = true;
    making.options.showSentenceChinese = true;
    making.options.chineseTts = true;
    making.options.androidLrc = true;
    making.userSoundMode = false;
    making.soundCentre = vcSndCenter_Open(-1, 16, 22050, 1);  // speech for every sound
    std::string failed;
    const bool made = making.soundCentre > 0 && lexpad::MakeMp3Files(making, &failed);
    if (making.soundCentre > 0) vcSndCenter_Close(making.soundCentre);
    fs::remove(output / "sample.wav", error);
    if (!made) std::fprintf(stderr, "%s: the sample was not made (%s)\n", argv[0], failed.c_str());
    return made ? 0 : 1;
}
