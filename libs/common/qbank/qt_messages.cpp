/*
 * Builds the texts shown when a question text cannot be used. The wording is kept as UTF-8
 * literals and converted to ANSI when a message is asked for, and the question or its number is
 * then joined to it. A question passed in is appended without conversion, so it must already be in
 * ANSI.
 */
#include "qbank/qt_messages.h"

#include "platform/codepage.h"

namespace qbank {

namespace {

// Returns the unconverted literal, which lives for the whole run. A value outside the enumeration
// falls through to an empty text.
const char* problemText(QtProblem problem) {
    switch (problem) {
        case QtProblem::WrongChoiceCount:
            return "以下这个题目格式有问题，选项不够或者太多了，可能是某个选项格式不对导致的。\r\n"
                   "选项一定要以字母a-e或A-E开头，然后后面紧接着就是一个“.”或“)”，字母和“.”、“)"
                   "”之间不能有空格。\r\n"
                   "出错题目：\r\n\r\n";
        case QtProblem::MissingAnswer:
            return "以下这个题目格式有问题，找不到题目的答案。\r\n"
                   "答案必须是独占一行，以“#”开头，“#"
                   "”后面紧接着答案，中间不能有空格，答案后面不能再有任何字符。\r\n"
                   "出错题目：\r\n\r\n";
        case QtProblem::SecondAnswer:
            return "以下这个题目有问题，答案出现了两次。有可能是它的下一题没有开头的数字或$"
                   "标志而导致的。出错题目：\r\n";
        case QtProblem::TooFewChoicesForAnswer:
            return "以下这个题目有问题，答案前面的选项还不够4个。可能是选项格式的问题导致的。\r\n"
                   "选项一定要以字母a-e或A-E开头，然后后面紧接着就是“.”或“)”，字母和“.”、“)"
                   "”之间不能有空格。\r\n"
                   "出错题目：\r\n\r\n";
        case QtProblem::AnswerNotAToE:
            return "以下这个题目有问题，答案不是 A - E 之一。\r\n"
                   "答案必须是独占一行，以“#”开头，“#"
                   "”后面紧接着答案，中间不能有空格，答案后面不能再有字符。\r\n"
                   "出错题目：\r\n\r\n";
        case QtProblem::TextAfterChoices:
            return "以下这个题目有问题，在选项后面多了些没用的东西。有可能是它的下一题没有开头的数字而导致的"
                   "。出错题目：\r\n";
        case QtProblem::NoAnswerSection:
            return "没有找到答案部分。必须有一行单独的“@@@@”以标记题目部分结束，答案部分开始。\r\n";
    }
    return "";
}

}  // namespace

std::string qtProblemMessage(QtProblem problem, const std::string& question) {
    const std::string text = platform::codepage::utf8ToAnsi(problemText(problem));
    // A missing answer section concerns the whole text and no single question, so the question
    // argument is ignored for it.
    return problem == QtProblem::NoAnswerSection ? text : text + question;
}

// The number is set between two converted pieces, so 12 begins the message with "第12题". The sample
// in the wording agrees with how the converter reads answers, where a letter needs a blank, a tab
// or the line end after it.
std::string qtMissingAnswerMessage(long long questionNumber) {
    return platform::codepage::utf8ToAnsi("第") + std::to_string(questionNumber) +
           platform::codepage::utf8ToAnsi(
               "题找不到答案。可能是因为答案的格式不符合要求。\r\n"
               "每道题目的答案应该是“题号.答案”格式，题号左边和答案右边应有空格分隔。\r\n"
               "例如，“12.A 13.B”是合法的答案格式，但是“12.A13.B”就不是。");
}

}  // namespace qbank
