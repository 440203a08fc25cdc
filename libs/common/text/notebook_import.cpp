// Word lists from two other dictionary programs' UTF-16 notebook exports, as
// plain ANSI word and meaning lines (two lines per entry).
#include <optional>
#include <string>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/encodings.h"
#include "text/text_lines.h"
#include "text/word_tools_exports.h"

namespace cp = platform::codepage;
using namespace hxcomm;

namespace {

constexpr int kMeaningLinesKept = 2;

enum class LineKind { Entry, Meaning, Other };

struct ClassifiedLine {
    LineKind kind;
    std::string text;  // the word of an entry, the text of a meaning
};

std::string trimmedWord(std::string_view text) {
    std::string_view word = trimLeadingBlanks(text);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    return std::string(word);
}

// The text after "<digits>," when the line is an entry line of the first
// program's export (there may be no digits), else nothing.
std::optional<std::string> SkipEntryNumber(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    for (char c : line.substr(0, comma))
        if (c < '0' || c > '9') return std::nullopt;
    return std::string(line.substr(comma + 1));
}

ClassifiedLine youdaoLine(const std::string& line) {
    if (auto rest = SkipEntryNumber(line))
        return {LineKind::Entry, trimmedWord(rest->substr(0, rest->find('[')))};
    return {LineKind::Meaning, line};
}

ClassifiedLine veskoLine(const std::string& line) {
    if (!line.empty() && line[0] == '+')
        return {LineKind::Entry, trimmedWord(std::string_view(line).substr(1))};
    if (!line.empty() && line[0] == '#') return {LineKind::Meaning, line.substr(1)};
    return {LineKind::Other, {}};
}

template <typename Classify>
int convertNotebook(const char* sourcePath, const char* destinationPath, Classify classify) {
    if (!sourcePath || !destinationPath) return -1;
    std::FILE* in = platform::paths::openFile(sourcePath, "rb");
    if (!in) return -1;
    SkipUtf16LeBom(in);

    std::string out;
    bool anyEntry = false;
    int meaningLines = 0;
    std::u16string unicode;
    while (ReadUtf16LeLine(in, unicode)) {
        const ClassifiedLine line = classify(cp::utf16ToAnsi(unicode));
        if (line.kind == LineKind::Entry) {
            if (anyEntry) out += "\r\n";
            out += line.text + "\r\n";
            anyEntry = true;
            meaningLines = 0;
        } else if (line.kind == LineKind::Meaning && anyEntry && meaningLines < kMeaningLinesKept) {
            // Lines before the first entry belong to no word.
            out += line.text + " ";
            ++meaningLines;
        }
    }
    std::fclose(in);
    return platform::files::writeAtomically(platform::paths::fromAnsi(destinationPath), out) ? 1 : -1;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcConvertYoudaoNotebook(const char* sourcePath, const char* destinationPath) {
    return convertNotebook(sourcePath, destinationPath, youdaoLine);
}

CVN_EXPORT int CVN_STDCALL vcConvertVeskoNotebook(const char* sourcePath, const char* destinationPath) {
    return convertNotebook(sourcePath, destinationPath, veskoLine);
}
