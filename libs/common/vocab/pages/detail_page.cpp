// The two word-detail pages: the file page with its sound links and the newer
// buffer page with labelled sentences, sound buttons and highlighted words.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/html_escape.h"
#include "vocab/pages/pages.h"

namespace {

using cvn::text::escapeHtml;

constexpr int kSections = 7;
constexpr std::size_t kLineLimit = 1999;
// The output buffer of vcCreateHtmlDetailNew must hold one byte more than this, for the
// terminating NUL.
constexpr std::size_t kPageLimit = 49800;
const std::string kCrLf = "\r\n";

struct SectionTitle {
    const char* anchor;
    const char* picture;
};
// The row number is the section number, so the order is tied to the cases in detailPage: row 2
// holds the example sentences, row 3 the phrases, row 5 the word roots.
constexpr SectionTitle kTitles[kSections] = {
    {"dtMean", "cy_title.jpg"},   {"dtEMean", "ys_title.jpg"}, {"dtSample", "lj_title.jpg"},
    {"dtPhrase", "dy_title.jpg"}, {"dtVary", "bh_title.jpg"},  {"dtRoot", "cg_title.jpg"},
    {"dtSyno", "xg_title.jpg"},
};

// The lines of a section: each ends at a run of line-end bytes; what follows the
// last line end is not a line.
std::vector<std::string> sectionLines(std::string_view section, bool nulEndsLine) {
    std::vector<std::string> lines;
    std::string line;
    // Stays true through a run of line-end bytes, so CR LF ends one line and not two.
    // "a\r\n\r\nb\n" gives "a" and "b", while "a\nb" gives only "a". A line end at the very start
    // still yields an empty first line, which matters where lines are counted by index.
    bool inEnd = false;
    for (char c : section) {
        const bool end = c == '\r' || c == '\n' || (nulEndsLine && c == '\0');
        if (end && !inEnd) lines.push_back(line.substr(0, kLineLimit));
        if (end)
            line.clear();
        else
            line.push_back(c);
        inEnd = end;
    }
    return lines;
}

std::string withoutLeadingBlanks(const std::string& line) {
    // Only the space character counts as a blank. A line of nothing but spaces comes back empty,
    // which the callers test to skip it.
    const std::size_t from = line.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : line.substr(from);
}

// Each leading blank as a non-breaking space, the rest escaped.
std::string keepLeadingBlanks(const std::string& line) {
    std::string out;
    std::size_t i = 0;
    // The entities are added outside escapeHtml, which would otherwise escape their ampersands.
    for (; i < line.size() && line[i] == ' '; ++i) out += "&nbsp;";
    return out + escapeHtml(std::string_view(line).substr(i));
}

// Expects finished HTML: the text in it must already be escaped.
std::string written(const std::string& html) {
    return html + "<br>" + kCrLf;
}

// The leading phrase of a phrase line: up to a Chinese character (the box
// character "┄" belongs to the phrase), "1." or a '(' before Chinese text.
std::size_t phraseLength(const std::string& line) {
    // The bounds test lets callers ask about i + 1 and i + 2 near the end of the line; positions
    // past it count as not high.
    auto high = [&](std::size_t i) { return i < line.size() && static_cast<unsigned char>(line[i]) >= 0x80; };
    auto boxAt = [&](std::size_t i) {
        return i + 1 < line.size() && static_cast<unsigned char>(line[i]) == 0xA9 &&
               static_cast<unsigned char>(line[i + 1]) == 0xA8;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Both bytes of the box character are high, so its second byte has to be recognised
        // through the one before it, or the phrase would end in the middle of the character.
        if (high(i) && !boxAt(i) && !(i > 0 && boxAt(i - 1))) return i;
        // "take off 1. ..." returns 9, the position of the digit, so the number goes with the
        // explanation.
        if (line.compare(i, 2, "1.") == 0) return i;
        // Looking two bytes ahead also accepts one single-byte character, such as a blank, between
        // the bracket and the Chinese text.
        if (line[i] == '(' && (high(i + 1) || high(i + 2))) return i;
    }
    return line.size();
}

std::string phraseLine(const std::string& line, const std::string& icon) {
    // The line is split before escaping, since n counts raw bytes. With n equal to 0 the coloured
    // part is empty.
    const std::size_t n = phraseLength(line);
    return written(icon + "<font color=\"#800080\">" + escapeHtml(line.substr(0, n)) + "</font>" +
                   escapeHtml(line.substr(n)));
}

// Word-root lines: those that begin with the label stand out in dark red.
std::string rootLine(const std::string& line) {
    // The entry text is in the ANSI code page and the literal in UTF-8, so the label is converted,
    // once, before bytes are compared.
    static const std::string kRootLabel = platform::codepage::utf8ToAnsi("词根");
    if (line.compare(0, kRootLabel.size(), kRootLabel) == 0)
        return "<font color=\"#800000\">" + escapeHtml(line) + "</font><br>" + kCrLf;
    return "&nbsp;" + escapeHtml(line) + "<br>" + kCrLf;
}

enum class SentenceKind { Recorded, Spoken, Translation };

SentenceKind kindOf(const std::string& line) {
    // The first two bytes decide the kind, so leading blanks must be removed before the call.
    // Everything without one of the two star marks falls through to Translation.
    if (line.compare(0, 2, "*#") == 0) return SentenceKind::Recorded;
    if (line.compare(0, 2, "**") == 0) return SentenceKind::Spoken;
    return SentenceKind::Translation;
}

std::string afterMark(const std::string& line) {
    // The callers apply this to translations as well, so those lose their first two bytes too. A
    // line of two bytes or fewer becomes empty.
    return line.size() > 2 ? line.substr(2) : std::string();
}

// The link target of a sentence: '?' as '#' and '"' as '~'.
std::string linkText(std::string sentence) {
    // Swapping single bytes cannot damage a double-byte character, because 3F and 22 lie below 40,
    // the lowest trail byte of code page 936. It runs before the escaping, so no quote reaches
    // escapeHtml from here.
    for (char& c : sentence) {
        if (c == '?')
            c = '#';
        else if (c == '"')
            c = '~';
    }
    return escapeHtml(sentence);
}

std::string fileExamples(const std::vector<std::string>& lines, int soundSwitch) {
    std::string out;
    // Each kind is numbered on its own from 0 for the save links; bufferExamples uses one common
    // number instead.
    int recorded = 0, spoken = 0;
    for (const std::string& raw : lines) {
        const std::string line = withoutLeadingBlanks(raw);
        if (line.empty()) continue;
        const std::string sentence = afterMark(line);
        switch (kindOf(line)) {
            case SentenceKind::Recorded:
                ++recorded;
                out += written("<a href=\"ES" + linkText(sentence) + "$\"><img border=\"0\" src=\"" +
                               "sound6.jpg\" width=\"15\" height=\"11\"></a>&nbsp;" + escapeHtml(sentence));
                break;
            case SentenceKind::Spoken:
                ++spoken;
                // The sound link appears only for the value 1; any other value puts a dot in its
                // place.
                out += written((soundSwitch == 1
                                    ? "<a href=\"EN" + linkText(sentence) + "$\"><img border=\"0\" src=\"" +
                                          "sound5.jpg\" width=\"15\" height=\"11\"></a>&nbsp;"
                                    : std::string("&nbsp;.&nbsp;")) +
                               escapeHtml(sentence));
                break;
            case SentenceKind::Translation:
                // The save link names the latest sentence by kind and index, hence the minus one:
                // after three recorded sentences and no spoken one it is "A_S2". From the first
                // spoken sentence on, the N numbering is used, starting with "A_N0".
                out +=
                    "&nbsp;&nbsp;&nbsp;" + escapeHtml(sentence) + "<a href=\"A_" +
                    (spoken == 0 ? "S" + std::to_string(recorded - 1) : "N" + std::to_string(spoken - 1)) +
                    "\"><img border=\"0\" src=\"savesample.gif\" width=\"14\" height=\"15\"></a>&nbsp;<br>" +
                    kCrLf;
                break;
        }
    }
    return out;
}

// The first highlight word whose first occurrence stands at the sentence's start
// or between non-letters is shown bold and green.
std::string highlighted(const std::string& sentence, std::string_view words) {
    // Only ASCII letters count, so a digit, a punctuation mark or a byte of a Chinese character
    // next to a word is a boundary.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::size_t from = 0;
    while (from <= words.size()) {
        // The clamp turns "no more bars" into the end of the list. Without it, npos + 1 would wrap
        // to 0 and the loop would start over. With "go|went", bar is 2 and then 7, and from = 8
        // ends the loop.
        const std::size_t bar = std::min(words.find('|', from), words.size());
        const std::string word(words.substr(from, bar - from));
        from = bar + 1;
        // An empty word would be found at position 0 of every sentence and end the search with
        // nothing marked.
        if (word.empty()) continue;
        // Only the first occurrence is tested. For "go" in "ago we go" that is position 1, after a
        // letter, so the word is passed over although it stands alone later.
        const std::size_t at = sentence.find(word);
        if (at == std::string::npos) continue;
        const std::size_t after = at + word.size();
        const bool counts =
            at == 0 || (!letter(sentence[at - 1]) && (after >= sentence.size() || !letter(sentence[after])));
        if (!counts) continue;
        // The three pieces are escaped separately, because the positions refer to the raw sentence
        // and escaping would shift them.
        return escapeHtml(sentence.substr(0, at)) + "<b><font color=\"#00a000\">" + escapeHtml(word) +
               "</font></b>" + escapeHtml(sentence.substr(after));
    }
    return escapeHtml(sentence);
}

std::string bufferExamples(const std::vector<std::string>& lines, const std::string& pictures,
                           std::string_view words, int* recordedCount, int* spokenCount) {
    std::string out;
    // Numbers recorded and spoken sentences in one sequence, so an element id's number is unique
    // across both kinds.
    int n = 0;
    for (const std::string& raw : lines) {
        const std::string line = withoutLeadingBlanks(raw);
        if (line.empty()) continue;
        const std::string sentence = afterMark(line);
        const SentenceKind kind = kindOf(line);
        if (kind == SentenceKind::Translation) {
            // A translation belongs to the sentence before it, and n has already moved on: after
            // the second sentence n is 2 and the label becomes lbCSentence1.
            const std::string k = std::to_string(n - 1);
            out += "&nbsp;&nbsp;&nbsp;<label id='lbCSentence" + k + "'>" + escapeHtml(sentence) +
                   "</label><img border=\"0\" id='btDigest" + k + "' src=\"" + pictures +
                   "savesample.jpg\" width=\"11\" height=\"11\"></a>&nbsp;<br>" + kCrLf;
            continue;
        }
        const bool recorded = kind == SentenceKind::Recorded;
        const std::string k = std::to_string(n);
        // The number joins the picture and the label of one sentence: btSSound0 goes with
        // lbSentence0 when recorded, btSTtsSound1 with lbTtsSentence1 when spoken. Code that looks
        // up elements by these ids depends on the exact prefixes.
        out += "<img border=\"0\" id='" + std::string(recorded ? "btSSound" : "btSTtsSound") + k +
               "' src=\"" + pictures + (recorded ? "sound6.jpg" : "sound5.jpg") +
               "\" style='cursor:hand' width=\"15\" height=\"11\">&nbsp;<label id='" +
               (recorded ? "lbSentence" : "lbTtsSentence") + k + "'>" + highlighted(sentence, words) +
               "</label><br>" + kCrLf;
        // Both counters are added to and never reset here, so the caller sets them to 0 first and
        // passes no null pointer.
        ++(recorded ? *recordedCount : *spokenCount);
        ++n;
    }
    return out;
}

// Sections by number, with lengths that never reach outside the entry text.
std::vector<std::string> entrySections(const std::int32_t* lengths, const char* entry) {
    // Seven strings are returned even for null input, so detailPage can index them without a
    // check.
    std::vector<std::string> sections(kSections);
    if (!lengths || !entry) return sections;
    std::size_t at = 0;
    for (int k = 0; k < kSections; ++k) {
        // A negative length counts as 0 and does not move the position: 5, -1, 3 gives bytes 0 to
        // 4, nothing, and bytes 5 to 7.
        const std::size_t n = lengths[k] > 0 ? static_cast<std::size_t>(lengths[k]) : 0;
        // Copied by count, so NUL bytes inside a section survive; sectionLines relies on this
        // where NUL ends a line. The entry must hold at least as many bytes as the positive
        // lengths add up to.
        sections[static_cast<std::size_t>(k)].assign(entry + at, n);
        at += n;
    }
    return sections;
}

struct PageStyle {
    bool buffer;
    std::string pictures;  // buffer page: the file URL of the picture folder
};

std::string titleLine(int k, const PageStyle& style) {
    const SectionTitle& t = kTitles[k];
    // The file page uses the bare picture name, which a browser resolves relative to the page's
    // own folder; the buffer page has no such folder and needs the full URL.
    const std::string picture = style.buffer ? style.pictures + t.picture : std::string(t.picture);
    return kCrLf + "<a name=\"" + t.anchor + "\"></a><img border=\"0\" src=\"" + picture + "\">" +
           (style.buffer && k == 2 ? "<br>" : " <br>") + kCrLf;
}

std::string head(bool buffer) {
    std::string h = "<head>" + kCrLf + "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">" + kCrLf +
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + kCrLf;
    if (!buffer)
        h += "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">" + kCrLf +
             "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">" + kCrLf;
    h += "<STYLE type=text/css>" + kCrLf + "BODY { \t";
    // Only the file page's style holds Chinese text, the font name, and it must be converted to
    // match the charset declared above.
    h += buffer ? "FONT-SIZE:18px; COLOR: #000000; LINE-HEIGHT: 20px; FONT-STYLE: normal; FONT-FAMILY: "
                  "\"Times New "
                  "Roman\"}"
                : platform::codepage::utf8ToAnsi(
                      "FONT-SIZE: 14px; COLOR: #000000; LINE-HEIGHT: 20px; FONT-STYLE: normal; FONT-FAMILY: "
                      "宋体 }");
    return h + kCrLf + "</STYLE>" + kCrLf + "<title></title>" + kCrLf + "</head>" + kCrLf + "<body>" + kCrLf;
}

std::string detailPage(const std::int32_t* lengths, const char* entry, int soundSwitch,
                       const PageStyle& style, std::string_view highlightWords) {
    const std::vector<std::string> sections = entrySections(lengths, entry);
    const std::string icon = "<img border=\"0\" src=\"" + (style.buffer ? style.pictures : std::string()) +
                             "icon.bmp\" width=\"13\" height=\"11\">";
    std::string page = head(style.buffer);
    int recorded = 0, spoken = 0;
    for (int k = 0; k < kSections; ++k) {
        const std::string& section = sections[static_cast<std::size_t>(k)];
        if (!section.empty()) {
            page += titleLine(k, style);
            // NUL also ends a line in the word-root section, but only on the file page; elsewhere
            // it stays part of the line.
            const std::vector<std::string> lines = sectionLines(section, k == 5 && !style.buffer);
            std::string body;
            // Section 2 is left out because its lines depend on each other through the sentence
            // numbers; it is built as a whole after the loop.
            for (std::size_t i = 0; i < lines.size() && k != 2; ++i) {
                const std::string& line = lines[i];
                switch (k) {
                    case 0:
                        if (i > 0)
                            body += written(keepLeadingBlanks(line));  // the first line is the phonetic
                        break;
                    case 1:
                        body += written(keepLeadingBlanks(line));
                        break;
                    case 3:
                        if (!withoutLeadingBlanks(line).empty())
                            body += phraseLine(withoutLeadingBlanks(line), icon);
                        break;
                    case 5:
                        if (!withoutLeadingBlanks(line).empty()) body += rootLine(withoutLeadingBlanks(line));
                        break;
                    // Reached by sections 4 and 6. Blank lines are not skipped here and appear as
                    // a bare line break.
                    default:
                        body += written(escapeHtml(withoutLeadingBlanks(line)));
                        break;
                }
            }
            if (k == 2)
                body = style.buffer
                           ? bufferExamples(lines, style.pictures, highlightWords, &recorded, &spoken)
                           : fileExamples(lines, soundSwitch);
            if (k == 4 && style.buffer) body = "<label id='VaryWords'>" + body + "</label>";
            page += body;
        }
        // Stands outside the test for an empty section, so the buffer page carries this hidden
        // label even without examples, then with the name "0-0". Two recorded and one spoken
        // sentence give "2-1".
        if (k == 2 && style.buffer)
            page += "<label id=\"lbNum\" style=\"visibility:hidden\" name=\"" + std::to_string(recorded) +
                    "-" + std::to_string(spoken) + "\"></label>";
    }
    return page + "</body> </html>";
}

}  // namespace

CVN_EXPORT void CVN_STDCALL vcCreateHtmlDetail(const std::int32_t* lengths, const char* entry,
                                               const char* path, int soundSwitch) {
    const std::filesystem::path target = platform::paths::fromAnsi(platform::codepage::fromC(path));
    // The page goes to a temporary file first, so the target keeps its old content until the new
    // page is complete. A null path leaves this empty, and no file is opened.
    const std::filesystem::path temporary =
        path ? platform::files::temporaryBeside(target) : std::filesystem::path();
    std::FILE* f = temporary.empty() ? nullptr : std::fopen(temporary.c_str(), "wb");
    if (!f) {
        std::fputs("The file was not opened\n", stdout);
        if (!temporary.empty()) std::filesystem::remove(temporary);
        return;
    }
    const std::string page = detailPage(lengths, entry, soundSwitch, {false, {}}, {});
    const bool written = std::fwrite(page.data(), 1, page.size(), f) == page.size();
    // The order of the operands matters: fclose comes first so that it runs in every case and
    // flushes the data, and the replacement happens only when both the close and the write
    // succeeded.
    if (std::fclose(f) != 0 || !written || !platform::files::replace(temporary, target)) {
        std::fputs("The file 'data' was not closed\n", stdout);
        // The overload with an error code keeps a failed cleanup from throwing out of the exported
        // function.
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
    }
}

CVN_EXPORT void CVN_STDCALL vcCreateHtmlDetailNew(const std::int32_t* lengths, const char* entry, char* out,
                                                  const char* pictureFolder, const char*,
                                                  const char* highlightWords) {
    if (!out) return;
    // "file:///" before the folder; a folder that is an absolute path here brings its own slash.
    const std::string folder = escapeHtml(platform::codepage::fromC(pictureFolder));
    const std::string pictures = (folder.compare(0, 1, "/") == 0 ? "file://" : "file:///") + folder;
    const std::string page =
        detailPage(lengths, entry, 0, {true, pictures}, platform::codepage::fromC(highlightWords));
    // A longer page is cut at the limit, wherever that falls in the markup, and the NUL goes right
    // after the last byte copied.
    const std::size_t n = std::min(page.size(), kPageLimit);
    std::memcpy(out, page.data(), n);
    out[n] = '\0';
}
