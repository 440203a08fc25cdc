// The validator that checks a question text before it is imported and reports
// the first problem in a message.
#include <string>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "qbank/qbank_exports.h"
#include "qbank/qt_messages.h"
#include "qbank/qt_text_format.h"
#include "text/text_lines.h"

using namespace qbank;

namespace {

struct Failure {
    QtProblem problem;
    std::string question;
};

class Validator {
public:
    explicit Validator(bool separateAnswers) : separate_(separateAnswers) {}

    // False at the first problem.
    bool take(const std::string& line);
    bool finish();
    int result() const { return separate_ ? 0 : answers_; }
    const Failure& failure() const { return failure_; }

private:
    bool fail(QtProblem problem, const std::string& question = {}) {
        failure_ = {problem, question};
        return false;
    }
    bool startQuestion(const std::string& line);
    bool takeAnswer(const std::string& line);

    bool separate_;
    std::string question_;
    bool anyQuestion_ = false;
    int choices_ = 0;
    bool answered_ = false;
    bool answerSection_ = false;
    bool inCommentBlock_ = false;
    int answers_ = 0;
    Failure failure_{};
};

bool Validator::startQuestion(const std::string& line) {
    if (anyQuestion_) {
        if (choices_ < 4 || choices_ > 5) return fail(QtProblem::WrongChoiceCount, question_);
        if (!separate_ && !answered_) return fail(QtProblem::MissingAnswer, question_);
    }
    question_ = hxcomm::cutText(line, kQtMessageQuestionLimit);
    anyQuestion_ = true;
    choices_ = 0;
    answered_ = false;
    return true;
}

bool Validator::takeAnswer(const std::string& line) {
    if (separate_) return answerSection_ || choices_ < 1 || fail(QtProblem::TextAfterChoices, question_);
    if (answered_) return fail(QtProblem::SecondAnswer, question_);
    if (choices_ < 4) return fail(QtProblem::TooFewChoicesForAnswer, question_);
    const char letter = answerLetter(line);
    if (!((letter >= 'A' && letter <= 'E') || (letter >= 'a' && letter <= 'e')))
        return fail(QtProblem::AnswerNotAToE, question_);
    answered_ = true;
    ++answers_;
    return true;
}

bool Validator::take(const std::string& line) {
    if (line.empty()) return true;
    // A comment block is read by the import as comment text, whatever its lines look like.
    if (inCommentBlock_) {
        inCommentBlock_ = !isCommentBlockEnd(line);
        return true;
    }
    const QtLine kind = classifyQtLine(line);
    const bool digitFirst = line[0] >= '0' && line[0] <= '9';
    if (separate_ ? digitFirst : kind == QtLine::Question) {
        return answerSection_ || startQuestion(line);
    }
    if (kind == QtLine::Choice && !answerSection_) {
        choices_ += static_cast<int>(parseChoices(line).size());
        return true;
    }
    if (isLooseAnswerLine(line)) return takeAnswer(line);
    if (separate_) {
        if (line == "@@@@") {
            answerSection_ = true;
            return true;
        }
        return answerSection_ || choices_ < 1 || fail(QtProblem::TextAfterChoices, question_);
    }
    inCommentBlock_ = kind == QtLine::CommentBlock;
    return true;
}

bool Validator::finish() {
    return !separate_ || answerSection_ || fail(QtProblem::NoAnswerSection);
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_IsValidQtTxtFile(const char* textPath, char* message,
                                                           int separateAnswers) {
    platform::codepage::copyToBuffer(message, kQtMessageBufferSize, "");
    std::FILE* in = textPath ? platform::paths::openFile(textPath, "rb") : nullptr;
    if (!in) return -1;
    Validator validator(separateAnswers != 0);
    bool ok = true;
    for (std::string raw; ok && hxcomm::readWholeLine(in, raw);) ok = validator.take(normalizedQtLine(raw));
    std::fclose(in);
    if (ok && validator.finish()) return validator.result();
    const Failure& failure = validator.failure();
    platform::codepage::copyToBuffer(message, kQtMessageBufferSize,
                                     qtProblemMessage(failure.problem, failure.question));
    return -1;
}
