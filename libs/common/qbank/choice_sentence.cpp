// A question and its answer choice turned into the completed sentence: the
// blanks filled with the answer (or the two parts of an answer "x, y") in
// square brackets, the question number left out.
#include <cstring>
#include <string>

#include "qbank/qbank_exports.h"
#include "text/text_lines.h"

namespace {

constexpr std::string_view kBlank = "_______";

// Every run of two or more underscores becomes exactly seven, set off by blanks.
std::string evenBlanks(std::string_view question) {
    std::string out;
    for (std::size_t i = 0; i < question.size();) {
        std::size_t run = i;
        while (run < question.size() && question[run] == '_') ++run;
        if (run - i < 2) {
            out += question[i++];
            continue;
        }
        if (!out.empty() && out.back() != ' ') out += ' ';
        out += kBlank;
        if (run < question.size() && question[run] != ' ') out += ' ';
        i = run;
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    text = hxcomm::trimLeadingBlanks(text);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool fillNextBlank(std::string& sentence, std::size_t& from, std::string_view answer) {
    const std::size_t at = sentence.find(kBlank, from);
    if (at == std::string::npos) return false;
    const std::string filled = "[" + std::string(answer) + "]";
    sentence.replace(at, kBlank.size(), filled);
    from = at + filled.size();
    return true;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcGenChoiceQtSentence(const char* question, const char* answerChoice,
                                                 char* sentence, int) {
    if (!sentence) return -1;
    const std::string even = evenBlanks(question ? question : "");
    const std::size_t point = even.find('.');
    std::string result(trimmed(point == std::string::npos ? std::string_view(even)
                                                          : std::string_view(even).substr(point + 1)));
    if (result.find("__") != std::string::npos) {
        std::string_view answer = answerChoice ? answerChoice : "";
        if (const std::size_t bracket = answer.find(')'); bracket != std::string_view::npos)
            answer = answer.substr(bracket + 1);
        answer = trimmed(answer);
        std::size_t from = 0;
        if (const std::size_t comma = answer.find(','); comma != std::string_view::npos) {
            if (fillNextBlank(result, from, hxcomm::trimLeadingBlanks(answer.substr(0, comma))))
                fillNextBlank(result, from, hxcomm::trimLeadingBlanks(answer.substr(comma + 1)));
        } else {
            fillNextBlank(result, from, answer);
        }
    }
    // The caller's buffer holds the completed sentence: its size is not passed.
    std::memcpy(sentence, result.c_str(), result.size() + 1);
    return static_cast<int>(result.size());
}
