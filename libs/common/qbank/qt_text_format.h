// The question text format that people write banks in: line kinds, the
// choices of a choice line, knowledge-point, difficulty and class lines, and
// the answer line. Lines reach these functions normalised and trimmed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qbank {

enum class QtLine {
    Question,      // "12. ..." or "$..."
    Choice,        // "A) ..." "b. ..."
    Knowledge,     // "KNO 03-015", "KNO* 03-015" (marked)
    Difficulty,    // "DGR 3"
    Class,         // "CLS g"
    CommentBlock,  // "CMT /*" up to a line "*/"
    CommentLine,   // "CMT-..."
    Answer,        // "#C", "#C.", "# C"
    Other,
};

// The kind of a line, tested in the order of the enumeration.
QtLine classifyQtLine(std::string_view line);
// "#" followed by any single character: the validator's wider answer line.
bool isLooseAnswerLine(std::string_view line);
// The letter an answer line names (after "#", or after its blank or tab).
char answerLetter(std::string_view line);
bool isCommentBlockEnd(std::string_view line);

// A question line without its number (the leading digits, blanks, tabs, ".", ")" and "$").
std::string_view questionBody(std::string_view line);
// The choices of a choice line, each trimmed, with "|" turned into a blank.
std::vector<std::string> parseChoices(std::string_view line);
// Knowledge-point code (bit 31 for "KNO*"), difficulty, and the class a class
// line gives under the difficulty in force (current when no letter is known).
std::uint32_t parseKnowledge(std::string_view line);
int parseDifficulty(std::string_view line);
int parseClass(std::string_view line, int difficulty, int current);

// A raw line as the validator and the import see it: full-width punctuation
// made ASCII, blanks, tabs and line ends trimmed on both sides.
std::string normalizedQtLine(std::string_view raw);

}  // namespace qbank
