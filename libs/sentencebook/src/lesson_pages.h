// The lesson pages (English, Chinese, comment, English-Chinese table and
// cloze) written from an open book, with the per-record arrays that map page
// elements to records, and the fragments of one sentence.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "random_source.h"
#include "record_file.h"

namespace pellow {

// Colours and flags of the English fragment.
struct EnglishStyle {
    int englishColour = 0;
    int keywordColour = 0;
    bool colourKeywords = false;
    bool boldNewwords = false;
};

// Low 16 bits: 0 none, 1 new words, 2 key words, 3 both, 4 random; high 16 bits: the random divisor.
struct Blanks {
    unsigned flags = 0;
    RandomSource* random = nullptr;  // needed for random mode only
    int next = 0;                    // the next blank number
};

std::string BuildEnglishHtml(const CSentence& r, int n, const EnglishStyle& style, bool innerOnly,
                             bool paragraphs, Blanks* blanks = nullptr);
std::string BuildChineseHtml(const CSentence& r, int n, int colour, bool innerOnly, bool paragraphs);
std::string BuildCommentHtml(const CSentence& r, int n, int colour, bool innerOnly);
std::string BuildClozeBody(const CSentence& r, int n, Blanks& blanks);

struct LessonPageRequest {
    std::string englishPage;                          // required
    std::string chinesePage, commentPage, tablePage;  // empty: not written
    int lessonNo = -1;                                // 0..99999 one lesson, otherwise the whole book
    bool showTitles = true;
    EnglishStyle english;
    int textColour = 0;
    int commentColour = 0;
    std::string bodyStyle, fontStyle, commentBodyStyle;
    unsigned blankFlags = 0;
    bool onlyDegreeOne = false;
};

// The players' per-record arrays hold 15,001 entries. A longer lesson is shown in
// part: the pages and arrays stop after that many records, and time adjustments
// from those arrays touch no record beyond them.
inline constexpr std::size_t kLessonArrayEntries = 15001;

// One entry per record of the range (title, fillers and skipped sentences
// included), at most kLessonArrayEntries.
struct LessonPageResult {
    int firstRecord = 0;
    bool titleWritten = false;
    std::vector<int> degree, start, end;
};

// -1 when a page cannot be written, else 1.
int makeLessonPages(TCSentenceFile& book, const LessonPageRequest& request, RandomSource& random,
                    LessonPageResult& result);

struct ClozePageRequest {
    std::string page;
    unsigned blankFlags = 0;
    int lessonNo = -1;
    bool showTitles = true;
    std::string bodyStyle;
};

struct ClozePageResult {
    int firstRecord = 0;
    int count = 0;
    bool titleWritten = false;
    std::vector<int> degree;
};

// The next blank number (1 + blanks written), or -1 when the page cannot be written.
int makeClozePage(TCSentenceFile& book, const ClozePageRequest& request, ClozePageResult& result);

}  // namespace pellow
