/*
 * Turns a question script into two parallel files: the texts, appended one after another, and an
 * index with one fixed-size record per item pointing into them. convertScript derives the number
 * of items from the size of the sentence file, opens two temporary outputs and hands them to a
 * Converter. That pulls lines one at a time and checks the order header, text, choices, answer;
 * the first wrong line ends the run with a message. The outputs are committed only after the run
 * succeeded and both files closed without error.
 */
#include "question/script_converter.h"

#include <QString>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "question/question_record.h"
#include "wave/temporary_output.h"

namespace cvn::recording::question {
namespace {

constexpr std::size_t kLineBytes = 7998;
constexpr std::uintmax_t kBookmarkBlockBytes = 320;

// The script's lines as the converter reads them: at most 7998 bytes each,
// line ends kept.
class ScriptLines {
public:
    explicit ScriptLines(std::string text) : text_(std::move(text)) {}
    // A line over the limit comes back in pieces, each counted by number(): 10000 bytes give one
    // piece of 7998 and one of 2002. The line end is kept because the text is written on
    // unchanged.
    std::optional<std::string> next() {
        if (at_ >= text_.size()) return std::nullopt;
        std::size_t end = text_.find('\n', at_);
        end = end == std::string::npos ? text_.size() : end + 1;
        end = std::min(end, at_ + kLineBytes);
        std::string line = text_.substr(at_, end - at_);
        at_ = end;
        ++number_;
        return line;
    }
    int number() const { return number_; }

private:
    std::string text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

std::string withoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

bool startsWith(const std::string& line, std::string_view prefix) {
    return line.rfind(prefix, 0) == 0;
}

bool blank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

struct Header {
    int number = -1;
    int kind = -1;  // -1: no kind digit
};

// "##", N, the number, T, the kind digit (N and T in either case).
std::optional<Header> parseHeader(const std::string& line) {
    // The size test comes first, so that line[2] exists when it is read.
    if (line.size() < 3 || !startsWith(line, "##") || (line[2] != 'N' && line[2] != 'n')) return std::nullopt;
    std::size_t i = 3;
    Header h;
    int digits = 0;
    long number = 0;
    // Nine digits at most keep the value within an int. A tenth digit is then found where the T
    // should be, and the header is rejected.
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 9) {
        number = number * 10 + (line[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= line.size() || (line[i] != 'T' && line[i] != 't')) return std::nullopt;
    h.number = static_cast<int>(number);
    // A missing kind leaves -1 and still counts as a header, so run() can report it as a bad kind
    // instead of a bad line. Only one digit is read.
    if (i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9') h.kind = line[i + 1] - '0';
    return h;
}

class Converter {
public:
    Converter(std::string scriptPath, std::string script, int items)
        : scriptPath_(std::move(scriptPath)), lines_(std::move(script)), items_(items) {}

    // 0 when done, -1 after a message.
    int run(std::FILE* index, std::FILE* texts) {
        index_ = index;
        texts_ = texts;
        int written = 0;
        int questions = 0;
        int lastArticle = 0;
        while (written < items_) {
            std::optional<std::string> line = lines_.next();
            while (line && blank(*line)) line = lines_.next();
            // Having fewer items than asked for is still success, and the items converted so far
            // are kept.
            if (!line) return 0;  // the script ends between items
            const std::optional<Header> header = parseHeader(*line);
            if (!header) return lineError("该行本应该是题号和题目类型的", *line);
            if (header->kind < 1 || header->kind > 3) return lineError("题目类型标记不合法", *line);
            const bool article = header->kind == 3;
            // An article does not use up a question number: after four questions an article is
            // expected to carry 4 and the next question 5. A header number of 0 skips the check.
            const int expected = article ? questions : questions + 1;
            if (header->number != 0 && header->number != expected) return wrongNumber(*line, expected);

            QuestionRecord record;
            // The texts file is only ever appended to, so the current position is where this
            // item's text starts.
            record.textOffset = static_cast<std::int32_t>(std::ftell(texts_));
            std::optional<std::string> end;
            // The text runs to the next line starting with "##" or "$$", blank lines included.
            // textLength counts these lines alone, without the NUL and the choices written later.
            while ((end = lines_.next()) && !startsWith(*end, "##") && !startsWith(*end, "$$")) {
                if (!put(*end)) return writeError();
                record.textLength += static_cast<std::int32_t>(end->size());
            }
            if (!end) return endedInside("最后一题输入错误");
            if (article) {
                if (!startsWith(*end, "$$")) return lineError("该行恐怕应该是 $$答案才对", *end);
                record.type = kLongArticle;
                // written is the number of records so far, and so also the position this article's
                // record will have in the index.
                lastArticle = written;
            } else {
                // The NUL separates the question's text from its choices, which follow directly in
                // the file.
                if (!put(std::string(1, '\0'))) return writeError();
                if (!startsWith(*end, "##XZ")) return lineError("该行恐怕应该是 ##XZ 才对", *end);
                std::optional<std::string> choice;
                bool anyChoice = false;
                while ((choice = lines_.next()) && !startsWith(*choice, "$$") && !startsWith(*choice, "##")) {
                    if (!put(*choice)) return writeError();
                    anyChoice = true;
                }
                if (!choice) return endedInside(anyChoice ? "最后一题输入错误" : "最后一题没有输入错误");
                // The letter must come right after "$$"; a shorter line yields NUL and fails the
                // letter test.
                const char letter = choice->size() > 2 ? (*choice)[2] : '\0';
                const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
                if (!startsWith(*choice, "$$") || !isLetter)
                    return lineError("该行恐怕应该是 $$答案才对", *choice);
                // The header's digit differs from the stored type: 1 becomes 0, 2 becomes 3, and
                // articles, digit 3, are stored as 2.
                record.type = header->kind == 1 ? kSingleQuestion : kArticleQuestion;
                // "$$B" gives 1; "$$b" gives 98 - 65 = 33, which answerIndex() maps back to 1.
                record.answer = letter - 'A';
                // Refers to the latest article; the value stays 0 until one has been converted.
                if (header->kind == 2) record.article = lastArticle;
                ++questions;
            }
            // Stored from the expected number, so a header with number 0 gets its proper place
            // too. An article ahead of the first question stores -1.
            record.number = expected - 1;
            const auto bytes = encodeRecord(record);
            if (std::fwrite(bytes.data(), 1, bytes.size(), index_) != bytes.size()) return writeError();
            ++written;
        }
        platform::ui::beep();
        return 0;
    }

private:
    bool put(const std::string& bytes) {
        return std::fwrite(bytes.data(), 1, bytes.size(), texts_) == bytes.size();
    }

    // Message boxes with an empty caption; the texts are UTF-8 here.
    static int show(const std::string& text) {
        platform::ui::messageBox(QString::fromStdString(text), QString());
        return -1;
    }
    // "文件<script>的第<n>行：<line>不对了，"
    std::string where(const std::string& line) const {
        // The path and the script line are ANSI bytes, while the message around them is UTF-8, so
        // both are converted before joining.
        return "文件" + platform::codepage::ansiToUtf8(scriptPath_) + "的第" +
               std::to_string(lines_.number()) + "行：" +
               platform::codepage::ansiToUtf8(withoutLineEnd(line)) + "不对了，";
    }
    int lineError(const char* what, const std::string& line) const { return show(where(line) + what + "."); }
    int wrongNumber(const std::string& line, int expected) const {
        return show(where(line) + "该行的题号应是 " + std::to_string(expected) + " 才对.");
    }
    static int endedInside(const char* what) {
        return show(std::string(".scr 文件异常结束，大概是") + what + "。");
    }
    static int writeError() { return show("write error"); }

    // Used for messages only; the script's content is already in lines_.
    std::string scriptPath_;
    ScriptLines lines_;
    int items_;
    // Borrowed for the length of run(): convertScript opens and closes both files.
    std::FILE* index_ = nullptr;
    std::FILE* texts_ = nullptr;
};

}  // namespace

std::string tempFileFor(std::string_view ansiScriptPath, std::string_view extension) {
    std::string name(ansiScriptPath);
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return "temp\\" + name + std::string(extension);
}

int convertScript(std::string_view ansiSentenceFile, std::string_view ansiScriptPath) {
    std::error_code ec;
    const std::uintmax_t sentenceBytes =
        std::filesystem::file_size(platform::paths::fromAnsi(ansiSentenceFile), ec);
    // Each item takes 4 bytes beyond the 320-byte block, so a 360-byte file gives (360 - 320) / 4
    // = 10 items. A file that can't be measured or is too small counts as none.
    const int items = ec || sentenceBytes < kBookmarkBlockBytes
                          ? 0
                          : static_cast<int>(std::min<std::uintmax_t>(
                                (sentenceBytes - kBookmarkBlockBytes) / 4, INT32_MAX));
    if (items <= 0) {
        platform::ui::beep();
        return 0;
    }
    const std::optional<std::string> script =
        platform::files::readAll(platform::paths::fromAnsi(ansiScriptPath));
    if (!script) {
        platform::ui::messageBox(QString::fromUtf8("无法创建新文件，可能是磁盘空间不够。"), QString());
        return -1;
    }
    wave::TemporaryOutput index(tempFileFor(ansiScriptPath, ".tst"));
    wave::TemporaryOutput texts(tempFileFor(ansiScriptPath, ".wz"));
    std::FILE* indexFile = index.valid() ? platform::paths::openFile(index.ansiPath(), "wb") : nullptr;
    std::FILE* textFile = texts.valid() ? platform::paths::openFile(texts.ansiPath(), "wb") : nullptr;
    if (!indexFile || !textFile) {
        // One of the two may have opened alone and must be closed before leaving.
        if (indexFile) std::fclose(indexFile);
        if (textFile) std::fclose(textFile);
        platform::ui::messageBox(QString::fromUtf8("无法创建新文件，可能是磁盘空间不够。"), QString());
        return -1;
    }
    Converter converter(std::string(ansiScriptPath), *script, items);
    int result = converter.run(indexFile, textFile);
    // Closing flushes buffered data, so a full disk may show up only here. Each close has its own
    // statement because joining them with && would leave the second file open when the first
    // fails.
    const bool indexClosed = std::fclose(indexFile) == 0;
    const bool textsClosed = std::fclose(textFile) == 0;
    const bool closed = indexClosed && textsClosed;
    // The tests run left to right: after a failed run or close neither file is committed, and the
    // texts are committed only once the index has been.
    if (result == 0 && !(closed && index.commit() && texts.commit())) {
        platform::ui::messageBox(QString::fromUtf8("write error"), QString());
        result = -1;
    }
    return result;
}

}  // namespace cvn::recording::question
