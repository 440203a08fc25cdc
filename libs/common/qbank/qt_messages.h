// The Chinese messages of the question-text validator and converter, in ANSI.
#pragma once

#include <string>

namespace qbank {

enum class QtProblem {
    WrongChoiceCount,        // followed by the question
    MissingAnswer,           // followed by the question
    SecondAnswer,            // followed by the question
    TooFewChoicesForAnswer,  // followed by the question
    AnswerNotAToE,           // followed by the question
    TextAfterChoices,        // followed by the question
    NoAnswerSection,
};

// The message of a problem with the question concerned appended.
std::string qtProblemMessage(QtProblem problem, const std::string& question);
// The converter's message for a question number without an answer.
std::string qtMissingAnswerMessage(long long questionNumber);

// Message buffers hold the longest message text, a question line of 511
// characters and the NUL.
inline constexpr std::size_t kQtMessageBufferSize = 704;
inline constexpr std::size_t kQtMessageQuestionLimit = 511;

}  // namespace qbank
