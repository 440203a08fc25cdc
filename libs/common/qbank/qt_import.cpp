// The import that appends the questions of a question text to a choice-question
// file, optionally with a label and with a list of the duplicates it skipped.
#include <optional>
#include <string>

#include "core/files.h"
#include "platform/paths.h"
#include "qbank/choice_file.h"
#include "qbank/known_questions.h"
#include "qbank/qbank_exports.h"
#include "qbank/qt_export.h"
#include "qbank/qt_text_format.h"
#include "text/text_lines.h"

using namespace qbank;

namespace {

// Values a question keeps unless its own difficulty, class or knowledge line replaces them; they
// are set again for each question and do not carry over from the one before.
constexpr int kNewQuestionDifficulty = 1, kNewQuestionClass = 1;
constexpr std::uint32_t kNewQuestionKnowledge = 1001;

// The question being read: stored once its own answer line has been seen.
struct QuestionInProgress {
    ChoiceQtRecord record = freshChoiceRecord();
    std::string question;
    std::string comment;
    // The next free choice slot. It runs on across lines, so choices may share a line or stand one
    // to a line.
    int choicePosition = 0;
    bool answered = false;
    // Set by the answer line: from then on a line of no known kind belongs to the comment and no
    // longer to the question text.
    bool commentMode = false;
};

// Turns a stream of lines into bank records. A question is complete only when the next one begins,
// so take() stores the previous question on meeting a new question line, and finish() must follow
// the last line to store the final one. The bank and the duplicates file belong to the caller and
// must stay open until then.
class Importer {
public:
    // With checkDuplicates, a question the bank (or this text) already holds is
    // not stored; it is listed in the duplicates file when one is open.
    Importer(ChoiceQtFile& bank, bool checkDuplicates, std::FILE* duplicates, std::string label)
        : bank_(bank), checkDuplicates_(checkDuplicates), duplicates_(duplicates), label_(std::move(label)) {}

    // Has to run before the first take(), otherwise questions already in the bank are not
    // recognised as duplicates.
    void loadKnown() {
        for (const ChoiceQtRecord& record : bank_.readAll()) known_.add(record);
    }
    void take(const std::string& raw);
    void finish() { storeCurrent(); }
    // Packs two counts into one int: 2 duplicates and 30 stored questions give 2 * 65536 + 30 =
    // 131102. The caller can separate them as long as the stored count stays below 65536.
    int result() const { return duplicateCount_ * 65536 + stored_; }

private:
    void storeCurrent();
    void appendComment(std::string_view text, const char* separator);

    ChoiceQtFile& bank_;
    bool checkDuplicates_;
    std::FILE* duplicates_;
    std::string label_;
    KnownQuestions known_;
    std::optional<QuestionInProgress> current_;
    bool inCommentBlock_ = false;
    int stored_ = 0;
    // Serves both as a count for the result and as the running number in the duplicates list.
    int duplicateCount_ = 0;
};

void Importer::appendComment(std::string_view text, const char* separator) {
    if (!current_) return;
    std::string& comment = current_->comment;
    // The separator goes between pieces only, so a comment never starts with one because of this
    // method.
    if (!comment.empty()) comment += separator;
    comment += text;
}

void Importer::take(const std::string& raw) {
    // Tested before any classification, so a line in the block that starts with a digit or "A."
    // stays comment text and does not open a question or a choice.
    if (inCommentBlock_) {
        // Comment blocks are kept as written: trimmed of blanks and tabs, not normalised.
        std::string_view line = hxcomm::trimLeadingBlanks(raw);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        if (isCommentBlockEnd(line))
            inCommentBlock_ = false;
        else
            appendComment(line, "\n");
        return;
    }
    const std::string line = normalizedQtLine(raw);
    if (line.empty()) return;
    const QtLine kind = classifyQtLine(line);
    if (kind == QtLine::Question) {
        // The finished question must be stored before emplace() replaces it; one that never got an
        // answer is discarded by that replacement.
        storeCurrent();
        current_.emplace();
        current_->record.difficulty = kNewQuestionDifficulty;
        current_->record.questionClass = kNewQuestionClass;
        current_->record.knowledge = kNewQuestionKnowledge;
        // With the label "CET", the line "12. He went" becomes "[CET]He went"; without a label no
        // brackets are added.
        current_->question = (label_.empty() ? "" : "[" + label_ + "]") + std::string(questionBody(line));
        return;
    }
    // Handled ahead of the test for a current question, so a block before the first question is
    // still skipped up to its end line instead of being read as questions.
    if (kind == QtLine::CommentBlock) {
        inCommentBlock_ = true;
        return;
    }
    if (!current_) return;  // nothing before the first question belongs to a question
    QuestionInProgress& q = *current_;
    switch (kind) {
        case QtLine::Choice:
            // Choices beyond kMaxChoices are parsed but not kept.
            for (const std::string& choice : parseChoices(line))
                if (q.choicePosition < kMaxChoices) setChoiceText(q.record, q.choicePosition++, choice);
            break;
        case QtLine::Knowledge:
            q.record.knowledge = parseKnowledge(line);
            break;
        case QtLine::Difficulty:
            q.record.difficulty = parseDifficulty(line);
            break;
        case QtLine::Class:
            // The class is worked out from the difficulty known at this moment, so a difficulty
            // line takes effect on it only when it comes first.
            q.record.questionClass = parseClass(line, q.record.difficulty, q.record.questionClass);
            break;
        case QtLine::CommentLine:
            q.comment += line.substr(4);
            break;
        case QtLine::Answer: {
            const char letter = answerLetter(line);
            // Lower-case letters have the higher codes, so one comparison separates the cases: "c"
            // and "C" both give 2.
            q.record.answer = letter >= 'a' ? letter - 'a' : letter - 'A';
            // The count is fixed by the choices read up to the answer line.
            q.record.choiceCount = q.choicePosition;
            q.answered = true;
            q.commentMode = true;
            break;
        }
        default:
            // Comment lines keep their line ends, while continued question text is joined without
            // a separator.
            if (q.commentMode)
                q.comment += line + "\n";
            else
                q.question += line;
            break;
    }
}

void Importer::storeCurrent() {
    // A question without its own answer line is not stored.
    if (!current_ || !current_->answered) return;
    ChoiceQtRecord& record = current_->record;
    setQuestionText(record, current_->question);
    setCommentText(record, current_->comment);
    current_.reset();
    if (checkDuplicates_) {
        if (known_.contains(record)) {
            ++duplicateCount_;
            const std::string text =
                exportQuestion(record, {ExportMode::Original, true, true, true, duplicateCount_});
            if (duplicates_) std::fwrite(text.data(), 1, text.size(), duplicates_);
            return;
        }
        known_.add(record);
    }
    if (bank_.write(bank_.count(), record)) ++stored_;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_AddQtTextFile(const char* bankPath, const char* textPath,
                                                        int newFile, const char* label,
                                                        const char* duplicatesPath) {
    std::FILE* text = textPath ? platform::paths::openFile(textPath, "rb") : nullptr;
    if (!text || !bankPath) {
        if (text) std::fclose(text);
        return -1;
    }
    // Appending needs both the caller's wish and an existing bank; in all other cases the bank is
    // opened with "wb" and starts empty.
    const bool appending = !newFile && vcIfFileExist(bankPath);
    std::unique_ptr<ChoiceQtFile> bank = ChoiceQtFile::open(bankPath, appending ? "ab" : "wb", false);
    if (!bank) {
        std::fclose(text);
        return -1;
    }
    std::FILE* duplicates = duplicatesPath ? platform::paths::openFile(duplicatesPath, "wb") : nullptr;
    // Checking depends on the path being given, not on the file having opened: if the list cannot
    // be created, duplicates are still held back but not listed.
    Importer importer(*bank, duplicatesPath != nullptr, duplicates, label ? label : "");
    // A bank that was just created has nothing to compare with, though repeats inside the text are
    // still looked for.
    if (duplicatesPath && appending) importer.loadKnown();
    for (std::string raw; hxcomm::readWholeLine(text, raw);) importer.take(raw);
    // Must come before the duplicates file is closed, as the last question may itself be a
    // duplicate and be written there.
    importer.finish();
    std::fclose(text);
    if (duplicates) std::fclose(duplicates);
    return importer.result();
}
