// The word-frequency list (count line, then word, count, phonetic and meaning
// lines per word) as a UTF-8 text table or an RTF table.
#include <cstdlib>
#include <string>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/encodings.h"
#include "text/phonetic_code.h"
#include "text/rtf_text.h"
#include "text/text_lines.h"
#include "text/word_tools_exports.h"

namespace cp = platform::codepage;
using namespace hxcomm;

namespace {

// linesRead counts the fields filled so far in declaration order, so a value of 3 means word,
// count and phonetic hold text and meaning does not. The row builders and the export loop depend
// on that order.
struct ListRecord {
    std::string word, count, phonetic, meaning;
    int linesRead = 0;
    bool complete() const { return linesRead == 4; }
};

struct TableOptions {
    bool meanings, phonetics, counts;
    std::string mark;
};

// The word column: with a mark text the book's words carry it, without one the
// words outside the book carry "*".
struct WordColumn {
    std::string mark;
    std::string word;
};

// Splits a leading "*" off the word and picks the mark. With an empty mark "*run" gives {"*",
// "run"} and "run" gives {" ", "run"}; with the mark "B" they give {"", "run"} and {"B", "run"}.
WordColumn wordColumn(const std::string& line, const std::string& mark) {
    const bool outside = !line.empty() && line[0] == '*';
    const std::string bare = outside ? line.substr(1) : line;
    if (!mark.empty()) return {outside ? "" : mark, bare};
    return {outside ? "*" : " ", bare};
}

// A field whose line could not be read is left out with its separator.
std::string textRow(const ListRecord& r, const TableOptions& options) {
    std::string row;
    if (r.linesRead >= 1) {
        if (!options.mark.empty()) {
            const WordColumn column = wordColumn(r.word, options.mark);
            row = utf8FromAnsi(column.mark.empty() ? column.word : column.mark + " " + column.word);
        } else {
            // Without a mark text the "*" stays attached and other words get a blank in its place,
            // so "*run" and " run" begin their letters in the same column.
            row = utf8FromAnsi(!r.word.empty() && r.word[0] == '*' ? r.word : " " + r.word);
        }
        row += " \t";
    }
    if (options.counts && r.linesRead >= 2) row += utf8FromAnsi(r.count) + " \t";
    if (options.phonetics && r.linesRead >= 3) row += PhoneticToUtf8(r.phonetic, true) + " \t";
    if (options.meanings && r.linesRead >= 4) row += utf8FromAnsi(r.meaning);
    return row + "\r\n";
}

// Unlike textRow this does not look at linesRead: a field that was not reached is an empty string.
// The tab after the count is written even with counts switched off, while an empty phonetic drops
// its whole column.
std::string rtfRow(const ListRecord& r, const TableOptions& options) {
    const WordColumn column = wordColumn(r.word, options.mark);
    std::string row = std::string(rtf::kEntryStart) + rtf::escapeSyntax(column.mark) + "\t" +
                      (options.counts ? rtf::escapeSyntax(r.count) : std::string()) + "\t";
    // The tabs are worked out from the length of the word before escaping, so characters added by
    // the escaping do not count towards its width.
    row += std::string(rtf::kBoldWord) + rtf::escapeSyntax(column.word) + rtf::tabsAfter(column.word.size());
    if (options.phonetics && !r.phonetic.empty())
        row += std::string(rtf::kPhonetic) + PhoneticToRtf(r.phonetic, true) + " " + std::string(rtf::kTab);
    row += std::string(rtf::kMeaning) + (options.meanings ? rtf::escapeText(r.meaning) : std::string());
    return row + "\r\n";
}

// Reads the next four lines; a line that cannot be read leaves its field and
// the ones after it unread.
ListRecord readRecord(std::FILE* in) {
    ListRecord r;
    // The pointers stand in the order of the lines in the list, and linesRead relies on that
    // order.
    for (std::string* field : {&r.word, &r.count, &r.phonetic, &r.meaning}) {
        if (!readWholeLine(in, *field)) break;
        ++r.linesRead;
    }
    return r;
}

// Returns 0, or -1 for a null path, a source that does not open or a failed write. The whole table
// is built in memory first, so the destination is not touched until the source has been read and
// closed.
int exportTable(const char* sourcePath, const char* destinationPath, const TableOptions& options,
                bool asRtf) {
    if (!sourcePath || !destinationPath) return -1;
    std::FILE* in = platform::paths::openFile(sourcePath, "rb");
    if (!in) return -1;
    std::string out;
    if (asRtf) {
        rtf::appendPrologue(out);
    } else {
        // The first three bytes are the UTF-8 byte order mark; the notice after it takes the first
        // line of the table.
        out =
            "\xEF\xBB\xBF请注意：本文件为UTF-"
            "8格式，您可以根据需要另存为兼容性更好的ANSI格式，但是ANSI格式无法显示音标\r\n";
    }
    std::string first;
    // A missing or non-numeric count line gives 0.
    const int records = readWholeLine(in, first) ? std::atoi(first.c_str()) : 0;
    int written = 0;
    ListRecord r;
    // The body runs before the count is tested, so even a count of 0 writes one row. An incomplete
    // record is still written with what it has, and then ends the loop whatever the count line
    // announced.
    do {
        r = readRecord(in);
        out += asRtf ? rtfRow(r, options) : textRow(r, options);
        ++written;
    } while (r.complete() && written < records);
    std::fclose(in);
    if (asRtf) rtf::appendEpilogue(out);
    return platform::files::writeAtomically(platform::paths::fromAnsi(destinationPath), out) ? 0 : -1;
}

// A null mark becomes the empty string, which selects the "*" style of marking.
TableOptions optionsOf(int meanings, int phonetics, int counts, const char* mark) {
    return {meanings != 0, phonetics != 0, counts != 0, mark ? std::string(mark) : std::string()};
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcExportWordFreqTxt(const char* sourcePath, const char* destinationPath,
                                               int withMeanings, int withPhonetics, int withCounts,
                                               const char* mark) {
    return exportTable(sourcePath, destinationPath, optionsOf(withMeanings, withPhonetics, withCounts, mark),
                       false);
}

CVN_EXPORT int CVN_STDCALL vcExportWordFreqRtf(const char* sourcePath, const char* destinationPath,
                                               int withMeanings, int withPhonetics, int withCounts,
                                               const char* mark) {
    return exportTable(sourcePath, destinationPath, optionsOf(withMeanings, withPhonetics, withCounts, mark),
                       true);
}
