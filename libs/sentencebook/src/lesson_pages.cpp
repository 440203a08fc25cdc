/*
 * Writes the sentences of one lesson, or of the whole book, as HTML pages: English, Chinese,
 * comment and table pages together, or a single page with blanks to fill in. Both page makers call
 * findRange, which leaves the book's read position at the first record to use, and then read on
 * from there. The sentence number built into the element ids comes from a counter that runs over
 * skipped records too. Blanks carries the blank numbering from sentence to sentence. Pages grow in
 * memory and are written after the last record.
 */
#include "lesson_pages.h"

#include <cstdio>
#include <optional>

#include "html_text.h"
#include "platform/paths.h"
#include "sentence_tokenizer.h"

namespace pellow {
namespace {

constexpr char kCrLf[] = "\r\n";
// A lesson number below 0 or above this one selects the whole book.
constexpr int kLastLesson = 99999;

// The head declares gb2312, and the sentence texts are put into the pages without conversion, so
// they have to be in that encoding.
std::string pageHead() {
    return std::string(
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>Corvane\xD3\xA2\xD3\xEF\xC8\xED\xBC\xFE</title>\r\n</head>\r\n");
}

// colourLead brings the property name with its colon, since the '#' of the value follows it
// directly.
std::string styleBlock(const char* element, const std::string& fontStyle, const char* colourLead,
                       int colour) {
    return std::string("<style type=\"text/css\">\r\n") + element + " { \r\n" + cssText(fontStyle) + ";\r\n" +
           colourLead + "#" + FormatHexColour(colour) + ";\r\n}\r\n</style>\r\n";
}

const char* const kPageEnd = "\r\n</body>\r\n</html>";

std::string numberLabel(const CSentence& r) {
    if (r.labelFlag != 1) return {};
    // A label that fills its whole array has no terminator, so the search stays inside the array
    // and a miss means full length.
    const std::size_t length = std::string_view(r.label, sizeof r.label).find('\0');
    const std::string label(r.label, length == std::string_view::npos ? sizeof r.label : length);
    // A label that already ends in '.' or ')' gets just a blank: "3." shows as "3. ", while "3"
    // shows as "3: ".
    const char last = label.empty() ? '\0' : label.back();
    return "<font color=\"#008000\"><b>" + escapeHtml(label) +
           (last == '.' || last == ')' ? " </b></font>" : ": </b></font>");
}

// Whether the word of this kind becomes a blank.
bool isBlank(int kind, Blanks* blanks, bool randomAllowed) {
    if (!blanks) return false;
    // The low 16 bits are the mode, the high 16 the divisor for random blanks. Mode 4 is compared
    // as a whole, not as a bit. Otherwise bit 1 blanks new words, bit 2 key words, and a word that
    // is both goes with either bit.
    const unsigned mode = blanks->flags & 0xFFFF;
    if (mode == 4) {
        if (!randomAllowed || !blanks->random || kind > CSentenceTokenizer::kKeyword) return false;
        int divisor = static_cast<int>(blanks->flags >> 16);
        if (divisor < 1) divisor = 1;  // a divisor of 0 would divide by zero
        // The flags 0x00030004 give a divisor of 3, so about one word in three becomes a blank.
        return blanks->random->next() % divisor == 0;
    }
    if (kind == CSentenceTokenizer::kNewword) return mode & 1;
    if (kind == CSentenceTokenizer::kKeyword) return mode & 2;
    if (kind == CSentenceTokenizer::kBoth) return mode & 3;
    return false;
}

// The text begins with a blank because appendWords sets it directly behind "<a". An empty text
// leaves the anchor without a style.
std::string anchorStyle(int kind, const EnglishStyle& s) {
    const std::string key = FormatHexColour(s.keywordColour);
    switch (kind) {
        case CSentenceTokenizer::kNewword:
            return s.boldNewwords ? " style=\"font-weight: bold; text-decoration: underline\"" : "";
        case CSentenceTokenizer::kKeyword:
            return s.colourKeywords ? " style=\" color: #" + key + "\"" : "";
        case CSentenceTokenizer::kBoth:
            if (s.colourKeywords && s.boldNewwords)
                return " style=\"font-weight: bold; text-decoration: underline; color: #" + key + "\"";
            if (s.colourKeywords) return " style=\"color: #" + key + "\"";
            if (s.boldNewwords) return " style=\"text-decoration: underline\"";
            return "";
        default:
            return "";
    }
}

bool writePage(const std::string& path, const std::string& text) {
    std::FILE* f = platform::paths::openFile(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The file is closed even after a short write, and the result of fclose counts, as buffered
    // bytes may fail to reach the disk only then.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// The lesson's title record, or the start of the book. Nullopt when the lesson does not exist.
struct Range {
    int first = 0;
    bool lessonMode = false;
    // Set whenever findRange returns a range in lesson mode; the page makers dereference it
    // relying on that.
    std::optional<CSentence> title;
};

// The read position is part of the result: just behind the title in lesson mode, at the start of
// the book otherwise. Nothing may read from the book between this call and the caller's loop.
std::optional<Range> findRange(TCSentenceFile& book, int lessonNo) {
    Range range;
    book.Rewind();
    if (lessonNo < 0 || lessonNo > kLastLesson) return range;
    range.lessonMode = true;
    CSentence r{};
    int lesson = -1;
    for (int n = 0; book.ReadNext(r) == static_cast<int>(CSentence::kSize); ++n) {
        // The increment runs for title records only, so lesson counts titles from 0 while n counts
        // all records.
        if (r.isTitle() && ++lesson == lessonNo) {
            range.first = n;
            range.title = r;
            return range;
        }
    }
    return std::nullopt;
}

// fontOpen must open exactly one font element, as one is closed here.
std::string titleHeading(const char* fontOpen, const CSentence& title, const char* tail = "") {
    return std::string("<h1 align=\"center\">") + fontOpen + escapeHtml(title.Chinese()) + "</font></h1>" +
           tail;
}

const std::string kEnglishTitleFont = std::string("<font size=2 face=") + std::string(kSongTi) + ">";

// A sentence's English: its words as anchors "wrd<k>" (k counts every word, a
// blank's too) with the attributes anchorAttributes(kind) gives, the rest escaped.
// A word the blanks take is written by blank(its blank number, the word) instead.
template <typename Attributes, typename Blank>
void appendWords(std::string& out, const std::string& english, Blanks* blanks, bool randomAllowed,
                 const Attributes& anchorAttributes, const Blank& blank) {
    CSentenceTokenizer tokenizer(english);
    std::string token;
    int w = 0;
    for (int kind; (kind = tokenizer.Next(token)) != CSentenceTokenizer::kEnd;) {
        if (!CSentenceTokenizer::IsWord(kind)) {
            out += escapeHtml(token);
            continue;
        }
        // isBlank answers false without blanks, which is what makes the dereference below valid.
        if (isBlank(kind, blanks, randomAllowed)) {
            out += blank(blanks->next++, token);
        } else {
            // Appended piece by piece: a long lesson writes hundreds of thousands.
            out += "<a";
            out += anchorAttributes(kind);
            out += " id=wrd";
            out += std::to_string(w);
            out += '>';
            out += token;
            out += "</a>";
        }
        ++w;
    }
}

// What closes a sentence of a page in paragraphs: its paragraph, or its line.
const char* paragraphEnd(const CSentence& r) {
    // The paragraph end wins when a record carries both flags.
    if (r.flags & kFlagParaEnd) return "</p>";
    if (r.flags & kFlagLineBreak) return "<br>";
    return "";
}

}  // namespace

// With innerOnly only the words come back, without label, number or paragraph tags, to fit inside
// a label that exists already. Without blanks every word becomes an anchor.
std::string BuildEnglishHtml(const CSentence& r, int n, const EnglishStyle& style, bool innerOnly,
                             bool paragraphs, Blanks* blanks) {
    std::string out;
    if (!innerOnly) {
        if (paragraphs && (r.flags & kFlagParaStart)) out += "<p>";
        out += numberLabel(r);
        out += "<label id=ste";
        out += std::to_string(n);
        out += " style=\"color:#";
        out += FormatHexColour(style.englishColour);
        out += "\">";
    }
    // A blank of the lesson's pages carries its answer in an anchor beside it.
    appendWords(
        out, r.GetEnglishText(), blanks, true, [&style](int kind) { return anchorStyle(kind, style); },
        [](int number, const std::string& word) {
            // Input and answer share their number, so Blk0 belongs to answ0. The answer sits in
            // the name attribute, escaped, and the anchor itself shows nothing.
            const std::string k = std::to_string(number);
            return "<input type=\"text\" id=\"Blk" + k +
                   "\" size=\"12\" style=\"border: 1px solid #008000\">" + "<a id = \"answ" + k +
                   "\" name = \"" + escapeHtml(word) + "\" style=\"color:#ff0000\"></a>";
        });
    if (!innerOnly) {
        out += "</label>";
        if (paragraphs) out += paragraphEnd(r);
    }
    return out;
}

std::string BuildChineseHtml(const CSentence& r, int n, int colour, bool innerOnly, bool paragraphs) {
    std::string out;
    if (!innerOnly) {
        if (paragraphs && (r.flags & kFlagParaStart)) out += "<p>";
        out += "<font id=stc" + std::to_string(n);
        // A colour of -1 writes no style, so the text takes the colour of the page's style block.
        out += colour == -1 ? ">" : " style=\"color:#" + FormatHexColour(colour) + "\">";
    }
    out += escapeHtml(r.Chinese());
    if (!innerOnly) {
        out += "</font>";
        if (paragraphs && (r.flags & kFlagParaEnd)) out += "</p>";
    }
    return out;
}

std::string BuildCommentHtml(const CSentence& r, int n, int colour, bool innerOnly) {
    std::string out;
    const std::string ns = std::to_string(n);
    const std::string comment = r.Comment();
    // The label is written even for an empty comment, so the id stz<n> exists for each sentence on
    // the page; the number and the line break need a text.
    if (!innerOnly) out += "<label id=stz" + ns + " style=\"color:#" + FormatHexColour(colour) + "\">";
    if (!comment.empty()) {
        out += "&nbsp;&nbsp;&nbsp;&nbsp;" + ns + (n <= 10 ? ".&nbsp;&nbsp;" : ".&nbsp;");
        // Escaping comes before the line breaks are put in, as the added <br> tags would be
        // escaped otherwise.
        for (char c : escapeHtml(comment)) {
            // Dropping '\r' makes a CR LF pair a single break.
            if (c == '\r') continue;
            if (c == '\n')
                out += "<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
            else
                out += c;
        }
    }
    if (!innerOnly) {
        out += "</label>";
        if (!comment.empty()) out += "<br id=br" + ns + ">";
    }
    return out;
}

// Unlike BuildEnglishHtml, this writes no answers and no word styles, and it forbids random
// blanks, so mode 4 yields none here.
std::string BuildClozeBody(const CSentence& r, int n, Blanks& blanks) {
    std::string out;
    if (r.flags & kFlagParaStart) out += "<p>";
    out += numberLabel(r);
    out += "<label id=ste" + std::to_string(n) + ">";
    appendWords(
        out, r.GetEnglishText(), &blanks, false, [](int) { return std::string(); },
        [](int number, const std::string&) {
            return "<input type=\"text\" id=\"Blk" + std::to_string(number) +
                   "\" size=\"12\" style=\"border: 1px solid #808080\">";
        });
    out += "</label>";
    out += paragraphEnd(r);
    return out;
}

int makeLessonPages(TCSentenceFile& book, const LessonPageRequest& q, RandomSource& random,
                    LessonPageResult& result) {
    // Cleared first, so a failed call does not leave the results of an earlier one.
    result = LessonPageResult{};
    if (q.englishPage.empty()) return -1;
    const bool chinese = !q.chinesePage.empty(), comment = !q.commentPage.empty(),
               table = !q.tablePage.empty();
    // Escaped because the style goes into a quoted attribute, where a quote mark would end it.
    const std::string body = escapeHtml(q.bodyStyle);
    std::string ePage = pageHead() + styleBlock("label", q.fontStyle, " color:", q.textColour) +
                        "<body style = \"line-height: 130%; " + body + "; \">\r\n";
    std::string tPage = pageHead() + styleBlock("font", q.fontStyle, " color: ", q.textColour) + "<body>\r\n";
    std::string cPage = pageHead() + styleBlock("font", q.fontStyle, " color:", q.textColour) +
                        "<body style = \"" + escapeHtml(q.fontStyle) + "\">\r\n";
    const std::string commentStyle = q.commentBodyStyle.empty()
                                         ? "FONT-SIZE: 10pt; FONT-FAMILY: " + std::string(kSongTi)
                                         : q.commentBodyStyle;
    std::string mPage = pageHead() + "<body style = \"" + escapeHtml(commentStyle) + "\">\r\n";

    // A lesson that does not exist is no error: the requested pages are still written, without
    // sentences, and the result is 1.
    const std::optional<Range> range = findRange(book, q.lessonNo);
    // Each page numbers its own blanks from 0. Both draw from the same random source, so in mode 4
    // the two pages may blank different words.
    Blanks englishBlanks{q.blankFlags, &random, 0}, tableBlanks{q.blankFlags, &random, 0};
    // The three arrays grow together, with one entry for each record taken, skipped ones included.
    // Entry i therefore belongs to record firstRecord + i, and i is also the sentence number n: in
    // a lesson whose title is record 10, entry 4 is record 14.
    auto addEntry = [&](int degree, int start, int end) {
        result.degree.push_back(degree);
        result.start.push_back(start);
        result.end.push_back(end);
    };
    if (range) {
        result.firstRecord = range->first;
        int counter = 0;  // the sentence number n
        if (range->lessonMode) {
            // The title takes entry 0, so the first record after it has number 1.
            addEntry(0, -1, -1);
            ++counter;
            if (q.showTitles) {
                result.titleWritten = true;
                ePage += titleHeading(kEnglishTitleFont.c_str(), *range->title);
                tPage += titleHeading(("<font  face=" + std::string(kSongTi) + ">").c_str(), *range->title);
                cPage += titleHeading(("<font face=" + std::string(kSongTi) + ">").c_str(), *range->title);
            }
        }
        bool tableOpen = false;
        int tableNo = 0, visible = 0;
        CSentence r{};
        // The size is tested first, so full arrays end the loop without reading one more record.
        while (result.degree.size() < kLessonArrayEntries &&
               book.ReadNext(r) == static_cast<int>(CSentence::kSize)) {
            const int n = counter++;
            // Opened only when a record needs it. In whole-book mode a title closes the open
            // table, and the records after it go into a new one with the next number.
            if (table && !tableOpen) {
                tPage += "\r\n<table border=\"0\" width=\"100%\" id=\"table" + std::to_string(++tableNo) +
                         "\" style=\" " + body + "; color: #" + FormatHexColour(q.english.englishColour) +
                         ";\">\r\n";
                tableOpen = true;
            }
            if (r.isTitle()) {
                // In lesson mode the next title is the end of the lesson.
                if (range->lessonMode) break;
                if (table) tPage += "</table>\r\n";
                tableOpen = false;
                if (q.showTitles) {
                    const std::string heading =
                        titleHeading(kEnglishTitleFont.c_str(), r, "<font size=\"10\"></font>");
                    ePage += heading;
                    tPage += heading;
                    cPage += heading;
                }
                addEntry(0, -1, -1);
                continue;
            }
            const bool skipped =
                r.isFiller() || r.GetEnglishText().empty() || (q.onlyDegreeOne && r.readDegree() != 1);
            if (skipped) {
                // A skipped record keeps its place in the arrays, with its degree but no times, so
                // that the entries behind it still match their records.
                addEntry(r.readDegree(), -1, -1);
                continue;
            }
            // Each piece is appended to its page as it is: a long lesson's pages hold
            // megabytes, which every concatenation in between would copy.
            ePage += kCrLf;
            ePage += BuildEnglishHtml(r, n, q.english, false, true, &englishBlanks);
            if (table) {
                // Rows count only the sentences shown. If number 2 is skipped, the sentences 1 and
                // 3 stand in rows 1 and 2 but keep the ids ste1 and ste3.
                const std::string v = std::to_string(++visible);
                tPage += kCrLf;
                tPage += "<tr><td id=\"No";
                tPage += v;
                tPage += "\" valign=\"top\" width=\"25\"><p style=\"line-height: 130%\">";
                tPage += v;
                tPage += ". </td><td>";
                // Paragraph tags are left out in a table cell; the spacer row further down marks
                // the paragraph end instead.
                tPage += BuildEnglishHtml(r, n, q.english, false, false, &tableBlanks);
                // With Chinese wanted, the row stays open here and is closed after the Chinese
                // text.
                if (!chinese) tPage += "</td></tr>";
            }
            if (chinese) {
                cPage += kCrLf;
                cPage += BuildChineseHtml(r, n, -1, false, true);
                if (table) {
                    tPage += "<br>\r\n";
                    tPage += BuildChineseHtml(r, n, -1, false, false);
                    tPage += "</td></tr>";
                }
            }
            if (table && (r.flags & kFlagParaEnd))
                tPage += "\r\n<tr><td width=\"25\" valign=\"top\"></td><td>&nbsp;</td></tr>\r\n";
            if (comment) {
                mPage += kCrLf;
                mPage += BuildCommentHtml(r, n, q.commentColour, false);
            }
            addEntry(r.readDegree(), r.start, r.end);
        }
    }
    ePage += kPageEnd;
    tPage += std::string("</table>\r\n") + kPageEnd;
    cPage += kPageEnd;
    mPage += kPageEnd;
    // Pages are written one after the other, so a failure returns -1 while the pages before it are
    // already on disk.
    if (!writePage(q.englishPage, ePage)) return -1;
    if (chinese && !writePage(q.chinesePage, cPage)) return -1;
    if (comment && !writePage(q.commentPage, mPage)) return -1;
    if (table && !writePage(q.tablePage, tPage)) return -1;
    return 1;
}

// Returns the number the next blank would get, or -1 on failure. Numbering starts at 1, so three
// blanks give 4 and a page without blanks gives 1.
int makeClozePage(TCSentenceFile& book, const ClozePageRequest& q, ClozePageResult& result) {
    result = ClozePageResult{};
    if (q.page.empty()) return -1;
    std::string page =
        pageHead() + "<body style = \"line-height: 130%; " + escapeHtml(q.bodyStyle) + "; \">\r\n";
    // No random source is needed, since BuildClozeBody does not allow random blanks.
    Blanks blanks{q.blankFlags, nullptr, 1};
    const std::optional<Range> range = findRange(book, q.lessonNo);
    if (range) {
        result.firstRecord = range->first;
        int counter = 0;
        if (range->lessonMode) {
            result.degree.push_back(0);
            ++result.count;
            ++counter;
            if (q.showTitles) {
                result.titleWritten = true;
                page += titleHeading(kEnglishTitleFont.c_str(), *range->title);
            }
        }
        CSentence r{};
        while (book.ReadNext(r) == static_cast<int>(CSentence::kSize)) {
            const int n = counter++;
            if (r.isTitle()) {
                if (range->lessonMode) break;
                ++counter;
                if (q.showTitles)
                    page += titleHeading(kEnglishTitleFont.c_str(), r, "<font size=\"7\"></font>");
                result.degree.push_back(0);
                ++result.count;
                continue;
            }
            // A skipped record uses up a number but gets no entry in degree, so here the index
            // into degree can lag behind n.
            if (r.isFiller() || r.GetEnglishText().empty()) continue;
            page += kCrLf + BuildClozeBody(r, n, blanks);
            result.degree.push_back(r.readDegree());
            // count rises with every push to degree, so it stays equal to the size of that array.
            ++result.count;
        }
    }
    page += kPageEnd;
    return writePage(q.page, page) ? blanks.next : -1;
}

}  // namespace pellow
