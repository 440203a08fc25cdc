/*
 * Builds whole books from line files and rewrites the times of finished ones. A reader walks the
 * line file once, lets the first characters of a line decide its kind, and feeds a Builder, which
 * keeps one record open so that following comment or Chinese lines can still reach it. The book is
 * written in a single commit at the end, so a line file that does not open leaves an existing book
 * alone. Time changes load the whole book, alter it in memory and replace it.
 */
#include "converters.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "article_splitter.h"
#include "book_writer.h"
#include "lesson_pages.h"
#include "line_file.h"
#include "pellow_exports.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "sentence_format.h"
#include "text_rules.h"

namespace pellow {
namespace {

// A line of 996 bytes stays whole; one of 997 is cut where cutPoint places the character boundary
// for 995.
constexpr std::size_t kLineLimit = 996;
constexpr std::size_t kLineCut = 995;

// The book's tag file (its name without folder + ".tag", in the current
// folder) goes when the book is made anew.
void deleteTagFile(std::string_view bookPath) {
    // Both separators count, so "books\a.dat" and "books/a.dat" both lead to "a.dat.tag".
    const std::size_t slash = bookPath.find_last_of("\\/");
    const std::string name(slash == std::string_view::npos ? bookPath : bookPath.substr(slash + 1));
    // The error code keeps remove from throwing; it is not looked at, as a book without a tag file
    // is no failure.
    std::error_code ec;
    std::filesystem::remove(platform::paths::fromAnsi(name + ".tag"), ec);
}

std::string cutLine(const std::string& line) {
    if (line.size() <= kLineLimit) return line;
    return line.substr(0, platform::codepage::cutPoint(line, kLineCut));
}

// "[00:12.34]" in front of a line.
std::string dropLrcTag(const std::string& line) {
    // A digit must follow the bracket, so a line such as "[Music] Hello" stays whole.
    if (line.size() < 2 || line[0] != '[' || line[1] < '0' || line[1] > '9') return line;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return line;
    return std::string(
        TrimLeadingBlanks(line.size() > 11 ? std::string_view(line).substr(11) : std::string_view()));
}

std::string formatEnglish(std::string_view text) {
    return ReplaceChinesePunctuation(StripLeadingNumber(FormatSentenceMarkers(text)));
}

// A book under construction: the record in progress and the filler rule.
class Builder {
public:
    // With timesNone the records start out with -1, the mark for "no time"; otherwise their times
    // stay 0.
    explicit Builder(bool timesNone) : timesNone_(timesNone) {}

    // The reference is to the one record in progress. The next startRecord or title puts that
    // record into the book, and changes made after that are lost to it.
    CSentence& startRecord() {
        flush();
        current_ = zeroRecord();
        if (timesNone_) current_.start = current_.end = -1;
        inProgress_ = true;
        return current_;
    }
    bool inProgress() const { return inProgress_; }
    CSentence& current() { return current_; }

    // Clearing the flag makes a second flush harmless: the record is appended once.
    void flush() {
        if (inProgress_) book_.append(current_);
        inProgress_ = false;
    }

    // The open record is flushed first because it counts towards the title's number. With 7
    // records in the book, fillers take numbers 7, 8 and 9 and the title gets 10; with 5, no
    // filler is needed. The title itself is never in progress, so a comment line right after it is
    // dropped.
    void title(std::string_view text) {
        flush();
        CSentence t = zeroRecord();
        if (timesNone_) t.start = t.end = -1;
        t.SetChinese(text);
        t.titleFlag = 1;
        while (book_.count() % 5 != 0) book_.append(fillerRecord());
        book_.append(t);
    }

    void comment(std::string_view text) {
        if (inProgress_) current_.AppendComment(text, true);
    }

    int commit(std::string_view bookPath) {
        flush();
        if (!book_.commit(bookPath)) return -1;
        // The tag file goes only after the new book is in place, so a failed commit keeps it.
        deleteTagFile(bookPath);
        return 1;
    }

private:
    bool timesNone_;
    BookWriter book_;
    CSentence current_{};
    bool inProgress_ = false;
};

}  // namespace

int WriteBookFromText(std::string_view bookPath, std::string_view linePath) {
    CLineFile in(linePath);
    if (in.Open(0) < 0) return -1;
    Builder book(false);
    std::string raw;
    while (in.ReadLine(raw) >= 0) {
        // A bare "****" carries no text and starts no record.
        if (raw.empty() || raw == "****") continue;
        std::string line = dropLrcTag(cutLine(raw));
        if (line.empty()) continue;
        if (line[0] == '$') {
            // A title ends at the first "**": "$Unit 1**abc" gives "Unit 1".
            const std::size_t stars = line.find("**");
            if (stars != std::string::npos) line.resize(stars);
            book.title(std::string_view(line).substr(1));
        } else if (line[0] == '#') {
            book.comment(std::string_view(line).substr(1));
        } else if (line.rfind("****", 0) == 0) {
            // The end mark must be set before startRecord, which flushes the old record and makes
            // current() the new one.
            if (book.inProgress()) book.current().flags |= kFlagParaEnd;
            CSentence& r = book.startRecord();
            // A time tag may also stand behind the stars, so it is dropped a second time here.
            r.SetEnglish(formatEnglish(TrimLeadingBlanks(dropLrcTag(line.substr(4)))));
            r.flags |= kFlagParaStart;
        } else if (line[0] == '&' || IsMostlyEnglish(line)) {
            // A leading '&' makes the line English whatever IsMostlyEnglish says of it.
            CSentence& r = book.startRecord();
            r.SetEnglish(
                formatEnglish(line[0] == '&' ? std::string_view(line).substr(1) : std::string_view(line)));
        } else if (book.inProgress() && book.current().Chinese().empty()) {
            // Only the first such line is kept; a further one finds the Chinese filled and is
            // dropped.
            book.current().SetChinese(line[0] == '@' ? std::string_view(line).substr(1)
                                                     : std::string_view(line));
        }
    }
    return book.commit(bookPath);
}

int WriteBookFromLineFile(std::string_view bookPath, std::string_view linePath, bool splitChinese) {
    CLineFile in(linePath);
    if (in.Open(0) < 0) return -1;
    Builder book(true);
    std::string raw;
    while (in.ReadLine(raw) >= 0) {
        if (raw.empty()) continue;
        const std::string line = cutLine(raw);
        if (line[0] == '#') {
            book.comment(std::string_view(line).substr(line.rfind("##", 0) == 0 ? 2 : 1));
            continue;
        }
        if (line[0] == '$') {
            book.title(std::string_view(line).substr(1));
            continue;
        }
        // Flushed even if the line is skipped below, so that a comment after a skipped line does
        // not land on the sentence before it.
        book.flush();
        // Done before the search for a high byte, so a punctuation mark replaced here is not taken
        // for the start of the Chinese.
        const std::string text = ReplaceChinesePunctuation(line);
        if (text.empty() || (splitChinese && isHighByte(text[0]))) continue;
        CSentence& r = book.startRecord();
        std::size_t high = std::string::npos;
        if (splitChinese)
            for (std::size_t i = 0; i < text.size() && high == std::string::npos; ++i)
                if (isHighByte(text[i])) high = i;
        // When the first high byte is at 4, bytes 0 to 3 become the English and the rest the
        // Chinese. Without a split the whole line is English.
        if (high == std::string::npos) {
            r.SetEnglish(StripLeadingNumber(FormatSentenceMarkers(text)));
        } else {
            r.SetEnglish(StripLeadingNumber(FormatSentenceMarkers(text.substr(0, high))));
            r.SetChinese(StripLeadingNumber(text.substr(high)));
        }
    }
    return book.commit(bookPath);
}

int rewriteBookTimes(std::string_view bookPath, const std::function<void(int, int&, int&)>& change) {
    if (bookPath.empty()) return -1;
    const std::filesystem::path path = platform::paths::fromAnsi(bookPath);
    const std::optional<std::string> bytes = platform::files::readAll(path);
    if (!bytes) return -1;
    std::string out = *bytes;
    // At 2048 bytes a record, a file of 5000 bytes has 2 whole records and 904 bytes left over.
    const std::size_t whole = out.size() / CSentence::kSize;
    for (std::size_t i = 0; i < whole; ++i) {
        auto* at = reinterpret_cast<unsigned char*>(out.data() + i * CSentence::kSize);
        CSentence r{};
        r.fromBytes(at);
        int start = r.start, end = r.end;
        change(static_cast<int>(i), start, end);
        r.start = start;
        r.end = end;
        r.toBytes(at);
    }
    // Bytes after the last whole record are kept as they were.
    return platform::files::writeAtomically(path, out) ? 1 : -1;
}

}  // namespace pellow

using platform::codepage::fromC;

CVN_EXPORT int CVN_STDCALL bcPellowBook_AddCommonTxtFile(const char* bookPath, const char* articlePath,
                                                         const char* linePath) {
    const std::string_view lines = linePath ? std::string_view(linePath) : "alltmpfile\\tmpimportfile.txt";
    // The article is first split into the line file, which is then read back as the book's source.
    // If the split fails, the book is not touched.
    if (pellow::SplitArticleToSentences(fromC(articlePath), lines, ":.!?", true) < 0) return -1;
    return pellow::WriteBookFromText(fromC(bookPath), lines);
}

CVN_EXPORT int CVN_STDCALL bcPellowBook_ConvertFromLineFileEx(const char* bookPath, const char* linePath,
                                                              int splitChinese) {
    return pellow::WriteBookFromLineFile(fromC(bookPath), fromC(linePath), splitChinese != 0);
}

CVN_EXPORT int CVN_STDCALL bcPellowBook_ConvertFromLineFile(const char* bookPath, const char* linePath) {
    return pellow::WriteBookFromLineFile(fromC(bookPath), fromC(linePath), true);
}

CVN_EXPORT int CVN_STDCALL bcPellowBook_AdjustScriptTimeEx(const char* bookPath, const int* starts,
                                                           const int* ends) {
    if (!starts || !ends) return -1;
    // The arrays come from the page maker, which gives entries for the first
    // records only; records beyond keep their times.
    return pellow::rewriteBookTimes(fromC(bookPath), [&](int i, int& start, int& end) {
        // Both arrays need an entry for each whole record of the book, titles and fillers
        // included, up to this limit.
        if (static_cast<std::size_t>(i) >= pellow::kLessonArrayEntries) return;
        start = starts[i];
        end = ends[i];
    });
}

CVN_EXPORT int CVN_STDCALL bcPellowBook_AdjustScriptTime(const char* bookPath, int offsetMs) {
    // "No time" stays -1; shifted times never go below 0.
    auto shift = [offsetMs](int& t) {
        if (t == -1) return;
        // Added in the wider type so that the sum cannot wrap: 500 shifted by -800 gives -300 and
        // is stored as 0.
        const long long v = static_cast<long long>(t) + offsetMs;
        t = v < 0 ? 0 : (v > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(v));
    };
    return pellow::rewriteBookTimes(fromC(bookPath), [&](int, int& start, int& end) {
        shift(start);
        shift(end);
    });
}
