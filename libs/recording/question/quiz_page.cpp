/*
 * Builds an HTML form from one section of a question text file. The file is read whole and walked
 * line by line: a '$' line containing the key opens the section, the next '$' line ends it, and
 * the first character of each line between makes it a question, a choice or an answer. The page is
 * gathered in one string and written at the end, so a failed read writes no page.
 */
#include "question/quiz_page.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/html_escape.h"

namespace cvn::recording::question {
namespace {

constexpr std::size_t kLineBytes = 1998;

std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Non-ASCII literals in this source are UTF-8 while the page declares gb2312, so they are
// converted before being joined.
std::string ansi(std::string_view utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

std::string radioRow(int question, char value, std::string_view label) {
    return "<tr><td><input type=\"radio\" name=\"radio" + std::to_string(question) + "\" value=\"" +
           std::string(1, value) + "\"></td>\r\n<td>" + std::string(label) + "</td></tr>\r\n";
}

std::string submitButton(const char* name) {
    return "<input type=\"image\" name=\"" + std::string(name) +
           "\" src=\"button.bmp\" onclick=\"test.submit()\">\r\n";
}

}  // namespace

int writeQuizPage(std::string_view ansiQuestionText, std::string_view ansiPage, std::string_view ansiKey,
                  unsigned char* answers) {
    // Cleared before the file is read, so unused slots, and the whole table after a failed read,
    // are zero.
    if (answers) std::memset(answers, 0, kQuizAnswerBytes);
    const std::optional<std::string> text =
        platform::files::readAll(platform::paths::fromAnsi(ansiQuestionText));
    if (!text) return -1;

    std::string page =
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n" +
        ansi("<title>Corvane英语Tovasco</title>\r\n") +
        "</head>\r\n<body background='1.gif'>\r\n"
        "<form name=\"test\" method=\"Get\" action=\"merrowby.htm\">\r\n" +
        submitButton("Submit1");
    bool inSection = false;
    bool tableOpen = false;
    int question = 0;
    int answered = 0;
    std::string_view rest(*text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Bytes past the limit are dropped, not carried into the next line; leading blanks count
        // towards it.
        const std::string_view line = trim(raw.substr(0, kLineBytes));
        if (line.empty()) continue;
        if (line.front() == '$') {
            if (inSection) break;
            // The key may stand anywhere after the '$': "Unit 1" also matches "$Unit 12" if that
            // comes first.
            inSection = line.substr(1).find(ansiKey) != std::string_view::npos;
            continue;
        }
        if (!inSection) continue;
        const char first = line.front();
        if (first == '#') {
            const char answer = line.size() > 1 ? line[1] : '\0';
            // A thirteenth answer is not stored, but its line still shapes the page.
            if (answers && answered < kQuizAnswerBytes)
                answers[answered++] = static_cast<unsigned char>(answer);
            // A true/false question gets its two choices from its answer line.
            if (answer == 'T' || answer == 'F')
                page += radioRow(question, 'T', "True") + radioRow(question, 'F', "False");
        } else if (first >= '1' && first <= '9') {
            if (tableOpen) page += "</table>\r\n";
            // Questions are numbered by counting, whatever number the line shows; the count ties
            // the radio buttons of one question together.
            ++question;
            page += "<p>" + text::escapeHtml(line) + "\r\n";
            page += "<table border=\"0\"  id=\"table" + std::to_string(question) + "\">\r\n";
            tableOpen = true;
        } else if (first >= 'A' && first <= 'D') {
            page += radioRow(question, first, text::escapeHtml(line));
        }
    }
    if (tableOpen) page += "</table>\r\n";
    page += submitButton("Submit2") + "</form>\r\n</body>\r\n</html>\r\n";
    return platform::files::writeAtomically(platform::paths::fromAnsi(ansiPage), page) ? 1 : -1;
}

}  // namespace cvn::recording::question
