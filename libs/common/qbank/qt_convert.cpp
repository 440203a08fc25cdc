// The converter from a question text whose answers are listed in a separate
// section after "@@@@" ("12.A 13.B") to the layout with an answer line after
// each question.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "qbank/qbank_exports.h"
#include "qbank/qt_messages.h"
#include "qbank/qt_text_format.h"
#include "text/text_lines.h"

using namespace qbank;

namespace {

// A question waiting for its answer. The number is the key for the later lookup, and the first of
// the lines is the question line itself with its number still in front, so printing the lines in
// order gives the question back whole.
struct PendingQuestion {
    long long number = 0;
    std::vector<std::string> lines;
};

// Answers of one line: a number, "." or ")", optional blanks or tabs, and a
// letter followed by a blank, a tab or the end of the line.
void collectAnswers(std::string_view line, std::vector<std::pair<long long, char>>& answers) {
    // The number outlives its digits: it stays here while the "." and any blanks after it are
    // passed, until a letter completes the pair.
    long long number = 0;
    bool inDigits = false, armed = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c >= '0' && c <= '9') {
            // The bound keeps the value far below the range of long long however long the digit
            // run is. "12" is built as 1, then 1 * 10 + 2.
            number = inDigits && number < 100000000000LL ? number * 10 + (c - '0') : c - '0';
            inDigits = true;
            armed = false;
            continue;
        }
        // Whether the previous character was a digit is read and cleared in one step, so "." arms
        // a number only when it touches it. In "12.A 13.B" both pairs are found; in "12.A13.B" the
        // A is followed by a digit and dropped, which leaves only 13 with B.
        const bool wasDigits = std::exchange(inDigits, false);
        if ((c == '.' || c == ')') && wasDigits) {
            armed = true;
        } else if ((c == ' ' || c == '\t') && armed) {
            // the armed number waits for its letter
        } else if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && armed &&
                   (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) {
            answers.emplace_back(number, c);
            armed = false;
        } else {
            armed = false;
        }
    }
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_ConvertQtAnswerFile(const char* sourcePath, const char* outputPath,
                                                              char* message) {
    // The buffer is emptied first, so a caller that gets -1 for a file error finds no text in it.
    platform::codepage::copyToBuffer(message, kQtMessageBufferSize, "");
    std::FILE* in = sourcePath ? platform::paths::openFile(sourcePath, "rb") : nullptr;
    if (!in) return -1;
    std::vector<PendingQuestion> questions;
    std::vector<std::pair<long long, char>> answers;
    bool inAnswers = false;
    bool pending = false;
    for (std::string raw; hxcomm::readWholeLine(in, raw);) {
        const std::string line = normalizedQtLine(raw);
        if (line.empty()) continue;
        if (inAnswers) {
            collectAnswers(line, answers);
        } else if (line[0] >= '0' && line[0] <= '9') {
            // strtoll stops at the first character that is not a digit, so "12. He went" gives 12
            // while the full line is kept.
            questions.push_back({std::strtoll(line.c_str(), nullptr, 10), {line}});
            pending = true;
        } else if (line == "@@@@") {
            inAnswers = true;
        } else if (pending) {
            // Text ahead of the first question is dropped, since there is no question to attach it
            // to.
            questions.back().lines.push_back(line);
        }
    }
    std::fclose(in);

    // The output is opened after the source has been read to its end and closed, because "wb"
    // empties an existing file at once.
    std::FILE* out = outputPath ? platform::paths::openFile(outputPath, "wb") : nullptr;
    if (!out) return -1;
    int written = 0;
    for (const PendingQuestion& question : questions) {
        // The first pair with the number wins when the answer section lists a number twice.
        const auto answer = std::find_if(answers.begin(), answers.end(),
                                         [&](const auto& pair) { return pair.first == question.number; });
        if (answer == answers.end()) {
            platform::codepage::copyToBuffer(message, kQtMessageBufferSize,
                                             qtMissingAnswerMessage(question.number));
            std::fclose(out);
            return 0;
        }
        for (const std::string& line : question.lines) std::fprintf(out, "%s\r\n", line.c_str());
        std::fprintf(out, "\r\n#%c\r\n", answer->second);
        ++written;
    }
    // Buffered output may reach the disk only here, so a failed close counts as a failed
    // conversion.
    return std::fclose(out) == 0 ? written : -1;
}
