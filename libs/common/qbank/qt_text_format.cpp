/*
 * Recognises and takes apart single lines of the question text format. A raw line goes through
 * normalizedQtLine first, then classifyQtLine, and the kind it returns decides which parser may be
 * given the line. The parsers do not test the kind again, and some cut off a fixed prefix. Nothing
 * is remembered between calls: an open comment block, the difficulty in force and the next free
 * choice are kept by the caller.
 */
#include "qbank/qt_text_format.h"

#include <strings.h>

#include <cstdlib>

#include "qbank/choice_record.h"
#include "text/text_lines.h"
#include "vocab/gbk_punctuation.h"

namespace qbank {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool startsWithIgnoringCase(std::string_view line, std::string_view prefix) {
    // The length test comes first because a view need not end in NUL and may be shorter than the
    // prefix.
    return line.size() >= prefix.size() && strncasecmp(line.data(), prefix.data(), prefix.size()) == 0;
}

bool equalsIgnoringCase(std::string_view line, std::string_view text) {
    return line.size() == text.size() && startsWithIgnoringCase(line, text);
}

// The length settles which form is possible, so anything after the letter other than one "." makes
// the line ordinary text: "#C." is an answer, "#C. x" is not.
bool isAnswerLine(std::string_view line) {
    if (line.size() < 2 || line[0] != '#') return false;
    if (line.size() == 2) return isLetter(line[1]);
    if (line.size() == 3)
        return (isLetter(line[1]) && line[2] == '.') || (isBlank(line[1]) && isLetter(line[2]));
    return false;
}

}  // namespace

QtLine classifyQtLine(std::string_view line) {
    if (line.empty()) return QtLine::Other;
    const char first = line[0];
    if ((first >= '0' && first <= '9') || first == '$') return QtLine::Question;
    if (line.size() >= 2 && ((first >= 'A' && first <= 'E') || (first >= 'a' && first <= 'e')) &&
        (line[1] == ')' || line[1] == '.'))
        return QtLine::Choice;
    if (startsWithIgnoringCase(line, "KNO")) return QtLine::Knowledge;
    if (startsWithIgnoringCase(line, "DGR ")) return QtLine::Difficulty;
    if (startsWithIgnoringCase(line, "CLS ")) return QtLine::Class;
    if (equalsIgnoringCase(line, "CMT /*")) return QtLine::CommentBlock;
    if (line.substr(0, 4) == "CMT-") return QtLine::CommentLine;
    if (isAnswerLine(line)) return QtLine::Answer;
    return QtLine::Other;
}

bool isLooseAnswerLine(std::string_view line) {
    return isAnswerLine(line) || (line.size() == 2 && line[0] == '#');
}

char answerLetter(std::string_view line) {
    if (line.size() < 2) return '\0';
    // "# C" has its letter at index 2, "#C" and "#C." at index 1.
    return isBlank(line[1]) && line.size() >= 3 ? line[2] : line[1];
}

bool isCommentBlockEnd(std::string_view line) {
    return line == "*/";
}

// Returns a view into the caller's line, valid only as long as that line is; a line made up of
// number and punctuation alone gives an empty view.
std::string_view questionBody(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && ((line[i] >= '0' && line[i] <= '9') || isBlank(line[i]) || line[i] == '.' ||
                               line[i] == ')' || line[i] == '$'))
        ++i;
    return line.substr(i);
}

std::vector<std::string> parseChoices(std::string_view line) {
    // Each letter's markers are tried in this order; an occurrence inside a
    // word is passed over and the same marker is searched again after it.
    std::vector<std::size_t> markers;
    // Shared by all letters and only moved forward, so the markers come out in ascending order and
    // the slices between them cannot overlap.
    std::size_t position = 0;
    // A letter that is not found adds no marker and the search goes on with the next one. "A. x C.
    // y" therefore gives two choices, and the caller sees their order but not their letters.
    for (int letter = 0; letter < kMaxChoices; ++letter) {
        const char capital = static_cast<char>('A' + letter), small = static_cast<char>('a' + letter);
        const char forms[4][3] = {{capital, '.', 0}, {capital, ')', 0}, {small, '.', 0}, {small, ')', 0}};
        bool found = false;
        for (const char* marker : forms) {
            for (std::size_t at; !found && (at = line.find(marker, position)) != std::string_view::npos;) {
                position = at + 2;
                // A marker counts at the start of the line or after a blank or tab. In "A. one B)
                // two" the markers are at 0 and 7, which gives "one" and "two" after trimming.
                if (at == 0 || isBlank(line[at - 1])) {
                    markers.push_back(at);
                    found = true;
                }
            }
            if (found) break;
        }
    }
    std::vector<std::string> choices;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const std::size_t start = markers[i] + 2;
        const std::size_t end = i + 1 < markers.size() ? markers[i + 1] : line.size();
        std::string_view text = line.substr(start, end - start);
        while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
        while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
        std::string choice(text);
        for (char& c : choice)
            if (c == '|') c = ' ';
        choices.push_back(std::move(choice));
    }
    return choices;
}

std::uint32_t parseKnowledge(std::string_view line) {
    const bool marked = line.size() > 3 && line[3] == '*';
    // Skips "KNO " or "KNO* "; further blanks are passed by the loop below.
    std::size_t i = marked ? 5 : 4;
    while (i < line.size() && isBlank(line[i])) ++i;
    // Two digits, a separator and three digits ("03-015"); a missing digit counts 0.
    static constexpr int kWeights[6] = {10000, 1000, 0, 100, 10, 1};
    // "03-015" gives 3 * 1000 + 1 * 10 + 5 = 3015; the separator has weight 0, so its character
    // does not matter. The sum is signed because a character below "0" contributes a negative
    // amount.
    std::int64_t value = 0;
    for (int k = 0; k < 6; ++k)
        if (i + k < line.size()) value += static_cast<std::int64_t>(kWeights[k]) * (line[i + k] - '0');
    const auto code = static_cast<std::uint32_t>(value) & kKnowledgeValue;
    return marked ? code | kKnowledgeMark : code;
}

int parseDifficulty(std::string_view line) {
    // The copy supplies the NUL that atoi needs. Text without a leading number gives 0, and a line
    // shorter than four characters makes substr throw, so the line must have been classified
    // first.
    return std::atoi(std::string(line.substr(4)).c_str());
}

int parseClass(std::string_view line, int difficulty, int current) {
    // Groups difficulties by three: 1 to 3 give step 0, 4 to 6 step 1, 7 to 9 step 2. Difficulty 5
    // with "g" becomes class 1 + 7 = 8.
    const int step = (difficulty - 1) / 3;
    int result = current;
    // With several known letters the last one wins; capitals and other characters change nothing.
    for (char c : line.substr(4)) {
        switch (c) {
            case 'x':
                result = step + 1;
                break;
            case 'c':
            case 'z':
                result = step + 4;
                break;
            case 'g':
                result = step + 7;
                break;
            case 'k':
                result = 10;
                break;
            case 'd':
            case 's':
                result = step + 11;
                break;
            default:
                break;
        }
    }
    return result;
}

std::string normalizedQtLine(std::string_view raw) {
    std::string line(raw);
    NormalizeGbkPunctuation(line.data());
    // The punctuation is rewritten in place and the text may end earlier than before, so the
    // string is cut at its first NUL before trimming; otherwise leftover bytes would stay at the
    // end.
    line.resize(std::char_traits<char>::length(line.c_str()));
    return std::string(hxcomm::trimLine(line));
}

}  // namespace qbank
