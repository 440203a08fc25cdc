/*
 * Reads a whole article into memory and walks it once, byte by byte, collecting a sentence in a
 * buffer that goes out as one line when a separator character ends it. Line breaks, hyphens and
 * titles are handled on the way, and a few flags carry what the previous characters were from one
 * step to the next. The exported function wraps the same routine for C callers, with titles off.
 */
#include "article_splitter.h"

#include <optional>
#include <string>

#include "line_file.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "sentence_text_exports.h"
#include "text_rules.h"

namespace pellow {
namespace {

// Bytes of a sentence kept in a line; the converters cut longer lines anyway.
constexpr std::size_t kSentenceBytes = 900;
// Room for the blanks, hyphens, paragraph marks and separators added beyond that.
constexpr std::size_t kLineBytes = 990;

class Splitter {
public:
    Splitter(std::string_view text, std::string_view separators, bool titles, CLineFile& out)
        : text_(text), separators_(separators), titles_(titles), out_(out) {}

    void run() {
        while (pos_ < text_.size()) {
            // After this pos_ is past the LF, so a CR LF pair counts once toward the two breaks
            // that make a paragraph.
            char c = text_[pos_++];
            // The article was read in text mode: CR LF is one line break.
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') c = text_[pos_++];
            if (c == '\t')
                append(" ");
            else if (c == '\r' || c == '\n')
                lineBreak(c);
            else if (c == '-') {
                // The hyphen stays in the buffer until the next character shows its role: "exam-",
                // a break and "ple" give "example", because lineBreak takes it out again. Tested
                // before the separators, so a hyphen never ends a sentence.
                append("-");
                counter_ = 0;
                hyphenJoin_ = sentenceEnded_ = false;
            } else if (separators_.find(c) != std::string_view::npos)
                separator(c);
            else if (c == '$' && titles_)
                title();
            else
                ordinary(c);
        }
        // The last sentence may lack a separator and still has to go out.
        if (hasText_) writeBuffer();
    }

private:
    void append(std::string_view bytes) {
        if (buffer_.size() + bytes.size() <= kLineBytes) buffer_ += bytes;
    }

    // sentenceEnded_ and counter_ are left alone here, because line breaks after the sentence
    // still depend on them.
    void writeBuffer() {
        out_.WriteLine(SqueezeSpaces(buffer_));
        buffer_.clear();
        hasText_ = hyphenJoin_ = false;
    }

    void lineBreak(char c) {
        ++counter_;
        if (!buffer_.empty() && buffer_.back() == '-' && !hyphenJoin_) {
            hyphenJoin_ = true;
            buffer_.pop_back();
        } else if (!hyphenJoin_) {
            // Inside a sentence a break becomes a blank; after a finished one the break character
            // itself goes to the front of the next buffer. Blanks between two breaks do not reset
            // counter_, so a line of blanks still marks a paragraph.
            append(sentenceEnded_ ? std::string_view(&c, 1) : std::string_view(" "));
        }
        if (counter_ == 2) {
            counter_ = 0;
            append("****");
        }
    }

    void separator(char c) {
        counter_ = 0;
        hyphenJoin_ = false;
        // Repeated marks are swallowed: in "Wait..." the first dot writes the line and the other
        // two find no text.
        if (!hasText_) return;
        if (c == '.' && (buffer_.size() <= 6 || endsWithNoCase(buffer_, " Mr") ||
                         endsWithNoCase(buffer_, " No") || endsWithNoCase(buffer_, " U") ||
                         endsWithNoCase(buffer_, " U.S") || endsWithNoCase(buffer_, " U.S.A"))) {
            append(".");
            return;
        }
        sentenceEnded_ = true;
        append(std::string_view(&c, 1));
        writeBuffer();
    }

    void title() {
        counter_ = 0;
        sentenceEnded_ = false;
        if (pos_ >= text_.size() || text_[pos_] != '$') {
            ordinary('$');
            return;
        }
        ++pos_;
        // A pending sentence goes out first, so the title keeps its place in the order.
        if (hasText_) writeBuffer();
        std::string line = "$";
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') line += text_[pos_++];
        out_.WriteLine(line);
    }

    void ordinary(char c) {
        if (c != ' ') {
            sentenceEnded_ = false;
            counter_ = 0;
        }
        hyphenJoin_ = false;
        hasText_ = true;
        // Whole characters only, so a cut never splits a Chinese character.
        std::size_t n = platform::codepage::charLength(text_, pos_ - 1);
        // Text beyond the limit is dropped but still consumed up to the next separator, which fits
        // because append allows more bytes.
        if (buffer_.size() + n <= kSentenceBytes) buffer_.append(text_.substr(pos_ - 1, n));
        pos_ += n - 1;
    }

    std::string_view text_;
    std::string_view separators_;
    bool titles_;
    CLineFile& out_;
    std::size_t pos_ = 0;
    std::string buffer_;
    bool hasText_ = false, hyphenJoin_ = false, sentenceEnded_ = false;
    int counter_ = 0;
};

}  // namespace

int SplitArticleToSentences(std::string_view articlePath, std::string_view linePath,
                            std::string_view separators, bool titles) {
    if (articlePath.empty() || linePath.empty()) return -1;
    const std::optional<std::string> article =
        platform::files::readAll(platform::paths::fromAnsi(articlePath));
    if (!article) return -1;
    CLineFile out(linePath);
    if (out.Open(1) < 0) return -1;
    Splitter(*article, separators, titles, out).run();
    // A failure while finishing the file turns the result into -1 even though the splitting itself
    // ran through.
    return out.finish() ? 1 : -1;
}

}  // namespace pellow

CVN_EXPORT int CVN_STDCALL bcBreakArticleToLines(const char* articlePath, const char* linePath,
                                                 const char* separators) {
    using platform::codepage::fromC;
    return pellow::SplitArticleToSentences(fromC(articlePath), fromC(linePath), fromC(separators), false);
}
