// The printable copy of a cloze page: blanks or answers in place of its text
// inputs, and the numbered options after the text of a problem page.
#include <strings.h>

#include <cstdio>
#include <string>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/html_escape.h"
#include "vocab/pages/pages.h"

namespace {

using cvn::text::escapeHtml;

constexpr std::string_view kInput = "<input type=\"text\" id=";
constexpr std::size_t kAnswerLimit = 97;
const std::string kCrLf = "\r\n";

// The next line with its line end; false at the end of the file.
bool readLine(std::FILE* f, std::string* line) {
    line->clear();
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        line->push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !line->empty();
}

std::string withoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// The next answer of the options file, without trailing line ends and blanks; empty when none is left.
std::string nextAnswer(std::FILE* options) {
    std::string line;
    if (!options || !readLine(options, &line)) return {};
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line.substr(0, platform::codepage::cutPoint(line, kAnswerLimit));
}

// The options list: equal neighbouring options share a number.
std::string optionsList(std::FILE* options) {
    std::string out = kCrLf + platform::codepage::utf8ToAnsi("<p>选项：</p>") + kCrLf;
    std::string line, previous;
    int number = 0;
    while (readLine(options, &line)) {
        const std::string text = withoutLineEnd(line);
        if (number == 0 || text != previous) ++number;
        previous = text;
        out += std::to_string(number) + ") " + escapeHtml(text) + line.substr(text.size()) +
               "&nbsp;&nbsp&nbsp;&nbsp;";
    }
    return out;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcGenPrintableHtml(const char* sourcePage, const char* targetPage,
                                              const char* optionsFile, int problem, int numbered) {
    if (!sourcePage || !targetPage) return -1;
    std::FILE* source = platform::paths::openFile(sourcePage, "rb");
    if (!source) return -1;
    std::FILE* options = optionsFile ? platform::paths::openFile(optionsFile, "rb") : nullptr;
    std::string page, line;
    int counter = 1;
    while (readLine(source, &line)) {
        if (strncasecmp(line.c_str(), "</body>", 7) == 0) {
            if (problem && optionsFile && options) page += optionsList(options);
            page += "</body>" + kCrLf + "</html>" + kCrLf;
            break;
        }
        for (std::size_t at = line.find(kInput); at != std::string::npos; at = line.find(kInput, at)) {
            std::size_t end = line.find('>', at);
            end = end == std::string::npos ? withoutLineEnd(line).size() : end + 1;
            const std::string blank =
                !problem ? "<b><u>" + escapeHtml(nextAnswer(options)) + "</u></b>"
                         : (numbered ? "[" + std::to_string(counter) + "]" : std::string()) + "_____________";
            line.replace(at, end - at, blank);
            at += blank.size();
            ++counter;
        }
        page += line;
    }
    std::fclose(source);
    if (options) std::fclose(options);
    return platform::files::writeAtomically(platform::paths::fromAnsi(targetPage), page) ? 1 : -1;
}
