// History and list file maintenance: blank files, appends, copies of chosen
// records, inserting and deleting items, attributes and a record as text.
// Every rewrite replaces its file whole or leaves it as it was.
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/codepage.h"
#include "vocab/wizard/history_file.h"
#include "vocab/wizard/wizard_exports.h"

namespace {

using cvn::vocab::HistoryRecord;

// Handed to copyToBuffer as the limit for the caller's text buffer, since the exported function
// takes no size.
constexpr std::size_t kTextLimit = 1024;

// Numbers of flagged records below each record number of a file of `count` records.
std::vector<int> flaggedBelow(const std::int32_t* flags, std::size_t count) {
    // A running sum with one extra place for the total. Flags 0 1 0 1 give 0 0 1 1 2, so record 2
    // moves down by one to 1. Any non-zero flag counts as one.
    std::vector<int> below(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i) below[i + 1] = below[i] + (flags[i] != 0 ? 1 : 0);
    return below;
}

// Replaces the list file, or deletes it when nothing is left.
int replaceOrDeleteList(const std::string& path, const std::vector<std::int32_t>& entries) {
    // Success means the same in both branches: the list on disk now holds exactly these entries,
    // with no file standing for an empty list.
    if (entries.empty()) return cvn::vocab::removeFile(path) ? 1 : -1;
    return cvn::vocab::rewriteList(path, entries) ? 1 : -1;
}

const char* attributeName(int attribute) {
    static const char* const kNames[] = {"WA_NEW",
                                         "WA_KNEW_BEFORE",
                                         "WA_LEARNING",
                                         "WA_LEARNING_FINISHED",
                                         "WA_KNEW_BEFORE_WRONG",
                                         "WA_KNEW_FINISHED_WRONG",
                                         "WA_TODAYNEW",
                                         "WA_TODAYREVIEWED",
                                         "WA_TODAYSHOULDREVIEW"};
    // The table is indexed by attribute value, so its order must follow ItemAttribute. Other
    // values give null, and recordText then leaves the line out.
    return attribute >= 0 && attribute <= 8 ? kNames[attribute] : nullptr;
}

template <typename... Args>
void appendFormat(std::string& out, const char* format, Args... args) {
    char piece[64];
    // A piece longer than 63 characters is cut without notice. The labels used below with one
    // number each stay well under that.
    std::snprintf(piece, sizeof piece, format, args...);
    out += piece;
}

std::string recordText(const HistoryRecord& r, int today) {
    std::string out;
    // A new item prints 65535 here, the stored mark for never learned.
    appendFormat(out, "nFirstLearnDate = %u\n", unsigned{r.nFirstLearnDate});
    if (const char* name = attributeName(r.nItemAttr)) out += std::string(name) + "\n";
    appendFormat(out, "nReviewedTimes = %d\n", int{r.nReviewedTimes});
    appendFormat(out, "nTotalShowTimes = %d\n", int{r.nTotalShowTimes});
    appendFormat(out, "nTotalPassTimes = %d\n", int{r.nTotalPassTimes});
    appendFormat(out, "nLastShowDate = %d\n", int{r.nLastShowDate});
    out += "ReviewDate:";
    // storedReviews limits a damaged counter to 0..7, so the index stays inside ReviewDate.
    for (int i = 0; i < r.storedReviews(); ++i) appendFormat(out, "%d,", int{r.ReviewDate[i]});
    out += "\nLast4Status:\n";
    // Empty places are written as a space, because a zero byte inside the text would end it early
    // for a reader of C strings.
    for (char answer : r.Last4Status) out += answer == 0 ? std::string(" ,") : std::string(1, answer) + ",";
    out += "\n";
    appendFormat(out, "nLastShowDate = %d\n", int{r.nLastShowDate});
    // The value is 100000000 for a new item, for one first learned today and for a full round.
    appendFormat(out, "NextReviewDate=%d\n", r.NextReviewDate(cvn::vocab::forgetCurve(), today));
    return out;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCWizard_GenBlankHistoryFile(const char* path, int count) {
    // A count of 0 or below asks for a file without records.
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    auto blank = [](std::size_t i) { return HistoryRecord::blank(static_cast<int>(i)); };
    return path && cvn::vocab::rewriteRecords(path, n, blank) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_AppendHistoryFile(const char* path, int count) {
    if (count <= 0) return 1;
    // blank receives each record's final position, so the numbers continue those of the file:
    // behind 10 whole records the next are 10 and 11.
    return path ? cvn::vocab::appendRecords(path, static_cast<std::size_t>(count), HistoryRecord::blank) : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_ExtractHistoryFile(const char* source, const char* target,
                                                        const std::int32_t* numbers, int count) {
    // Returns before any file is touched, so an existing target stays as it is.
    if (count == 0) return 0;
    std::vector<HistoryRecord> all;
    if (!source || !target || (count > 0 && !numbers) || !cvn::vocab::readAllRecords(source, &all)) return -1;
    std::vector<HistoryRecord> chosen;
    // The loop runs over the source, so the chosen records keep its order, not that of numbers,
    // and are renumbered from 0. With numbers 5 and 2, record 2 becomes 0 and record 5 becomes 1.
    // A number listed twice is still copied once.
    for (HistoryRecord r : all) {
        bool listed = false;
        for (int i = 0; i < count && !listed; ++i) listed = numbers[i] == r.nRecordNo;
        if (!listed) continue;
        r.nRecordNo = static_cast<std::int32_t>(chosen.size());
        chosen.push_back(r);
    }
    return cvn::vocab::rewriteRecords(target, chosen) ? static_cast<int>(chosen.size()) : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_MergeHistoryFile(const char* target, const char* source,
                                                      const std::int32_t* numbers, int count) {
    if (count < 1) return 0;
    std::vector<HistoryRecord> all;
    if (!target || !numbers || !source || !cvn::vocab::readAllRecords(source, &all)) return -1;
    std::unordered_map<std::int32_t, const HistoryRecord*> byNumber;
    // emplace keeps the first record when a number occurs twice. The map points into all, which
    // must not change while recordFor is in use.
    for (const HistoryRecord& r : all) byNumber.emplace(r.nRecordNo, &r);
    // numbers[i] goes to position a + i, so that every number equals its position;
    // a number the source lacks gets a blank record.
    int first = -1;
    auto recordFor = [&](int position) {
        // The first position asked for is taken as the start of the appended block, so positions
        // must arrive in rising order. Behind 100 records with numbers 7 and 3, position 100 takes
        // source record 7 and position 101 takes record 3.
        if (first < 0) first = position;
        const auto found = byNumber.find(numbers[position - first]);
        HistoryRecord r = found != byNumber.end() ? *found->second : HistoryRecord::blank(0);
        r.nRecordNo = position;
        return r;
    };
    return cvn::vocab::appendRecords(target, static_cast<std::size_t>(count), recordFor) == 1 ? count : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_InsertWordInAll(const char* path, int n) {
    if (!path) return -1;
    // Any negative n means append; the blank record gets the end position as its number.
    if (n < 0) return cvn::vocab::appendRecords(path, 1, HistoryRecord::blank);
    std::vector<HistoryRecord> all;
    if (!cvn::vocab::readAllRecords(path, &all)) return -1;
    std::vector<HistoryRecord> out;
    out.reserve(all.size() + 1);
    for (HistoryRecord r : all) {
        // This test must come before the increment, as it needs the old number. Numbers 0 1 2 with
        // n = 1 become 0, a blank 1, then 2 and 3.
        if (r.nRecordNo == n) out.push_back(HistoryRecord::blank(n));
        if (r.nRecordNo >= n) ++r.nRecordNo;
        out.push_back(r);
    }
    return cvn::vocab::rewriteRecords(path, out) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_DeleteWordInAll(const char* path, int n) {
    std::vector<HistoryRecord> all;
    if (!path || !cvn::vocab::readAllRecords(path, &all)) return -1;
    std::vector<HistoryRecord> out;
    for (HistoryRecord r : all) {
        // Records are matched by their stored number, not by their place in the file. Deleting 1
        // from 0 1 2 3 leaves 0 1 2. When nothing is left the file is rewritten empty, whereas
        // vcCWizard_DeleteWordsInAll removes it.
        if (r.nRecordNo == n) continue;
        if (r.nRecordNo > n) --r.nRecordNo;
        out.push_back(r);
    }
    return cvn::vocab::rewriteRecords(path, out) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_DeleteWordsInAll(const char* path, const std::int32_t* flags) {
    std::vector<HistoryRecord> all;
    if (!path || !flags || !cvn::vocab::readAllRecords(path, &all)) return -1;
    // The caller's flags cover the record numbers of the file; other numbers are kept as they are.
    const std::vector<int> below = flaggedBelow(flags, all.size());
    // Guards both flags and below: a damaged number that is negative or past the end would index
    // outside them. The caller must supply at least one flag for each whole record of the file.
    auto covered = [&](std::int32_t number) {
        return number >= 0 && static_cast<std::size_t>(number) < all.size();
    };
    std::vector<HistoryRecord> out;
    for (HistoryRecord r : all) {
        if (!covered(r.nRecordNo)) {
            out.push_back(r);
            continue;
        }
        if (flags[r.nRecordNo] != 0) continue;
        // Each record drops by the number of deleted records below it. With flags 0 1 0 1, record
        // 0 stays 0 and record 2 becomes 1.
        r.nRecordNo -= below[static_cast<std::size_t>(r.nRecordNo)];
        out.push_back(r);
    }
    if (out.empty()) return cvn::vocab::removeFile(path) ? 1 : -1;
    return cvn::vocab::rewriteRecords(path, out) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_InsertWordInLlr(const char* path, int n) {
    // An appended item moves no existing number, so the list needs no change and is not even
    // opened.
    if (n == -1) return 1;
    std::vector<std::int32_t> entries;
    if (!path || !cvn::vocab::readListEntries(path, &entries)) return -1;
    // Each entry that names item n or a later one follows its item up by one; the order of the
    // list is kept.
    for (std::int32_t& e : entries)
        if (e >= n) ++e;
    return cvn::vocab::rewriteList(path, entries) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_DeleteWordInLlr(const char* path, int n) {
    std::vector<std::int32_t> entries;
    if (!path || !cvn::vocab::readListEntries(path, &entries)) return -1;
    std::vector<std::int32_t> out;
    // Drops every entry equal to n, repeated ones included, and closes the gap: 5 2 7 without 5
    // becomes 2 6.
    for (std::int32_t e : entries)
        if (e != n) out.push_back(e > n ? e - 1 : e);
    return replaceOrDeleteList(path, out);
}

CVN_EXPORT int CVN_STDCALL vcCWizard_DeleteWordsInLlr(const char* path, const std::int32_t* flags) {
    std::vector<std::int32_t> entries;
    if (!path || !flags || !cvn::vocab::readListEntries(path, &entries)) return -1;
    // The list does not tell how many items exist, so the flags are read up to the highest entry
    // and the caller's array must reach that far. If there is no entry of 0 or above, highest
    // stays -1 and no flag is read.
    std::int32_t highest = -1;
    for (std::int32_t e : entries) highest = std::max(highest, e);
    const std::vector<int> below = flaggedBelow(flags, static_cast<std::size_t>(highest + 1));
    std::vector<std::int32_t> out;
    for (std::int32_t e : entries) {
        // Negative entries have no flag to look up, so they are kept unchanged.
        if (e < 0)
            out.push_back(e);
        else if (flags[e] == 0)
            out.push_back(e - below[static_cast<std::size_t>(e)]);
    }
    return replaceOrDeleteList(path, out);
}

CVN_EXPORT int CVN_STDCALL vcCWizard_SetItemAttrInFileEx(const char* path, int n, int attribute, int day) {
    if (!path) return -1;
    TRecordFile file = cvn::vocab::historyFileObject(path);
    if (file.Open("r+b") != 1) return -1;
    HistoryRecord r;
    if (n < 0 || !cvn::vocab::readRecordAt(file, n, &r)) return -1;
    // The review days and nType5Date are left in place; Learn clears them when the item is first
    // learned again.
    if (attribute == cvn::vocab::WA_NEW) {
        r.nFirstLearnDate = cvn::vocab::kNeverLearned;
        r.nTotalShowTimes = r.nTotalPassTimes = r.nReviewedTimes = 0;
        r.nLastWrongDate = r.nLastShowDate = 0;
        r.nRounds = 0;
        std::fill(std::begin(r.Last4Status), std::end(r.Last4Status), 0);
    } else if (r.isNew() && day != -1) {
        r.Learn(day, cvn::vocab::kAnswerRight, nullptr);  // first learned that day, with one review
    } else if (r.isFinished()) {
        r.nReviewedTimes = 0;  // the review rounds start afresh, due at once
    }
    // Set last, because Learn puts its own attribute on a first learning and the isFinished test
    // above needs the old one.
    r.nItemAttr = static_cast<std::int16_t>(attribute);
    const bool written = cvn::vocab::writeRecordAt(file, n, r);
    // finishWrites stands first so that the file is flushed and closed even when the write has
    // already failed.
    return cvn::vocab::finishWrites(file) && written ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_SetItemAttrInFile(const char* path, int n, int attribute) {
    // Day -1 means no learning day, so a new item gets the attribute but keeps its never-learned
    // date.
    return vcCWizard_SetItemAttrInFileEx(path, n, attribute, -1);
}

CVN_EXPORT int CVN_STDCALL vcCWizard_GetItemInfoInFile(const char* path, int n, char* out, int today) {
    if (!path) return -1;
    TRecordFile file = cvn::vocab::historyFileObject(path);
    if (file.Open("rb") != 1) return -1;
    HistoryRecord r;
    if (n < 0 || !cvn::vocab::readRecordAt(file, n, &r)) return -1;
    platform::codepage::copyToBuffer(out, kTextLimit, recordText(r, today));
    // 0 stands for a new item, whose stored 65535 would otherwise look like a day; -1 is left for
    // failure.
    return r.isNew() ? 0 : r.nFirstLearnDate;
}
