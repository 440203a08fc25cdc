// Exports of the fill-blank question files: slots, degrees, the page with a
// text box per gap, and the import of one question per text line.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/int_arrays.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "qbank/fill_blank_file.h"
#include "qbank/html_text.h"
#include "qbank/qbank_exports.h"
#include "text/text_lines.h"

using namespace qbank;

namespace {

// Each "[answer]" becomes a text box followed by an anchor that holds the answer.
std::string gapsAsInputs(const std::string& text, int number) {
    std::string out;
    // Gaps are counted from 0 within each question. For question 7, "He [went] home." gives the
    // box Blk007-000 and the anchor answ007-000, whose name is "went".
    int gap = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t open = text.find('[', i);
        out += escapeHtml(
            std::string_view(text).substr(i, open == std::string::npos ? std::string::npos : open - i));
        if (open == std::string::npos) break;
        // A "[" without a closing "]" takes the rest of the text as its answer, and the break
        // after the box ends the loop: "I [am" still gives one gap with the answer "am".
        std::size_t close = text.find(']', open + 1);
        const std::string answer =
            text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        // The three digits are a minimum width, not a limit. Two full-length ints with signs need
        // at most 28 bytes including the NUL, so both names fit.
        char id[32], anchor[32];
        std::snprintf(id, sizeof id, "Blk%03d-%03d", number, gap);
        std::snprintf(anchor, sizeof anchor, "answ%03d-%03d", number, gap);
        ++gap;
        out += "<input type=\"text\" id=\"" + std::string(id) +
               "\" size=\"12\" style=\"border: 1px solid #008000\">" + "<a id = \"" + anchor + "\" name=\"" +
               escapeHtml(answer) + "\" style=\"color:#ff0000\"></a>";
        if (close == std::string::npos) break;
        i = close + 1;
    }
    return out;
}

// number is the place on the page and index the record in the file. Record 41 of degree 2 shown as
// question 3 gets the id Degree3 and the name 41-2. Without showDegree only the visible "[2]" is
// left out; the name still carries the degree.
std::string questionParagraph(const FillBlankQtRecord& record, int number, int index, bool showDegree) {
    const std::string N = std::to_string(number), degree = std::to_string(record.degree);
    return "<p><a id = \"Degree" + N + "\" name = \"" + std::to_string(index) + "-" + degree +
           "\" style=\"color:blue; text-decoration:underline; cursor:hand\">" +
           (showDegree ? "[" + degree + "]</a>\r\n" : "</a>\r\n") + N + ". " +
           gapsAsInputs(fillBlankText(record), number) + "\r\n";
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_Open(const char* path, const char* mode) {
    // The free slot is checked before opening, because a writing mode could create or empty the
    // file even though no slot could then hold it.
    if (!path || !fillBlankSlots().hasFree()) return -1;
    return fillBlankSlots().adopt(FillBlankQtFile::open(path, mode));
}

CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_Close(int slot) {
    return fillBlankSlots().release(slot) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_GetRecordNum(int slot) {
    FillBlankQtFile* file = fillBlankSlots().get(slot);
    return file ? static_cast<int>(file->count()) : -1;
}

CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_GetDegree(int slot, int index) {
    FillBlankQtFile* file = fillBlankSlots().get(slot);
    // The record stays in the file's slot record, so a following SetDegree on the same index needs
    // no second read. A negative index fails in load.
    return file && file->load(index) ? file->loaded().degree : -1;
}

CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_SetDegree(int slot, int index, int degree) {
    FillBlankQtFile* file = fillBlankSlots().get(slot);
    if (!file || index < -1) return -1;
    // 0 means "no records": a record the file would not take is -2, as for the choice file.
    auto store = [&] { return file->storeLoaded() == kFillBlankRecordSize ? kFillBlankRecordSize : -2; };
    if (index != -1) {
        // The whole record must be loaded before its degree is changed, since storeLoaded writes
        // all 260 bytes back, the text included.
        if (!file->load(index)) return -1;
        file->loaded().degree = degree;
        return store();
    }
    int written = 0;
    for (std::int64_t n = 0; n < file->count(); ++n) {
        if (!file->load(n)) return -1;
        file->loaded().degree = degree;
        // The first failure ends the run; records written before it are not set back to their old
        // degree.
        if ((written = store()) < 0) return written;
    }
    return written;
}

CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_MakeHtml(int slot, const char* pagePath, int showDegree,
                                                      int lowest, int highest, int, const char* background,
                                                      const int* list, int randomOrder) {
    FillBlankQtFile* file = fillBlankSlots().get(slot);
    if (!file || !pagePath) return -1;
    // Only the low byte of the flag counts, so 256 means file or list order.
    const bool random = (randomOrder & 0xFF) != 0;
    std::vector<int> order;
    if (list) {
        // list[0] is the count and the indexes follow: {2, 5, 9} selects records 5 and 9. A
        // negative count is taken as 0, which keeps the end of the range from lying before its
        // start.
        order.assign(list + 1, list + 1 + std::max(list[0], 0));
    } else {
        order.resize(static_cast<std::size_t>(file->count()));
        std::iota(order.begin(), order.end(), 0);
    }
    // Shuffling comes before numbering, so the questions still read 1, 2, 3 down the page while
    // their record indexes are mixed.
    if (random && order.size() > 1) vcRandomIntArray(order.data(), static_cast<int>(order.size()));

    // The title literal is UTF-8 and is converted first, because the page is declared as gb2312
    // and the bank texts are ANSI bytes.
    std::string page =
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>" +
        platform::codepage::utf8ToAnsi("Corvane英语语法") + "</title>\r\n</head>\r\n";
    page += background ? "<body background='" + escapeHtml(background) +
                             "'> <!-------------------M----------------->\r\n"
                       : std::string("<body >\r\n");
    int number = 0;
    for (int index : order) {
        FillBlankQtRecord record;
        // An index that cannot be read is passed over without using up a question number.
        if (!file->read(index, record)) continue;
        // A list names the questions wanted whatever their degree.
        if (!list && (record.degree < lowest || record.degree > highest)) continue;
        page += questionParagraph(record, ++number, index, showDegree != 0);
    }
    page += "</body>\r\n</html>\r\n";
    // The result is the number of questions shown, which is 0 when the page was written but no
    // record qualified.
    return platform::files::writeAtomically(platform::paths::fromAnsi(pagePath), page) ? number : -1;
}

CVN_EXPORT int CVN_STDCALL vcFillBlankQtFile_AddQtTextFile(const char* bankPath, const char* textPath,
                                                           int newFile) {
    std::FILE* text = textPath ? platform::paths::openFile(textPath, "rb") : nullptr;
    if (!text) return -1;
    if (!bankPath) {
        std::fclose(text);
        return -1;
    }
    // A missing bank is created even when newFile is 0; otherwise the new records go behind the
    // existing ones.
    const bool create = (newFile & 0xFF) != 0 || !vcIfFileExist(bankPath);
    std::string records;
    for (std::string raw; hxcomm::readWholeLine(text, raw);) {
        std::string_view line = hxcomm::trimLine(raw);
        if (line.empty()) continue;
        // Leading numbering is skipped: "12. He [is] here." is stored from the "H" on. A line that
        // holds nothing but such characters gives a record with empty text.
        const std::size_t start = line.find_first_not_of("0123456789 \t.$");
        std::uint8_t bytes[kFillBlankRecordSize];
        encodeFillBlankRecord(fillBlankRecord(start == std::string_view::npos ? "" : line.substr(start), 0),
                              bytes);
        // Records are gathered in memory so that the bank is touched by a single write after the
        // whole text has been read.
        records.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    std::fclose(text);
    // The questions are stored whole or not at all: a bank that could not take them
    // stays as it was, with no part of a record that later imports would build on.
    const bool stored = create
                            ? platform::files::writeAtomically(platform::paths::fromAnsi(bankPath), records)
                            : platform::files::appendWhole(platform::paths::fromAnsi(bankPath), records) >= 0;
    return stored ? 1 : -1;
}
