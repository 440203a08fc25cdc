// The page exports: whole lesson pages, the cloze page and the fragments of
// one sentence that the players use to refresh a page.
#include "pellow_exports.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "book_slots.h"
#include "lesson_pages.h"
#include "platform/codepage.h"
#include "platform/export.h"

using namespace pellow;
using platform::codepage::fromC;

namespace {

// The cloze page's degree array has always been filled with at most 3,000 entries.
constexpr std::size_t kClozeArrayEntries = 3000;

// A null target means the caller does not want the array. Otherwise it must have room for the
// smaller of the value count and the capacity; entries past the copied ones keep their old
// content.
void copyArray(int* target, const std::vector<int>& values, std::size_t capacity = kLessonArrayEntries) {
    if (!target) return;
    const std::size_t n = std::min(values.size(), capacity);
    std::copy(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n), target);
}

}  // namespace

CVN_EXPORT int CVN_STDCALL bcPellowBook_MakeHtml(
    int slot, const char* englishPage, const char* chinesePage, const char* commentPage,
    const char* tablePage, int lessonNo, unsigned char showTitles, int englishColour, int textColour,
    int commentColour, int keywordColour, int colourKeywords, int boldNewwords, int* firstRecord, int* count,
    int* titleWritten, int* degrees, const char* bodyStyle, const char* fontStyle,
    const char* commentBodyStyle, int* starts, int* ends, int blankFlags, unsigned char onlyDegreeOne) {
    // Cleared before any check, so it is defined even when the call fails. The other outputs are
    // written only on success.
    if (titleWritten) *titleWritten = 0;
    BookSlot* s = openSlot(slot);
    // Only the English page is mandatory. The other paths pass through fromC, and an empty one
    // means that page is not written.
    if (!s || !englishPage) return -1;
    LessonPageRequest q;
    q.englishPage = englishPage;
    q.chinesePage = fromC(chinesePage);
    q.commentPage = fromC(commentPage);
    q.tablePage = fromC(tablePage);
    q.lessonNo = lessonNo;
    q.showTitles = showTitles != 0;
    // Filled by position in the order of EnglishStyle: the two colours, then the two switches.
    q.english = {englishColour, keywordColour, colourKeywords != 0, boldNewwords != 0};
    q.textColour = textColour;
    q.commentColour = commentColour;
    q.bodyStyle = fromC(bodyStyle);
    q.fontStyle = fromC(fontStyle);
    q.commentBodyStyle = fromC(commentBodyStyle);
    q.blankFlags = static_cast<unsigned>(blankFlags);
    q.onlyDegreeOne = onlyDegreeOne != 0;
    LessonPageResult r;
    RandomSource random = RandomSource::fromClock();
    if (makeLessonPages(s->file, q, random, r) < 0) return -1;
    if (firstRecord) *firstRecord = r.firstRecord;
    // The count is the size of the degree array, which the page writer limits to
    // kLessonArrayEntries, the same bound copyArray uses. It therefore equals the number of
    // entries copied to degrees.
    if (count) *count = static_cast<int>(r.degree.size());
    if (titleWritten) *titleWritten = r.titleWritten ? 1 : 0;
    copyArray(degrees, r.degree);
    // Times are handed over only as a pair; with one of the two pointers null, neither array is
    // filled.
    if (starts && ends) {
        copyArray(starts, r.start);
        copyArray(ends, r.end);
    }
    return 1;
}

// The unnamed third parameter is accepted but has no effect. Unlike the lesson pages, success
// returns the next blank number and not a fixed 1: a page with 4 blanks returns 5, one without
// blanks returns 1.
CVN_EXPORT int CVN_STDCALL bcPellowBook_MakeClozeHtml(int slot, int blankFlags, int, const char* page,
                                                      int lessonNo, unsigned char showTitles,
                                                      int* firstRecord, int* count, int* titleWritten,
                                                      int* degrees, const char* bodyStyle) {
    if (titleWritten) *titleWritten = 0;
    BookSlot* s = openSlot(slot);
    if (!s || !page) return -1;
    ClozePageRequest q;
    q.page = page;
    q.blankFlags = static_cast<unsigned>(blankFlags);
    q.lessonNo = lessonNo;
    q.showTitles = showTitles != 0;
    q.bodyStyle = fromC(bodyStyle);
    ClozePageResult r;
    const int next = makeClozePage(s->file, q, r);
    if (next < 0) return -1;
    if (firstRecord) *firstRecord = r.firstRecord;
    // This count comes from the page result and is not cut to the array's limit. If it were 3,200,
    // only the first 3,000 degrees would be filled, so it must not be taken as the number of valid
    // entries.
    if (count) *count = r.count;
    if (titleWritten) *titleWritten = r.titleWritten ? 1 : 0;
    copyArray(degrees, r.degree, kClozeArrayEntries);
    return next;
}

CVN_EXPORT int CVN_STDCALL bcSentence_MakeEHtml(int slot, int recordNo, int n, char* buffer,
                                                int englishColour, int keywordColour, int colourKeywords,
                                                int boldNewwords, unsigned char innerOnly,
                                                unsigned char paragraphs) {
    const CSentence* r = cachedRecord(slot, recordNo);
    // When no record is found, the buffer receives an empty string, so a caller does not go on
    // showing the fragment of an earlier sentence.
    if (!r) return copyOut(buffer, kFragmentBufferSize, "");
    const EnglishStyle style{englishColour, keywordColour, colourKeywords != 0, boldNewwords != 0};
    // No Blanks object is passed, so the fragment is built without a blank counter.
    return copyOut(buffer, kFragmentBufferSize,
                   BuildEnglishHtml(*r, n, style, innerOnly != 0, paragraphs != 0));
}

CVN_EXPORT int CVN_STDCALL bcSentence_MakeCHtml(int slot, int recordNo, int n, char* buffer, int colour,
                                                unsigned char innerOnly) {
    const CSentence* r = cachedRecord(slot, recordNo);
    if (!r) return copyOut(buffer, kFragmentBufferSize, "");
    // Paragraph handling is fixed to on here, whereas the English fragment leaves it to the
    // caller.
    return copyOut(buffer, kFragmentBufferSize, BuildChineseHtml(*r, n, colour, innerOnly != 0, true));
}

// The buffer is input as well as output: unless null, it must hold a readable string on entry,
// even when the full fragment is wanted. The request word is compared without regard to case, and
// before copyOut overwrites it.
CVN_EXPORT int CVN_STDCALL bcSentence_MakeCommentHtml(int slot, int recordNo, int n, char* buffer,
                                                      int colour) {
    // The caller asks for the inner part by handing in a buffer that starts with this word.
    const bool innerOnly = buffer && ::strncasecmp(buffer, "InnerHtmlOnly", 13) == 0;
    const CSentence* r = cachedRecord(slot, recordNo);
    if (!r) return copyOut(buffer, kFragmentBufferSize, "");
    return copyOut(buffer, kFragmentBufferSize, BuildCommentHtml(*r, n, colour, innerOnly));
}

CVN_EXPORT void CVN_STDCALL bcSentence_MakeBlankInnerHtml(int slot, int recordNo, int, int, int) {
    cachedRecord(slot, recordNo);
}
