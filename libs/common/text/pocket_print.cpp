// Pocket print: a word list of three lines per entry (word, meaning, phonetic)
// as an RTF sheet in one of five layouts or as a shorter plain list.
#include <string>

#include "core/strings.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/phonetic_code.h"
#include "text/rtf_text.h"
#include "text/text_lines.h"
#include "text/word_tools_exports.h"

using namespace hxcomm;

namespace {

// These limits count bytes, not characters.
constexpr std::size_t kWordLimit = 197, kMeaningLimit = 197, kPhoneticLimit = 97;
// The two layout numbers that produce plain text; other values take the RTF route.
constexpr int kPlainWordsAndMeanings = 3, kPlainWords = 6;

// A line of at most limit bytes (the rest of a longer line is dropped), trimmed.
bool readEntryLine(std::FILE* in, std::size_t limit, std::string& line) {
    if (!readWholeLine(in, line)) {
        // The caller reuses its strings and ignores the result for the second and third line, so
        // clearing here gives an entry cut off by the end of the file empty fields.
        line.clear();
        return false;
    }
    // Trimming comes after the cut so that blanks left at the new end go too.
    line = std::string(trimLine(cutText(line, limit)));
    return true;
}

std::string phoneticPart(const std::string& phoneticRtf) {
    // No phonetic means no formatting prefix either, which lets the layouts test the result for
    // empty.
    return phoneticRtf.empty() ? std::string() : std::string(rtf::kPhonetic) + phoneticRtf;
}

// One entry of an RTF layout; every entry starts a paragraph.
std::string WritePocketPrintEntry(int layout, const std::string& word, const std::string& phoneticRtf,
                                  const std::string& meaning) {
    const std::string mean = std::string(rtf::kMeaning) + rtf::escapeText(meaning);
    const std::string bold = std::string(rtf::kBoldWord) + rtf::escapeSyntax(word);
    const std::string phonetic = phoneticPart(phoneticRtf);
    std::string entry(rtf::kEntryStart);
    switch (layout) {
        case 0:
            // The tabs are worked out from the bare word, because the formatting codes in bold
            // take up no room on the sheet.
            entry += bold + rtf::tabsAfter(word.size()) + phonetic + "  " + mean + "\r\n";
            break;
        case 1:
            entry += bold + rtf::tabsAfter(word.size()) + mean + "  " + phonetic + "\r\n";
            break;
        case 2:
            entry +=
                phonetic + rtf::tabsAfter(phoneticRtf.size(), 7, 15, 23) + bold + "     " + mean + "\r\n";
            break;
        case 4:
            entry += bold + "  " + phonetic + std::string(rtf::kLineInEntry) + mean + "\r\n";
            break;
        case 5:
            // Without a phonetic its line break is left out as well, so the meaning follows
            // directly under the word.
            entry += bold + std::string(rtf::kLineInEntry) +
                     (phonetic.empty() ? std::string() : phonetic + std::string(rtf::kLineInEntry)) + mean +
                     "\r\n";
            break;
        default:
            break;
    }
    return entry;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCreatePocketPrintFile(const char* sourcePath, const char* destinationPath,
                                                   int layout, int newStyle) {
    // Unlike the encoding converters, this function reports success as 0; failure is -1.
    if (!sourcePath || !destinationPath) return -1;
    std::FILE* in = platform::paths::openFile(sourcePath, "rb");
    if (!in) return -1;
    const bool plain = layout == kPlainWordsAndMeanings || layout == kPlainWords;
    std::string out;
    // The prologue and the epilogue after the loop belong together under the same condition. An
    // empty list still gives both, with no entries between them.
    if (!plain) rtf::appendPrologue(out);
    std::string word, meaning, phonetic;
    while (readEntryLine(in, kWordLimit, word)) {
        // All three lines are read before the entry is judged. Skipping earlier would leave the
        // loop in the middle of an entry and take a meaning for the next word.
        readEntryLine(in, kMeaningLimit, meaning);
        readEntryLine(in, kPhoneticLimit, phonetic);
        // A blank word line drops its entry but does not end the list; only the end of the file
        // does.
        if (word.empty() || !IsEnglishWord(word.c_str())) continue;
        if (layout == kPlainWordsAndMeanings)
            out += word + "\r\n" + meaning + "\r\n";
        else if (layout == kPlainWords)
            out += word + "\r\n";
        else
            out += WritePocketPrintEntry(
                layout, word, phonetic.empty() ? "" : PhoneticToRtf(phonetic, newStyle != 0), meaning);
    }
    std::fclose(in);
    if (!plain) rtf::appendEpilogue(out);
    return platform::files::writeAtomically(platform::paths::fromAnsi(destinationPath), out) ? 0 : -1;
}
