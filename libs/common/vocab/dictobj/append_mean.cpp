// Gives every English line of a word-list file a meaning line: the one that
// follows it in the file, else one from the meaning library, else one from the
// English-Chinese dictionary (the expression dictionary for lines with blanks).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/strings.h"
#include "dict/ec_dict_exports.h"
#include "dict/word_tools.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "vocab/dictobj/mean_lib.h"

namespace {

constexpr int kLineRead = 198;  // at most 197 characters a read
constexpr std::size_t kMeaningBuffer = 6000;

// The next line, trimmed at both ends; false at the end of the file.
bool readTrimmedLine(std::FILE* f, std::string* line) {
    char buffer[kLineRead];
    if (!std::fgets(buffer, sizeof buffer, f)) return false;
    Ltrim(buffer);
    StrongRtrim(buffer);
    *line = buffer;
    return true;
}

bool isEnglish(const std::string& line) {
    return IsEnglishWord(line.c_str()) != 0;
}

std::string lookUpMeaning(MeanLib* library, int wordSlot, int expressionSlot, const std::string& line) {
    std::string meaning(kMeaningBuffer, '\0');
    if (vcCmGetMeanLibMean(library, line.c_str(), meaning.data()) >= 0) return meaning.c_str();
    const int slot = vcIsExpress(line.c_str()) ? expressionSlot : wordSlot;
    if (slot == 0) return {};
    std::string word = line;
    word.resize(std::max<std::size_t>(word.size(), 256) + 1, '\0');  // the search may rewrite its word
    if (vcEcDict_Search(slot, word.data(), 0, 0) != 1) return {};
    vcEcDict_GetMeanOrPron(slot, meaning.data(), nullptr);
    return meaning.c_str();
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCmAppendMean(MeanLib* library, int wordSlot, int expressionSlot,
                                          const char* source, const char* target) {
    if (!source || !target) return -1;
    std::FILE* in = platform::paths::openFile(source, "rb");
    if (!in) return -1;
    std::string out, line, next;
    while (readTrimmedLine(in, &line)) {
        if (line.empty() || !isEnglish(line)) continue;
        const long afterLine = std::ftell(in);
        std::string meaning;
        if (readTrimmedLine(in, &next) && !next.empty() && !isEnglish(next)) {
            meaning = next;
        } else {
            // An English next line is the next entry: read it again.
            if (!next.empty()) std::fseek(in, afterLine, SEEK_SET);
            meaning = lookUpMeaning(library, wordSlot, expressionSlot, line);
        }
        next.clear();
        out += line + "\r\n";
        if (!meaning.empty()) out += firstLine(meaning) + "\r\n";
    }
    std::fclose(in);
    // The whole result replaces the target at once, so the source (which may be
    // the target) is never lost before it is written.
    return platform::files::writeAtomically(platform::paths::fromAnsi(target), out) ? 0 : -1;
}
