// Test pages of a choice-question bank: per question its number and text, a
// radio button and a cell per choice, right and wrong marks for known learner
// answers, and the icons whose ids carry the record index, the display number
// and the answer position for the script of the hosting page.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "core/int_arrays.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "qbank/choice_file.h"
#include "qbank/html_text.h"
#include "qbank/qbank_exports.h"

namespace cp = platform::codepage;
using namespace qbank;

namespace {

// Both pointers are borrowed from the caller for the length of one call. learnerAnswers must reach
// up to the highest record index shown, not just the number of questions on the page.
struct PageOptions {
    bool shuffleChoices = false;
    bool randomOrder = false;
    bool deleteIcon = false, excerptIcon = false, grammarIcon = false, editIcon = false;
    const int* list = nullptr;            // count, then record indexes
    const int* learnerAnswers = nullptr;  // by record index: 1..5 the choice chosen
};

// The literals in this file are UTF-8, but the page is declared as gb2312 and the bank's texts go
// in unconverted, so fixed texts are converted to match.
std::string ansi(const char* utf8) {
    return cp::utf8ToAnsi(utf8);
}

// The question mark covers a stored answer that is negative or beyond the alphabet.
char letterAt(int position) {
    return position >= 0 && position < 26 ? static_cast<char>('A' + position) : '?';
}

std::vector<int> shuffled(std::vector<int> order) {
    if (order.size() > 1) vcRandomIntArray(order.data(), static_cast<int>(order.size()));
    return order;
}

// The records shown, in the order shown.
std::vector<int> selectRecords(ChoiceQtFile& file, const int* list, bool randomOrder) {
    const auto fileCount = static_cast<int>(file.count());
    std::vector<int> order;
    if (list) {
        // A list of 3, 7, 2, 9 selects records 7, 2 and 9; a negative count selects none. The
        // indexes are not checked here, since appendBlocks skips records it cannot read.
        order.assign(list + 1, list + 1 + std::max(list[0], 0));
    } else {
        order.resize(static_cast<std::size_t>(fileCount));
        std::iota(order.begin(), order.end(), 0);
    }
    return randomOrder ? shuffled(std::move(order)) : order;
}

// The picture argument must also close the src quote and the tag, because the text built here
// stops inside the attribute. The tooltip stands in single quotes and so must not contain one.
std::string icon(const std::string& tooltip, const std::string& id, const char* picture) {
    return "<img title='" + tooltip + "' id = \"" + id + "\" style= \"cursor:hand\" border=\"0\" src=\"" +
           picture;
}

// The question's mark goes into the first row only; the other rows get an empty cell to keep the
// columns aligned. Without a learner answer the image is present but hidden, under the same RW id,
// so a script can find it.
std::string markerCell(int i, int learner, int answer, int index) {
    const std::string I = std::to_string(index);
    if (i > 0) return "<td width=16> </td>\r\n";
    if (learner <= 0)
        return "<td width=16><img border='0' width='15' height='15'  src= '' id='RW" + I +
               "' style='visibility:hidden'> </td>\r\n";
    // The learner's answer counts from 1 and the stored one from 0: learner 3 matches answer 2.
    const char* mark = learner - 1 == answer ? "blackright.bmp" : "blackwrong.bmp";
    return "<td width=16><img border='0' width='15' height='15'  src= '" + std::string(mark) + "' id='RW" +
           I + "' > </td>\r\n";
}

// Returns an opening tag cut off inside its id, which questionBlock completes. The test for the
// right answer comes first: with learner 1 and answer 2, row 0 is red, row 2 green and the others
// gray, while a correct choice is simply green.
std::string choiceCellStart(int i, int learner, int answer) {
    if (learner <= 0) return "<td id=\"Choice";
    if (i == answer) return "<td class = 'green' id=\"Choice";
    if (learner - 1 == i) return "<td class = 'red' id=\"Choice";
    return "<td class ='gray' id=\"Choice";
}

std::string questionBlock(const ChoiceQtRecord& record, int number, int index, const PageOptions& options) {
    const std::string N = std::to_string(number), I = std::to_string(index);
    // Zero stands for no answer known, which leaves the question unmarked.
    const int learner = options.learnerAnswers ? options.learnerAnswers[index] : 0;
    const int count = choicesInUse(record);
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    if (options.shuffleChoices) order = shuffled(std::move(order));
    // Finds the row in which the right choice ended up: with order 2, 0, 3, 1 and answer 3 it is
    // row 2. An answer outside the choices in use matches no row and keeps its stored value.
    int position = record.answer;
    for (int i = 0; i < count; ++i)
        if (order[i] == record.answer) position = i;
    const std::string P = std::to_string(position);

    std::string out = "<img border='0' width='14' height='21'  src= ' ' id='Degree" + N + "' name='" + I +
                      "-" + "1000" + "' style='cursor:hand'>\r\n";
    out += std::string(learner > 0 ? "<a class = 'gray' id=\"Problem" : "<a id=\"Problem") + I + "\">" + N +
           ". " + escapeHtml(questionText(record)) + "</a><br>\r\n";
    out += "<table border='0'  id=\"table" + N + "\">\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string letter(1, letterAt(i));
        out += "<tr>\r\n" + markerCell(i, learner, record.answer, index);
        out += "<td width=30 align=center style=\"color: #000; margin: 0\"><input type=radio name=radio" + N +
               " value=" + letter + "></td>\r\n";
        // The id and the letter follow the row, while order[i] picks the text, so shuffling moves
        // the texts and leaves the letters A, B, C in sequence. Bank text is escaped so that
        // characters such as < do not turn into markup.
        out += choiceCellStart(i, learner, record.answer) + N + "-" + std::to_string(i) + "\">" + letter +
               ") " + escapeHtml(choiceText(record, order[i])) + "</td>\r\n";
        out += "</tr>\r\n";
    }
    out += "<tr>\r\n<td width=10> </td>\r\n<td width=30></td>\r\n<td>";
    out += icon(ansi("看答案"), "ShowAnswer" + I + "-" + N,
                "showanswer.gif\" width=\"16\" height=\"16\">&nbsp;");
    // Only the masked bits form the number, and zero means no grammar link. It is split at the
    // thousands: 12034 in record 7 gives the id GrmLnk7_12-034.
    const std::uint32_t knowledge = record.knowledge & kKnowledgeValue;
    if (options.grammarIcon && knowledge != 0) {
        char id[64];
        std::snprintf(id, sizeof id, "GrmLnk%d_%02u-%03u", index, knowledge / 1000, knowledge % 1000);
        out += icon(ansi("本题相应语法知识"), id, "grammarpoint.gif\" width=\"14\" height=\"15\">&nbsp;\r\n");
    }
    if (options.excerptIcon)
        out += icon(ansi("摘录题目"), "Digest" + I + "-" + N + "-" + P,
                    "savesample.gif\" width=\"14\" height=\"15\">&nbsp;");
    if (options.deleteIcon)
        out += icon(ansi("删除本题"), "Delete" + I, "delete.bmp\" width='15' height='15'>&nbsp;\r\n");
    if (options.editIcon)
        out += icon(ansi("编辑本题，如添加注释等"), "Modify" + I + "-" + N,
                    "modify.png\" width='16' height='16'>&nbsp;\r\n");
    // This icon and the one for showing the answer depend on no option.
    out += icon(ansi("摘录题目句子到《Pellow》软件"), "ToPellow" + I + "-" + N + "-" + P,
                "savesentence.jpg\" width=\"14\" height=\"15\">&nbsp;");
    out += "</td>\r\n<tr>\r\n<td width=10> </td>\r\n<td width=30> </td>\r\n<td>";
    // The anchor has no text of its own; its name carries the answer, so row 2 of record 7 gives
    // "C-7".
    out += "<a id = \"answ" + N + "\" name = \"" + std::string(1, letterAt(position)) + "-" + I +
           "\" style=\"color:#ff0000\"></a>";
    out += "</td>\r\n</tr>\r\n</table>\r\n";
    return out;
}

// The blocks of every selected record that can be read; numbers count the blocks written.
int appendBlocks(ChoiceQtFile& file, const PageOptions& options, std::string& out) {
    int number = 0;
    for (int index : selectRecords(file, options.list, options.randomOrder)) {
        ChoiceQtRecord record;
        // The skip comes before ++number, so numbering has no gaps: in a bank of 10 records the
        // list 4, 99, 6 gives questions 1 and 2.
        if (!file.read(index, record)) continue;
        out += questionBlock(record, ++number, index, options);
    }
    return number;
}

// The title is converted by ansi, but body is added as it is and so has to be plain ASCII.
std::string pageHead(const char* title, const char* body) {
    return "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
           "charset=gb2312\">\r\n<title>" +
           ansi(title) + "</title>\r\n</head>\r\n" + body;
}

constexpr const char* kPageEnd = "</body>\r\n</html>\r\n";

}  // namespace

// Returns the number of questions written, or -1 when the slot, the path or the writing fails.
// Pages made here have no edit icon and no learner marks, and the two unnamed arguments have no
// effect.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_MakeHtml(int slot, const char* pagePath, int shuffleChoices, int,
                                                   int plainBody, const int* list, int randomOrder,
                                                   int deleteIcon, int excerptIcon, int grammarIcon, int) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    if (!file || !pagePath) return -1;
    // The values are matched to the fields by position. Most are bool, so a field moved or
    // inserted in PageOptions would still compile here and switch on the wrong feature.
    PageOptions options{shuffleChoices != 0,
                        randomOrder != 0,
                        deleteIcon != 0,
                        excerptIcon != 0,
                        grammarIcon != 0,
                        false,
                        list,
                        nullptr};
    std::string page = pageHead("Corvane英语语法", plainBody ? "<body>\r\n" : "<body >\r\n");
    const int blocks = appendBlocks(*file, options, page);
    page += kPageEnd;
    return platform::files::writeAtomically(platform::paths::fromAnsi(pagePath), page) ? blocks : -1;
}

// Builds the same kind of page in memory, with the edit icon and the learner's answers added. The
// buffer must have room for kQbankPageBytes.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_MakeHtmlInMemEx(int slot, char* pageBuffer, int shuffleChoices, int,
                                                          int plainBody, const int* list, int randomOrder,
                                                          int deleteIcon, int excerptIcon, int grammarIcon,
                                                          int editIcon, const int* learnerAnswers) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    if (!file || !pageBuffer) return -1;
    PageOptions options{shuffleChoices != 0,
                        randomOrder != 0,
                        deleteIcon != 0,
                        excerptIcon != 0,
                        grammarIcon != 0,
                        editIcon != 0,
                        list,
                        learnerAnswers};
    std::string page = pageHead("Corvane英语语法练习", plainBody ? "<body >\r\n" : "<body '>\r\n");
    const int blocks = appendBlocks(*file, options, page);
    page += kPageEnd;
    // The caller's size is not passed: the page is cut to the documented one.
    platform::codepage::copyToBuffer(pageBuffer, kQbankPageBytes, page);
    // This counts the blocks built, before the page was cut to the buffer.
    return blocks;
}

// Same page with the grammar icon switched on. The tenth argument is editIcon here but grammarIcon
// in vcChoiceQtFile_MakeHtmlInMemEx, so the two argument lists cannot be swapped for each other.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_MakeHtmlInMem(int slot, char* pageBuffer, int shuffleChoices,
                                                        int unused, int plainBody, const int* list,
                                                        int randomOrder, int deleteIcon, int excerptIcon,
                                                        int editIcon, const int* learnerAnswers) {
    return vcChoiceQtFile_MakeHtmlInMemEx(slot, pageBuffer, shuffleChoices, unused, plainBody, list,
                                          randomOrder, deleteIcon, excerptIcon, 1, editIcon, learnerAnswers);
}
