// Export of chosen questions of a bank as text in the question text format,
// as questions with their answers' texts, or as a page of completed sentences.
#include "qbank/qt_export.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "qbank/choice_file.h"
#include "qbank/html_text.h"
#include "qbank/qbank_exports.h"

namespace qbank {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// A text written as text: each bare LF becomes CR LF.
std::string withCrLf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The look at the character before keeps an existing CR LF from becoming CR CR LF; an LF
        // at the very start has nothing before it and gets its CR.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// Drops a leading "[label]": "[CET]He went" becomes "He went". A bracket further inside the text,
// or one that is never closed, leaves the question unchanged.
std::string withoutLabel(const std::string& question) {
    if (question.empty() || question[0] != '[') return question;
    const std::size_t close = question.find(']');
    return close == std::string::npos ? question : question.substr(close + 1);
}

// The record holds the answer as an index from 0, so 2 gives "C"; an index outside 0 to 25 gives
// "?".
std::string answerLetterOf(const ChoiceQtRecord& record) {
    return record.answer >= 0 && record.answer < 26 ? std::string(1, static_cast<char>('A' + record.answer))
                                                    : "?";
}

// Compares plain char values, so bytes above 127 can be passed without the range limits of
// std::isspace and the result does not depend on the locale.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Blanks of two or more underscores filled with the answer, set off in green;
// every bank text escaped; runs of two or more white-space characters made one blank.
std::string completedSentenceHtml(const std::string& question, const std::string& answer) {
    // Text and answer are escaped piece by piece as they are appended; escaping the finished
    // string would also destroy the tags put around the answer.
    std::string filled;
    for (std::size_t i = 0; i < question.size();) {
        const std::size_t blank = question.find("__", i);
        filled += escapeHtml(
            std::string_view(question).substr(i, blank == std::string::npos ? std::string::npos : blank - i));
        if (blank == std::string::npos) break;
        filled += " <i><b><font color=\"#00a000\">" + escapeHtml(answer) + "</font></b></i> ";
        // Skips the whole underscore run, so "____" takes the answer once and not twice. For "I
        // ___ home" the loop appends "I ", the marked answer, and then goes on from " home".
        i = question.find_first_not_of('_', blank);
        if (i == std::string::npos) break;
    }
    std::string out;
    for (std::size_t i = 0; i < filled.size();) {
        std::size_t run = i;
        while (run < filled.size() && isSpace(filled[run])) ++run;
        // The blanks set around the answer often meet a blank of the question, and such a pair is
        // reduced to one here. A single white-space character is copied as it is, so a lone tab or
        // line feed survives.
        if (run - i >= 2) {
            out += ' ';
            i = run;
        } else {
            out += filled[i++];
        }
    }
    return out;
}

// Choices laid out by the total length of their texts: one line, two rows, or one a line.
std::string choiceLines(const ChoiceQtRecord& record) {
    const int count = choicesInUse(record);
    // The length is counted in bytes and without the "A)" markers; it must be complete before the
    // first choice is laid out.
    std::size_t total = 0;
    for (int i = 0; i < count; ++i) total += choiceText(record, i).size();
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += std::string(1, static_cast<char>('A' + i)) + ")" + choiceText(record, i);
        // From 140 bytes on, each choice ends its own line. From 70 to 139 they are separated by
        // tabs with a line break after C and after E, and below 70 they stay on one line.
        if (total >= 140) {
            out += kCrLf;
            continue;
        }
        out += '\t';
        if (total >= 70 && (i == 2 || i == 4)) out += kCrLf;
    }
    if (total < 140) out += kCrLf;
    return out;
}

}  // namespace

std::optional<ExportMode> exportModeNamed(std::string_view name) {
    static constexpr std::pair<const char*, ExportMode> kNames[] = {
        {"opExportOri", ExportMode::Original},
        {"opExportFill", ExportMode::Fill},
        {"opExportSentence", ExportMode::Sentence}};
    // The sizes are compared first because strncasecmp looks at name.size() characters only:
    // without that test a shortened or empty name would match.
    for (const auto& [text, mode] : kNames)
        if (name.size() == std::strlen(text) && strncasecmp(name.data(), text, name.size()) == 0) return mode;
    return std::nullopt;
}

std::string exportQuestion(const ChoiceQtRecord& record, const QuestionLayout& layout) {
    std::string out;
    if (layout.number != -1) out += std::to_string(layout.number) + ". ";
    // The label is removed before the mode is looked at, so keepLabel has the same effect in all
    // three layouts.
    const std::string question = layout.keepLabel ? questionText(record) : withoutLabel(questionText(record));
    switch (layout.mode) {
        case ExportMode::Original:
            // The answer line carries the letter here and the answer's text in Fill mode. Sentence
            // mode does not look at withAnswer, as the answer already stands in the sentence.
            out += question + std::string(kCrLf) + choiceLines(record);
            if (layout.withAnswer) out += "#" + answerLetterOf(record) + std::string(kCrLf);
            break;
        case ExportMode::Fill:
            out += question + std::string(kCrLf);
            if (layout.withAnswer) out += "#" + answerText(record) + std::string(kCrLf);
            break;
        case ExportMode::Sentence:
            out += completedSentenceHtml(question, answerText(record)) + "\r\n<br>\r\n";
            break;
    }
    const std::string comment = commentText(record);
    if (layout.withComment && !comment.empty()) {
        if (layout.mode == ExportMode::Sentence)
            out += withCrLf(escapeHtml(comment)) + "\r\n<br>\r\n";
        else
            out += withCrLf(comment) + std::string(kCrLf);
    }
    // The extra line end leaves an empty line between one question and the next.
    return out + std::string(kCrLf);
}

}  // namespace qbank

using namespace qbank;

namespace {

// The lines carry no line ends; the export adds CR LF to each and closes body and html after the
// last question.
constexpr const char* kSentencePageHead[] = {
    "<html>",
    "<head>",
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">",
    "<title>Tamrik</title>",
    "<style >",
    "body { FONT-FAMILY: \"Times New Roman\"; FONT-SIZE: 21px; }",
    "</style>",
    "</head>",
    "<body>",
};

// With first 10 and k 2 this gives "12."; a first number of -1 turns numbering off, as it does for
// the questions.
std::string numbered(int first, std::size_t k) {
    return first == -1 ? std::string() : std::to_string(first + static_cast<int>(k)) + ".";
}

// Lists the answers in the order the questions were written. The vector holds just the records
// that could be read, so position k here has the same number as the question in the text above.
std::string answerKey(const std::vector<ChoiceQtRecord>& written, ExportMode mode, int firstNumber) {
    std::string out =
        "\r\n" + platform::codepage::utf8ToAnsi("答案：") + "-----------------------------\r\n\r\n";
    const std::size_t perLine = mode == ExportMode::Original ? 5 : 4;
    for (std::size_t k = 0; k < written.size(); ++k) {
        const ChoiceQtRecord& record = written[k];
        out += numbered(firstNumber, k) +
               (mode == ExportMode::Original ? answerLetterOf(record) + " " : answerText(record) + "  \t");
        // The last entry ends its line even when the line is not full. If it also fills the line,
        // the single condition still gives one line end, not two.
        if ((k + 1) % perLine == 0 || k + 1 == written.size()) out += "\r\n";
    }
    return out;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_ExportToTxtFile(int slot, const char* outputPath, int inlineAnswers,
                                                          int comments, int keepLabels, int firstNumber,
                                                          const int* indexes, int count,
                                                          const char* modeName) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    const std::optional<ExportMode> mode = exportModeNamed(platform::codepage::fromC(modeName));
    // Slot, mode and list are checked before any text is built, so a bad argument leaves the
    // output path untouched.
    if (!file || !mode || count <= 0 || !indexes || !outputPath) return -1;
    std::string out;
    if (*mode == ExportMode::Sentence)
        for (const char* line : kSentencePageHead) out += std::string(line) + "\r\n";
    std::vector<ChoiceQtRecord> written;
    for (int k = 0; k < count; ++k) {
        ChoiceQtRecord record;
        // Indexes outside the bank are left out.
        if (!file->read(indexes[k], record)) continue;
        // The number follows the questions written so far, not the position in the index list.
        // Starting at 10 with an unreadable second index, the first and third entries become 10
        // and 11 with no gap.
        QuestionLayout layout{*mode, inlineAnswers != 0, comments != 0, keepLabels != 0,
                              firstNumber == -1 ? -1 : firstNumber + static_cast<int>(written.size())};
        out += exportQuestion(record, layout);
        written.push_back(record);
    }
    // The key at the end replaces the answer lines under the questions; a page of sentences needs
    // neither.
    if (!inlineAnswers && *mode != ExportMode::Sentence) out += answerKey(written, *mode, firstNumber);
    if (*mode == ExportMode::Sentence) out += "</body>\r\n</html>\r\n";
    // The complete text is built in memory and handed over in one call, so a failure shows up as
    // -1 here and not halfway through the loop.
    return platform::files::writeAtomically(platform::paths::fromAnsi(outputPath), out) ? 1 : -1;
}
