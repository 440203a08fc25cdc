// The two counting exports: preparation (form maps, word book, proper nouns),
// the count, and the report, plain list and word-frequency list they write.
#include <cstring>
#include <string>

#include "dict/ec_dict_exports.h"
#include "dict/list_controls.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/encodings.h"
#include "text/phonetic_code.h"
#include "text/text_lines.h"
#include "text/word_frequency.h"
#include "text/word_tools_exports.h"
#include "vocab/tamrik_book.h"

namespace cp = platform::codepage;
using namespace hxcomm;

namespace {

// A line above this length ends the reading of the proper nouns; it is not merely skipped.
constexpr std::size_t kProperNounLineLimit = 97;
constexpr std::size_t kDictBufferSize = 6000;
// When both apply, kUnwritable wins, because the output is still written after a failed read.
constexpr int kUnreadable = -1, kUnwritable = -2;

// The views own nothing and point into the export's arguments, so a request must not outlive the
// call. A pattern without data means one file, while an empty but present pattern still means a
// folder.
struct CountRequest {
    std::string_view text, pattern, forms, irregular, bookIndex, bookData, properNouns;
    int selection = 0;
    int progressBar = 0;
};

// What the count needs besides the text. rules() hands out pointers to the members, so the object
// must stay in place, alive and unchanged, until the count is done.
struct Prepared {
    WordFormsMap forms;
    IrregularFormMap irregular;
    WordSet book;
    WordSet properNouns;
    bool merge = false;
    // Turns false only when a requested book fails to open. It stays true when no book was
    // requested, which keeps the normal headings.
    bool bookUsable = true;

    CountRules rules(int selection) const { return {&book, selection, merge, &irregular, &properNouns}; }
};

// The words keep their capitals, as the count writes them in this form. A file that does not open
// simply leaves the set empty.
void readProperNouns(std::string_view path, WordSet& set) {
    std::FILE* in = platform::paths::openFile(path, "rb");
    if (!in) return;
    std::string line;
    while (readWholeLine(in, line) && line.size() <= kProperNounLineLimit) {
        // Only the end is trimmed, so a blank before a word becomes part of it. Lines holding only
        // blanks are passed over.
        const std::string_view word = trimTrailingSpace(line);
        if (!word.empty()) set.emplace(word);
    }
    std::fclose(in);
}

void readBook(const CountRequest& request, Prepared& prepared) {
    // Without a selection or with one of the two paths empty there is no book, and this is not an
    // error.
    if (request.selection == 0 || request.bookIndex.empty() || request.bookData.empty()) return;
    CTamrikBook book;
    const std::string data(request.bookData);
    book.SetFileNames(request.bookIndex, data.c_str());
    // Opening the index gives the number of words, which ReadBookWordsIntoSet needs below. A
    // negative number means failure.
    const int words = book.OpenIdxWithMode("rb");
    if (words < 0 || book.OpenLibWithMode("rb") < 0) {
        prepared.bookUsable = false;
        return;
    }
    ReadBookWordsIntoSet(book, words, prepared.book);
}

// Progress goes to the bar only when one is given (the Ex form).
Prepared prepare(const CountRequest& request) {
    // The form maps are loaded before the book, since the book's set is extended from them at the
    // end.
    Prepared prepared;
    if (!request.properNouns.empty()) readProperNouns(request.properNouns, prepared.properNouns);
    if (!request.forms.empty()) {
        LoadWordFormsFile(request.forms, prepared.forms);
        cvn::dict::setProgressRange(request.progressBar, 0, 100);
        cvn::dict::setProgressPosition(request.progressBar, 30);
    }
    if (!request.irregular.empty()) {
        LoadIrregularFormsFile(request.irregular, prepared.irregular);
        cvn::dict::setProgressPosition(request.progressBar, 70);
    }
    // Merging needs both maps. If either is missing or empty, words are counted without merging
    // and the book is not extended.
    prepared.merge = !prepared.forms.empty() && !prepared.irregular.Empty();
    readBook(request, prepared);
    if (prepared.merge && !prepared.book.empty()) {
        // Makes a form count as a book word: a book with cat also accepts cats if the forms file
        // lists it. Without this, selection 1 would drop cats and selection 3 would star it.
        AddWordFormsToSet(prepared.book, prepared.forms);
        cvn::dict::setProgressPosition(request.progressBar, 100);
    }
    return prepared;
}

CountRequest requestOf(const char* textPath, const char* pattern, const char* forms, const char* irregular,
                       int selection, const char* bookIndex, const char* bookData) {
    // The proper nouns and the progress bar keep their defaults. vcCountWordFreqEx sets them
    // afterwards.
    CountRequest request;
    request.text = cp::fromC(textPath);
    request.pattern = pattern ? std::string_view(pattern) : std::string_view();  // null: one file
    request.forms = cp::fromC(forms);
    request.irregular = cp::fromC(irregular);
    request.selection = selection;
    request.bookIndex = cp::fromC(bookIndex);
    request.bookData = cp::fromC(bookData);
    return request;
}

// False when the text cannot be read (or the pattern finds no file).
bool prepareAndCount(const CountRequest& request, Prepared& prepared, WordFrequencyMap& counts) {
    // A null path ends here, before any form file or book is loaded.
    if (request.text.data() == nullptr) return false;
    prepared = prepare(request);
    // Taken from the caller's object after the assignment, so the pointers in the rules refer to
    // what the caller keeps and not to a temporary.
    const CountRules rules = prepared.rules(request.selection);
    if (request.pattern.data() == nullptr) return CountWordsOfFile(request.text, counts, rules) == 0;
    return CountWordsOfFolder(request.text, request.pattern, counts, rules) == 0;
}

struct Lookup {
    bool found = false;
    std::string meaning;   // on one line
    std::string phonetic;  // "[...]" in the dictionary's phonetic code
};

// The search and the reading are tied through the handle: GetMeanOrPron is given no word and
// returns the entry that the search has just found. No other search on this handle may come
// between them.
Lookup lookUp(int dictHandle, const std::string& word) {
    Lookup result;
    char searched[256];
    cp::copyToBuffer(searched, sizeof searched, word);
    if (vcEcDict_Search(dictHandle, searched, 0, 0) != 1) return result;
    std::string meaning(kDictBufferSize, '\0'), phonetic(kDictBufferSize, '\0');
    vcEcDict_GetMeanOrPron(dictHandle, meaning.data(), phonetic.data());
    result.found = true;
    // c_str() ends the text at the first NUL, so the zeros that fill up the buffer do not get into
    // the result.
    result.meaning = OneLineMeaning(meaning.c_str());
    result.phonetic = phonetic.c_str();
    return result;
}

bool writeOutput(std::string_view path, const std::string& bytes) {
    // An empty path, which also stands for a null one, counts as a failed write.
    return !path.empty() && platform::files::writeAtomically(platform::paths::fromAnsi(path), bytes);
}

// A count that could not read its text leaves an output of what was written before counting.
int unreadable(std::string_view path, const std::string& written) {
    return writeOutput(path, written) ? kUnreadable : kUnwritable;
}

std::string countText(int count) {
    return std::to_string(count);
}

// The report's word line: word, count, meaning and phonetic symbols, in UTF-8.
std::string reportLine(const WordCount& entry, int dictHandle, bool phonetics, bool meanings) {
    // Columns that are off or not found are left out with their separator, so a word the
    // dictionary lacks gives "apples", a blank, a tab and "1".
    std::string line = utf8FromAnsi(entry.word) + " \t" + countText(entry.count);
    if (phonetics || meanings) {
        const Lookup found = lookUp(dictHandle, entry.word);
        if (found.found && meanings) line += " \t" + utf8FromAnsi(found.meaning);
        if (found.found && phonetics) line += " \t" + PhoneticToUtf8(found.phonetic, true);
    }
    return line + "\r\n";
}

// An empty result means that there is nothing special to say about the book. The report then
// leaves the line out, and the plain list puts its general heading there.
std::string bookHeading(const Prepared& prepared, int selection) {
    if (!prepared.bookUsable) return {};
    if (selection == 1) return "这里只列出了当前书本里有的单词。";
    if (selection == 2) return "这里只列出了当前书本里没有的单词。";
    return {};
}

std::string utf8Report(const CountRequest& request, const Prepared& prepared,
                       const std::vector<WordCount>& words, int dictHandle, bool phonetics, bool meanings) {
    constexpr const char* kSummary =
        "本文件中列出了按单词顺序排列、按词频大小排列的统计结果，并且为了导入《Tamrik》方便，还列出了去掉了词"
        "频，只剩单词的"
        "结果。";
    std::string out;
    // Forms were requested but merging is off, which happens when either map came out empty. The
    // reader must learn that the counts below are not merged.
    if (!request.forms.empty() && !prepared.merge)
        out += "----由于词典文件" + utf8FromAnsi(request.forms) +
               "损坏，以下统计结果并未合并单词及其变化形式。\r\n";
    if (const std::string heading = bookHeading(prepared, request.selection); !heading.empty())
        out += heading + "\r\n";
    out += std::string(kSummary) + "\r\n";
    out += "\"the\"和单字母的单词不予统计。" + std::string(kSummary) + "\r\n";
    out += "在本文件中搜索字符串“----”就能找到不同排列的开始位置。\r\n";
    out += "----单词按字母排序的词频统计结果：\r\n";
    // Each word is looked up once: both lists show the same line for it.
    std::vector<std::string> lines;
    // The lines stand in the same order as the words, so one index serves both.
    lines.reserve(words.size());
    for (const WordCount& entry : words) lines.push_back(reportLine(entry, dictHandle, phonetics, meanings));
    // Positions in words, highest count first. Counts of 1, 1, 1, 2, 1, 2 give 3, 5, 0, 1, 2, 4.
    const std::vector<std::size_t> byCount = frequencyRanks(words);
    for (const std::string& line : lines) out += line;
    out += "\r\n----单词按词频从大到小排列的统计结果：\r\n";
    for (std::size_t i : byCount) out += lines[i];
    out += "\r\n----单词按字母排序的词频统计结果，只留单词，以便导入到《Tamrik》软件成为自建书:\r\n\r\n";
    out += "导入时请务必拷贝这些单词到一个新建的记事本文件，再导入该文件。\r\n\r\n";
    // The last two lists repeat both orders with bare words, ready for import as a word book.
    for (const WordCount& entry : words) out += utf8FromAnsi(entry.word) + "\r\n";
    out += "----单词按词频从大到小排列的统计结果，去掉了词频，以便导入到《Tamrik》软件成为自建书:\r\n";
    for (std::size_t i : byCount) out += utf8FromAnsi(words[i].word) + "\r\n";
    return out;
}

std::string plainList(const CountRequest& request, const Prepared& prepared,
                      const std::vector<WordCount>& words, int dictHandle, bool phonetics, bool meanings) {
    // This heading remains only when the book could not be opened. It makes no claim about which
    // words are listed.
    std::string heading = "单词出现次数统计";
    if (prepared.bookUsable) {
        heading = bookHeading(prepared, request.selection);
        if (heading.empty()) heading = "单词统计结果：";
    }
    // The heading is converted because this list is ANSI. The words are in that encoding already.
    std::string out = countText(static_cast<int>(words.size())) + "\r\n" + cp::utf8ToAnsi(heading) + "\r\n";
    for (const WordCount& entry : words) {
        out += entry.word + "\r\n" + countText(entry.count) + "\r\n";
        // With neither column wanted the dictionary is not consulted, and an empty line keeps each
        // record at three lines.
        if (!phonetics && !meanings) {
            out += "\r\n";
            continue;
        }
        const Lookup found = lookUp(dictHandle, entry.word);
        if (!found.found) {
            out += "?\r\n[]\r\n";
            continue;
        }
        if (meanings) out += found.meaning + "\r\n";
        // The line is written even when phonetics are off, so a found word with its meaning alone
        // still takes four lines.
        out += (phonetics ? found.phonetic : std::string()) + "\r\n";
    }
    return out;
}

// A null output path becomes an empty one, which writeOutput refuses, so the export returns
// kUnwritable.
std::string textOf(const char* text) {
    return text ? std::string(text) : std::string();
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCountWordFreq(const char* textPath, const char* pattern, const char* outputPath,
                                           const char* wordFormsPath, const char* irregularFormsPath,
                                           int selection, const char* bookIndexPath, const char* bookDataPath,
                                           int dictHandle, int withPhonetics, int withMeanings, int,
                                           int plainListFlag) {
    const std::string output = textOf(outputPath);
    const CountRequest request = requestOf(textPath, pattern, wordFormsPath, irregularFormsPath, selection,
                                           bookIndexPath, bookDataPath);
    // Kept apart from the body because it is also what a failed count leaves in the output file.
    const std::string bom = plainListFlag ? "" : "\xEF\xBB\xBF";
    Prepared prepared;
    WordFrequencyMap counts;
    if (!prepareAndCount(request, prepared, counts)) return unreadable(output, bom);
    const std::vector<WordCount> words = counts.alphabetical();
    const bool phonetics = withPhonetics != 0, meanings = withMeanings != 0;
    // Both forms get the words alphabetically. The report works out the frequency order itself,
    // and the plain list has none.
    const std::string body = plainListFlag
                                 ? plainList(request, prepared, words, dictHandle, phonetics, meanings)
                                 : utf8Report(request, prepared, words, dictHandle, phonetics, meanings);
    return writeOutput(output, bom + body) ? 0 : kUnwritable;
}

CVN_EXPORT int CVN_STDCALL vcCountWordFreqEx(const char* textPath, const char* pattern,
                                             const char* outputPath, const char* wordFormsPath,
                                             const char* irregularFormsPath, int selection,
                                             const char* bookIndexPath, const char* bookDataPath,
                                             int dictHandle, int progressBar, int byFrequency,
                                             const char* properNounPath) {
    const std::string output = textOf(outputPath);
    CountRequest request = requestOf(textPath, pattern, wordFormsPath, irregularFormsPath, selection,
                                     bookIndexPath, bookDataPath);
    request.properNouns = cp::fromC(properNounPath);
    request.progressBar = progressBar;
    Prepared prepared;
    WordFrequencyMap counts;
    if (!prepareAndCount(request, prepared, counts)) return unreadable(output, "");
    std::vector<WordCount> words = counts.alphabetical();
    // Equal counts keep their alphabetical order.
    if (byFrequency) words = frequencyOrder(words);

    std::string out, heldBack;
    // The number covers the held-back words as well, since both parts end up in one list. Without
    // words there is no count line and the file stays empty.
    if (!words.empty()) out = countText(static_cast<int>(words.size())) + "\r\n";
    for (const WordCount& entry : words) {
        // The set already includes the forms of the book's words when merging is on. Under other
        // selections no word is starred.
        const bool outsideBook = selection == 3 && !prepared.book.count(entry.word);
        const std::string wordText =
            (outsideBook ? "*" : "") + entry.word + "\r\n" + countText(entry.count) + "\r\n";
        const Lookup found = lookUp(dictHandle, entry.word);
        // An entry found with an empty meaning is held back like a missing one, and its phonetic
        // symbols are replaced by "[]".
        if (found.found && !found.meaning.empty())
            out += wordText + found.phonetic + "\r\n" + found.meaning + "\r\n";
        else
            heldBack += wordText + "[]\r\n?\r\n";
    }
    return writeOutput(output, out + heldBack) ? 0 : kUnwritable;
}
