// Questions about a whole history file: counters of the learning states, the
// items of a day or an attribute, every item's degree, the span of learning
// days, and the validity check that renumbers a damaged file.
#include <algorithm>
#include <vector>

#include "vocab/wizard/history_file.h"
#include "vocab/wizard/wizard_exports.h"

namespace {

using cvn::vocab::HistoryRecord;

// Lies above every 16-bit day, so the first day compared replaces it.
constexpr int kSpanStart = 999999999;

void count(int* counter, bool passes) {
    // Callers may pass null for a counter they do not want.
    if (counter && passes) ++*counter;
}

// Calls fn for every record of the file; false when it does not open.
template <typename Fn>
bool forEachRecord(const char* path, Fn fn) {
    if (!path) return false;
    TRecordFile file = cvn::vocab::historyFileObject(path);
    if (file.Open("rb") != 1) return false;
    // One record object is reused for the whole file, so fn must copy whatever it wants to keep.
    // The first read that fails ends the loop, and the result is still true.
    HistoryRecord r;
    while (cvn::vocab::readRecord(file, &r)) fn(r);
    return true;
}

// Writes the numbers of the records that pass; the count written, or -1.
template <typename Test>
int listNumbers(const char* path, std::int32_t* numbers, Test passes) {
    int written = 0;
    const bool read = forEachRecord(path, [&](const HistoryRecord& r) {
        if (!passes(r)) return;
        // With a null array the matches are only counted, so a caller can ask for the size first
        // and then pass an array with that much room.
        if (numbers) numbers[written] = r.nRecordNo;
        ++written;
    });
    return read ? written : -1;
}

// The template that replaces misnumbered records: the first correctly numbered
// record still early in its learning, else a blank record.
bool isTemplate(const HistoryRecord& r, int position) {
    // The position test matters because the record is copied into other places: one whose own
    // number is wrong is no fit source.
    return r.nRecordNo == position && !r.isNew() && r.nItemAttr == cvn::vocab::WA_LEARNING &&
           r.nReviewedTimes < 2;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCWizard_GetBookInfoEx(const char* path, int t, int* newCount, int* learning,
                                                   int* knewBefore, int* finished, int* firstToday,
                                                   int* missedToday, int* toReview, int* hardDatedToday,
                                                   int* doneToday, int* daySpan) {
    // hardDatedToday is also an input: -1 on entry leaves items first learned today out of that
    // counter. It has to be read before the loop below sets the counters to 0.
    const bool firstDayCounts = !(hardDatedToday && *hardDatedToday == -1);
    for (int* counter : {newCount, learning, knewBefore, finished, firstToday, missedToday, toReview,
                         hardDatedToday, doneToday})
        if (counter) *counter = 0;
    const cvn::vocab::ForgetCurve& curve = cvn::vocab::forgetCurve();
    int records = 0;
    int earliest = kSpanStart, latest = -1;
    const bool read = forEachRecord(path, [&](const HistoryRecord& r) {
        ++records;
        // The four attribute counters never overlap, and an item in a wrong state counts with the
        // state it fell from. The day counters are independent of them, so one item can raise
        // several.
        const int a = r.nItemAttr;
        count(newCount, a == cvn::vocab::WA_NEW);
        count(learning, a == cvn::vocab::WA_LEARNING);
        count(knewBefore, a == cvn::vocab::WA_KNEW_BEFORE || a == cvn::vocab::WA_KNEW_BEFORE_WRONG);
        count(finished, a == cvn::vocab::WA_LEARNING_FINISHED || a == cvn::vocab::WA_KNEW_FINISHED_WRONG);
        count(firstToday, r.nFirstLearnDate == t);
        count(missedToday, r.missedToday(t));
        count(toReview, r.toReviewNow(curve, t));
        count(hardDatedToday, r.hasHardMark() && r.nLastWrongDate != t && r.nType5Date == t &&
                                  (firstDayCounts || r.nFirstLearnDate != t));
        count(doneToday, r.nFirstLearnDate == t &&
                             (a == cvn::vocab::WA_KNEW_BEFORE || a == cvn::vocab::WA_LEARNING_FINISHED ||
                              r.isWrongState() || (a == cvn::vocab::WA_LEARNING && r.nType5Date == t)));
        // A new item holds 65535 as its first day, which would otherwise become the latest day.
        if (!r.isNew()) {
            earliest = std::min<int>(earliest, r.nFirstLearnDate);
            latest = std::max<int>(latest, r.nFirstLearnDate);
        }
    });
    if (!read) return -1;
    // latest is still -1 when no item has been learned. Days 41300 to 41310 give 10, and a single
    // day gives 0.
    if (daySpan) *daySpan = latest < 0 ? 0 : latest - earliest;
    return records;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_GetBookInfo(const char* path, int t, int* newCount, int* learning,
                                                 int* knewBefore, int* finished, int* firstToday,
                                                 int* missedToday, int* toReview, int* hardDatedToday) {
    // hardDatedToday goes through untouched, so its -1 on entry works here too.
    return vcCWizard_GetBookInfoEx(path, t, newCount, learning, knewBefore, finished, firstToday, missedToday,
                                   toReview, hardDatedToday, nullptr, nullptr);
}

CVN_EXPORT int CVN_STDCALL vcCWizard_ReadTodayNewWords(const char* path, int day, std::int32_t* numbers) {
    return listNumbers(path, numbers, [&](const HistoryRecord& r) { return r.nFirstLearnDate == day; });
}

CVN_EXPORT int CVN_STDCALL vcCWizard_ReadWordListByAttr(const char* path, int attribute,
                                                        std::int32_t* numbers, int day) {
    using namespace cvn::vocab;
    return listNumbers(path, numbers, [&](const HistoryRecord& r) {
        const int a = r.nItemAttr;
        // Asking for a finished or known attribute also returns its wrong-answer variant, but
        // asking for the variant returns only that. WA_TODAYNEW goes by the first learning day as
        // well as by the stored attribute, and day matters for nothing else.
        return a == attribute || (attribute == WA_LEARNING_FINISHED && a == WA_KNEW_FINISHED_WRONG) ||
               (attribute == WA_KNEW_BEFORE && a == WA_KNEW_BEFORE_WRONG) ||
               (attribute == WA_TODAYNEW && r.nFirstLearnDate == day);
    });
}

CVN_EXPORT int CVN_STDCALL vcCWizard_ReadAllDegrees(const char* path, std::int32_t* degrees) {
    int records = 0;
    const bool read = forEachRecord(path, [&](const HistoryRecord& r) {
        // The index is the record's place in the file, not its nRecordNo, so even misnumbered
        // records each get their own slot.
        if (degrees) degrees[records] = r.Degree();
        ++records;
    });
    return read ? records : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_GetFileDateSpan(const char* path, const char* userName) {
    // The user name would only key the file object; it changes nothing read.
    int earliest = kSpanStart, latest = 0;
    const bool read = forEachRecord(path, [&](const HistoryRecord& r) {
        if (r.isNew()) return;
        earliest = std::min<int>(earliest, r.nFirstLearnDate);
        latest = std::max<int>(latest, r.nFirstLearnDate);
        // Reviews widen the span here, unlike daySpan in vcCWizard_GetBookInfoEx, which uses first
        // learning days only. Only the stored reviews count, because after a finished round the
        // later slots still hold days of the old one.
        for (int i = 0; i < r.storedReviews(); ++i) {
            earliest = std::min<int>(earliest, r.ReviewDate[i]);
            latest = std::max<int>(latest, r.ReviewDate[i]);
        }
    });
    return read ? latest - earliest : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_CheckValidity(const char* path, int count) {
    std::vector<HistoryRecord> all;
    if (!path || !cvn::vocab::readAllRecords(path, &all)) return 0;
    // The file is cut to count records but never extended: 12 records with count 10 keep 10, while
    // 8 records stay 8.
    const std::size_t kept = std::min(all.size(), count > 0 ? static_cast<std::size_t>(count) : 0);
    bool misnumbered = false;
    HistoryRecord model = HistoryRecord::blank(0);
    bool modelFound = false;
    // Stops early once a wrong number and a model are both found, since nothing later could change
    // either result.
    for (std::size_t k = 0; k < kept && !(misnumbered && modelFound); ++k) {
        const int position = static_cast<int>(k);
        misnumbered = misnumbered || all[k].nRecordNo != position;
        if (!modelFound && isTemplate(all[k], position)) {
            model = all[k];
            modelFound = true;
        }
    }
    // With every number right and no surplus records, the file is not written at all.
    if (!misnumbered && all.size() == kept) return 0;
    cvn::vocab::rewriteRecords(path, kept, [&](std::size_t k) {
        // A misnumbered record is replaced as a whole, not just renumbered, so its own history is
        // dropped. Numbers 0 1 7 3 keep three records, and place 2 gets a copy of the model with
        // number 2.
        HistoryRecord r = all[k].nRecordNo == static_cast<int>(k) ? all[k] : model;
        r.nRecordNo = static_cast<int>(k);
        return r;
    });
    return 0;
}
